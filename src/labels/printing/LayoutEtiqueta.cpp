/*
 * Turns label layouts stored in the database into printer text, in two ways. For a record layout
 * it builds a SELECT around the data query, one column per field, and joins the resulting columns
 * into lines; for a ZPL template it replaces the markers in the text with the columns of each data
 * row. Both ways keep a layout once used on a connection in LayoutsGuardados and, next time, send
 * the layout's version query in the same batch as the data. If the version differs, those rows are
 * dropped and the layout is read again.
 */
#include "LayoutEtiqueta.h"

#include "LayoutsGuardados.h"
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

#include <optional>

namespace desossa::labels {

namespace {

// The station's printer resolution, for the session's company.
const db::Statement Q_Resolucao{"Etiqueta.Q_Resolucao",
                                " select B.RESOLUCAO_IMPRESSORA_ZEBRA \n"
                                "   from kaldo_pcp.parametro_balanca b \n"
                                "  where b.codigo_empresa = kaldo.pkg_kaldo_get_empresa() \n"
                                "    and b.estacao = :estacao "};

// Decimal comma, group point: the plant's way of writing numbers.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

// Content and formats go into the generated SQL as text, so inner quotes are doubled: D'AGUA
// becomes 'D''AGUA'.
QString literal(const QString& s) {
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

// Quoting keeps the letter case, so the name must be the one the data query really returned, as
// montarCampoLayout() passes it.
QString quoted(const QString& s) {
    QString out = s;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// Shortest digits that read back as the same number, without an exponent: 12 gives "12", not
// "12.000000".
QString numeroGeral(double v) {
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// Decides which conversion a field gets in the SELECT. A column of the kind Nenhuma is left out of
// it.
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
    // The exact name goes first, since a query may return two columns that differ only in case.
    for (int c = 0; c < dados.columnCount(); ++c)
        if (dados.columnName(c) == nome)
            return c;
    return dados.columnIndex(nome);
}

// A value as the labels write it: dates in the short date format, numbers
// with the decimal comma.
QString textoDoValor(const QVariant& v) {
    // Null becomes empty text, so its marker simply vanishes from the label.
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return db::formatShortDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // A time of exactly midnight is taken as a plain date and not written; one second later
        // the label would show " 00:00:01" after the date.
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

// The part before the first underscore: "X1_2" belongs to "X1", and a name without underscore is
// its own group.
QString grupoDe(const QString& coluna) {
    const qsizetype i = coluna.indexOf(u'_');
    return i < 0 ? coluna : coluna.left(i);
}

} // namespace

// Undoes the database's folding to lower case: "peso" becomes "PESO", while "Peso" was quoted on
// purpose and stays.
QString nomeDaColuna(const QString& nome) {
    return nome == nome.toLower() ? nome.toUpper() : nome;
}

// Ignores letter case; of two parameters with the same name the first wins. The pointer leads into
// this list, so it must not outlive it.
const TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& paramName) const {
    const QString procura = paramName.toUpper();
    for (const TParametrosEtiqueta& p : m_itens)
        if (p.nome.toUpper() == procura)
            return &p;
    return nullptr;
}

// Adds one field to the SELECT being built in `selecao`. Type V reads a column of the data query,
// as does type U in the Trabalho variant; anything else is constant text. A fixed field is padded,
// or cut, to its size: the constant LOTE with size 10 and order 3 gives RPAD('LOTE', 10) AS X3.
// Trimming blanks is a matter of the Trabalho variant alone and takes the place of the padding.
void montarCampoLayout(const CampoLayout& campo, const db::Result& dados, QString& selecao,
                       bool& unicode, Variante variante) {
    const bool trabalho = variante == Variante::Trabalho;
    const bool variavel = campo.tipo == u"V" || (trabalho && campo.tipo == u"U");
    const bool fixo = campo.fixo == 1;
    const bool apara = trabalho && campo.eliminaEspacoVazio == 1;
    QString alias = QStringLiteral("X%1").arg(campo.ordemRegistro);
    if (trabalho && campo.tipo == u"U") {
        // The suffix travels with the result: escreveRegistros() finds the columns to decode by
        // it. The flag is only ever raised here, so one such field marks the whole layout.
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
        // Takes the name from the result, not from the layout: a field PESO over a column peso
        // must be quoted as "peso" to be found.
        const QString c = quoted(dados.columnName(coluna));
        const QString f = literal(campo.formato);
        Forma forma = formaDe(dados.columnType(coluna));
        // Binary data arrives under a text type, so the type alone would not keep it out of the
        // label.
        if (forma == Forma::Texto && dados.isBinaryColumn(coluna))
            forma = Forma::Nenhuma;
        switch (forma) {
        case Forma::Nenhuma:
            // Leaves `selecao` as it was: the field gets no column at all, not an empty one.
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
    // An empty `selecao` means no column yet, so the first field that yields one opens the SELECT,
    // even if fields before it were left out.
    selecao += selecao.isEmpty() ? QStringLiteral("SELECT ") + expressao
                                 : QStringLiteral(", \r") + expressao;
}

// `dados` serves only for its column names and types. The data query goes in whole as a subquery,
// parameters included, so the built command takes the same bindings as the data query itself.
QString comandoLayout(const std::vector<CampoLayout>& campos, const db::Result& dados,
                      const QString& sqlDados, bool& unicode, Variante variante) {
    QString selecao;
    for (const CampoLayout& c : campos)
        montarCampoLayout(c, dados, selecao, unicode, variante);
    // No field gave a column. A single null column keeps the number of rows, and each of them
    // becomes one blank line.
    if (selecao.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + QStringLiteral(") DADOS");
    return selecao + QStringLiteral("   FROM (") + sqlDados + QStringLiteral(") DADOS");
}

// Joins neighbouring columns of the same group into one line and starts another when the group
// changes. X1_1 = "A", X1_2 = "B", X2_1 = "C" gives "AB" and "C". The end of a row always ends the
// line, and trimming takes off the padding at both ends of a line but not between its fields.
QStringList linhasDosRegistros(const db::Result& registros) {
    QStringList linhas;
    for (int row = 0; row < registros.rowCount(); ++row) {
        QString buffer;
        // Starts from the first column's own group; starting from an empty one would put a blank
        // line before each row.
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

namespace {

void vincula(db::Query& q, const std::vector<std::pair<QString, QVariant>>& parametros) {
    for (const auto& [nome, valor] : parametros)
        q.bind(nome, valor);
}

// Without Unicode fields the result is `linhas`; with them it is `texto`, all values run together
// with no line breaks added, and `linhas` stays empty. Callers choose by the flag.
TextoLayout escreveRegistros(const db::Result& r, bool unicode) {
    TextoLayout saida;
    saida.unicode = unicode;
    if (!unicode) {
        saida.linhas = linhasDosRegistros(r);
        return saida;
    }
    for (int row = 0; row < r.rowCount(); ++row) {
        for (int c = 0; c < r.columnCount(); ++c) {
            const QString valor = r.value(row, c).toString();
            // Compared in upper case because the alias is unquoted in the command and the database
            // may return it as x4unicode. Columns without the mark go in undecoded.
            saida.texto +=
                r.columnName(c).toUpper().contains(u"UNICODE") ? db::HexParaTexto(valor) : valor;
        }
    }
    return saida;
}

// A record layout's rows for the data query (`sqlDados`, or the layout's own
// when null). Once the layout was used on the connection, its statement goes
// with the count of the layout's edits in one exchange.
TextoLayout registrosDoLayout(db::Database& db, qlonglong id, const QString* sqlDados,
                              const std::vector<std::pair<QString, QVariant>>& parametros,
                              Variante variante) {
    LayoutsGuardados& guardados = LayoutsGuardados::instancia();
    if (const auto l = guardados.busca(db, id)) {
        // The data query is part of the key: with other SQL the same layout may meet other column
        // types and need another command.
        const auto c = l->comandos.find({variante, sqlDados ? *sqlDados : l->sql});
        if (c != l->comandos.end()) {
            db::Query versao = LayoutsGuardados::versao(db, id);
            db::Query registros(db, c->second.texto);
            vincula(registros, parametros);
            try {
                db::Batch(db).add(versao).add(registros).exec();
            } catch (...) {
                // The failure may come from a layout edited meanwhile, so the kept copy is dropped
                // and the next call reads it anew.
                guardados.esquece(db, id);
                throw;
            }
            // Only with an equal version do the rows count. Otherwise they are ignored and the
            // code below starts over.
            if (versao.value(u"VERSAO").toString() == l->versao)
                return escreveRegistros(registros.result(), c->second.unicode);
        }
    }
    // First use on this connection, or the layout changed since.
    const std::shared_ptr<const LayoutGuardado> l = LayoutsGuardados::le(db, id);
    // A layout that doesn't exist is an error only when its own SQL is needed. With the caller's
    // SQL the work goes on, but nothing is kept of it.
    if (!sqlDados && !l->existe)
        throw Error(
            QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
    const QString sql = sqlDados ? *sqlDados : l->sql;
    // Run first for its columns alone, as comandoLayout() needs their types; the label's rows come
    // from the second query. Keeping the command saves this extra run next time.
    db::Query dados(db, sql);
    vincula(dados, parametros);
    dados.exec();
    LayoutGuardado::Comando comando;
    comando.texto =
        comandoLayout(l->camposDa(variante), dados.result(), sql, comando.unicode, variante);
    db::Query registros(db, comando.texto);
    vincula(registros, parametros);
    registros.exec();
    // Reached only after both queries have run, so a command that fails is never kept.
    if (l->existe) {
        guardados.guarda(db, id, l);
        guardados.guardaComando(db, id, l->versao, {variante, sql}, comando);
    }
    return escreveRegistros(registros.result(), comando.unicode);
}

// The checks of a template layout that do not need the resolution; its error
// text, or nothing.
std::optional<QString> confereModelo(const LayoutGuardado& l, const QString& id) {
    // A layout that exists but is not marked `novo` gets the same answer as one that doesn't
    // exist.
    if (!l.existe || !l.novo)
        return QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id);
    if (l.sql.trimmed().isEmpty())
        return QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por "
                              "favor verifique.")
            .arg(id);
    return std::nullopt;
}

// The template for the resolution; throws when it is blank.
QString modeloDa(const LayoutGuardado& l, const QString& resolucao, const QString& id) {
    const struct {
        const char* resolucao;
        const char* dpi;
    } modelos[] = {{"1", "203"}, {"2", "300"}, {"3", "600"}};
    // The position links the two tables: code "2" is at index 1, so it takes l.modelos[1] and the
    // error text speaks of 300 dpi. Both must keep the same order.
    for (int i = 0; i < 3; ++i) {
        if (resolucao != QLatin1String(modelos[i].resolucao))
            continue;
        if (l.modelos[i].trimmed().isEmpty())
            throw Error(QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está "
                                       "vazio. Por favor verifique.")
                            .arg(QLatin1String(modelos[i].dpi), id));
        return l.modelos[i];
    }
    return {};
}

// Binds the parameters the data query declares; the error text of the first
// one missing or of the wrong type, or nothing.
std::optional<QString> vinculaDeclarados(db::Query& dados, const QString& comando,
                                         const TParametrosEtiquetaList& parametros,
                                         const QString& id) {
    // Goes by the names in the SQL, not by the list: parameters the query doesn't use are passed
    // over, and one it uses but the list lacks stops the label.
    for (const QString& nome : db::toPositional(comando).names) {
        const TParametrosEtiqueta* p = parametros.GetParam(nome);
        if (!p)
            return QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) "
                                  "não previsto na Rotina de Impressão")
                .arg(nome, id);
        // Converted on a copy, because a failed conversion doesn't keep the value and the message
        // has to show the original.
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
        // "12" declared Integer is bound as the number 12, while "abc" is refused. Null is not
        // converted at all.
        if (!valor.isNull() && !valor.convert(tipo))
            return QStringLiteral("Atenção Problemas no parâmetro %1 com valor %2 e tipo de "
                                  "dados %3")
                .arg(nome, p->valor.toString())
                .arg(static_cast<int>(p->tipoDados));
        // A null is bound with its declared type, so the database still knows what kind of
        // parameter it gets.
        dados.bind(nome, valor.isNull() ? QVariant(tipo) : valor);
    }
    return std::nullopt;
}

std::vector<EtiquetaZPL> etiquetasDoModelo(const QString& modelo, const db::Result& r) {
    std::vector<EtiquetaZPL> etiquetas;
    for (int row = 0; row < r.rowCount(); ++row) {
        // Each row starts from a fresh copy of the template; no rows, no labels. A column lote
        // holding A7 turns "<<LOTE>>" into "A7", and a marker that matches no column stays in the
        // text.
        EtiquetaZPL e{modelo, false};
        for (int c = 0; c < r.columnCount(); ++c) {
            const QString nome = nomeDaColuna(r.columnName(c));
            const QString simples = QStringLiteral("<<") + nome + QStringLiteral(">>");
            // The marker must occur once in the column's exact spelling; then those in other
            // letter case are replaced along with it.
            if (e.texto.contains(simples, Qt::CaseSensitive))
                e.texto.replace(simples, textoDoValor(r.value(row, c)), Qt::CaseInsensitive);
            // Its own marker, which the plain one above can't match. The value is hexadecimal text
            // to decode, and the label is flagged so that the printer output treats it as Unicode.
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

QString resolucaoLida(const db::Query& q) {
    // A station without a row in the parameters prints with code "1", the 203 dpi template.
    return !q.isEmpty() ? q.value(0).toString().trimmed() : QStringLiteral("1");
}

} // namespace

TextoLayout renderizaLayoutRegistro(db::Database& db, double idLayout, const QString& sqlDados,
                                    const std::vector<std::pair<QString, QVariant>>& parametros,
                                    Variante variante) {
    // The pointer tells the two overloads apart: here the caller's SQL is used as it stands, while
    // null in the other one asks for the layout's own.
    return registrosDoLayout(db, qlonglong(idLayout), &sqlDados, parametros, variante);
}

TextoLayout renderizaLayoutRegistro(db::Database& db, double idLayout,
                                    const std::vector<std::pair<QString, QVariant>>& parametros,
                                    Variante variante) {
    return registrosDoLayout(db, qlonglong(idLayout), nullptr, parametros, variante);
}

// Gives one label per row of the data query. An empty `sqlSubstituto` means the layout's own SQL,
// and an empty `resolucao` means the one set for the station; when it is given, the station's
// setting is not read.
std::vector<EtiquetaZPL> renderizaEtiquetaZPL(db::Database& db,
                                              const TParametrosEtiquetaList& parametros,
                                              const QString& sqlSubstituto, QString resolucao,
                                              double idLayout, const QString& estacao) {
    const qlonglong idNumero = qlonglong(idLayout);
    const QString id = numeroGeral(idLayout);
    LayoutsGuardados& guardados = LayoutsGuardados::instancia();
    const auto resolucaoDaEstacao = [&] {
        db::Query q(db, Q_Resolucao);
        q.bind(QStringLiteral("estacao"), estacao);
        return q;
    };

    // Used before on this connection: edits, resolution and data in
    // one exchange. A check that fails on the layout kept is made again on
    // the layout as it is now.
    if (const auto l = guardados.busca(db, idNumero); l && !confereModelo(*l, id)) {
        const QString comando = sqlSubstituto.isEmpty() ? l->sql : sqlSubstituto;
        db::Query dados(db, comando);
        if (!vinculaDeclarados(dados, comando, parametros, id)) {
            db::Query versao = LayoutsGuardados::versao(db, idNumero);
            db::Query resolucaoLidaAgora = resolucaoDaEstacao();
            db::Batch lote(db);
            lote.add(versao);
            if (resolucao.isEmpty())
                lote.add(resolucaoLidaAgora);
            lote.add(dados);
            try {
                lote.exec();
            } catch (...) {
                guardados.esquece(db, idNumero);
                throw;
            }
            if (versao.value(u"VERSAO").toString() == l->versao) {
                // Assigned only once the version matches. After a mismatch `resolucao` is still
                // empty, so the path below reads it for itself.
                if (resolucao.isEmpty())
                    resolucao = resolucaoLida(resolucaoLidaAgora);
                // A blank template throws from here without a second reading: the version has just
                // shown the kept layout to be current.
                return etiquetasDoModelo(modeloDa(*l, resolucao, id), dados.result());
            }
        }
    }

    // First use on this connection, or the layout changed since.
    if (resolucao.isEmpty()) {
        db::Query q = resolucaoDaEstacao();
        q.exec();
        resolucao = resolucaoLida(q);
    }
    const std::shared_ptr<const LayoutGuardado> l = LayoutsGuardados::le(db, idNumero);
    if (const auto erro = confereModelo(*l, id))
        throw Error(*erro);
    // Taken before the data query runs, so a blank template is reported without running it.
    const QString modelo = modeloDa(*l, resolucao, id);
    const QString comando = sqlSubstituto.isEmpty() ? l->sql : sqlSubstituto;
    db::Query dados(db, comando);
    if (const auto erro = vinculaDeclarados(dados, comando, parametros, id))
        throw Error(*erro);
    dados.exec();
    // Kept only after its query has run, so a layout whose SQL fails is read again on the next
    // call.
    guardados.guarda(db, idNumero, l);
    return etiquetasDoModelo(modelo, dados.result());
}

bool imprimirEtiquetaZPL(db::Database& db, const TParametrosEtiquetaList& parametros,
                         const QString& porta, const QString& sqlSubstituto,
                         const QString& resolucao, double idLayout, const QString& estacao) {
    // All labels are rendered before the first is sent, so an error in the layout or the data
    // prints nothing. An exception while sending stops the loop with the earlier labels already
    // out.
    for (const EtiquetaZPL& e :
         renderizaEtiquetaZPL(db, parametros, sqlSubstituto, resolucao, idLayout, estacao)) {
        enviarImpressora(e.texto, porta, e.unicode);
        // Counted per label and after its sending: three rows mark the layout's use three times.
        db::MarcaUsoLayout(db.name(), idLayout);
    }
    // The only value returned, also when the query had no rows and nothing was printed; failures
    // of the rendering come as exceptions.
    return true;
}

} // namespace desossa::labels
