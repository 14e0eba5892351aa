#include "LayoutEtiqueta.h"

#include "SaidaImpressora.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Formats.h"
#include "db/Placeholders.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "db/TextHelpers.h"

#include <QLocale>

namespace desossa::labels {

namespace {

// The fields of a layout with their record's order and width rule.
const db::Statement Q_CamposLayout{
    "Etiqueta.Q_CamposLayout",
    "SELECT r.ordem ordem_registro, l.id_layout_exp_campo, l.id_layout_exp_registro, l.ordem,\n"
    "       l.tipo, l.formato, l.tamanho, l.conteudo, l.nome, l.elimina_espaco_vazio, r.fixo\n"
    "  FROM kaldo_ven.layout_exp_campo l\n"
    "  JOIN kaldo_ven.layout_exp_registro r\n"
    "    ON l.id_layout_exp_registro = r.id_layout_exp_registro\n"
    " WHERE r.id_layout_exp = CAST(:id_layout_exp AS bigint)\n"
    " ORDER BY r.ordem, l.ordem"};

const db::Statement Q_Resolucao{"Etiqueta.Q_Resolucao",
                                " select B.RESOLUCAO_IMPRESSORA_ZEBRA \n"
                                "   from kaldo_pcp.parametro_balanca b \n"
                                "  where b.codigo_empresa = :codigo_empresa \n"
                                "    and b.estacao = :estacao "};

const db::Statement Q_LayoutZPL{
    "Etiqueta.Q_LayoutZPL",
    "SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi\n"
    "  FROM KALDO_VEN.LAYOUT_EXP L\n"
    " WHERE L.ID_LAYOUT_EXP = CAST(:ID_LAYOUT_EXP AS bigint)\n"
    "   AND L.NOVO_LAYOUT = 1"};

// Decimal comma, group point: the plant's way of writing numbers.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

QString literal(const QString& s) {
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

QString quoted(const QString& s) {
    QString out = s;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString numeroGeral(double v) {
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

enum class Forma { Nenhuma, Numero, Data, Texto };

Forma formaDe(const QMetaType& tipo) {
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return Forma::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Forma::Data;
    case QMetaType::QString:
        return Forma::Texto;
    default:
        return Forma::Nenhuma;
    }
}

// The column of the data query a variable field names: as written, else the
// one whose name differs only in letter case (the database folds unquoted
// names to lower case where the layouts were written in upper case). -1 when
// there is none.
int colunaDoCampo(const db::Result& dados, const QString& nome) {
    for (int c = 0; c < dados.columnCount(); ++c)
        if (dados.columnName(c) == nome)
            return c;
    return dados.columnIndex(nome);
}

// A value as the labels write it: dates in the short date format, numbers
// with the decimal comma.
QString textoDoValor(const QVariant& v) {
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return db::formatShortDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0)
                   ? db::formatShortDate(t.date())
                   : db::formatShortDate(t.date()) + t.time().toString(QStringLiteral(" hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return db::formatNumber(v.toDouble());
    default:
        return v.toString();
    }
}

QString grupoDe(const QString& coluna) {
    const qsizetype i = coluna.indexOf(u'_');
    return i < 0 ? coluna : coluna.left(i);
}

} // namespace

QString nomeDaColuna(const QString& nome) {
    return nome == nome.toLower() ? nome.toUpper() : nome;
}

const TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& paramName) const {
    const QString procura = paramName.toUpper();
    for (const TParametrosEtiqueta& p : m_itens)
        if (p.nome.toUpper() == procura)
            return &p;
    return nullptr;
}

void montarCampoLayout(const CampoLayout& campo, const db::Result& dados, QString& selecao,
                       bool& unicode, Variante variante) {
    const bool trabalho = variante == Variante::Trabalho;
    const bool variavel = campo.tipo == u"V" || (trabalho && campo.tipo == u"U");
    const bool fixo = campo.fixo == 1;
    const bool apara = trabalho && campo.eliminaEspacoVazio == 1;
    QString alias = QStringLiteral("X%1").arg(campo.ordemRegistro);
    if (trabalho && campo.tipo == u"U") {
        alias += QStringLiteral("UNICODE");
        unicode = true;
    }
    const QString& n = campo.tamanho;
    QString expressao;
    if (!variavel) {
        const QString c = literal(campo.conteudo);
        if (apara)
            expressao = QStringLiteral("TRIM(%1)").arg(c);
        else
            expressao = fixo ? QStringLiteral("RPAD(%1, %2)").arg(c, n) : c;
    } else {
        const int coluna = colunaDoCampo(dados, campo.conteudo);
        if (coluna < 0)
            throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(campo.conteudo));
        const QString c = quoted(dados.columnName(coluna));
        const QString f = literal(campo.formato);
        Forma forma = formaDe(dados.columnType(coluna));
        if (forma == Forma::Texto && dados.isBinaryColumn(coluna))
            forma = Forma::Nenhuma;
        switch (forma) {
        case Forma::Nenhuma:
            return;
        case Forma::Numero: {
            const QString conv = QStringLiteral("kaldo.TO_CHAR(%1, %2, %3)").arg(c, f, kNls);
            if (apara)
                expressao = fixo ? QStringLiteral("TRIM(%1)").arg(conv)
                                 : QStringLiteral("TRIM( %1)").arg(conv);
            else
                expressao = fixo ? QStringLiteral("RPAD(TRIM(%1), %2)").arg(conv, n) : conv;
            break;
        }
        case Forma::Data: {
            const QString conv = QStringLiteral("TO_CHAR(%1 , %2)").arg(c, f);
            if (apara)
                expressao = fixo ? QStringLiteral("TRIM(%1)").arg(conv)
                                 : QStringLiteral("TRIM( %1)").arg(conv);
            else
                expressao = fixo ? QStringLiteral("RPAD(%1, %2)").arg(conv, n) : conv;
            break;
        }
        case Forma::Texto:
            if (apara)
                expressao = QStringLiteral("TRIM(%1)").arg(c);
            else
                expressao = fixo ? QStringLiteral("RPAD(%1, %2)").arg(c, n) : c;
            break;
        }
    }
    expressao += QStringLiteral(" AS ") + alias;
    selecao += selecao.isEmpty() ? QStringLiteral("SELECT ") + expressao
                                 : QStringLiteral(", \r") + expressao;
}

std::vector<CampoLayout> camposLayout(db::Database& db, double idLayout, Variante variante) {
    db::Query q(db, Q_CamposLayout);
    q.bind(QStringLiteral("id_layout_exp"), qlonglong(idLayout)).exec();
    std::vector<CampoLayout> campos;
    while (q.next()) {
        CampoLayout c;
        c.ordemRegistro = q.value(u"ordem_registro").toInt();
        c.tipo = q.value(u"tipo").toString();
        c.formato = q.value(u"formato").toString();
        const QVariant tamanho = q.value(u"tamanho");
        c.tamanho = tamanho.isNull() ? QStringLiteral("0") : numeroGeral(tamanho.toDouble());
        c.conteudo = q.value(u"conteudo").toString();
        if (variante == Variante::Trabalho)
            c.eliminaEspacoVazio = q.value(u"elimina_espaco_vazio").toInt();
        c.fixo = q.value(u"fixo").toInt();
        campos.push_back(c);
    }
    return campos;
}

QString comandoLayout(const std::vector<CampoLayout>& campos, const db::Result& dados,
                      const QString& sqlDados, bool& unicode, Variante variante) {
    QString selecao;
    for (const CampoLayout& c : campos)
        montarCampoLayout(c, dados, selecao, unicode, variante);
    if (selecao.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + QStringLiteral(") DADOS");
    return selecao + QStringLiteral("   FROM (") + sqlDados + QStringLiteral(") DADOS");
}

QStringList linhasDosRegistros(const db::Result& registros) {
    QStringList linhas;
    for (int row = 0; row < registros.rowCount(); ++row) {
        QString buffer;
        QString grupo = registros.columnCount() > 0 ? grupoDe(nomeDaColuna(registros.columnName(0)))
                                                    : QString();
        for (int c = 0; c < registros.columnCount(); ++c) {
            const QString g = grupoDe(nomeDaColuna(registros.columnName(c)));
            const QString valor = registros.value(row, c).toString();
            if (g != grupo) {
                linhas << buffer.trimmed();
                buffer = valor;
            } else {
                buffer += valor;
            }
            grupo = g;
        }
        linhas << buffer.trimmed();
    }
    return linhas;
}

TextoLayout renderizaLayoutRegistro(db::Database& db, double idLayout, const QString& sqlDados,
                                    const std::vector<std::pair<QString, QVariant>>& parametros,
                                    Variante variante) {
    db::Query dados(db, sqlDados);
    for (const auto& [nome, valor] : parametros)
        dados.bind(nome, valor);
    dados.exec();
    TextoLayout saida;
    const QString comando = comandoLayout(camposLayout(db, idLayout, variante), dados.result(),
                                          sqlDados, saida.unicode, variante);
    db::Query registros(db, comando);
    for (const auto& [nome, valor] : parametros)
        registros.bind(nome, valor);
    registros.exec();
    const db::Result& r = registros.result();
    if (!saida.unicode) {
        saida.linhas = linhasDosRegistros(r);
        return saida;
    }
    for (int row = 0; row < r.rowCount(); ++row) {
        for (int c = 0; c < r.columnCount(); ++c) {
            const QString valor = r.value(row, c).toString();
            saida.texto +=
                r.columnName(c).toUpper().contains(u"UNICODE") ? db::HexParaTexto(valor) : valor;
        }
    }
    return saida;
}

std::vector<EtiquetaZPL> renderizaEtiquetaZPL(db::Database& db,
                                              const TParametrosEtiquetaList& parametros,
                                              const QString& sqlSubstituto, QString resolucao,
                                              double idLayout, const QString& estacao) {
    if (resolucao.isEmpty()) {
        db::Query q(db, Q_Resolucao);
        q.bind(QStringLiteral("codigo_empresa"), db::EmpresaAtual(db))
            .bind(QStringLiteral("estacao"), estacao)
            .exec();
        resolucao = q.next() ? q.value(0).toString().trimmed() : QStringLiteral("1");
    }
    const QString id = numeroGeral(idLayout);
    db::Query layout(db, Q_LayoutZPL);
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), qlonglong(idLayout)).exec();
    if (!layout.next())
        throw Error(
            QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
    const QString sql = layout.value(0).toString();
    if (sql.trimmed().isEmpty())
        throw Error(QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por "
                                   "favor verifique.")
                        .arg(id));
    const struct {
        const char* resolucao;
        int coluna;
        const char* dpi;
    } modelos[] = {{"1", 1, "203"}, {"2", 2, "300"}, {"3", 3, "600"}};
    QString modelo;
    for (const auto& m : modelos) {
        if (resolucao != QLatin1String(m.resolucao))
            continue;
        modelo = layout.value(m.coluna).toString();
        if (modelo.trimmed().isEmpty())
            throw Error(QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está "
                                       "vazio. Por favor verifique.")
                            .arg(QLatin1String(m.dpi), id));
    }
    const QString comando = sqlSubstituto.isEmpty() ? sql : sqlSubstituto;

    db::Query dados(db, comando);
    for (const QString& nome : db::toPositional(comando).names) {
        const TParametrosEtiqueta* p = parametros.GetParam(nome);
        if (!p)
            throw Error(QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) "
                                       "não previsto na Rotina de Impressão")
                            .arg(nome, id));
        QVariant valor = p->valor;
        const QMetaType tipo = [&] {
            switch (p->tipoDados) {
            case TipoDados::Integer:
                return QMetaType(QMetaType::LongLong);
            case TipoDados::Float:
                return QMetaType(QMetaType::Double);
            case TipoDados::DateTime:
                return QMetaType(QMetaType::QDateTime);
            case TipoDados::String:
                break;
            }
            return QMetaType(QMetaType::QString);
        }();
        if (!valor.isNull() && !valor.convert(tipo))
            throw Error(QStringLiteral("Atenção Problemas no parâmetro %1 com valor %2 e tipo de "
                                       "dados %3")
                            .arg(nome, p->valor.toString())
                            .arg(static_cast<int>(p->tipoDados)));
        dados.bind(nome, valor.isNull() ? QVariant(tipo) : valor);
    }
    dados.exec();
    const db::Result& r = dados.result();
    std::vector<EtiquetaZPL> etiquetas;
    for (int row = 0; row < r.rowCount(); ++row) {
        EtiquetaZPL e{modelo, false};
        for (int c = 0; c < r.columnCount(); ++c) {
            const QString nome = nomeDaColuna(r.columnName(c));
            const QString simples = QStringLiteral("<<") + nome + QStringLiteral(">>");
            if (e.texto.contains(simples, Qt::CaseSensitive))
                e.texto.replace(simples, textoDoValor(r.value(row, c)), Qt::CaseInsensitive);
            const QString unicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
            if (e.texto.contains(unicode, Qt::CaseSensitive)) {
                e.texto.replace(unicode, db::HexParaTexto(r.value(row, c).toString()),
                                Qt::CaseInsensitive);
                e.unicode = true;
            }
        }
        etiquetas.push_back(std::move(e));
    }
    return etiquetas;
}

bool imprimirEtiquetaZPL(db::Database& db, const TParametrosEtiquetaList& parametros,
                         const QString& porta, const QString& sqlSubstituto,
                         const QString& resolucao, double idLayout, const QString& estacao) {
    for (const EtiquetaZPL& e :
         renderizaEtiquetaZPL(db, parametros, sqlSubstituto, resolucao, idLayout, estacao)) {
        enviarImpressora(e.texto, porta, e.unicode);
        db::MarcaUsoLayout(db.name(), idLayout);
    }
    return true;
}

} // namespace desossa::labels
