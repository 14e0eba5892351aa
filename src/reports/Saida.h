#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace desossa::reports {

class RelatorioBandas;
struct Banda;
struct Pagina;

// The foot of every page of the module's reports: the maker, the print date
// and time, "Página N de M".
Banda rodapePadrao(const Pagina& pagina);

// A4 with the module's margins, for printers and PDF files alike.
void preparaPagina(QPagedPaintDevice& dispositivo);

// Asks for the printer and the pages (the print dialog) and prints the
// report there; false when the operator gave up.
bool imprime(const RelatorioBandas& relatorio, QWidget* parent);

// Writes the report as a PDF file; throws Error when it cannot.
void gravaPdf(const RelatorioBandas& relatorio, const QString& arquivo);

// Rows for a spreadsheet: numbers, integers and dates become typed cells,
// anything else its text.
struct Planilha {
    QStringList titulos;
    std::vector<QVariantList> linhas;
};
// Writes the rows as the sheet "Relatório" of an .xlsx file, the titles in
// the first row; throws Error when it cannot.
void gravaPlanilha(const Planilha& planilha, const QString& arquivo);

// Opens the file with the desktop's application for its type; warns the
// operator and returns false when none takes it.
bool abreArquivo(const QString& arquivo);

} // namespace desossa::reports
