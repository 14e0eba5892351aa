// desossa-upgrade: brings a plant database up to what this module needs, in
// one transaction, without touching the plant's own tables or data. The
// loader (desossa-db upgrade) runs it.
#include "CatalogoModulo.h"

#include "db/Placeholders.h"
#include "db/Statement.h"
#include "host/ModuleRuntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace desossa;
using namespace desossa::upgrade;
using namespace Qt::StringLiterals;

namespace {

const char* const kUsage = R"(Usage: desossa-upgrade CONNINFO MODULE_DIR [--dry-run]

Applies the module's scripts in MODULE_DIR (its routines, the kept totals, the
layout edit counts, indexes, the application role's rights on them) to the
database CONNINFO names, in one transaction. Every statement of the module is
then checked against the database; when one does not fit the plant's tables,
nothing is kept. --dry-run says what would change and keeps nothing.
)";

// Totals per order and place before the scripts, to tell what their rebuild changed.
const char* const kTotaisAntes = R"(
CREATE TEMP TABLE desossa_totais_antes ON COMMIT DROP AS
SELECT id_ordem_producao, id_local_producao, sum(quantidade) AS quantidade, sum(peso) AS peso
  FROM kaldo_pec.pesagem_desossa_total GROUP BY 1, 2)";
// The full join keeps groups found on one side alone, so a group that appeared or vanished counts
// as changed. IS NOT DISTINCT FROM lets a null place match a null place. A group that goes from
// (10, 250) to (12, 300) counts once, whatever number of rows made up its sums.
const char* const kTotaisMudados = R"(
SELECT count(*)
  FROM desossa_totais_antes a
  FULL JOIN (SELECT id_ordem_producao, id_local_producao, sum(quantidade) AS quantidade,
                    sum(peso) AS peso
               FROM kaldo_pec.pesagem_desossa_total GROUP BY 1, 2) d
    ON d.id_ordem_producao = a.id_ordem_producao
   AND d.id_local_producao IS NOT DISTINCT FROM a.id_local_producao
 WHERE (a.quantidade, a.peso) IS DISTINCT FROM (d.quantidade, d.peso))";
// Used when the totals table was not there before the scripts: every group in it is then new.
const char* const kTotaisGrupos = R"(
SELECT count(*) FROM (SELECT DISTINCT id_ordem_producao, id_local_producao
                        FROM kaldo_pec.pesagem_desossa_total) t)";

// Carries its message as UTF-8, which aplicaScripts relies on when it reads the text back to put
// the script's name in front.
class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The detail, hint and context are optional and come back null when the server sent none. Each one
// present starts a new line indented by four spaces, and its own line breaks get the same indent.
QString erroDe(const PGresult* r) {
    QString texto = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    for (const int campo : {PG_DIAG_MESSAGE_DETAIL, PG_DIAG_MESSAGE_HINT, PG_DIAG_CONTEXT}) {
        if (const char* parte = PQresultErrorField(r, campo))
            texto += u"\n    "_s + QString::fromUtf8(parte).replace(u'\n', u"\n    "_s);
    }
    return texto;
}

// Owns the connection and with it the open transaction. When a step throws after BEGIN, the
// destructor closes the connection and the server discards what was not committed, so the error
// paths need no ROLLBACK of their own.
class Atualizacao {
public:
    Atualizacao(const QByteArray& conninfo, const QString& pasta)
        : m_pasta(pasta)
        , m_conn(PQconnectdb(conninfo.constData())) {
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw Falha(PQerrorMessage(m_conn));
        // The connection keeps this pointer for its notices, so the object must stay at its
        // address; a copy would also close the same connection twice.
        PQsetNoticeProcessor(m_conn, &Atualizacao::aviso, this);
    }
    ~Atualizacao() { PQfinish(m_conn); }
    Atualizacao(const Atualizacao&) = delete;
    Atualizacao& operator=(const Atualizacao&) = delete;

    // Returns the exit code: 0 when done or rehearsed, 1 when the change is refused. Other
    // failures leave as exceptions.
    int executa(bool ensaio);

private:
    // Notices are gathered instead of printed, so executa can show them together ahead of the list
    // of changes.
    static void aviso(void* self, const char* texto) {
        static_cast<Atualizacao*>(self)->m_avisos << QString::fromUtf8(texto).trimmed();
    }
    // The statement's result; a failure is thrown with the server's words.
    using Resultado = std::unique_ptr<PGresult, decltype(&PQclear)>;
    // PQexec takes several statements in one string, stops at the first that fails and hands back
    // the last result. A lost connection can give a null result, whose status reads as a fatal
    // error, so it throws too. So does an empty string, which has a status of its own.
    Resultado roda(const char* sql) {
        Resultado r(PQexec(m_conn, sql), &PQclear);
        const ExecStatusType estado = PQresultStatus(r.get());
        if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK)
            throw Falha(erroDe(r.get()).toStdString());
        return r;
    }
    void comando(const char* sql) { roda(sql); }
    // The temporary result lives to the end of the expression, long enough for QByteArray to copy
    // the text it points into.
    long long numero(const char* sql) {
        return QByteArray(PQgetvalue(roda(sql).get(), 0, 0)).toLongLong();
    }
    // With only pg_catalog on the path the server writes names with their schema, as in kaldo.x.
    // SET LOCAL needs the open transaction, and the path goes back to the default so that the
    // scripts do not run under this one.
    Catalogo catalogo() {
        comando("SET LOCAL search_path = pg_catalog");
        Catalogo c = Catalogo::de(roda(Catalogo::consulta).get());
        comando("SET LOCAL search_path TO DEFAULT");
        return c;
    }
    void aplicaScripts();
    QStringList consultasQueNaoServem();

    QString m_pasta;
    PGconn* m_conn;
    QStringList m_avisos;
};

