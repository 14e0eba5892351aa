#pragma once

#include "RelatorioBandas.h"
#include "Saida.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace desossa::db {
class Database;
}

namespace desossa::reports {

// Which weighings: the order line of the production-entry list's current row.
struct FiltroPesagens {
    int empresa = 0;
    QDate data;
    qint64 ordem = 0;
    bool quebraQualidade = true;
};

// The order line as the page header shows it.
struct OrdemDoRelatorio {
    qint64 id = 0;
    QString procedencia;
    QDate data;
    QString placa;
    double quantidade = 0;
    QString certificado;
};

// One row of the report's data: a weighing (analytic) or a group of them
// (synthetic: pieces and kilograms of a product and quality).
struct LinhaPesagem {
    QVariant especie = {}; // null: no species
    QString descricaoEspecie = {};
    QString codigoProduto = {};
    QString descricaoProduto = {};
    QVariant qualidade = {}; // 0 when the report does not break by quality
    QString descricaoQualidade = {};
    QVariant numero = {};
    qint64 pecas = 1;
    qint64 gramas = 0; // the weight, to the gram
    qint64 taraGramas = 0;
};

struct DadosPesagens {
    OrdemDoRelatorio ordem;
    std::vector<LinhaPesagem> linhas;
    bool sintetico = false;
    bool quebraQualidade = true;
};

// Every weighing of the order line, one statement.
DadosPesagens carregaAnalitico(db::Database& db, const FiltroPesagens& filtro);
// Pieces and kilograms per species, product and quality, one statement.
DadosPesagens carregaSintetico(db::Database& db, const FiltroPesagens& filtro);

// The printed report, "Resumo de Pesagem para Desossa", from the loaded rows.
RelatorioBandas montaRelatorio(const DadosPesagens& dados, const std::optional<QImage>& logo);
// The same rows for a spreadsheet.
Planilha montaPlanilha(const DadosPesagens& dados);

// The report's number formats, in the session's locale: "#,##0.000" is
// formata(v, 3); "#,0" is formata(v, 0).
QString formata(double valor, int decimais);

} // namespace desossa::reports
