/*
 * Prints the station's two labels by one common path. Each public method gathers a layout id, its
 * active flag, the two refusal texts and the query parameters, and imprime() does the rest: check
 * the layout, open the port, render, write. A layout problem ends in recusa(), which returns
 * normally after marking the station state, while port and rendering errors leave as exceptions.
 */
#include "EtiquetasDaEstacao.h"

#include "LayoutEtiqueta.h"
#include "SaidaImpressora.h"

#include "db/Error.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/Textos.h"

namespace desossa::labels {

using production::station::Estacao;
using production::station::Recusa;
using production::station::Textos;

EtiquetasDaEstacao::EtiquetasDaEstacao(Estacao& estacao, std::function<QString()> porta)
    : m_estacao(estacao)
    , m_porta(std::move(porta)) {}

void EtiquetasDaEstacao::imprimirEtiquetaDestino() {
    const db::Dataset& destino = m_estacao.Q_VerificaDestino;
    const db::Dataset& registro = m_estacao.Q_RegistroAbate;
    // With the query closed or without rows, LOTE and DIA are passed as empty text and printing
    // goes on.
    const auto doRegistro = [&](QStringView campo) {
        return registro.isOpen() && registro.rowCount() > 0 ? registro.value(campo).toString()
                                                            : QString();
    };
    Layout l;
    l.id = destino.value(u"LAYOUT");
    l.ativo = destino.value(u"ATIVO").toInt() != 0;
    l.semLayout =
        Textos::tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!");
    l.inativo = Textos::tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                    .arg(QString::number(l.id.toLongLong()));
    const production::ProductionEntryContext& ctx = m_estacao.context();
    imprime(l, {{QStringLiteral("LOTE"), doRegistro(u"LOTE_ETIQUETA")},
                {QStringLiteral("DATA_PRODUCAO"), ctx.data()},
                {QStringLiteral("DATA_ABATE"), ctx.ordem(u"DATA_ABATE").toDate()},
                {QStringLiteral("DIA"), doRegistro(u"DIA")}});
}

void EtiquetasDaEstacao::imprimirEtiquetaLinha() {
    const production::ProductionEntryContext& ctx = m_estacao.context();
    Layout l;
    l.id = ctx.linha(u"ID_LAYOUT_ETQ_ENTRADA_DESOSSA");
    l.ativo = ctx.linha(u"ETIQUETA_ATIVA").toInt() != 0;
    l.semLayout = Textos::tr(
        "É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!");
    // Names the layout by its description, where the destination label gives its number.
    l.inativo = Textos::tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                    .arg(ctx.linha(u"DESCRICAO_ETIQUETA").toString());
    imprime(l, {{QStringLiteral("ID_ORDEM_PRODUCAO"),
                 m_estacao.ordemAtual(u"ID_ORDEM_PRODUCAO").toDouble()}});
}

void EtiquetasDaEstacao::recusa(const QString& texto) {
    production::StationState& st = m_estacao.state();
    // The mark is what tells of the refusal: the print methods return nothing and throw nothing in
    // this case.
    st.v_erro = true;
    m_estacao.regraLeitor(m_estacao.vista().entrada());
    Recusa r{texto, 15, Recusa::Janela::Painel};
    r.som = false;
    m_estacao.recusa(r);
}

void EtiquetasDaEstacao::imprime(const Layout& layout,
                                 const std::vector<std::pair<QString, QVariant>>& parametros) {
    // Tested before the active flag, because a layout that was never set may read as inactive too
    // and the operator would get the wrong advice.
    if (layout.id.isNull() || layout.id.toString().trimmed().isEmpty()) {
        recusa(layout.semLayout);
        return;
    }
    if (!layout.ativo) {
        recusa(layout.inativo);
        return;
    }
    // Asked at each printing, so a port changed on the printer screen counts from the next label.
    const QString porta = m_porta();
    std::unique_ptr<SaidaPorta> saida;
    // Wraps the port steps only. Rendering stays outside, so that a database error isn't reported
    // as a printer problem.
    const auto naPorta = [&](const auto& passo) {
        try {
            passo();
        } catch (const Error& e) {
            // The operator learns which port failed, and why.
            throw Error(
                Textos::tr("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta)
                + u'\n' + e.text());
        }
    };
    // Opened before rendering: when the port fails, no layout query is run.
    naPorta([&] { saida = SaidaPorta::abre(resolvePorta(porta, false, false)); });
    db::Database& db = m_estacao.database();
    const double id = layout.id.toDouble();
    // The layout's own data query.
    const TextoLayout texto = renderizaLayoutRegistro(db, id, parametros, Variante::Estacao);
    // The station writes its printer's code page.
    naPorta([&] {
        // Each line gets its own line end, and only Latin-1 characters survive the conversion.
        for (const QString& linha : texto.linhas)
            saida->escreve(linha.toLatin1() + "\r\n");
        saida->fecha();
    });
}

} // namespace desossa::labels
