/*
 * Sends a laid-out report or a table of rows out of the program: to a printer, to a PDF file, to
 * an .xlsx workbook, or to the desktop's application for a finished file. Printing and PDF share
 * one page setup and one drawing call, so both start from the same A4 layout. The workbook takes a
 * separate path, cell by cell from variants, and needs no page layout. Failures to write or print
 * leave as Error for the caller to show, while a cancelled print dialog and a file that will not
 * open come back as false.
 */
#include "Saida.h"

#include "RelatorioBandas.h"
#include "db/Error.h"
#include "db/Formats.h"
#include "ui/common/DialogService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QUrl>

#include <cups/cups.h>
#include <xlsxwriter.h>

namespace desossa::reports {

namespace {

// Gives the free functions below a tr(), with desossa::reports::Saida as the translation context;
// another name here would detach their texts from existing translations.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(desossa::reports::Saida)
};

} // namespace

// Three columns share the line: 0 to 70, 70 to 120, and from 120 to the right edge. The moment
// printed comes from the page data and not from the clock, and the total must be known before a
// footer is built.
Banda rodapePadrao(const Pagina& p) {
    const QString quando =
        db::formatShortDate(p.impressao.date()) + u' ' + p.impressao.time().toString(u"hh:mm:ss");
    return Banda{
        .altura = 7,
        .textos = {{.texto = Textos::tr("Kaldo - Sistemas Corporativos"), .largura = 70},
                   {.texto = quando, .x = 70, .largura = 50, .alinhamento = Qt::AlignHCenter},
                   {.texto = Textos::tr("Página %1 de %2").arg(p.numero).arg(p.total),
                    .x = 120,
                    .alinhamento = Qt::AlignRight}},
        .linhaAcima = true};
}

// A4 less 10 mm on each side leaves 190 by 277 mm for the bands. Call it before measuring or
// drawing, since pagination depends on that area.
void preparaPagina(QPagedPaintDevice& dispositivo) {
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

bool imprime(const RelatorioBandas& relatorio, QWidget* parent) {
    QPrinter impressora(QPrinter::HighResolution);
    preparaPagina(impressora);
    // The pages are laid out once before the dialog opens, only to learn how many there are, so
    // that the range the operator may type is limited to 1 up to that count.
    const int paginas =
        int(relatorio.paginas(QSizeF(impressora.widthMM(), impressora.heightMM())).size());
    QPrintDialog dialogo(&impressora, parent);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialogo.setMinMax(1, paginas);
    ui::DialogRequest pedido;
    pedido.window = QStringLiteral("QPrintDialog");
    pedido.kind = ui::DialogKind::Window;
    pedido.caption = dialogo.windowTitle();
    if (ui::dialogs().exec(dialogo, pedido) != QDialog::Accepted)
        return false;
    // The printer's from and to pages count only when the operator chose a range; otherwise 1 and
    // 0 are passed, 0 being no real page number and so setting no last page.
    const bool intervalo = impressora.printRange() == QPrinter::PageRange;
    relatorio.desenha(impressora, QDateTime::currentDateTime(),
                      intervalo ? impressora.fromPage() : 1, intervalo ? impressora.toPage() : 0);
    // The spooler's refusal of the job is only known to its client library.
    const bool recusado = impressora.outputFormat() == QPrinter::NativeFormat
                          && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
    // Checked after drawing, because drawing returns no result. CUPS numbers its success statuses
    // up to IPP_STATUS_OK_EVENTS_COMPLETE, so anything above is a refusal, and its own explanation
    // is added on a second line. Output to a file skips the CUPS status, which would then say
    // nothing about this job.
    if (impressora.printerState() == QPrinter::Error || recusado)
        throw Error(Textos::tr("Não foi possível imprimir o relatório na impressora %1.")
                        .arg(impressora.printerName())
                    + (recusado ? QLatin1Char('\n') + QString::fromUtf8(cupsLastErrorString())
                                : QString()));
    return true;
}

void gravaPdf(const RelatorioBandas& relatorio, const QString& arquivo) {
    // Written aside and put in place at the end: a file that cannot be
    // written leaves the old one as it was and says so.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw Error(Textos::tr("Não foi possível gravar o arquivo %1.").arg(arquivo)
                    + QLatin1Char('\n') + saida.errorString());
    {
        // The block destroys the writer before commit(), so nothing still uses the device when the
        // file is put in place.
        QPdfWriter pdf(&saida);
        preparaPagina(pdf);
        pdf.setCreator(QStringLiteral("desossa"));
        relatorio.desenha(pdf, QDateTime::currentDateTime());
    }
    // Write errors met while drawing also surface here: commit() fails if an earlier write did,
    // and the temporary file is dropped.
    if (!saida.commit())
        throw Error(Textos::tr("Não foi possível gravar o arquivo %1.").arg(arquivo)
                    + QLatin1Char('\n') + saida.errorString());
}

