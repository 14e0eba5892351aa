// Box labels read at the station like the operator reads them: a
// keyboard-wedge reader types the code into the label box and ends it with
// Enter.
#include "production/StationFixture.h"

#include "devices/ScaleConnections.h"
#include "devices/SerialPorts.h"
#include "support/PtyPair.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class LabelReading : public test::StationFixture {
protected:
    LabelReading() {
        // The station's default scale answers on this machine.
        EXPECT_TRUE(m_balanca.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1,"
                           " fim_string = 10 WHERE id_parametro_balanca_item = 1")
                .arg(m_balanca.serverPort()));
    }
    // The scale's connection the station holds now.
    QTcpSocket* balanca() {
        while (m_balanca.hasPendingConnections() || m_balanca.waitForNewConnection(300))
            m_ligacao = m_balanca.nextPendingConnection();
        return m_ligacao;
    }

    QString pesagensDaCaixa(int caixa) {
        return sql(QStringLiteral("SELECT string_agg(peso || ':' || forma_entrada, ' ')"
                                  " FROM kaldo_pec.pesagem_desossa WHERE id_lote_entrada = %1")
                       .arg(caixa))
            .toString();
    }
    // The station on line 101 in the given mode, codes typed into the
    // keyboard-wedge field.
    static void porTeclado(TF_PesagemDesossaDetalhe& s, int modo) {
        s.cxRadioGroup1->button(modo)->click();
        test::digita(s.Edit4, QStringLiteral("101"));
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
    }
    QTcpServer m_balanca;
    QTcpSocket* m_ligacao = nullptr;
};

// In "Leitor" a box read is weighed at once with its own weight and leaves
// stock; read again, it is not found.
TEST_F(LabelReading, BoxReadInLeitorIsWeighedOnceAndLeavesStock) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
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

// In "Leitor e Balança" a box read starts its weighing; the scale settles and
// the piece is recorded against the box, which leaves stock; read again, it is
// not found.
TEST_F(LabelReading, BoxReadInLeitorEBalancaIsWeighedOnTheScale) {
    // Plain boxes may be weighed on the scale where the cold chain may break.
    sql("UPDATE kaldo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::LeitorEBalanca);
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("00010002003"));
        ASSERT_TRUE(s.state().Pesando) << mostradosDesde(marca).toStdString();
        EXPECT_EQ(s.Edit3->text(), QStringLiteral("1010"));
        s.CheckBox1->setChecked(true);

        QTcpSocket* scale = balanca();
        ASSERT_NE(scale, nullptr);
        QSignalSpy lidas(&s.balancas(), &devices::ScaleConnections::scaleText);
        for (const QByteArray& leitura :
             {QByteArray("M 000000 kg\r\n"), QByteArray("S 027000 kg\r\n")}) {
            scale->write(leitura);
            scale->flush();
            ASSERT_TRUE(lidas.wait(5000));
        }
        EXPECT_EQ(pesagensDaCaixa(2), QStringLiteral("23.700:A"))
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(
            sql("SELECT cancelado FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 2").toInt(),
            1);

        const qsizetype outra = dialogs.shown().size();
        if (!s.Edit6->isEnabled())
            s.CheckBox2->click();
        test::digita(s.Edit6, QStringLiteral("00010002003"));
        EXPECT_TRUE(mostradosDesde(outra).contains(u"Etiqueta não localizada no estoque! (27)"))
            << mostradosDesde(outra).toStdString();
        EXPECT_EQ(pesagensDaCaixa(2), QStringLiteral("23.700:A"));
    });
}

