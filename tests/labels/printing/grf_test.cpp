// Printer graphics sent from the station ("&Carregar GRF"), driven like the
// operator: the packages the station's layouts need chosen at first, the
// selection buttons, the chosen files sent to the port exactly as stored and
// logged.
#include "production/StationFixture.h"

#include "support/PtyPair.h"
#include "support/SpoolerDeTeste.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

namespace {

class GraphicUpload : public test::StationFixture {
protected:
    GraphicUpload() {
        QDir::setCurrent(m_pasta.path());
        // A package whose file holds every byte value.
        sql("INSERT INTO kaldo_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (9, 'Binário')");
        sql("INSERT INTO kaldo_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo,"
            " arquivo) SELECT 9, 9, 'BYTES.GRF', string_agg(set_byte('\\x00'::bytea, 0, b),"
            " ''::bytea ORDER BY b) FROM generate_series(255, 0, -1) b");
        // Nothing but what each test names is in use.
        sql("UPDATE kaldo_mat.material SET id_layout_exp = NULL");
        sql("UPDATE kaldo_pcp.linha_producao SET id_layout_etq_entrada_desossa = NULL");
    }
    ~GraphicUpload() override { QDir::setCurrent(m_anterior); }

    void porta(const QString& porta) {
        QFile f(QStringLiteral("PORT.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PORTA] " + porta.toUtf8() + "\r\n");
    }
    static QTableWidget* grade(QWidget& w, const char* nome) {
        return w.findChild<QTableWidget*>(QLatin1String(nome));
    }
    static void clica(QWidget& w, const char* nome) {
        w.findChild<QToolButton*>(QLatin1String(nome))->click();
    }
    // The rows of a grid's column, and the checked rows' keys.
    static QStringList coluna(QTableWidget* g, int c) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, c)->text();
        return out;
    }
    static QStringList marcados(QTableWidget* g, int chave) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->checkState() == Qt::Checked)
                out << g->item(r, chave)->text();
        return out;
    }
    static void marca(QTableWidget* g, const QString& chave, int coluna, bool marcado) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, coluna)->text() == chave)
                g->item(r, 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    QByteArray arquivo(int id) {
        return sql(QStringLiteral("SELECT arquivo FROM kaldo_pcp.arquivos_grf"
                                  " WHERE id_arquivos_grf = %1")
                       .arg(id))
            .toByteArray();
    }

    // Opens the package screen from the station, chooses the packages, sends
    // their files; what the file screen logged.
    QString envia(const QStringList& pacotes) {
        QString log;
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            dialogs.answerWindow([&](QDialog& pacotesTela) {
                QTableWidget* g = grade(pacotesTela, "grdPacotes");
                clica(pacotesTela, "btnDesmarcar");
                for (const QString& p : pacotes)
                    marca(g, p, 1, true);
                dialogs.answerWindow([&](QDialog& arquivosTela) {
                    clica(arquivosTela, "btnEnviar");
                    log = arquivosTela.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
                              ->toPlainText();
                    return 0;
                });
                clica(pacotesTela, "btnConfirmar");
                clica(pacotesTela, "btnSair");
                return pacotesTela.result();
            });
            s.btnCarregarGRF->click();
        });
        return log;
    }
    QString registros() {
        return sql("SELECT coalesce(string_agg(id_arquivos_grf || ':' || nome_arquivo || ':'"
                   " || estacao_trabalho || ':' || porta_impressao || ':' || usuario_impressao,"
                   " ' ' ORDER BY id_arquivos_grf_impressao), '') FROM"
                   " kaldo_pcp.arquivos_grf_impressao WHERE id_arquivos_grf_impressao > 1")
            .toString();
    }

    QTemporaryDir m_pasta;
    QString m_anterior = QDir::currentPath();
};

} // namespace

