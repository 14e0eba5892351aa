#pragma once

#include "db/DataModuleLibrary.h"
#include "production/TF_PesagemDesossa.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace desossa::test {

// What the operator types into a box, left with Enter.
inline void digita(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The demo plant with the production-entry list open at the demo station, as
// an operator finds it; opens the weighing station for an order of the list.
class StationFixture : public DemoDbFixture {
protected:
    StationFixture() {
        qputenv("ClientName", "DEMO-ESTACAO");
        module.Database1().attach(testDb().connection());
        sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    }
    ~StationFixture() override { qunsetenv("ClientName"); }

    // The list on the line (demo lines: 1 deboning, 2 industrialised, 3
    // tendal, 4 export deboning).
    production::TF_PesagemDesossa& list(int line = 1) {
        if (!m_list) {
            m_list = std::make_unique<production::TF_PesagemDesossa>();
            m_list->show();
        }
        auto* combo = m_list->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox2"));
        const int index = combo->findData(line);
        if (index >= 0 && index != combo->currentIndex()) {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
        return *m_list;
    }

    // Opens the station for the order the way "Iniciar" does and runs `drive`
    // while it is on screen; the station is closed afterwards. Dialogs shown
    // meanwhile go to `dialogs` (answered with their defaults unless the test
    // scripted an answer).
    void withStation(qlonglong order,
                     const std::function<void(production::TF_PesagemDesossaDetalhe&)>& drive,
                     int line = 1) {
        production::TF_PesagemDesossa& screen = list(line);
        ASSERT_TRUE(screen.selecionaOrdem(order)) << "order " << order << " not listed";
        bool opened = false;
        dialogs.answerWindow([&](QDialog& window) {
            opened = true;
            auto* station = qobject_cast<production::TF_PesagemDesossaDetalhe*>(&window);
            EXPECT_NE(station, nullptr);
            if (station)
                drive(*station);
            return 2;
        });
        screen.AbreDetalhe();
        EXPECT_TRUE(opened) << "the station did not open: "
                            << dialogs.texts().join(u'|').toStdString();
    }

    // The demo station reads with a serial reader on that port, codes ending
    // with a carriage return.
    void leitorSerial(const QString& porta) {
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca SET tipo_leitor = 'S',"
                           " porta_leitor = '%1', string_inicio_leitor = NULL,"
                           " string_fim_leitor = E'\\r' WHERE estacao = 'DEMO-ESTACAO'")
                .arg(porta));
    }

    // A code typed into the label field by the keyboard-wedge reader (the field
    // armed again first when a refusal left it disabled); what was shown.
    QString leEtiqueta(production::TF_PesagemDesossaDetalhe& s, const QString& codigo) {
        if (!s.Edit6->isEnabled()) {
            s.CheckBox2->click();
            if (!s.CheckBox2->isChecked())
                s.CheckBox2->click();
        }
        const qsizetype marca = dialogs.shown().size();
        digita(s.Edit6, codigo);
        return mostradosDesde(marca);
    }

    // The texts shown since the mark, each with its font size.
    QString mostradosDesde(qsizetype marca) const {
        QStringList out;
        for (const auto& d : dialogs.shown().mid(marca))
            out << d.text + QStringLiteral(" (") + QString::number(d.fontSize) + u')';
        return out.join(u'|');
    }

    db::TDataModule_Library module;
    ScriptedDialogs dialogs;
    std::unique_ptr<production::TF_PesagemDesossa> m_list;
};

} // namespace desossa::test
