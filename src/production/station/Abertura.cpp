// What the station loads when it opens: its orders, the company's and the
// station's parameters, its scales and reader, the employee's permissions,
// the species lists and the order's destination.
#include "Estacao.h"
#include "StationQueries.h"
#include "Textos.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/ScaleConnections.h"
#include "devices/SerialPorts.h"
#include "production/ProductionEntryContext.h"

#include <QSerialPort>

namespace desossa::production::station {

namespace {

// The dataset is closed before the new value is bound, so the rows read afterwards belong to that
// value and not to an earlier opening.
void reabre(db::Dataset& d, const QString& parametro, const QVariant& valor) {
    d.close();
    d.bind(parametro, valor);
    d.open();
}

} // namespace

// Brings the station to a fresh start. Weighing flags and tares go back to zero, the order query
// is reopened for this line, date and terminal, and settings, scales and parameter datasets
// follow. formaEntrada is only handed on to the scales; the entry mode itself is worked out in
// formaEntradaInicial.
void Estacao::abre(int formaEntrada) {
    const ProductionEntryContext& list = m_context;
    const int company = empresa();
    m_state.vTaraCarretilha = 0;
    m_state.ValidandoPallet = false;
    m_state.vLendoPallet = false;

    Q_OrdemProducao.close();
    Q_OrdemProducao.bind(QStringLiteral("ID_LINHA_PRODUCAO"), list.linha(u"ID_LINHA_PRODUCAO"));
    Q_OrdemProducao.bind(QStringLiteral("DATA_DESOSSA"), list.data());
    Q_OrdemProducao.bind(QStringLiteral("TERMINAL"), list.NomeTerminal());
    Q_OrdemProducao.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"),
                         list.parametros(u"CONTROLA_PRODUCAO_TERMINAL").toInt());
    // The process filters orders only when the line has production stages. A null or any value
    // other than 1 binds 0 instead.
    Q_OrdemProducao.bind(QStringLiteral("ID_PROCESSO"),
                         list.linha(u"POSSUI_ETAPAS_PRODUCAO").toInt() != 1 ? QVariant(0)
                                                                            : list.processo());
    Q_OrdemProducao.open();
    m_state.codigoProdutoOld = 0;