// A serial reader's frames, cut by their end character: a code split across
// two writes is read once, two codes in one write are read one after the
// other.
TEST_F(LabelReading, SerialReaderFramesSplitAndMerged) {
    test::PtyPair leitor;
    ASSERT_TRUE(leitor.ok());
    leitorSerial(leitor.path());
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        test::digita(s.Edit4, QStringLiteral("101"));
        const qsizetype marca = dialogs.shown().size();
        ASSERT_TRUE(leitor.send("0001000"));
        QTest::qWait(100);
        ASSERT_TRUE(leitor.send("1003\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pesagensDaCaixa(1).isEmpty(); }, 5000))
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(pesagensDaCaixa(1), QStringLiteral("25.420:L"));

        ASSERT_TRUE(leitor.send("00010002003\r00010003003\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pesagensDaCaixa(3).isEmpty(); }, 5000))
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(pesagensDaCaixa(2), QStringLiteral("26.180:L"));
        EXPECT_EQ(pesagensDaCaixa(3), QStringLiteral("24.950:L"));

        // A reader that pads its codes with NUL.
        sql("UPDATE kaldo_pcp.lote_entrada SET codigo_sif = '1234' WHERE id_lote_entrada = 21");
        const QByteArray nul(1, '\0');
        ASSERT_TRUE(leitor.send(nul + nul + "0001002100" + nul + "3" + nul + nul + "\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pesagensDaCaixa(21).isEmpty(); }, 5000))
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(pesagensDaCaixa(21), QStringLiteral("25.000:L"));
        EXPECT_EQ(mostradosDesde(marca), QString());
    });
    EXPECT_EQ(sql("SELECT string_agg(id_lote_entrada || ':' || cancelado, ' ' ORDER BY"
                  " id_lote_entrada) FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada IN"
                  " (1, 2, 3, 4, 21)")
                  .toString(),
              QStringLiteral("1:1 2:1 3:1 4:0 21:1"));
}

// Codes read while another is being read wait their turn; when one of them
// fails, the error names the codes behind it that were not read, so the
// operator reads them again. Nothing is recorded.
TEST_F(LabelReading, CodesAFailureLeftUnreadAreNamed) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
        // While the unknown code's refusal is up the reader delivers two more
        // codes (as the labels window's box does), and the database refuses
        // what comes next.
        dialogs.answerWindow([&](QDialog&) {
            s.estacao().leituraEtiqueta(QStringLiteral("00010002003"));
            s.estacao().leituraEtiqueta(QStringLiteral("00010003003"));
            sql("ALTER TABLE kaldo_pcp.lote_entrada RENAME COLUMN numero_caixa TO numero_x");
            return 1;
        });
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("99999999999"));
        const QString dito = mostradosDesde(marca);
        EXPECT_TRUE(dito.startsWith(QStringLiteral("Etiqueta não localizada no estoque! (27)")))
            << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("Códigos não lidos: 00010003003. Leia-os "
                                                 "novamente.")))
            << dito.toStdString();
        sql("ALTER TABLE kaldo_pcp.lote_entrada RENAME COLUMN numero_x TO numero_caixa");
    });
    EXPECT_EQ(pesagensDaCaixa(2) + pesagensDaCaixa(3), QString());
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada IN (2, 3)"
                  " AND cancelado = 0")
                  .toInt(),
              2);
}

// Codes of any length and any bytes: each ends in a refusal, an error window
// or nothing; nothing is recorded and the station reads the next good box.
TEST_F(LabelReading, GarbageCodesRecordNothing) {
    QByteArray lixo(10 * 1024, '\0');
    for (int i = 0; i < lixo.size(); ++i)
        lixo[i] = static_cast<char>((i * 131 + 7) % 256);
    const QString codigos[] = {
        QString(),
        QStringLiteral("   "),
        QString(QChar(0)) + QStringLiteral("0001000100") + QChar(0),
        QStringLiteral("\x01\x02\x1b[2J\x7f"),
        QStringLiteral("R10000000000011X"),
        QStringLiteral("R"),
        QStringLiteral("RP"),
        QStringLiteral("G"),
        QStringLiteral("P12x"),
        QStringLiteral("OP"),
        QString::fromLatin1(lixo),
        QStringLiteral("00010001003").repeated(900),
        QStringLiteral("'; DELETE FROM kaldo_pcp.lote_entrada; --"),
    };
    const int pesagens = sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa").toInt();
    const int caixas = sql("SELECT count(*) FROM kaldo_pcp.lote_entrada").toInt();
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        test::digita(s.Edit4, QStringLiteral("101"));
        for (const QString& codigo : codigos) {
            SCOPED_TRACE(codigo.left(20).toStdString());
            EXPECT_TRUE(s.Edit6->isEnabled()) << "armed for the next code";
            s.Edit6->setText(codigo);
            emit s.Edit6->editingFinished();
            EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa").toInt(), pesagens);
        }
        EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada").toInt(), caixas);
        EXPECT_TRUE(s.Edit6->isEnabled());
        s.Edit6->setText(QStringLiteral("00010001003"));
        emit s.Edit6->editingFinished();
        EXPECT_EQ(pesagensDaCaixa(1), QStringLiteral("25.420:L"));
    });
}

