// Where a raw-material box comes from, checked against the order: the box
// number cut out of a code by the barcode layouts, the procedence the order
// line allows, the slaughter date of a box and the receptions tied to the
// order line.
#include "Estacao.h"

#include "Textos.h"

#include "db/Error.h"
#include "db/Formats.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "labels/reading/TriagemCodigo.h"
#include "production/ProductionEntryContext.h"

#include <QDate>

namespace desossa::production::station {

namespace {

// The item of the layout for codes of that length; any item when the column
// is empty.
const db::Statement Q_ParametoCodigoBarras{
    "Estacao.Q_ParametoCodigoBarras",
    "SELECT /*PRG #7843*/ i.*\n"
    "  FROM kaldo_pcp.item_parametro_codigo_barras i\n"
    "  JOIN kaldo_pcp.parametro_codigo_barras p\n"
    "    ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras\n"
    " WHERE p.campo_chave = CAST(:campo_chave AS numeric)\n"
    "   AND (COALESCE(CAST(:coluna_relacionada AS varchar), '') = ''\n"
    "        OR i.coluna_relacionada = CAST(:coluna_relacionada AS varchar))\n"
    " ORDER BY i.id_item_parametro_codigo_barras"};

// Tells itemNumeroCaixa whether the company's factory code counts towards the length of the box
// number; anything but 1, or no row, leaves the length as the layout gives it.
const db::Statement Q_ImprimeEmpresa{
    "Estacao.Q_ImprimeEmpresa",
    "select /*PRG #7843*/ imprime_empresa from kaldo_pcp.parametro_numero_etiqueta "
    " where codigo_empresa = CAST(:codigo_empresa AS integer) "};

const db::Statement Q_ValidacaoProcedenciaAtiva{
    "Estacao.ValidacaoProcedenciaAtiva",
    "SELECT ATIVAR_VALIDACAO_PROCEDENCIA FROM KALDO_PCP.LINHA_PRODUCAO"
    " WHERE ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)"};

// Only the existence of a row matters: a pair of order line and procedence listed here is allowed,
// and a pair that is absent is refused.
const db::Statement Q_ProcedenciaPermitida{
    "Estacao.ProcedenciaPermitida", "SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO_PROCEDENCIA"
                                    " WHERE ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS bigint)"
                                    " AND ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"};

const db::Statement Q_SiglaProcedencia{
    "Estacao.SiglaProcedencia", "SELECT TRIM(SIGLA) SIGLA FROM KALDO_PEC.DESTINO_ABATE"
                                " WHERE ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS bigint)"};

// Used only to word the refusal, in the order of the link rows' ids, so the same order line gives
// the same text each time. The inner join drops a procedence without its DESTINO_ABATE row.
const db::Statement Q_ProcedenciasPermitidas{
    "Estacao.ProcedenciasPermitidas",
    "SELECT PP.ID_DESTINO_ABATE, TRIM(DA.SIGLA) SIGLA"
    "  FROM KALDO_PCP.ORDEM_PRODUCAO_PROCEDENCIA PP, KALDO_PEC.DESTINO_ABATE DA"
    " WHERE DA.ID_DESTINO_ABATE = PP.ID_DESTINO_ABATE"
    "   AND PP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"
    " ORDER BY PP.ID_ORDEM_PRODUCAO_PROCEDENCIA"};

const db::Statement Q_DataAbateRegistro{
    "Estacao.DataAbateRegistro",
    " select r.data_abate "
    "   from kaldo_pec.registro_abate r "
    "  where r.id_registro_abate = CAST(:id_registro_abate AS bigint) "};

// Finds a box whose quarter is tied to a slaughter record. A quarter without id_registro_abate
// does not count, so its box is still treated by CaixaSemQuarteio as having none.
const db::Statement Q_CaixaSemQuarteio{
    "Estacao.CaixaSemQuarteio",
    " select 1 existe"
    "   from kaldo_pcp.quarteio q"
    "   join kaldo_pcp.lote_entrada l on l.id_lote_entrada = q.id_lote_entrada"
    "  where q.id_registro_abate is not null"
    "    and l.numero_caixa = CAST(:numero_caixa AS varchar)"};

// Both ids must match: the order line and the tabela_pcp it belongs to. Lines without a reception
// are left out, which VerificaProdutoRecepcao takes as no restriction at all.
const db::Statement Q_RecepcoesDaOrdem{
    "Estacao.VerificaProdutoRecepcao.recepcoes",
    " SELECT /*PRG #5107*/ lmp.id_recepcao_produto, lmp.sif "
    "   FROM kaldo_pcp.ordem_producao lmp"
    "   JOIN kaldo_pcp.tabela_pcp op ON op.id_tabela_pcp = lmp.id_tabela_pcp"
    "  WHERE lmp.id_recepcao_produto IS NOT NULL"
    "    AND lmp.id_ordem_producao = CAST(:id_ordem_producao AS bigint)"
    "    AND op.id_tabela_pcp = CAST(:id_tabela_pcp AS bigint)"
    "  ORDER BY lmp.id_recepcao_produto"};

// Reads the reception ids from kaldo.clausula_in, so they must be inserted there under key 3
// before this runs. The literal 3 has to stay equal to kChaveRecepcoes. A product counts as
// received through either branch: by the material code it shares with a received item, or directly
// by its own sequential.
const db::Statement Q_ProdutoRecebido{
    "Estacao.VerificaProdutoRecepcao.produto",
    " SELECT /*PRG #5107*/ 1 existe "
    "   FROM kaldo_ven.item_recepcao_material i, kaldo_ven.produto p, kaldo.clausula_in c"
    "  WHERE p.codigo_material = i.codigo_material"
    "    AND i.id_recepcao_produto = c.numero"
    "    AND p.codigo_produto = CAST(:codigo_produto AS varchar)"
    "    AND c.chave = 3"
    " UNION ALL "
    " SELECT 1 existe"
    "   FROM kaldo_ven.item_recepcao_produto irp, kaldo_ven.produto p, kaldo.clausula_in c"
    "  WHERE p.sequencial_produto = irp.sequencial_produto"
    "    AND irp.id_recepcao_produto = c.numero"
    "    AND p.codigo_produto = CAST(:codigo_produto AS varchar)"
    "    AND c.chave = 3"};

// The FM format strips the padding to_char would add, so the refusal in VerificaQuarteio shows 42
// and not 42 behind a run of blanks.
const db::Statement Q_LoteSequenciaAbate{
    "Estacao.VerificaQuarteio.lote",
    "SELECT to_char(la.numero_lote, 'FM999999999999') numero_lote,"
    "       to_char(la.sequencia, 'FM999999999999') sequencia"
    "  FROM kaldo_pec.registro_abate ra"
    "  JOIN kaldo_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate"
    " WHERE ra.id_registro_abate = CAST(:id_registro_abate AS bigint)"};

// The order of the day that takes the quarter's slaughter lot and product, at
// this station when orders are assigned to stations.
const db::Statement Q_OrdemDoQuarteio{
    "Estacao.VerificaQuarteio.ordem",
    "SELECT ordp.id_ordem_producao"
    "  FROM kaldo_pcp.ordem_producao_lote opl, kaldo_pcp.ordem_producao ordp,"
    "       kaldo_pec.registro_abate ra"
    " WHERE opl.id_ordem_producao = ordp.id_ordem_producao"
    "   AND opl.id_lote_abate = ra.id_lote_abate"
    "   AND ra.id_registro_abate = CAST(:id_registro_abate AS bigint)"
    "   AND ordp.sequencial_produto = CAST(:sequencial_produto AS bigint)"
    "   AND ordp.data = CAST(:data_desossa AS date)"
    "   AND EXISTS (SELECT 1 FROM kaldo_pcp.tabela_pcp t"
    "                WHERE t.id_tabela_pcp = ordp.id_tabela_pcp"
    "                  AND t.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS bigint))"
    "   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) = 0"
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO_TERMINAL T"
    "                     JOIN KALDO_PCP.PARAMETRO_BALANCA B"
    "                       ON B.ID_PARAMETRO_BALANCA = T.ID_PARAMETRO_BALANCA"
    "                    WHERE T.ID_ORDEM_PRODUCAO = ordp.id_ordem_producao"
    "                      AND B.ESTACAO = CAST(:TERMINAL AS varchar)))"
    " ORDER BY ordp.id_ordem_producao"};

// The IN-list key of the order line's receptions.
constexpr int kChaveRecepcoes = 3;

// A text list item as the plant's lists write it: quoted when it holds a
// blank, a comma or a quote.
QString itemDeLista(const QString& item) {
    // A plain item goes in as it is: SP stays SP.
    if (!item.contains(u' ') && !item.contains(u',') && !item.contains(u'"'))
        return item;
    // Inner quotes are doubled before the outer ones are added, or the end of the item could not
    // be told. MT "A" becomes "MT ""A""".
    QString dobrado = item;
    dobrado.replace(u'"', QStringLiteral("\"\""));
    return u'"' + dobrado + u'"';
}

} // namespace

// When several items match, the one with the lowest id wins because of the query's ORDER BY. No
// match gives a default item and not an error, so callers must be ready for a code length that has
// no layout.
Estacao::ItemCodigoBarras Estacao::LocalizaParametros(const QString& colunaRelacionada,
                                                      int campoChave) {
    db::Query q(m_db, Q_ParametoCodigoBarras);
    q.bind(QStringLiteral("campo_chave"), campoChave)
        .bind(QStringLiteral("coluna_relacionada"), colunaRelacionada)
        .exec();
    if (!q.next())
        return {};
    return {q.value(u"posicao").toInt(), q.value(u"qtd_digitos").toInt()};
}

// Looks up two items of the same layout but keeps the start position of NUMERO_CAIXA; only the
// length can grow. With 7 digits for the box, 3 for the factory and imprime_empresa at 1, the cut
// is 10 digits long from that same start.
Estacao::ItemCodigoBarras Estacao::itemNumeroCaixa(int campoChave) {
    ItemCodigoBarras caixa = LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), campoChave);
    const ItemCodigoBarras fabrica =
        LocalizaParametros(QStringLiteral("CODIGO_FABRICA"), campoChave);
    db::Query imprime(m_db, Q_ImprimeEmpresa);
    imprime.bind(QStringLiteral("codigo_empresa"), empresa()).exec();
    if (imprime.next() && imprime.value(0).toInt() == 1)
        caixa.qtdDigitos += fabrica.qtdDigitos;
    return caixa;
}

