// Label rendering on the plant, each against a primary-key lookup on the same
// connection (x_lookup; goal: under 5): a template label with ten
// placeholders (the box label) and a record layout of five records, with
// round_trips the exchanges with the server per label once the layout was
// used on the connection. And a label text delivered through a private CUPS
// scheduler, from the send to the bytes in the queue's output.
#include "PlantBench.h"
#include "labels/printing/LayoutEtiqueta.h"
#include "labels/printing/SaidaImpressora.h"
#include "support/SpoolerDeTeste.h"

#include <QThread>

namespace {

using desossa::bench::plant;
using desossa::bench::Ratio;
namespace db = desossa::db;
namespace labels = desossa::labels;

// A label rendered once (the layout's first use on the connection), then
// measured: its ratio to a lookup and the exchanges with the server a label.
void mede(benchmark::State& state, const std::function<void()>& render) {
    db::Database& d = *plant().db;
    render();
    const quint64 antes = d.roundTrips();
    {
        Ratio ratio(state);
        for (auto _ : state)
            render();
    }
    state.counters["round_trips"] =
        double(d.roundTrips() - antes)
        / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void primaryKeyLookup(benchmark::State& state) {
    for (auto _ : state)
        desossa::bench::lookup();
}
BENCHMARK(primaryKeyLookup)->Unit(benchmark::kMicrosecond);

// The box label of a box of the demo plant, with its ten placeholders; the
// resolution given (1) or the station's (0).
void templateLabel(benchmark::State& state) {
    db::Database& d = *plant().db;
    db::execute(d, QStringLiteral("SELECT kaldo.pkg_kaldo_set_empresa(1)"));
    labels::TParametrosEtiquetaList parametros;
    parametros.Add(
        {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("00010017001"), labels::TipoDados::String});
    const QString resolucao = state.range(0) ? QStringLiteral("1") : QString();
    const auto render = [&] {
        const auto etiquetas = labels::renderizaEtiquetaZPL(d, parametros, QString(), resolucao, 2,
                                                            QStringLiteral("DEMO-ESTACAO"));
        if (etiquetas.size() != 1 || etiquetas.front().texto.contains(u"<<"))
            state.SkipWithError("the box label did not render");
        benchmark::DoNotOptimize(etiquetas);
    };
    mede(state, render);
}
BENCHMARK(templateLabel)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A record layout of five records: the line's entry label without its last
// two records, made for the run and removed afterwards.
void recordLayout(benchmark::State& state) {
    db::Database& d = *plant().db;
    db::execute(
        d, QStringLiteral("INSERT INTO kaldo_ven.layout_exp (id_layout_exp, descricao, sql, ativo)"
                          " SELECT -50, descricao, sql, 1 FROM kaldo_ven.layout_exp"
                          " WHERE id_layout_exp = 4"));
    db::execute(d,
                QStringLiteral(
                    "INSERT INTO kaldo_ven.layout_exp_registro"
                    " (id_layout_exp_registro, id_layout_exp, ordem, fixo)"
                    " SELECT -id_layout_exp_registro, -50, ordem, fixo"
                    " FROM kaldo_ven.layout_exp_registro WHERE id_layout_exp = 4 AND ordem <= 5"));
    db::execute(d,
                QStringLiteral(
                    "INSERT INTO kaldo_ven.layout_exp_campo (id_layout_exp_campo,"
                    " id_layout_exp_registro, ordem, tipo, conteudo, formato, tamanho, nome,"
                    " elimina_espaco_vazio)"
                    " SELECT -c.id_layout_exp_campo, -c.id_layout_exp_registro, c.ordem, c.tipo,"
                    " c.conteudo, c.formato, c.tamanho, c.nome, c.elimina_espaco_vazio"
                    " FROM kaldo_ven.layout_exp_campo c JOIN kaldo_ven.layout_exp_registro r"
                    " USING (id_layout_exp_registro) WHERE r.id_layout_exp = 4 AND r.ordem <= 5"));
    const QString sql = db::selectValue(d, QStringLiteral("SELECT sql FROM kaldo_ven.layout_exp"
                                                          " WHERE id_layout_exp = -50"))
                            .toString();
    const std::vector<std::pair<QString, QVariant>> parametros{
        {QStringLiteral("ID_ORDEM_PRODUCAO"), plant().order}};
    const auto render = [&] {
        const labels::TextoLayout t =
            labels::renderizaLayoutRegistro(d, -50, sql, parametros, labels::Variante::Trabalho);
        if (t.linhas.size() != 5)
            state.SkipWithError("the record layout did not give five lines");
        benchmark::DoNotOptimize(t);
    };
    mede(state, render);
    db::execute(
        d, QStringLiteral("DELETE FROM kaldo_ven.layout_exp_campo WHERE id_layout_exp_campo < 0"));
    db::execute(
        d, QStringLiteral("DELETE FROM kaldo_ven.layout_exp_registro WHERE id_layout_exp = -50"));
    db::execute(d, QStringLiteral("DELETE FROM kaldo_ven.layout_exp WHERE id_layout_exp = -50"));
}
BENCHMARK(recordLayout)->Unit(benchmark::kMicrosecond);

// A box label's text as a text job to the default printer until the spooler
// wrote it out.
void spoolerDelivery(benchmark::State& state) {
    desossa::test::SpoolerDeTeste spooler({QStringLiteral("Etiquetas")});
    if (!spooler.ok()) {
        state.SkipWithError("no private CUPS scheduler");
        return;
    }
    const QString texto = QStringLiteral("^XA^FO30,30^A0N,40,40^FDCAIXA 00010017001^FS^XZ");
    int entregues = 0;
    Ratio ratio(state);
    for (auto _ : state) {
        labels::enviarImpressora(texto, QStringLiteral("TSPRN"));
        ++entregues;
        const int esperado = entregues * int(texto.size() + 2);
        if (spooler.espera(QStringLiteral("Etiquetas"), esperado).size() < esperado) {
            state.SkipWithError("the spooler did not deliver the label");
            break;
        }
    }
}
BENCHMARK(spoolerDelivery)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return desossa::bench::runPlantBenchmarks(argc, argv);
}