// The packages the layouts in use need are chosen at first: the line's entry
// label, the layouts of the materials weighed in the order.
TEST_F(GraphicUpload, PackagesOfTheLayoutsInUseAreChosen) {
    struct Caso {
        const char* preparo;
        const char* layouts;
        const char* escolhidos;
    };
    const Caso casos[] = {
        {"SELECT 1", "", ""},
        {"UPDATE kaldo_pcp.linha_producao SET id_layout_etq_entrada_desossa = 3"
         " WHERE id_linha_producao = 1",
         "3", "2"},
        // Box 45 of product 1010 was weighed in the order: its material's layout.
        {"UPDATE kaldo_mat.material SET id_layout_exp = 2 WHERE codigo_material ="
         " (SELECT codigo_material FROM kaldo_ven.produto WHERE codigo_produto = '1010')",
         "2,3", "1,2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(QString::fromLatin1(c.preparo));
        // The list reads the line again.
        m_list.reset();
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            dialogs.answerWindow([&](QDialog& w) {
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Selecionar Pacotes GRF"));
                EXPECT_EQ(coluna(grade(w, "grdLayouts"), 0).join(u','), QLatin1String(c.layouts));
                QTableWidget* g = grade(w, "grdPacotes");
                EXPECT_EQ(coluna(g, 1).join(u','), QStringLiteral("1,2,9"));
                EXPECT_EQ(marcados(g, 1).join(u','), QLatin1String(c.escolhidos));
                EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("btnConfirmar"))->isEnabled());
                // The selection buttons.
                clica(w, "btnSelecionar");
                EXPECT_EQ(marcados(g, 1).join(u','), QStringLiteral("1,2,9"));
                clica(w, "btnDesmarcar");
                EXPECT_EQ(marcados(g, 1).join(u','), QString());
                marca(g, QStringLiteral("2"), 1, true);
                clica(w, "btnInverter");
                EXPECT_EQ(marcados(g, 1).join(u','), QStringLiteral("1,9"));
                clica(w, "btnSair");
                return w.result();
            });
            s.btnCarregarGRF->click();
        });
    }
    // "&Sair" lets the list of layouts in use go.
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo.clausula_in WHERE chave = 99").toInt(), 0);
}

// Files sent to a serial device arrive exactly as stored, any byte; each
// sending is logged; a sent file is no longer chosen.
TEST_F(GraphicUpload, FilesReachASerialDeviceExactly) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    porta(pty.path());
    const QString log = envia({QStringLiteral("1"), QStringLiteral("9")});
    EXPECT_EQ(log, QStringLiteral("SUCESSO: Arquivo LOGOVV.GRF OK!\nSUCESSO: Arquivo "
                                  "LOGOVV_PEQ.GRF OK!\nSUCESSO: Arquivo BYTES.GRF OK!"));
    EXPECT_EQ(pty.received(), arquivo(1) + arquivo(2) + arquivo(9));
    EXPECT_EQ(arquivo(9).size(), 256);
    const QString usuario = sql("SELECT trim(session_user)").toString();
    EXPECT_EQ(registros(), QStringLiteral("1:LOGOVV.GRF:DEMO-ESTACAO:%1:%2 2:LOGOVV_PEQ.GRF:"
                                          "DEMO-ESTACAO:%1:%2 9:BYTES.GRF:DEMO-ESTACAO:%1:%2")
                               .arg(pty.path(), usuario));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Procedimento de Envio concluído!"));
}

// The default destination takes the files as one text job each, bytes as
// stored.
TEST_F(GraphicUpload, FilesReachTheSpoolerExactly) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    porta(QStringLiteral("TSPRN"));
    envia({QStringLiteral("2"), QStringLiteral("9")});
    const QByteArray esperado = arquivo(3) + arquivo(9);
    EXPECT_EQ(spooler.espera(QStringLiteral("Etiquetas"), int(esperado.size())), esperado);
    EXPECT_EQ(registros().count(u':'), 8);
}

// A port that cannot be opened fails each file, logs nothing as sent, and the
// operator is told; "GENERIC" takes no graphics; no port saved stops at once.
TEST_F(GraphicUpload, PortsThatCannotTakeTheFiles) {
    porta(QStringLiteral("/nao/existe/porta"));
    EXPECT_EQ(envia({QStringLiteral("1")}),
              QStringLiteral("FALHA: Acesso Negado. Arquivo LOGOVV.GRF\nFALHA: Acesso Negado. "
                             "Arquivo LOGOVV_PEQ.GRF"));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente "
                             "novamente!"));

    porta(QStringLiteral("GENERIC"));
    const QString generic = envia({QStringLiteral("2")});
    EXPECT_TRUE(generic.startsWith(u"FALHA: ")) << generic.toStdString();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Porta inválida! (GENERIC)")));
    EXPECT_EQ(registros(), QString());

    QFile::remove(QStringLiteral("PORT.INI"));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        dialogs.answerWindow([&](QDialog& w) {
            clica(w, "btnConfirmar");
            EXPECT_EQ(dialogs.texts().last(),
                      QStringLiteral("A porta de impressão não foi selecionada!"));
            return 0;
        });
        s.btnCarregarGRF->click();
    });
}
