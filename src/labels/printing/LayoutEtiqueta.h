#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace desossa::db {
class Database;
class Result;
} // namespace desossa::db

namespace desossa::labels {

// The type a label parameter is bound with; the numbers are the ones the
// template layouts' error text names.
enum class TipoDados { String = 1, Integer = 3, Float = 6, DateTime = 11 };

// One parameter of a label's data query.
struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;
    TipoDados tipoDados = TipoDados::String;
};

// The parameters of a label; names are found ignoring case.
class TParametrosEtiquetaList {
public:
    void Add(TParametrosEtiqueta value) { m_itens.push_back(std::move(value)); }
    const TParametrosEtiqueta& Get(int index) const {
        return m_itens.at(static_cast<size_t>(index));
    }
    // The first entry of that name, or nullptr.
    const TParametrosEtiqueta* GetParam(const QString& paramName) const;
    int count() const { return static_cast<int>(m_itens.size()); }

private:
    std::vector<TParametrosEtiqueta> m_itens;
};

// Who renders a record layout: the station's direct labels know only padded
// fields, variable fields of type "V" and text columns; the label job also
// trims, takes long texts and writes Unicode fields ("U").
enum class Variante { Estacao, Trabalho };

// One row of a layout's field query.
struct CampoLayout {
    int ordemRegistro = 0;
    QString tipo;
    QString formato;
    QString tamanho;
    QString conteudo;
    int eliminaEspacoVazio = 0;
    int fixo = 0;
};

// The select expression of a field, appended to `selecao` (montarCampoLayout):
// `dados` is the opened data query, whose column decides a variable field's
// form. `unicode` is set for a Unicode field of the label job.
void montarCampoLayout(const CampoLayout& campo, const db::Result& dados, QString& selecao,
                       bool& unicode, Variante variante);
// The statement around the data query that writes the layout's records.
QString comandoLayout(const std::vector<CampoLayout>& campos, const db::Result& dados,
                      const QString& sqlDados, bool& unicode, Variante variante);

// What a record layout writes: its lines, or in Unicode-output mode the one
// text of every value.
struct TextoLayout {
    QStringList linhas;
    bool unicode = false;
    QString texto;
};

// Renders a record layout for the parameters: the data query opened, the
// statement built and run, its rows written as lines (or one Unicode text).
// Once a layout was used on a connection, a label is one exchange with the
// server (the count of the layout's edits and its rows).
TextoLayout renderizaLayoutRegistro(db::Database& db, double idLayout, const QString& sqlDados,
                                    const std::vector<std::pair<QString, QVariant>>& parametros,
                                    Variante variante);
// The same with the layout's own data query.
TextoLayout renderizaLayoutRegistro(db::Database& db, double idLayout,
                                    const std::vector<std::pair<QString, QVariant>>& parametros,
                                    Variante variante);

// The lines of a statement's rows: a new line where the column's record
// (its name up to the first "_") changes, each line trimmed.
QStringList linhasDosRegistros(const db::Result& registros);

// One label of a template layout, and whether it holds Unicode text.
struct EtiquetaZPL {
    QString texto;
    bool unicode = false;
};

// The labels a template layout gives for the parameters (one a row of its data
// query), checked as imprimirEtiquetaZPL checks them; nothing is printed.
// Errors throw desossa::Error with the layout's messages. An empty
// resolution is the station's (`estacao`, the connected company).
std::vector<EtiquetaZPL> renderizaEtiquetaZPL(db::Database& db,
                                              const TParametrosEtiquetaList& parametros,
                                              const QString& sqlSubstituto, QString resolucao,
                                              double idLayout, const QString& estacao);

// Prints a template layout's labels to the port, marking the layout's use
// once a label; true after the last row.
bool imprimirEtiquetaZPL(db::Database& db, const TParametrosEtiquetaList& parametros,
                         const QString& porta, const QString& sqlSubstituto,
                         const QString& resolucao, double idLayout, const QString& estacao);

// The column's name as the layouts write it: a name the database folded to
// lower case is the upper-case name the layout knows; a quoted name stays.
QString nomeDaColuna(const QString& nome);

} // namespace desossa::labels