// A box of several pieces is weighed as its pieces, the box consumed once; a
// manual weighing afterwards consumes no box.
TEST_F(LabelReading, BoxOfSeveralPiecesThenAManualWeighing) {
    sql("UPDATE kaldo_ven.produto SET apuracao_quantidade_expedida = 1"
        " WHERE codigo_produto = '1010'");
    sql("UPDATE kaldo_pcp.lote_entrada SET quantidade = 3 WHERE id_lote_entrada = 1");
    const qlonglong antes =
        sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
            .toLongLong();
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("00010001003"));
        EXPECT_EQ(
            sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_lote_entrada = 1").toInt(),
            3)
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(
            sql("SELECT cancelado FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 1").toInt(),
            1);

        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        test::digita(s.Edit3, QStringLiteral("1010"));
        test::digita(s.Edit4, QStringLiteral("101"));
        s.nEdtQtdManual->setValue(1);
        s.Edit2->setValue(20);
        const qsizetype manual = dialogs.shown().size();
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
        EXPECT_EQ(
            sql(QStringLiteral("SELECT string_agg(peso || ':' || coalesce(id_lote_entrada::text,"
                               " '-'), ' ') FROM kaldo_pec.pesagem_desossa"
                               " WHERE forma_entrada = 'M' AND id_pesagem_desossa > %1")
                    .arg(antes))
                .toString(),
            QStringLiteral("20.000:-"))
            << mostradosDesde(manual).toStdString();
    });
}

// "&Leitor" with a serial reader: the operator's settings are put on the
// port, kept in PORT.INI, and the reader reads on with them.
TEST_F(LabelReading, ReaderSettingsAreKeptAndTheReaderReadsOn) {
    test::PtyPair leitor;
    ASSERT_TRUE(leitor.ok());
    leitorSerial(leitor.path());
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        test::digita(s.Edit4, QStringLiteral("101"));
        QString titulo;
        dialogs.answerWindow([&](QDialog& w) {
            titulo = w.windowTitle();
            auto* velocidade = w.findChild<QComboBox*>(QStringLiteral("cbVelocidade"));
            velocidade->setCurrentText(QStringLiteral("19200"));
            auto* paridade = w.findChild<QComboBox*>(QStringLiteral("cbParidade"));
            paridade->setCurrentIndex(paridade->findData(int(QSerialPort::EvenParity)));
            w.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            return w.result();
        });
        s.B_ConfLeitor->click();
        EXPECT_EQ(titulo, QStringLiteral("Configuração da Porta Serial"));
        QSerialPort* porta = s.balancas().ComPortLeitor();
        EXPECT_TRUE(porta->isOpen());
        EXPECT_EQ(porta->baudRate(), 19200);
        EXPECT_EQ(porta->parity(), QSerialPort::EvenParity);
        QSettings ini(devices::PastaTemporaria() + QStringLiteral("PORT.INI"),
                      QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("Porta/Velocidade")).toInt(), 19200);
        EXPECT_EQ(ini.value(QStringLiteral("Porta/Nome")).toString(), porta->portName());

        const qsizetype marca = dialogs.shown().size();
        ASSERT_TRUE(leitor.send("00010001003\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pesagensDaCaixa(1).isEmpty(); }, 5000))
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(pesagensDaCaixa(1), QStringLiteral("25.420:L"));

        // Cancelled, the settings stay and the reader is open again.
        dialogs.answerWindow([](QDialog&) { return int(QDialog::Rejected); });
        s.B_ConfLeitor->click();
        EXPECT_TRUE(porta->isOpen());
        EXPECT_EQ(porta->baudRate(), 19200);
    });
}

// Before a box is read it must be free to leave stock: a box in the returns
// store is refused in the store's words; a box on a pallet that dismantles
// itself when read comes off it, and is weighed.
TEST_F(LabelReading, BoxMustBeFreeToLeaveStock) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("00010004003"));
        const QString loja =
            sql("SELECT nome FROM kaldo_mat.almoxarifado WHERE codigo_almoxarifado = 90")
                .toString();
        EXPECT_EQ(mostradosDesde(marca),
                  QStringLiteral("Operação não Permitida! Etiqueta se Encontra no Almoxarifado "
                                 "Devolução: \"%1\".\r É Necessário Finalizar o Controle de "
                                 "Qualidade para Transferir esta Etiqueta para o Almoxarifado de "
                                 "Produção! (18)")
                      .arg(loja));
        EXPECT_EQ(pesagensDaCaixa(4), QString());
        EXPECT_TRUE(s.Edit6->isEnabled()) << "armed for the next code";

        const qsizetype outra = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("00010014003"));
        EXPECT_EQ(pesagensDaCaixa(14), QStringLiteral("25.750:L"))
            << mostradosDesde(outra).toStdString();
        EXPECT_EQ(sql("SELECT coalesce(id_pallet, 0) FROM kaldo_pcp.lote_entrada"
                      " WHERE id_lote_entrada = 14")
                      .toInt(),
                  0);
        EXPECT_TRUE(sql("SELECT data_desmontagem IS NOT NULL FROM kaldo_pcp.pallet"
                        " WHERE id_pallet = 3")
                        .toBool());
    });
}