// Cuts the box number out of a code, choosing the layout by the code's length. It answers with the
// number or a refusal that the caller still has to show, and on the way it resets v_tipo_recepcao
// and tipo_peca in the station's state.
Resultado<QString>
Estacao::numeroDaCaixa(const QString& codigo, int formaEntrada,
                       const std::function<std::optional<Recusa>(const QString&)>& antesDoTamanho) {
    m_state.v_tipo_recepcao.clear();
    const ItemCodigoBarras caixa = itemNumeroCaixa(static_cast<int>(codigo.size()));
    const int digitos = caixa.qtdDigitos;
    const QString aparado = codigo.trimmed();
    const QString numero = labels::recorteDoCodigo(aparado, caixa.posicao, digitos);
    // Cleared before the test below, so a code that carries no piece type does not inherit the one
    // of the code read before it.
    m_state.tipo_peca = 0;
    // Only codes starting with R, in the two reader modes, carry the piece type, in the character
    // at index 15, the sixteenth. If that is not a digit the method throws an Error; it does not
    // return a refusal, so callers handling only the Resultado will not see it.
    if ((formaEntrada == Leitor || formaEntrada == LeitorEBalanca) && aparado.startsWith(u'R')) {
        const std::optional<int> tipo = labels::digitoDoCodigo(aparado, 15);
        if (!tipo)
            throw Error(Textos::tr("'%1' não é um número inteiro válido.").arg(aparado.mid(15, 1)));
        m_state.tipo_peca = *tipo;
    }
    // The caller's own check runs before the length check, so its refusal takes precedence over
    // the invalid barcode message. It may therefore be handed a number of the wrong length.
    if (antesDoTamanho) {
        if (std::optional<Recusa> r = antesDoTamanho(numero))
            return *r;
    }
    // The cut must have exactly the length the layout asks for: with 10 digits expected, a cut of
    // 7 is refused.
    if (numero.size() != digitos)
        return recusaDeEtiqueta(Textos::tr("Código de Barras Inválido!"), 24);
    return numero;
}

