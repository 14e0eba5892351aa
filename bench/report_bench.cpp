// The analytic weighing report of the busiest order line of a plant with a
// million weighings, from "&Visualiza" to its first page on the preview
// screen, against the production-entry list's refresh measured in the same
// run (goal: under 10 times that, counter x_list) and the statements it runs
// (goal: at most 4, however many weighings: counter statements).
// DESOSSA_BENCH_DB names the database; scripts/bench prepares one.
#include "PlantBench.h"
#include "production/ProductionEntryQueries.h"
#include "reports/TF_PesagemDesossaImpressao.h"
#include "reports/TF_Preview.h"
#include "ui/common/DialogService.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPushButton>

namespace {

using desossa::bench::plant;
namespace ui = desossa::ui;
namespace reports = desossa::reports;

// Answers the preview as soon as its first page is drawn.
class PrimeiraPagina : public ui::DialogService {
public:
    ui::DialogButton message(const ui::DialogRequest&) override { return ui::Ok; }
    int exec(QDialog& janela, const ui::DialogRequest&) override {
        auto* preview = qobject_cast<reports::TF_Preview*>(&janela);
        janela.show();
        janela.activateWindow();
        QElapsedTimer limite;
        limite.start();
        while (preview && preview->producoes() == 0 && limite.elapsed() < 10000)
            QCoreApplication::processEvents();
        janela.hide();
        return 0;
    }
};

double listaSegundos() {
    constexpr int kRuns = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        benchmark::DoNotOptimize(desossa::bench::refreshOrderList());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void analyticReportFirstPage(benchmark::State& state) {
    PrimeiraPagina respostas;
    ui::DialogService* anterior = ui::setDialogService(&respostas);
    const reports::FiltroPesagens filtro{
        .empresa = desossa::db::selectValue(
                       *plant().db,
                       QStringLiteral("SELECT codigo_empresa FROM kaldo_pcp.ordem_producao"
                                      " WHERE id_ordem_producao = :ID"),
                       {{QStringLiteral("ID"), plant().order}})
                       .toInt(),
        .data = desossa::db::selectValue(*plant().db,
                                         QStringLiteral("SELECT data FROM kaldo_pcp.ordem_producao"
                                                        " WHERE id_ordem_producao = :ID"),
                                         {{QStringLiteral("ID"), plant().order}})
                    .toDate(),
        .ordem = plant().order.toLongLong()};
    reports::TF_PesagemDesossaImpressao tela(*plant().db, filtro);
    tela.show();
    tela.B_Visualiza()->click(); // statements prepared, logo read
    quint64 trocas = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const quint64 antes = plant().db->roundTrips();
        tela.B_Visualiza()->click();
        trocas = plant().db->roundTrips() - antes;
    }
    const double cada =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
        / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["statements"] = double(trocas);
    state.counters["x_list"] = cada / listaSegundos();
    ui::setDialogService(anterior);
}
BENCHMARK(analyticReportFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return desossa::bench::runPlantBenchmarks(argc, argv);
}
