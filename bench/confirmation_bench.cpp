// A weighing confirmed at the station by hand ("Manual", one piece and three
// pieces) on the plant with a million weighings, each against a one-row
// INSERT + COMMIT on the same connection (goal: one piece under 10 times);
// with the screen repainted as the operator sees it, and without.
// round_trips counts the exchanges with the server per confirmation. The
// weighings recorded are removed afterwards, so the plant stays as made.
#include "PlantBench.h"
#include "production/TF_PesagemDesossa.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "production/station/RecordingStatement.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/DialogService.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

namespace {

using desossa::bench::plant;
using desossa::production::TF_PesagemDesossa;
using desossa::production::TF_PesagemDesossaDetalhe;
namespace db = desossa::db;
namespace ui = desossa::ui;

// Runs `drive` on the station when the list opens it; any other window or
// message is a failure of the set-up.
class StationDialogs : public ui::DialogService {
public:
    std::function<void(TF_PesagemDesossaDetalhe&)> drive;
    QStringList unexpected;
    // The station's opening may warn (no scale here); confirmations must not.
    bool confirmando = false;

    ui::DialogButton message(const ui::DialogRequest& request) override {
        if (confirmando)
            unexpected << request.text;
        return request.defaultButton;
    }
    int exec(QDialog& window, const ui::DialogRequest& request) override {
        auto* station = qobject_cast<TF_PesagemDesossaDetalhe*>(&window);
        if (!station) {
            unexpected << request.text;
            return QDialog::Rejected;
        }
        window.show();
        drive(*station);
        return QDialog::Rejected;
    }
};

// The demo plant's order of boxed hindquarters (product 1010, lot 101).
constexpr qlonglong kOrdem = 1012;

double insertCommitSeconds() {
    db::Database& d = *plant().db;
    db::execute(d, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS bench_linha (n integer)"));
    constexpr int kRuns = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        d.startTransaction();
        db::execute(d, QStringLiteral("INSERT INTO bench_linha VALUES (:N)"),
                    {{QStringLiteral("N"), i}});
        d.commit();
    }
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
    db::execute(d, QStringLiteral("TRUNCATE bench_linha"));
    return each;
}

void confirm(benchmark::State& state) {
    const int pecas = static_cast<int>(state.range(0));
    // 0: the screen is not repainted, to see the confirmation's own work.
    const bool pinta = state.range(1) != 0;
    db::Database& d = *plant().db;
    db::execute(d, QStringLiteral("SELECT kaldo.pkg_kaldo_set_empresa(1)"));
    const QVariant last =
        db::selectValue(d, QStringLiteral("SELECT coalesce(max(id_pesagem_desossa), 0) FROM "
                                          "kaldo_pec.pesagem_desossa"));
    const QDate dia = db::selectValue(d,
                                      QStringLiteral("SELECT data FROM "
                                                     "kaldo_pcp.ordem_producao WHERE "
                                                     "id_ordem_producao = :ID"),
                                      {{QStringLiteral("ID"), kOrdem}})
                          .toDate();

    StationDialogs dialogs;
    ui::DialogService* previous = ui::setDialogService(&dialogs);
    quint64 trips = 0;
    double seconds = 0;
    dialogs.drive = [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        s.Edit3->setText(QStringLiteral("1010"));
        s.Edit3Exit();
        s.Edit4->setText(QStringLiteral("101"));
        s.Edit4Exit();
        s.nEdtQtdManual->setValue(pecas);
        s.Edit2->setValue(25.0 * pecas);
        s.setUpdatesEnabled(pinta);
        dialogs.confirmando = true;
        s.B_ConfirmaClick(); // statements prepared once per connection
        const quint64 before = d.roundTrips();
        const auto start = std::chrono::steady_clock::now();
        // Each weighing is a weight typed anew: a kept weight is not recorded
        // again.
        int n = 0;
        for (auto _ : state) {
            s.Edit2->setValue(25.0 * pecas + (++n % 2) * 0.001);
            s.B_ConfirmaClick();
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        trips = d.roundTrips() - before;
    };
    {
        TF_PesagemDesossa list;
        list.show();
        list.findChild<QDateEdit*>(QStringLiteral("AdrockDateTimeEdit1"))->setDate(dia);
        auto* linha = list.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox2"));
        const int index = linha->findData(1);
        linha->setCurrentIndex(index);
        emit linha->activated(index);
        if (list.selecionaOrdem(kOrdem))
            list.AbreDetalhe();
    }
    ui::setDialogService(previous);

    const double iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    db::execute(d,
                QStringLiteral("DELETE FROM kaldo_pec.pesagem_desossa WHERE "
                               "id_pesagem_desossa > :ID"),
                {{QStringLiteral("ID"), last}});
    if (!dialogs.unexpected.isEmpty()) {
        state.SkipWithError(qPrintable(dialogs.unexpected.join(QLatin1Char('|'))));
        return;
    }
    state.counters["round_trips"] = static_cast<double>(trips) / iterations;
    state.counters["x_insert_commit"] = seconds / iterations / insertCommitSeconds();
}
BENCHMARK(confirm)
    ->ArgNames({"pecas", "pinta"})
    ->ArgsProduct({{1, 3}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The recording transaction of one piece alone: BEGIN, the weighing's key,
// the weighing row (with its totals kept by the server) and its by-product
// entry in one exchange, COMMIT.
void recording(benchmark::State& state) {
    db::Database& d = *plant().db;
    const QVariant last =
        db::selectValue(d, QStringLiteral("SELECT coalesce(max(id_pesagem_desossa), 0) FROM "
                                          "kaldo_pec.pesagem_desossa"));
    const quint64 before = d.roundTrips();
    const auto start = std::chrono::steady_clock::now();
    int numero = 100000;
    for (auto _ : state) {
        d.startTransaction();
        const QVariant id =
            db::selectValue(d, QStringLiteral("SELECT nextval('kaldo_pec.sq_pesagem_desossa')"));
        db::Query capote(d, QStringLiteral("SELECT KALDO_PEC.PKG_PESAGEM_DESOSSA_INSERIR_REGISTRO_"
                                           "CAPOTE(CAST(:ID AS numeric))"));
        capote.bind(QStringLiteral("ID"), id);
        desossa::production::Q_PrincipalGrava(
            d,
            {{QStringLiteral("NUMERO"), ++numero},
             {QStringLiteral("PESO"), 25.0},
             {QStringLiteral("ID_PESAGEM_DESOSSA"), id},
             {QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem},
             {QStringLiteral("SEQUENCIAL_PRODUTO"), 51010},
             {QStringLiteral("FORMA_ENTRADA"), QStringLiteral("M")}},
            {&capote});
        d.commit();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["round_trips"] = static_cast<double>(d.roundTrips() - before) / iterations;
    db::execute(d,
                QStringLiteral("DELETE FROM kaldo_pec.pesagem_desossa WHERE "
                               "id_pesagem_desossa > :ID"),
                {{QStringLiteral("ID"), last}});
    state.counters["x_insert_commit"] = seconds / iterations / insertCommitSeconds();
}
BENCHMARK(recording)->Unit(benchmark::kMicrosecond)->Iterations(500);

// Repainting the station's weighing list as the operator sees it after every
// weighing (the order's weighings, newest first, as many as fit the grid), on
// its own; beside it the repaint of the same grid without rows, and a one-row
// INSERT + COMMIT (goal: under 2 ms).
void repintaLista(benchmark::State& state) {
    db::Database& d = *plant().db;
    const QDate dia = db::selectValue(d,
                                      QStringLiteral("SELECT data FROM "
                                                     "kaldo_pcp.ordem_producao WHERE "
                                                     "id_ordem_producao = :ID"),
                                      {{QStringLiteral("ID"), kOrdem}})
                          .toDate();
    StationDialogs dialogs;
    ui::DialogService* previous = ui::setDialogService(&dialogs);
    double seconds = 0;
    double vazia = 0;
    int celulas = 0;
    bool aberta = false;
    dialogs.drive = [&](TF_PesagemDesossaDetalhe& s) {
        aberta = true;
        // The list of the plant's busiest order: a full grid.
        s.Q_Principal.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), plant().order);
        s.Q_Principal.open();
        static_cast<ui::DatasetModel*>(s.DBGrid1->model())->reset();
        QTableView* grid = s.DBGrid1;
        QCoreApplication::processEvents();
        // The list as a station panel of 1366 x 768 shows it (the offscreen
        // screen is smaller than the panels): no events run while measured,
        // so the layout leaves this size alone.
        grid->resize(1340, 420);
        for (int r = 0; r < grid->model()->rowCount() && grid->rowViewportPosition(r) >= 0
                        && grid->rowViewportPosition(r) < grid->viewport()->height();
             ++r)
            celulas += grid->model()->columnCount();
        grid->viewport()->repaint();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
            grid->viewport()->repaint();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The same grid, no rows.
        QAbstractItemModel* model = grid->model();
        grid->setModel(nullptr);
        grid->viewport()->repaint();
        constexpr int kRuns = 200;
        const auto from = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i)
            grid->viewport()->repaint();
        vazia =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count() / kRuns;
        grid->setModel(model);
        state.counters["width"] = grid->viewport()->width();
        state.counters["height"] = grid->viewport()->height();
    };
    {
        TF_PesagemDesossa list;
        list.show();
        list.findChild<QDateEdit*>(QStringLiteral("AdrockDateTimeEdit1"))->setDate(dia);
        auto* combo = list.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox2"));
        const int index = combo->findData(1);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        if (list.selecionaOrdem(kOrdem))
            list.AbreDetalhe();
    }
    ui::setDialogService(previous);
    if (!aberta) {
        state.SkipWithError("the station did not open");
        return;
    }
    const double each =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cells"] = celulas;
    state.counters["x_empty_grid"] = vazia > 0 ? each / vazia : 0;
    state.counters["x_insert_commit"] = each / insertCommitSeconds();
}
BENCHMARK(repintaLista)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "DEMO-ESTACAO");
    QApplication app(argc, argv);
    return desossa::bench::runPlantBenchmarks(argc, argv);
}