// All three conditions must hold: the manual reader option, one of the two reader entry modes and
// a reader configured as type L.
bool Estacao::leitorDoTeclado(const Entrada& e) const {
    return e.leitorManual && (e.formaEntrada == Leitor || e.formaEntrada == LeitorEBalanca)
           && m_balancas->parametroPeriferico.TipoLeitor == u"L";
}

// Builds the refusal without showing it; callers return it or pass it to recusa(). Building it
// already changes state, because it applies the reader rule and raises v_erro, so it must not be
// called just to prepare a text that may go unused.
Recusa Estacao::recusaDeEtiqueta(const QString& texto, int tamanho, Recusa::Janela janela) {
    const Entrada e = m_vista->entrada();
    regraLeitor(e);
    // Only a collection in progress is marked as failed; a refusal outside one leaves the hook
    // rack's flag alone.
    if (m_state.lendo_gancheira)
        m_state.erroEtqGancheira = true;
    m_state.v_erro = true;
    Recusa r{texto, tamanho, janela};
    if (e.leitorManual) {
        // The label field is armed again for the next code.
        m_state.CodBarra.clear();
        r.foco = Campo::Etiqueta;
        r.limpa = true;
    }
    return r;
}

// Unlike recusaDeEtiqueta, this one raises v_erro and issues the refusal itself, without sound and
// asking for the reading to be armed again. Callers only have to stop.
void Estacao::recusaMateriaPrima(const QString& texto) {
    Recusa r{texto, 20};
    r.som = false;
    r.depois = Recusa::Depois::RearmaLeitura;
    m_state.v_erro = true;
    recusa(r);
}