// Scripts run in the order of their file names, so one that needs another's objects must sort
// after it. The names compare as text: 10.sql comes before 9.sql.
void Atualizacao::aplicaScripts() {
    const QStringList scripts = QDir(m_pasta).entryList({u"*.sql"_s}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        throw Falha(u"nenhum script em %1"_s.arg(m_pasta).toStdString());
    for (const QString& nome : scripts) {
        QFile f(QDir(m_pasta).filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            throw Falha(u"%1: %2"_s.arg(f.fileName(), f.errorString()).toStdString());
        try {
            // The whole file goes as one call inside the open transaction. A COMMIT in a script
            // would end that transaction and make its changes permanent before the checks.
            roda(f.readAll().constData());
        } catch (const Falha& e) {
            throw Falha(u"module/%1: %2"_s.arg(nome, QString::fromUtf8(e.what())).toStdString());
        }
    }
}

// Every statement the module runs, parsed and planned by the server against
// the database as it now stands, without running it.
QStringList Atualizacao::consultasQueNaoServem() {
    // Failures are collected rather than thrown, so one run names all the statements that do not
    // fit.
    QStringList falhas;
    for (const db::Statement* s : db::Statement::all()) {
        // An error leaves the transaction refusing further commands; going back to the savepoint
        // makes it usable for the next statement.
        comando("SAVEPOINT consulta");
        const db::PositionalStatement p = db::toPositional(s->text());
        // The empty name is the unnamed prepared statement, which each round replaces. No
        // parameter types are given, so the server infers them.
        const Resultado r(
            PQprepare(m_conn, "", p.text.constData(), static_cast<int>(p.names.size()), nullptr),
            &PQclear);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            falhas << u"  %1: %2"_s.arg(
                QString::fromUtf8(s->name()),
                QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY)));
            comando("ROLLBACK TO SAVEPOINT consulta");
        }
        // Rolling back to a savepoint keeps it, so it is released on both paths.
        comando("RELEASE SAVEPOINT consulta");
    }
    return falhas;
}

// Order matters: catalogue and totals before the scripts, then the scripts, then the statement
// check, which may need what they created, and last the second catalogue. The verdict comes from
// comparing the two catalogues.
int Atualizacao::executa(bool ensaio) {
    comando("BEGIN");
    // Stations at work hold locks; wait for them a while, never for ever.
    comando("SET LOCAL lock_timeout = '30s'");
    // Keeps out the notices a repeated script gives, such as those for objects that already exist;
    // warnings still reach aviso.
    comando("SET LOCAL client_min_messages = warning");
    const Catalogo antes = catalogo();
    // The name must be written with its schema, as catalogo reads it. The temporary copy of the
    // totals lives in a schema outside kaldo, so it does not show up in the second catalogue.
    const bool haviaTotais = antes.relacoes.contains(u"kaldo_pec.pesagem_desossa_total"_s);
    if (haviaTotais)
        comando(kTotaisAntes);

    aplicaScripts();
    const QStringList falhas = consultasQueNaoServem();
    if (!falhas.isEmpty()) {
        comando("ROLLBACK");
        std::fprintf(stderr,
                     "A base não tem o que estas consultas do módulo usam (tabelas, colunas "
                     "ou rotinas da planta); nada foi mudado:\n%s\n",
                     qPrintable(falhas.join(u'\n')));
        return 1;
    }

    const Catalogo depois = catalogo();
    Mudancas m = compara(antes, depois);
    if (!m.proibidas.isEmpty()) {
        comando("ROLLBACK");
        std::fprintf(stderr, "A atualização mudaria o que é da planta; nada foi mudado:\n  %s\n",
                     qPrintable(m.proibidas.join(u"\n  "_s)));
        return 1;
    }
    if (haviaTotais) {
        // A count of zero adds no line, so a run that changed nothing can still report that.
        if (const long long n = numero(kTotaisMudados))
            m.linhas << u"~ totais pesados refeitos de %1 ordens e locais"_s.arg(n);
    } else {
        m.linhas << u"+ totais pesados de %1 ordens e locais"_s.arg(numero(kTotaisGrupos));
    }

    for (const QString& aviso : std::as_const(m_avisos))
        std::printf("%s\n", qPrintable(aviso));
    if (m.vazia())
        std::printf("Nada a mudar: a base já tem o que o módulo acrescenta.\n");
    else
        std::printf("%s\n", qPrintable(m.linhas.join(u'\n')));

    // A rehearsal does all the work, locks included, and differs only here. If COMMIT fails,
    // comando throws and the closing message is not printed.
    comando(ensaio ? "ROLLBACK" : "COMMIT");
    if (ensaio)
        std::printf("Nada foi gravado (--dry-run).\n");
    else if (!m.vazia())
        std::printf("Base atualizada.\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The module's statements register as its units load; naming the module
    // here links every one of them in.
    [[maybe_unused]] volatile auto modulo = &host::ModuleRuntime::load;
    QStringList args = app.arguments().mid(1);
    // removeAll counts what it took out, so --dry-run may stand in any position.
    const bool ensaio = args.removeAll(u"--dry-run"_s) > 0;
    // A leading dash in the first place means an option this program does not know, --help among
    // them, and brings up the usage text.
    if (args.size() != 2 || args.constFirst().startsWith(u'-')) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        // Built inside the try because the constructor throws when it cannot connect. On an
        // exception the object is destroyed, and the connection closed, before the handler prints.
        Atualizacao a(args.at(0).toUtf8(), args.at(1));
        return a.executa(ensaio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desossa-db upgrade: %s\nNada foi mudado.\n", e.what());
        return 1;
    }
}