// The library gathers the cells and produces the file in workbook_close(), so a bad folder or a
// full disk is normally reported there and not by workbook_new().
void gravaPlanilha(const Planilha& planilha, const QString& arquivo) {
    const QByteArray caminho = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new(caminho.constData());
    if (!livro)
        throw Error(Textos::tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                               "programa: Office ou OpenOffice.")
                    + QLatin1Char('\n') + arquivo);
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Relatório");
    // Formats belong to the workbook and are freed with it; they need no release of their own.
    lxw_format* titulo = workbook_add_format(livro);
    format_set_bold(titulo);
    lxw_format* numero = workbook_add_format(livro);
    format_set_num_format(numero, "#,##0.000");
    lxw_format* inteiro = workbook_add_format(livro);
    format_set_num_format(inteiro, "0");
    lxw_format* data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dataHora = workbook_add_format(livro);
    format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");

    for (int c = 0; c < planilha.titulos.size(); ++c)
        worksheet_write_string(folha, 0, lxw_col_t(c), planilha.titulos[c].toUtf8().constData(),
                               titulo);
    // Row 0 holds the titles, so the first list of values goes to row 1, which a spreadsheet shows
    // as row 2.
    lxw_row_t linha = 1;
    for (const QVariantList& valores : planilha.linhas) {
        for (int c = 0; c < valores.size(); ++c) {
            const QVariant& v = valores[c];
            const auto coluna = lxw_col_t(c);
            // A null leaves its cell blank, yet the column still advances, so later values stay
            // under their titles.
            if (v.isNull())
                continue;
            // The variant's stored type picks the cell format: an int 12 shows as 12, a double
            // 12.5 with three decimals. A number held as a string becomes text and cannot be
            // summed.
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                worksheet_write_number(folha, linha, coluna, v.toDouble(), inteiro);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                worksheet_write_number(folha, linha, coluna, v.toDouble(), numero);
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                lxw_datetime quando{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(folha, linha, coluna, &quando, data);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                lxw_datetime quando{dt.date().year(),   dt.date().month(),
                                    dt.date().day(),    dt.time().hour(),
                                    dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(folha, linha, coluna, &quando, dataHora);
                break;
            }
            default:
                worksheet_write_string(folha, linha, coluna, v.toString().toUtf8().constData(),
                                       nullptr);
            }
        }
        ++linha;
    }
    // Closing writes the file and also frees the workbook, even on failure, so livro must not be
    // touched afterwards.
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR)
        throw Error(
            Textos::tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                       "Office ou OpenOffice.")
            + QLatin1Char('\n') + QString::fromUtf8(lxw_strerror(erro)));
}

// The path is made absolute first, because a file URL has no working directory to resolve a
// relative one against.
bool abreArquivo(const QString& arquivo) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath())))
        return true;
    ui::showWarning(Textos::tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.")
                        + QLatin1Char('\n')
                        + Textos::tr("Verifique se algum destes softwares estão instalado!"),
                    QStringLiteral(".:: Advertência ::."));
    return false;
}

} // namespace desossa::reports