// True means the box was refused and the refusal already issued. It looks at the row loaded in
// Q_LoteEntrada: only a movement of kind DEV with LIBERADO at 0 is refused, and a null LIBERADO
// reads as 0 too.
bool Estacao::recusaDevolucaoEmAberto() {
    if (Q_LoteEntrada.rowCount() == 0
        || Q_LoteEntrada.value(u"ESPECIE_MOVIMENTO").toString() != u"DEV"
        || Q_LoteEntrada.value(u"LIBERADO").toInt() != 0)
        return false;
    recusaMateriaPrima(Textos::tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" "
                                  "e a mesma encontra-se em aberto! É necessário concluir a "
                                  "Devolução para efetuar a saida desta etiqueta!"));
    return true;
}

// True means refused, as in recusaDevolucaoEmAberto. Without a loaded box or an open order query
// there is nothing to compare, and the box passes.
bool Estacao::recusaRastreioDivergente() {
    if (Q_LoteEntrada.rowCount() == 0 || !Q_OrdemProducao.isOpen())
        return false;
    // An order line with no tracked item reads as 0 and takes any box. One that has an item, say
    // 57, takes only boxes of origin 57; a box with no origin reads as 0 and is refused, with
    // nothing between the parentheses of the message.
    const qlonglong daOrdem = ordemAtual(u"ID_RECEPCAO_ITEM_RASTREADO").toLongLong();
    const QVariant daCaixa = Q_LoteEntrada.value(u"ID_RASTREIO_ORIGEM");
    if (daOrdem == 0 || daOrdem == daCaixa.toLongLong())
        return false;
    recusaMateriaPrima(Textos::tr("Operação não permitida! Rastreio da Ordem de Produção esta "
                                  "divergente do rastreio da etiqueta Lida ( %1 ) !")
                           .arg(daCaixa.isNull() ? QString() : daCaixa.toString()));
    return true;
}