    // Version 2 makes pesoEPecas refuse a weighing once the order's pieces run out, even if the
    // company's parameter does not ask for it.
    m_state.versaoControleEstoque =
        db::BuscaConfig(m_db, QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt();
    m_state.vTaraBalancim = 0;
    m_state.v_apuracao_quantidade_expedida = 0;
    m_state.v_tipo_classificacao = QStringLiteral("CSO");
    // The coalesce is part of the expression read, so an unset value arrives as 0, which leaves
    // the lot checks of yield mode off.
    m_state.utiliza_rendimento =
        db::BuscaConfig(m_db, QStringLiteral("coalesce(utiliza_rendimento,0)")).toInt();
    m_state.exigeMateriaPrimaOP = db::BuscaValor(m_db, QStringLiteral("KALDO_PCP.PARAMETROS"),
                                                 QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP"),
                                                 QStringLiteral("CODIGO_EMPRESA"), company)
                                      .toInt();
    try {
        const QVariant v = db::BuscaValor(m_db, QStringLiteral("KALDO_PCP.PARAMETROS"),
                                          QStringLiteral("UTILIZA_CONTROLE_PRODUCAO"),
                                          QStringLiteral("CODIGO_EMPRESA"), company);
        // Null and blank text both become 0 before the conversion; "1" becomes 1.
        m_state.utiliza_controle_producao =
            v.toString().trimmed().isEmpty() ? QVariant(0) : QVariant(v.toInt());
    } catch (const DatabaseError&) {
        // A company without the setting does not control production.
        m_state.utiliza_controle_producao = 0;
    }

    // Scales and reader of the station.
    m_balancas->inicia(company, list.NomeTerminal(), formaEntrada);

    reabre(Q_Parametros, QStringLiteral("CODIGO_EMPRESA"), company);
    reabre(Q_ParametrosVendas, QStringLiteral("CODIGO_EMPRESA"), company);
    reabre(Q_ParametroNumeroEtiqueta, QStringLiteral("CODIGO_EMPRESA"), company);
    {
        db::Query config(m_db, Q_ParametroConfigKaldo);
        config.exec();
        const QVariant etq = config.next() ? config.value(0) : QVariant();
        // Only a value that converts to 0 turns this off. No row, or a null, leaves it true: null
        // gives true, 0 gives false, 2 gives true.
        m_state.ProcessoEtiqueta = etq.isNull() || etq.toInt() != 0;
    }
    reabre(Q_Enderecamento, QStringLiteral("codigo_almoxarifado"),
           list.linha(u"CODIGO_ALMOXARIFADO_PRODUCAO"));
    // permissao reads this dataset's current row, so permissions changed since the last opening
    // take effect from here.
    Q_Funcionario.close();
    Q_Funcionario.open();
    // -1 stands for no previous entry mode; the confirmation likewise treats a negative mode as
    // not chosen.
    m_state.indexFormaEntradaAntigo = -1;
    m_state.Usuario_conectado = db::UsuarioAtual(m_db);
    m_state.AtualizouOrdem = false;
    setAberturaHabilitada(false);
}

// Denies by default: a closed dataset, no current row or a null column all give 0, and callers
// compare with 1.
int Estacao::permissao(const char* column) const {
    if (!Q_Funcionario.isOpen() || Q_Funcionario.currentRow() < 0)
        return 0;
    return Q_Funcionario.value(QString::fromLatin1(column)).toInt();
}

bool Estacao::permiteManual() const {
    return permissao("PERMITE_PESAGEM_DESOSSA_MANUAL") == 1
           && permissao("PESAGEM_DESOSSA_MANUAL") == 1;
}

// With protocoloBalancaPrix at 1 the answer is false whatever the permission says, because there
// the weight is requested from the scale when the operator confirms.
bool Estacao::permiteAutomatica() const {
    return permissao("PERMITIR_PESAGEM_DESOSSA_AUT") == 1
           && m_balancas->parametroPeriferico.protocoloBalancaPrix != 1;
}

// The line's code decides and atual survives only when that code is filled in but is none of B, M,
// L or A. For example, code M without a slaughter date gives Manual, which falls back to Balanca
// if either manual permission is missing; the same order with a date gives Leitor.
int Estacao::formaEntradaInicial(int atual) const {
    // The line's default; an order with a slaughter date is read from its
    // labels.
    const QString padrao = m_context.linha(u"FORMA_ENTRADA_PADRAO").toString().trimmed();
    const bool comAbate = !m_context.ordem(u"DATA_ABATE").isNull()
                          && !m_context.ordem(u"DATA_ABATE").toString().trimmed().isEmpty();
    int mode = atual < 0 ? Balanca : atual;
    if (padrao.isEmpty() || padrao == u"B")
        mode = comAbate ? Leitor : Balanca;
    else if (padrao == u"M")
        mode = comAbate ? Leitor : Manual;
    else if (padrao == u"L")
        mode = Leitor;
    else if (padrao == u"A")
        mode = LeitorEBalanca;
    // Repeats the slaughter date rule for a mode kept from atual, which the branches above did not
    // adjust. LeitorEBalanca stays, since it already reads labels.
    if (comAbate && (mode == Balanca || mode == Manual))
        mode = Leitor;
    // Manual weighing needs both permissions.
    if (!permiteManual() && mode == Manual)
        mode = Balanca;
    return mode;
}

// Null, zero, negative or non-numeric settings fall back to 12; a setting of 8 gives 8. No upper
// limit is applied.
int Estacao::pecasMaximaGancheira() const {
    const QVariant pecas = Q_Parametros.value(u"PECAS_MAXIMA_GANCHEIRA");
    return pecas.isNull() || pecas.toInt() < 1 ? 12 : pecas.toInt();
}

// The species list depends on the order's family and origin, so it has to be opened again when the
// order changes. The lot check of the confirmation takes ID_ESPECIE_GADO from its current row.
void Estacao::abreEspecies() {
    Q_Especie.close();
    Q_Especie.bind(QStringLiteral("CODIGO_EMPRESA"), empresa());
    Q_Especie.bind(QStringLiteral("USUARIO"), db::UsuarioAtual(m_db));
    Q_Especie.bind(QStringLiteral("FAMILIA"), m_context.ordem(u"ID_FAMILIA"));
    Q_Especie.bind(QStringLiteral("ORIGEM"), m_context.ordem(u"ORIGEM"));
    Q_Especie.open();
    Q_SiglaTipificacao.close();
    Q_SiglaTipificacao.open();
    Q_QualidadeCarcaca.close();
    Q_QualidadeCarcaca.open();
}

void Estacao::estacaoAberta() {
    for (const auto& p : m_partes)
        p->estacaoAberta();
}

// Asks the database on each call; no row or a null counts as not enabled.
bool Estacao::verifica_habilitado_ue() {
    db::Query q(m_db, Q_HabilitadoUE);
    q.bind(QStringLiteral("codigo_empresa"), empresa()).exec();
    return q.next() && q.value(0).toInt() == 1;
}

// Checks the configuration only and opens no device. The tests are chained, so one problem is
// reported at a time: in LeitorEBalanca with both serial ports blank, the scale's message comes
// first and the reader's appears once the scale is configured.
Resultado<> Estacao::confereDispositivos(int mode) const {
    const devices::TParametrizacaoPeriferico& p = m_balancas->parametroPeriferico;
    const QString terminal = m_context.NomeTerminal();
    const bool escala = mode == Balanca || mode == LeitorEBalanca;
    QString erro;
    // A terminal marked as having no serial port is excused from this test, but not from the
    // reader's port test.
    if (p.balancaComunicacao == u"S" && p.PortaComunicacao.isEmpty() && escala
        && p.TerminalSemPortaSerial == 0)
        erro = Textos::tr("Terminal: %1. É necessário configurar a porta da Balança em "
                          "Parâmetros de Produção!!")
                   .arg(terminal);
    else if (p.balancaComunicacao == u"I" && p.balancaIP.isEmpty() && escala)
        erro = Textos::tr("Terminal: %1. É necessário configurar o IP da Balança em Parâmetros "
                          "de Produção!!")
                   .arg(terminal);
    else if ((mode == Leitor || mode == LeitorEBalanca) && p.TipoLeitor != u"L"
             && p.PortaComunicacaoLeitor.isEmpty())
        erro = Textos::tr("Terminal: %1. É necessário configurar a porta do Leitor em "
                          "Parâmetros de Produção!!")
                   .arg(terminal);
    if (erro.isEmpty())
        return {};
    // A plain refusal uses the large window with the error sound; both are overridden for a
    // configuration problem.
    Recusa r{erro};
    r.janela = Recusa::Janela::Erro;
    r.som = false;
    return r;
}

// Reloads the device parameters for the first scale, or item 0 when there is none, then rebuilds
// the connection from them.
void Estacao::reiniciaBalanca() {
    devices::ScaleConnections& b = *m_balancas;
    b.parametroPeriferico = devices::CarregaParametrizacaoPeriferico(
        m_db, empresa(), m_context.NomeTerminal(),
        b.balancas().empty() ? 0 : b.balancas().front().idItem);
    // Detached first, so that nothing more is read through the old link while the connection is
    // rebuilt. A terminal without a serial port stays detached here.
    b.ComDataPacketBalanca()->setDevice(nullptr);
    if (b.parametroPeriferico.TerminalSemPortaSerial == 0) {
        if (b.parametroPeriferico.TipoRotinaBalanca == u"G")
            b.AplicaParametrosBalanca();
        b.ConectaBalanca(b.parametroPeriferico, false);
    }
    m_state.Pesando = false;
}

// Does nothing for reader types other than S. A port already open is kept and only emptied.
void Estacao::abreLeitorSerial() {
    const devices::TParametrizacaoPeriferico& p = m_balancas->parametroPeriferico;
    if (p.TipoLeitor != u"S")
        return;
    QSerialPort* reader = m_balancas->ComPortLeitor();
    if (!reader->isOpen())
        devices::AbrePortaLeitor(reader, *m_balancas->DataPacketLeitor(), p);
    // Tested again because opening can fail, and clear needs an open port. Bytes left in the
    // buffers would otherwise be taken for a new label.
    if (reader->isOpen())
        reader->clear(QSerialPort::AllDirections);
}

// Goes by the reader type loaded now, so close the port before loading parameters that may change
// the type.
void Estacao::fechaLeitorSerial() {
    if (m_balancas->parametroPeriferico.TipoLeitor == u"S")
        devices::FechaPorta(m_balancas->ComPortLeitor());
}

void Estacao::abreVerificaDestino() {
    Q_VerificaDestino.close();
    Q_VerificaDestino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                           m_context.ordem(u"ID_ORDEM_PRODUCAO"));
    Q_VerificaDestino.open();
    // A null LAYOUT becomes 0. The confirmation later puts new rows into this same dataset without
    // updating FpLayout, which keeps the value read here.
    m_state.FpLayout = Q_VerificaDestino.value(u"LAYOUT").toDouble();
}

} // namespace desossa::production::station
