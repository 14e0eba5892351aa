#include "Expectativa.h"

#include <algorithm>

namespace desossa::plant {

namespace {

QString listaDeIds(const QSet<qint64>& set) {
    QList<qint64> l(set.cbegin(), set.cend());
    std::sort(l.begin(), l.end());
    QStringList t;
    for (qint64 id : l)
        t << QString::number(id);
    return t.join(u',');
}

QString idsDe(const QList<FatosDoPasso::Pesagem>& pesagens) {
    QStringList l;
    for (const auto& p : pesagens)
        l << QString::number(p.id);
    return l.join(u',');
}

} // namespace

void Expectativa::anota(const QString& tipo, const QString& texto) {
    m_doPasso << Anomalia{tipo, texto};
}

QList<Anomalia> Expectativa::avalia(const FatosDoPasso& f) {
    m_doPasso.clear();
    if (f.incerto || f.reaberta) {
        m_sujeito = {};
        m_sujeito.tipo = Sujeito::Tipo::Desconhecido;
        m_recusadas.clear();
        m_pendente = false;
        m_pesoLivre = m_pecaLivre = true;
    }
    if (f.mudaSujeito) {
        m_sujeito = {};
        m_recusadas.clear();
    }
    if (f.pesoDigitado)
        m_pesoLivre = true;
    if (f.pecaNaBalanca)
        m_pecaLivre = true;
    leCodigos(f);

    for (qint64 id : f.gravadasComRecusaNaTela)
        anota(QStringLiteral("gravada_com_recusa_na_tela"),
              QStringLiteral("pesagem %1 gravada enquanto uma recusa estava na tela").arg(id));

    if (!f.novas.isEmpty()) {
        checaConfirmacoes(f);
        checaPallet(f);
        QSet<QString> etiquetas;
        bool semFonte = false;
        for (const auto& p : f.novas) {
            if (p.caixaNova)
                m_comCaixaPropria.insert(p.id);
            checaPesagem(p, etiquetas);
            if (!modoLeitor(p.forma) && (p.caixa == 0 || p.caixaNova) && !m_pesoLivre
                && !m_pecaLivre && m_sujeito.tipo != Sujeito::Tipo::Desconhecido)
                semFonte = true;
        }
        if (semFonte)
            anota(QStringLiteral("peso_gravado_de_novo"),
                  QStringLiteral("pesagens %1 sem um peso digitado nem uma peça na balança "
                                 "desde a pesagem anterior")
                      .arg(idsDe(f.novas)));
        pareiaQuarteios(f);
        // The subject is consumed; a grouped lot stays loaded for its next part.
        if (m_sujeito.tipo != Sujeito::Tipo::Lote && m_sujeito.tipo != Sujeito::Tipo::Desconhecido)
            m_sujeito = {};
        m_pesoLivre = m_pecaLivre = false;
    }
    checaEstornos(f);
    return m_doPasso;
}

// A weighing comes with a confirmation the operator saw, as many as it
// stands for. A connection lost after the commit is no excuse for "Processo
// cancelado!": the weighing is there. The operator told that its fate is
// unknown, with its key, was told the truth.
void Expectativa::checaConfirmacoes(const FatosDoPasso& f) {
    // (A container names one of its weighings: it was kept whole or not at all.)
    const bool avisada = std::any_of(f.novas.cbegin(), f.novas.cend(), [&](const auto& p) {
        const QString incerta = QStringLiteral("não se sabe se a pesagem %1 foi gravada").arg(p.id);
        return std::any_of(f.recusas.cbegin(), f.recusas.cend(),
                           [&](const QString& r) { return r.contains(incerta); });
    });
    if (f.confirmacoes == 0 && !f.reaberta && !avisada)
        anota(
            QStringLiteral("pesagem_sem_confirmacao"),
            QStringLiteral("pesagens %1 gravadas sem \"Peso Confirmado!\"%2")
                .arg(idsDe(f.novas), f.recusas.isEmpty()
                                         ? QString()
                                         : QStringLiteral("; o operador viu: ")
                                               + f.recusas.join(QStringLiteral(" | ")).left(300)));
    // Two codes at once, say a box and a rack, are weighed as they come.
    double dosCodigos = 0;
    for (const auto& c : f.codigos)
        dosCodigos += c.tipo == FatosDoPasso::Codigo::Tipo::Container ? c.caixas.size() : 1;
    const double porConfirmacao = std::max({1.0, f.pecas, double(m_sujeito.pecas), dosCodigos});
    // A code that waited its turn stands for pieces nobody counted.
    if (f.novas.size() > std::max(1, f.confirmacoes) * porConfirmacao && !f.incerto && !f.reaberta
        && m_sujeito.tipo != Sujeito::Tipo::Desconhecido)
        anota(QStringLiteral("pesagens_demais"),
              QStringLiteral("%1 pesagens (%2) para %3 confirmação(ões) de %4 peça(s)")
                  .arg(f.novas.size())
                  .arg(idsDe(f.novas))
                  .arg(f.confirmacoes)
                  .arg(porConfirmacao));
}

// A pallet is taken whole or not at all: refused, nothing of it is weighed
// while a box of it stays in stock (a hook rack leaves out the boxes it
// refuses and goes on).
void Expectativa::checaPallet(const FatosDoPasso& f) {
    if (f.recusas.isEmpty() || f.incerto || f.codigos.size() != 1
        || !f.codigos.first().texto.startsWith(u'P'))
        return;
    const FatosDoPasso::Codigo& pallet = f.codigos.first();
    QStringList pesadas;
    for (const auto& p : f.novas)
        if (pallet.caixas.contains(p.caixa))
            pesadas << QString::number(p.caixa);
    if (!pesadas.isEmpty() && !pallet.emEstoqueDepois.isEmpty())
        anota(QStringLiteral("pallet_em_parte"),
              QStringLiteral("o pallet %1 foi recusado (%2), as caixas %3 foram pesadas e %4 "
                             "ficou em estoque")
                  .arg(pallet.texto, f.recusas.first().left(200), pesadas.join(u','),
                       listaDeIds(pallet.emEstoqueDepois)));
}

// The automatic quarters made in the step go with its weighings, in order.
void Expectativa::pareiaQuarteios(const FatosDoPasso& f) {
    QList<qint64> pesagens;
    for (const auto& p : f.novas)
        pesagens << p.id;
    std::sort(pesagens.begin(), pesagens.end());
    QList<qint64> quarteios = f.quarteiosNovos;
    std::sort(quarteios.begin(), quarteios.end());
    if (pesagens.size() == quarteios.size())
        for (qsizetype i = 0; i < pesagens.size(); ++i)
            m_quarteiosDe[pesagens[i]] = {quarteios[i]};
}

// A reading sets the subject when it is clear which code the station took and
// whether it took it.
void Expectativa::leCodigos(const FatosDoPasso& f) {
    // A code read while a window was up, a second code at once or one the
    // reader did not end waits its turn: the station may take it in this
    // step or in the next one that shows no window.
    const bool novoAmbiguo = f.codigoEmJanela || f.codigoIncerto || f.codigos.size() > 1;
    const bool ambiguo = novoAmbiguo || m_pendente;
    m_pendente = novoAmbiguo || (m_pendente && f.janelas > 0);
    // A lost connection's error is no refusal of the code: nothing is known.
    if (ambiguo || f.incerto) {
        m_sujeito = {};
        m_sujeito.tipo = Sujeito::Tipo::Desconhecido;
        m_recusadas.clear();
        return;
    }
    if (f.codigos.isEmpty()) {
        // A refusal of something else (a weight, a tare) also ends the subject.
        if (!f.recusas.isEmpty() && m_sujeito.tipo != Sujeito::Tipo::Desconhecido)
            m_sujeito = {};
        return;
    }
    const FatosDoPasso::Codigo& c = f.codigos.first();
    if (!f.recusas.isEmpty()) {
        // A container's boxes weighed with its refusal are judged as such
        // (a hook rack leaves out what it refuses; a pallet may not).
        m_sujeito = {};
        m_recusadas = c.caixas;
        if (c.tipo == FatosDoPasso::Codigo::Tipo::Container && !f.novas.isEmpty()) {
            for (const auto& p : f.novas)
                m_recusadas.remove(p.caixa);
            m_sujeito.tipo = Sujeito::Tipo::Caixas;
            m_sujeito.caixas = c.caixas;
            m_sujeito.pecas = std::max<int>(1, int(c.caixas.size()));
        }
        return;
    }
    m_recusadas.clear();
    m_sujeito = {};
    switch (c.tipo) {
    case FatosDoPasso::Codigo::Tipo::Caixa:
        m_sujeito.tipo = Sujeito::Tipo::Caixas;
        m_sujeito.caixas = c.caixas;
        break;
    case FatosDoPasso::Codigo::Tipo::Container:
        m_sujeito.tipo = Sujeito::Tipo::Caixas;
        m_sujeito.caixas = c.caixas;
        m_sujeito.pecas = std::max<int>(1, int(c.caixas.size()));
        break;
    case FatosDoPasso::Codigo::Tipo::Lote:
        m_sujeito.tipo = Sujeito::Tipo::Lote;
        m_sujeito.caixas = c.caixas;
        m_sujeito.produtoDoLote = c.produtoDoLote;
        break;
    case FatosDoPasso::Codigo::Tipo::Carcaca:
        m_sujeito.tipo = Sujeito::Tipo::Carcaca;
        m_sujeito.etiquetas = {c.texto};
        break;
    case FatosDoPasso::Codigo::Tipo::Outro:
        // Garbage the station may have ignored or refused without a window.
        m_sujeito.tipo = Sujeito::Tipo::Desconhecido;
        break;
    }
}

void Expectativa::checaPesagem(const FatosDoPasso::Pesagem& p, QSet<QString>& etiquetas) {
    const bool caixaLida = p.caixa != 0 && !p.caixaNova;
    if (!p.etiqueta.isEmpty() && p.etiqueta.startsWith(u'R')) {
        if (etiquetas.contains(p.etiqueta))
            anota(QStringLiteral("etiqueta_repetida"),
                  QStringLiteral("etiqueta %1 gravada em mais de uma pesagem da confirmação")
                      .arg(p.etiqueta));
        etiquetas.insert(p.etiqueta);
    }
    if (caixaLida && m_recusadas.contains(p.caixa)) {
        anota(QStringLiteral("pesagem_na_caixa_recusada"),
              QStringLiteral("pesagem %1 gravada na caixa %2, cuja leitura foi recusada")
                  .arg(p.id)
                  .arg(p.caixa));
        return;
    }
    if (!modoLeitor(p.forma))
        return;
    switch (m_sujeito.tipo) {
    case Sujeito::Tipo::Desconhecido:
        return;
    case Sujeito::Tipo::Nenhum:
        anota(QStringLiteral("pesagem_sem_leitura_aceita"),
              QStringLiteral("pesagem %1 (caixa %2) gravada sem uma leitura aceita desde a "
                             "pesagem anterior")
                  .arg(p.id)
                  .arg(p.caixa));
        return;
    case Sujeito::Tipo::Caixas:
        if (caixaLida && !m_sujeito.caixas.contains(p.caixa))
            anota(QStringLiteral("pesagem_em_outra_caixa"),
                  QStringLiteral("pesagem %1 gravada na caixa %2; a leitura aceita foi de %3")
                      .arg(p.id)
                      .arg(p.caixa)
                      .arg(listaDeIds(m_sujeito.caixas)));
        else if (p.caixa == 0 && p.etiqueta.isEmpty())
            anota(QStringLiteral("pesagem_sem_a_caixa_lida"),
                  QStringLiteral("pesagem %1 gravada sem caixa; a leitura aceita foi de %2")
                      .arg(p.id)
                      .arg(listaDeIds(m_sujeito.caixas)));
        return;
    case Sujeito::Tipo::Lote:
        if ((caixaLida && !m_sujeito.caixas.contains(p.caixa))
            || (p.caixaNova && p.produtoDaCaixa != m_sujeito.produtoDoLote) || p.caixa == 0)
            anota(QStringLiteral("pesagem_fora_do_lote"),
                  QStringLiteral("pesagem %1 gravada na caixa %2, que não é do lote carregado")
                      .arg(p.id)
                      .arg(p.caixa));
        return;
    case Sujeito::Tipo::Carcaca:
        if (!m_sujeito.etiquetas.contains(p.etiqueta))
            anota(QStringLiteral("pesagem_com_outra_etiqueta"),
                  QStringLiteral("pesagem %1 gravada com a etiqueta \"%2\"; a lida foi %3")
                      .arg(p.id)
                      .arg(p.etiqueta,
                           QStringList(m_sujeito.etiquetas.cbegin(), m_sujeito.etiquetas.cend())
                               .join(u',')));
        return;
    }
}

void Expectativa::checaEstornos(const FatosDoPasso& f) {
    if (!f.estorno)
        return;
    for (const auto& e : f.estornadas) {
        if (e.caixa != 0 && !e.caixaEmEstoque && !m_comCaixaPropria.contains(e.id))
            anota(QStringLiteral("estorno_sem_a_caixa"),
                  QStringLiteral("o estorno da pesagem %1 não devolveu a caixa %2 ao estoque")
                      .arg(e.id)
                      .arg(e.caixa));
        if (!e.quarteiosVivos.isEmpty()) {
            QStringList q;
            for (qint64 id : e.quarteiosVivos)
                q << QString::number(id);
            anota(QStringLiteral("quarteio_sobrevive_ao_estorno"),
                  QStringLiteral("o estorno da pesagem %1 deixou em estoque a caixa %2 do "
                                 "quarteio que ela fez")
                      .arg(e.id)
                      .arg(q.join(u',')));
        }
        m_quarteiosDe.remove(e.id);
        m_comCaixaPropria.remove(e.id);
    }
}

QList<qint64> Expectativa::quarteiosDe(qint64 pesagem) const {
    return m_quarteiosDe.value(pesagem);
}

} // namespace desossa::plant