// The view supplies ready-made texts: one for a box read by itself, the other for a box found
// inside a pallet.
const db::Statement Q_HistoricoBloqueioLoteEntrada{
    "Estacao.Q_HistoricoBloqueioLoteEntrada",
    "SELECT CODIGO_SETOR, DESCRICAO_SETOR_INDUSTRIA, CODIGO_MOTIVO_BLOQUEIO,\n"
    "       DESCRICAO_MOTIVO_BLOQUEIO, MENSAGEM_ERRO, MENSAGEM_ERRO_PALLET\n"
    "  FROM KALDO_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"};

// The function is called through a SELECT for its effect; desmontarPallet does not read what it
// returns.
const db::Statement Q_DesmontarPallet{"Estacao.desmontarPallet",
                                      "SELECT kaldo_pcp.pkg_pallet_desmontar_pallet("
                                      "CAST(:ID_PALLET AS numeric), 1)"};

// Returns the refusal text, or nothing when the box may pass; showing it is left to the caller.
// The pallet argument changes only the wording. Production lines without the blocking flag skip
// the check and its date lookup.
std::optional<QString> Estacao::caixaVencida(bool pallet) {
    if (m_context.linha(u"BLOQUEIA_MATERIA_PRIMA_VENCIDA").toInt() != 1)
        return std::nullopt;
    const QDate validade = Q_LoteEntrada.value(u"DATA_VALIDADE").toDate();
    // The day comes from db::DataHoraServidor, not from the station's own clock, so a wrong local
    // date does not change the outcome.
    const QDate hoje = db::DataHoraServidor(m_db).date();
    // The expiry day itself is still accepted: a box valid until the 10th passes on the 10th and
    // is refused on the 11th. A box without an expiry date is refused as well.
    if (validade.isValid() && hoje <= validade)
        return std::nullopt;
    return Textos::tr("Operação não permitida! Produto com data validade vencida (")
           + db::formatShortDate(validade)
           + (pallet ? Textos::tr(") dentro deste Pallet! Verifique!")
                     : Textos::tr(")! Verifique!"));
}

// Like caixaVencida, returns a text for the caller to show. The BLOQUEADO flag of the loaded box
// decides; the history only supplies the wording.
std::optional<QString> Estacao::caixaBloqueada(bool pallet) {
    if (Q_LoteEntrada.value(u"BLOQUEADO").toInt() != 1)
        return std::nullopt;
    db::Query q(m_db, Q_HistoricoBloqueioLoteEntrada);
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), Q_LoteEntrada.value(u"ID_LOTE_ENTRADA")).exec();
    if (q.next())
        return q.value(pallet ? u"MENSAGEM_ERRO_PALLET" : u"MENSAGEM_ERRO").toString();
    // A blocked box with no history row is still refused, with this fixed text.
    return Textos::tr("Operação não permitida! Esse produto foi bloqueado pelo processo de "
                      "Bloqueio Produção dentro deste Pallet! Verifique!");
}

// Returns a text when the box lies in the returns warehouse and the sales parameters have
// DEVOLUCAO at 1; otherwise nothing.
std::optional<QString> Estacao::caixaNaDevolucao() {
    const qlonglong almoxarifado = Q_LoteEntrada.value(u"CODIGO_ALMOXARIFADO").toLongLong();
    // Closed or empty sales parameters give 0, meaning no returns warehouse is known. The test
    // below stops at that 0 before it reads DEVOLUCAO, so the closed query is not touched again.
    const qlonglong devolucao =
        Q_ParametrosVendas.isOpen() && Q_ParametrosVendas.rowCount() > 0
            ? Q_ParametrosVendas.value(u"ALMOXARIFADO_DEVOLUCAO").toLongLong()
            : 0;
    if (almoxarifado == 0 || devolucao == 0 || almoxarifado != devolucao
        || Q_ParametrosVendas.value(u"DEVOLUCAO").toInt() != 1)
        return std::nullopt;
    return Textos::tr("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: ")
           + u'"' + Q_ParametrosVendas.value(u"DESCRICAO").toString() + QStringLiteral("\".")
           + u'\r'
           + Textos::tr(" É Necessário Finalizar o Controle de Qualidade para Transferir esta "
                        "Etiqueta para o Almoxarifado de Produção!");
}

