// Carcass pieces' traceability labels read at the station in "Leitor e
// Balança" on order 1011 of the demo (hindquarters of slaughter lots 1 and 2):
// the refusals, one piece weighed with its label, a hook rack of three pieces
// collected and weighed as three weighings.
#include "production/StationFixture.h"

#include "labels/reading/EtiquetasLidas.h"
#include "labels/reading/ParteLeitura.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTcpServer>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

namespace {

class Traceability : public test::StationFixture {
protected:
    Traceability() {
        EXPECT_TRUE(m_balanca.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1,"
                           " fim_string = 10 WHERE id_parametro_balanca_item = 1")
                .arg(m_balanca.serverPort()));
        m_antes = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
                      .toLongLong();
    }
    // "Leitor e Balança" with the weight typed, the product and lot of the
    // order, codes typed into the label field.
    static void prepara(TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::LeitorEBalanca)->click();
        test::digita(s.Edit3, QStringLiteral("1001"));
        test::digita(s.Edit4, QStringLiteral("101"));
        if (!s.ChkPesagemManual->isChecked())
            s.ChkPesagemManual->click();
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
    }
    // What the station said about the code read.
    QString le(TF_PesagemDesossaDetalhe& s, const QString& codigo) {
        if (!s.Edit6->isEnabled()) {
            s.CheckBox2->click();
            if (!s.CheckBox2->isChecked())
                s.CheckBox2->click();
        }
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, codigo);
        return mostradosDesde(marca);
    }
    static labels::ParteLeitura& leitura(TF_PesagemDesossaDetalhe& s) {
        for (const auto& p : s.estacao().partes())
            if (auto* l = dynamic_cast<labels::ParteLeitura*>(p.get()))
                return *l;
        throw std::logic_error("no label reading part");
    }
    void confirmaPeso(TF_PesagemDesossaDetalhe& s, double peso) {
        s.estacao().escondeLeituraEtiquetas();
        s.activateWindow();
        s.Edit2->setValue(peso);
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
    }
    QString novasPesagens() {
        return sql(QStringLiteral("SELECT string_agg(etiqueta_rastreabilidade || ':' ||"
                                  " id_registro_abate || ':' || banda || ':' || peso, ' ' ORDER BY"
                                  " id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa"
                                  " WHERE id_pesagem_desossa > %1")
                       .arg(m_antes))
            .toString();
    }
    static QString data(int dias) {
        return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
    }

    QTcpServer m_balanca;
    qlonglong m_antes = 0;
};

} // namespace

TEST_F(Traceability, RefusedLabels) {
    // A carcass whose weighing is missing.
    sql("INSERT INTO kaldo_pec.registro_abate (id_registro_abate, id_carcaca_pesagem,"
        " id_lote_abate, data_abate, id_especie, id_tipificacao, id_qualidade)"
        " VALUES (1000000000099, NULL, 1, current_date - 2, 1, 1, 1)");
    struct Caso {
        int versao; // stock control version
        const char* codigo;
        QString esperado;
    };
    const Caso casos[] = {
        {1, "R100000000000214", QStringLiteral("Código de Barras com Origem (4) Inválida! (23)")},
        {1, "R999999999999911",
         QStringLiteral("Registro Abate (9999999999999) não encontrado! (20)")},
        // Weighing 1 of the order took this label.
        {1, "R100000000000111", QStringLiteral("Etiqueta já Lida! (30)")},
        {1, "R100000000009911",
         QStringLiteral("Não foi encontrada a pesagem da carcaça para esta etiqueta lida! (20)")},
        {1, "R100000000001111",
         QStringLiteral("Operação não permitida!\rEsta etiqueta pertence ao abate de \"%1\", "
                        "diferente da data de abate informada no lote \"%2\"! (20)")
             .arg(data(-1), data(-2))},
        // Version 1 takes only sides 1 and 2 for carcass labels; version 2
        // any side but "0", the side letters read as 1 and 2.
        {2, "R100000000000231", QStringLiteral("Código de Barras com Banda (3) Inválida! (23)")},
        {2, "R1000000000001A1", QStringLiteral("Etiqueta já Lida! (30)")},
    };
    for (const int versao : {1, 2}) {
        sql(QStringLiteral("UPDATE kaldo.config_kaldo SET versao_controle_estoque = %1")
                .arg(versao));
        withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
            prepara(s);
            for (const Caso& c : casos) {
                if (c.versao != versao)
                    continue;
                SCOPED_TRACE(c.codigo);
                EXPECT_EQ(le(s, QString::fromLatin1(c.codigo)), c.esperado);
                EXPECT_TRUE(s.state().v_erro);
            }
        });
    }
    EXPECT_EQ(novasPesagens(), QString());
}

TEST_F(Traceability, OnePieceIsWeighedWithItsLabelOnce) {
    sql("UPDATE kaldo.config_kaldo SET versao_controle_estoque = 2");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        // Side B as a letter: kept as side 2.
        EXPECT_EQ(le(s, QStringLiteral("R1000000000003B1")), QString());
        EXPECT_EQ(s.state().banda, 2);
        confirmaPeso(s, 98.5);
        EXPECT_EQ(novasPesagens(), QStringLiteral("R100000000000321:1000000000003:2:98.500"))
            << mostradosDesde(0).toStdString();
        EXPECT_EQ(le(s, QStringLiteral("R100000000000321")),
                  QStringLiteral("Etiqueta já Lida! (30)"));
    });
}

TEST_F(Traceability, HookRackOfThreePiecesCollectedThenWeighedAsThree) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        s.findChild<QCheckBox*>(QStringLiteral("cbGancheira"))->setChecked(true);
        s.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"))->setValue(3);
        labels::ParteLeitura& parte = leitura(s);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")), QString());
        EXPECT_EQ(le(s, QStringLiteral("R100000000000411")), QString());
        ASSERT_NE(parte.coleta(), nullptr);
        EXPECT_EQ(parte.coleta()->lidas(), 2);
        EXPECT_EQ(parte.coleta()->restantes(), 1);
        // The same label again while collecting.
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")),
                  QStringLiteral("Etiqueta já Lida! (30)"));
        EXPECT_EQ(le(s, QStringLiteral("R100000000000511")), QString());
        EXPECT_EQ(parte.coleta()->lidas(), 3);
        confirmaPeso(s, 300);
        EXPECT_EQ(novasPesagens(), QStringLiteral("R100000000000311:1000000000003:1:100.000 "
                                                  "R100000000000411:1000000000004:1:100.000 "
                                                  "R100000000000511:1000000000005:1:100.000"))
            << mostradosDesde(0).toStdString();
        EXPECT_EQ(parte.coleta(), nullptr);
    });
}