// With stock control version 2 a box label names the product, and the order
// line's reading flags the entry mode: on the demo's order the box's weighing
// starts on the scale. A carcass label in "Leitor e Balança" says it is not
// there yet.
TEST_F(LabelReading, StockControlVersion2) {
    sql("UPDATE kaldo.config_kaldo SET versao_controle_estoque = 2");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("00010001003"));
        EXPECT_EQ(mostradosDesde(marca), QString());
        EXPECT_EQ(s.Edit3->text(), QStringLiteral("1010"));
        EXPECT_EQ(s.cxRadioGroup1->itemIndex(), TF_PesagemDesossaDetalhe::LeitorEBalanca);
        EXPECT_TRUE(s.estacao().pesagemAberta()) << "the weighing of the box started";
        EXPECT_DOUBLE_EQ(s.state().id_lote_entrada, 1);
    });
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::LeitorEBalanca)->click();
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
        // A carcass label is 16 characters long.
        const qsizetype curto = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("R10000000000021"));
        EXPECT_EQ(mostradosDesde(curto), QStringLiteral("Etiqueta Inválida! (16)"));

        // A carcass piece's label in "Leitor e Balança" is its traceability
        // reading: the piece's weighing opens.
        if (!s.Edit6->isEnabled())
            s.CheckBox2->click();
        test::digita(s.Edit3, QStringLiteral("1001"));
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, QStringLiteral("R100000000000211"));
        EXPECT_EQ(mostradosDesde(marca), QString());
        EXPECT_EQ(s.estacao().naBalanca().tipo, production::station::NaBalanca::Tipo::Etiqueta);
        EXPECT_EQ(s.estacao().naBalanca().codigo, QStringLiteral("R100000000000211"));
        EXPECT_DOUBLE_EQ(s.state().id_registro_abate, 1000000000002.0);
        EXPECT_TRUE(s.estacao().pesagemAberta());
    });
}

// The scale simulator plays a serial reader on a pseudo-terminal, as a
// technician does to try a station: its codes are read and weighed, each box
// once however often it is read again.
TEST_F(LabelReading, SimulatedSerialReader) {
    QProcess simulador;
    // Played over and over: codes sent before the station opened its reader
    // are not read.
    simulador.start(QStringLiteral(DESOSSA_SCALE_PATH),
                    {QStringLiteral("simulate"), QStringLiteral("--pty"),
                     QStringLiteral("--interval"), QStringLiteral("300"), QStringLiteral("--loop"),
                     QStringLiteral("--script-text"),
                     QStringLiteral("raw 00010001003\\r; raw 00010002003\\r; pause 600")});
    ASSERT_TRUE(simulador.waitForReadyRead(5000));
    const QString linha = QString::fromLocal8Bit(simulador.readLine()).trimmed();
    ASSERT_TRUE(linha.startsWith(u"device /dev/")) << linha.toStdString();
    leitorSerial(linha.mid(7));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        test::digita(s.Edit4, QStringLiteral("101"));
        const qsizetype marca = dialogs.shown().size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pesagensDaCaixa(2).isEmpty(); }, 10000))
            << mostradosDesde(marca).toStdString();
        // Read again at least once more each.
        QTest::qWait(1800);
        EXPECT_EQ(pesagensDaCaixa(1), QStringLiteral("25.420:L"));
        EXPECT_EQ(pesagensDaCaixa(2), QStringLiteral("26.180:L"));
        EXPECT_TRUE(mostradosDesde(marca).contains(u"Etiqueta não localizada no estoque!"))
            << mostradosDesde(marca).toStdString();
    });
    simulador.kill();
    simulador.waitForFinished(5000);
}