void Estacao::desmontarPallet(const QVariant& idPallet) {
    db::Query q(m_db, Q_DesmontarPallet);
    q.bind(QStringLiteral("ID_PALLET"), idPallet).exec();
}

// A line that is not found, or whose flag is null, counts as not validating procedence.
bool Estacao::ValidacaoProcedenciaAtiva(const QVariant& idLinhaProducao) {
    db::Query q(m_db, Q_ValidacaoProcedenciaAtiva);
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao).exec();
    return q.next() && q.value(0).toInt() == 1;
}

QString Estacao::SiglaProcedencia(const QVariant& idDestinoAbate) {
    db::Query q(m_db, Q_SiglaProcedencia);
    q.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestinoAbate).exec();
    return q.next() ? q.value(0).toString() : QString();
}

// The result goes between parentheses in a message: the siglas SP and MT SUL give SP,"MT SUL".
// With none allowed it returns a whole sentence in place of a list, so it is text for the operator
// and not something to parse.
QString Estacao::ProcedenciasPermitidas(const QVariant& idOrdemProducao) {
    db::Query q(m_db, Q_ProcedenciasPermitidas);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao).exec();
    QStringList siglas;
    while (q.next())
        siglas << itemDeLista(q.value(u"SIGLA").toString());
    if (siglas.isEmpty())
        return Textos::tr(
            "Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.");
    return siglas.join(u',');
}

// Not a silent test: when the procedence is not allowed it shows the error window itself before
// returning false. Calling it just to ask would put a message in front of the operator.
bool Estacao::ProcedenciaPermitida(const QVariant& idOrdemProducao,
                                   const QVariant& idDestinoAbate) {
    db::Query q(m_db, Q_ProcedenciaPermitida);
    q.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestinoAbate)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
    if (q.next())
        return true;
    Recusa r{Textos::tr("Não é possível fazer a Entrada dessa MP, a procedência da mesma é ") + u'"'
                 + SiglaProcedencia(idDestinoAbate).trimmed() + u'"'
                 + Textos::tr(" e não está permitida para esta Ordem de Produção! ")
                 + Textos::tr("Procedências permitidas: (")
                 + ProcedenciasPermitidas(idOrdemProducao).trimmed() + QStringLiteral(")!"),
             0, Recusa::Janela::Erro};
    r.som = false;
    m_vista->mostra(r);
    return false;
}

// The result is the reverse of ProcedenciaPermitida: true means the box was refused, false that
// the entry may go on.
bool Estacao::VerificaProcedencia() {
    const bool comCaixa = Q_LoteEntrada.isOpen() && Q_LoteEntrada.rowCount() > 0;
    // Done before the flag is looked at, so the slaughter record is opened for the current box
    // even on lines that do not validate procedence.
    abreRegistroAbate(comCaixa ? Q_LoteEntrada.value(u"ID_LOTE_ENTRADA") : QVariant(),
                      std::nullopt);
    if (!ValidacaoProcedenciaAtiva(m_context.linha(u"ID_LINHA_PRODUCAO")))
        return false;
    // A box without a slaughter record is checked as procedence 0, so it is refused unless the
    // order line lists 0 among its allowed ones.
    const QVariant destino = Q_RegistroAbate.rowCount() > 0
                                 ? Q_RegistroAbate.value(u"ID_DESTINO_PROCEDENCIA")
                                 : QVariant(0);
    if (ProcedenciaPermitida(ordemAtual(u"ID_ORDEM_PRODUCAO"), destino))
        return false;
    m_vista->foca(Campo::Etiqueta);
    return true;
}

