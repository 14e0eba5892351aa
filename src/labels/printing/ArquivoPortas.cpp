/*
 * Keeps printer port settings in a text file handled as a plain list of lines. Nothing is cached:
 * getters and setters alike start from linhas(), which reads the file anew, so a change made by
 * another program is seen at the next call. A setter alters or inserts one line of that list and
 * passes the whole list to escreve(), which replaces the file.
 */
#include "ArquivoPortas.h"

#include "db/Error.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace desossa::labels {

namespace {

const QString marcaPorta = QStringLiteral("[PORTA] ");

bool ehSecao(const QString& linha) {
    const QString t = linha.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

// Blanks inside the brackets and letter case don't count: "[ Porta ]" is the section "porta".
bool ehSecao(const QString& linha, const QString& secao) {
    const QString t = linha.trimmed();
    return ehSecao(linha)
           && t.mid(1, t.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
}

// The key's value when the line sets it.
std::optional<QString> valorDaLinha(const QString& linha, const QString& chave) {
    // Only the first '=' divides the line, so a value may hold more of them. The key is trimmed
    // but the value is not: "Porta = LPT1" gives " LPT1".
    const qsizetype igual = linha.indexOf(u'=');
    if (igual < 0 || linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return linha.mid(igual + 1);
}

} // namespace

ArquivoPortas::ArquivoPortas(QString arquivo)
    : m_arquivo(std::move(arquivo)) {}

QStringList ArquivoPortas::linhas() const {
    QFile f(m_arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList out = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    // A text ending in a line break splits into one empty piece too many. Were it kept, each
    // rewrite would add a blank line to the end of the file.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QString& l : out)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return out;
}

void ArquivoPortas::escreve(const QStringList& linhas) const {
    // QSaveFile puts the new contents in place only at commit(), so a failed write leaves the old
    // file whole.
    QSaveFile f(m_arquivo);
    QByteArray texto;
    for (const QString& l : linhas)
        texto += l.toLocal8Bit() + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw Error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(m_arquivo, f.errorString()));
}

QString ArquivoPortas::valor(const QString& secao, const QString& chave,
                             const QString& padrao) const {
    bool dentro = false;
    for (const QString& l : linhas()) {
        if (ehSecao(l)) {
            dentro = ehSecao(l, secao);
            continue;
        }
        if (dentro)
            if (auto v = valorDaLinha(l, chave))
                return *v;
    }
    return padrao;
}

void ArquivoPortas::grava(const QString& secao, const QString& chave, const QString& valor) const {
    QStringList ls = linhas();
    const QString nova = chave + u'=' + valor;
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < ls.size(); ++i) {
        if (ehSecao(ls[i], secao)) {
            inicio = i;
            break;
        }
    }
    if (inicio < 0) {
        ls << u'[' + secao + u']' << nova;
        escreve(ls);
        return;
    }
    qsizetype fim = inicio + 1;
    for (; fim < ls.size() && !ehSecao(ls[fim]); ++fim) {
        if (valorDaLinha(ls[fim], chave)) {
            ls[fim] = nova;
            escreve(ls);
            return;
        }
    }
    // After the section's last setting, before the blank lines that end it.
    while (fim > inicio + 1 && ls[fim - 1].trimmed().isEmpty())
        --fim;
    // With "[A]", "x=1", "", "[B]" the scan stops at index 3, steps back to 2, and the new line
    // lands right under "x=1".
    ls.insert(fim, nova);
    escreve(ls);
}

QString ArquivoPortas::portaGrafica() const {
    const QStringList ls = linhas();
    if (ls.isEmpty() || !ls.first().startsWith(marcaPorta))
        return {};
    return ls.first().mid(marcaPorta.size()).trimmed();
}

void ArquivoPortas::gravaPortaGrafica(const QString& porta) const {
    QStringList ls = linhas();
    if (!ls.isEmpty() && ls.first().startsWith(marcaPorta))
        ls[0] = marcaPorta + porta;
    else
        ls.prepend(marcaPorta + porta);
    escreve(ls);
}

} // namespace desossa::labels
