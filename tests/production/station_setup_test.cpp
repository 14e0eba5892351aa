// The weighing station as it opens and as the operator switches entry modes
// and uses the function keys, on the demo plant.
#include "StationFixture.h"
#include "db/Query.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

class StationSetup : public test::StationFixture {};

TEST_F(StationSetup, OpensOnTheListsOrder) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Detalhes Entrada Produção"));
        EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);
        EXPECT_EQ(s.txtOrdemProducao->text(), s.Q_OrdemProducao.value(u"ID_TABELA_PCP").toString());
        EXPECT_EQ(s.cmbOrdemProducao->currentIndex(), s.Q_OrdemProducao.currentRow());
        EXPECT_EQ(
            s.Q_Principal.rowCount(),
            sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1011")
                .toInt());
        EXPECT_FALSE(s.B_Confirma->isEnabled());
        EXPECT_EQ(s.state().Usuario_conectado, sql("SELECT session_user").toString());
    });
    EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(u'|').toStdString();
}