// Looks for the order that takes a quarter's slaughter lot and product and selects it. There is no
// return value: the outcome is a changed order and product on the screen, a refusal, or nothing at
// all when the order or destination does not ask for the check.
void Estacao::VerificaQuarteio(const QVariant& sequencialProduto, const QVariant& idRegistroAbate) {
    if (m_context.ordem(u"LOTE_ABATE_ETIQUETA").toInt() == 0 || !destinoExigeDataAbate())
        return;
    const QDate abate = DataAbateRegistro(idRegistroAbate);
    // A slaughter record without a date gives an invalid QDate, which differs from any valid date
    // of the order and is refused; two missing dates compare as equal and pass.
    if (m_context.ordem(u"DATA_ABATE").toDate() != abate) {
        recusa(recusaDeEtiqueta(Textos::tr("Data de Abate lido(%1) diferente da Matéria-Prima "
                                           "Informada na OP!")
                                    .arg(db::formatShortDate(abate)),
                                15));
        return;
    }
    // Read only for the wording of the refusal at the end; the search for the order uses the
    // slaughter record's id directly.
    db::Query lote(m_db, Q_LoteSequenciaAbate);
    lote.bind(QStringLiteral("id_registro_abate"), idRegistroAbate).exec();
    const bool comLote = lote.next();
    db::Query ordem(m_db, Q_OrdemDoQuarteio);
    ordem.bind(QStringLiteral("id_registro_abate"), idRegistroAbate)
        .bind(QStringLiteral("sequencial_produto"), sequencialProduto)
        .bind(QStringLiteral("data_desossa"), m_context.data())
        .bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"),
              m_context.parametros(u"CONTROLA_PRODUCAO_TERMINAL").toInt())
        .bind(QStringLiteral("TERMINAL"), m_context.NomeTerminal())
        .bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_context.linha(u"ID_LINHA_PRODUCAO"))
        .exec();
    // An order the station does not list is not one it may choose.
    const int linha = ordem.next() ? selecionaOrdem(ordem.value(0)) : -1;
    // Row 0 is a valid order, hence the test for zero or more; -1 stands both for no order found
    // and for one the station does not list.
    if (linha >= 0) {
        // While a pallet is being validated the order is selected, but the order shown on the
        // screen is not moved.
        if (!m_state.ValidandoPallet)
            m_vista->mostraOrdem(linha);
        const Entrada e = m_vista->entrada();
        // A product already entered is overwritten only when RECLAS_PRODUTOS_ENTR_DESOSSA is 0.
        // With the parameter on, only an empty field is filled from the selected order.
        if (m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() == 0
            || e.produto.isEmpty())
            m_vista->mostraProduto(Q_OrdemProducao.value(u"CODIGO_PRODUTO").toString(),
                                   e.descricaoProduto);
        // Comes after mostraProduto so that leaving the field acts on the product just shown.
        m_vista->saiProduto();
        return;
    }
    // With no order found, the refusal is issued only under stock control version 2 and without a
    // USB error; in other cases the method ends silently and the current order stays.
    if (m_state.versaoControleEstoque != 2 || m_state.erroUSB)
        return;
    recusaMateriaPrima(Textos::tr("O Lote (%1) Sequência ( %2 ) deste Produto não está "
                                  "cadastrado na Matéria-Prima da OP %3! Verifique!")
                           .arg(comLote ? lote.value(0).toString() : QString(),
                                comLote ? lote.value(1).toString() : QString(),
                                Q_OrdemProducao.value(u"ID_TABELA_PCP").toString()));
}

// An unknown record and a record with a null date both give an invalid QDate; callers cannot tell
// them apart.
QDate Estacao::DataAbateRegistro(const QVariant& idRegistroAbate) {
    db::Query q(m_db, Q_DataAbateRegistro);
    q.bind(QStringLiteral("id_registro_abate"), idRegistroAbate).exec();
    return q.next() ? q.value(0).toDate() : QDate();
}

