// Box labels read at the station like the operator reads them: a
// keyboard-wedge reader types the code into the label box and ends it with
// Enter.
#include "production/StationFixture.h"

#include "ui/common/RadioGroup.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class LabelReading : public test::StationFixture {
protected:
    QString pesagensDaCaixa(int caixa) {
        return sql(QStringLiteral("SELECT string_agg(peso || ':' || forma_entrada, ' ')"
                                  " FROM kaldo_pec.pesagem_desossa WHERE id_lote_entrada = %1")
                       .arg(caixa))
            .toString();
    }
    QString mostradosDesde(qsizetype marca) const {
        QStringList out;
        for (const auto& d : dialogs.shown().mid(marca))
            out << d.text + QStringLiteral(" (") + QString::number(d.fontSize) + u')';
        return out.join(u'|');
    }
};

// In "Leitor" a box read is weighed at once with its own weight and leaves
// stock; read again, it is not found.
TEST_F(LabelReading, BoxReadInLeitorIsWeighedOnceAndLeavesStock) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        test::digita(s.Edit4, QStringLiteral("101"));
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
        ASSERT_TRUE(s.Edit6->isEnabled());
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("00010001003"));
        EXPECT_EQ(pesagensDaCaixa(1), QStringLiteral("25.420:L"))
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(
            sql("SELECT cancelado FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 1").toInt(),
            1);

        const qsizetype outra = dialogs.shown().size();
        if (!s.Edit6->isEnabled())
            s.CheckBox2->click();
        test::digita(s.Edit6, QStringLiteral("00010001003"));
        EXPECT_TRUE(mostradosDesde(outra).contains(u"Etiqueta não localizada no estoque! (27)"))
            << mostradosDesde(outra).toStdString();
        EXPECT_EQ(pesagensDaCaixa(1), QStringLiteral("25.420:L")) << "weighed once";
    });
}