// True when the query finds nothing, so a box number that does not exist also counts as one
// without a quarter.
bool Estacao::CaixaSemQuarteio(const QString& numeroCaixa) {
    db::Query q(m_db, Q_CaixaSemQuarteio);
    q.bind(QStringLiteral("numero_caixa"), numeroCaixa).exec();
    return q.isEmpty();
}

// True lets the box through. It is refused only if both dates are known and differ, it has no
// quarter tied to a slaughter record, and the destination demands the slaughter date. The cheap
// comparison comes first, to spare the lookups.
bool Estacao::VerificaDataAbateCaixa() {
    const QDate daOrdem = m_context.ordem(u"DATA_ABATE").toDate();
    const bool comCaixa = Q_LoteEntrada.isOpen() && Q_LoteEntrada.rowCount() > 0;
    const QDate daCaixa = comCaixa ? Q_LoteEntrada.value(u"DATA_ABATE").toDate() : QDate();
    // The same day needs no lookup.
    if (!daOrdem.isValid() || !daCaixa.isValid() || daCaixa == daOrdem)
        return true;
    if (!CaixaSemQuarteio(Q_LoteEntrada.value(u"NUMERO_CAIXA").toString())
        || !destinoExigeDataAbate())
        return true;
    // recusaDeEtiqueta raises v_erro, so its earlier value is kept here and put back before the
    // refusal is issued. The other effects, the reader rule and the hook rack flag, remain.
    const bool erroAntes = m_state.v_erro;
    Recusa r = recusaDeEtiqueta(Textos::tr("Data de Abate lido(%1) diferente da Matéria-Prima "
                                           "Informada na OP!")
                                    .arg(db::formatShortDate(daCaixa)),
                                15);
    // The caller decides what the refusal means for the weighing.
    m_state.v_erro = erroAntes;
    recusa(r);
    return false;
}

// True allows the product. An order line tied to no reception takes any product; one tied to
// receptions 101 and 205 takes only a product found in at least one of them.
bool Estacao::VerificaProdutoRecepcao(const QString& codigoProduto, const QVariant& idOrdemProducao,
                                      const QVariant& idTabelaPcp) {
    db::Query recepcoes(m_db, Q_RecepcoesDaOrdem);
    recepcoes.bind(QStringLiteral("id_ordem_producao"), idOrdemProducao)
        .bind(QStringLiteral("id_tabela_pcp"), idTabelaPcp)
        .exec();
    if (recepcoes.isEmpty())
        return true;
    // The list under this key must be emptied first: ids left from an earlier check would let in
    // products received for another order.
    db::LimpaClausulaIn(m_db, kChaveRecepcoes);
    QStringList lista;
    while (recepcoes.next()) {
        const QVariant id = recepcoes.value(u"id_recepcao_produto");
        // Ids go into the list as the plant's numbers (held as double).
        db::InsereClausulaIn(m_db, kChaveRecepcoes, id.toDouble());
        // Kept apart from the database list, only to name the receptions in the refusal, as in
        // [101, 205].
        lista << id.toString();
    }
    // Must run after the loop, since the query takes its receptions from the list just filled and
    // not from a parameter.
    db::Query recebido(m_db, Q_ProdutoRecebido);
    recebido.bind(QStringLiteral("codigo_produto"), codigoProduto).exec();
    if (!recebido.isEmpty())
        return true;
    Recusa r{Textos::tr("Produto não permitido!") + u'\r'
                 + Textos::tr("O lote de matéria prima %1 da Ordem de Produção %2 está "
                              "relacionado à recepção [%3] e este produto não foi recepcionado!")
                       .arg(m_context.ordem(u"ID_ORDEM_PRODUCAO").toString(),
                            m_context.ordem(u"ID_TABELA_PCP").toString(),
                            lista.join(QStringLiteral(", "))),
             18};
    r.som = false;
    recusa(r);
    return false;
}

} // namespace desossa::production::station
