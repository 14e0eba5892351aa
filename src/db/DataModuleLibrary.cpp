/*
 * Sets up a session the module opens itself: Database::open calls back here to switch the role,
 * set the NLS parameters and select a company, which SetEmpresa can later change with the same
 * statement.
 */
#include "DataModuleLibrary.h"

#include "Query.h"

#include "Statement.h"

namespace desossa::db {

namespace {

// PostgreSQL enables a granted role by membership; it has no role passwords.
const QString kEnableRole = QStringLiteral("SET ROLE kaldo_user");
const Statement kNlsParameters{"Database1AfterConnect.nls", "SELECT kaldo.set_nls_parameters()"};
const Statement kSetCompany{"SetEmpresa", "SELECT kaldo.pkg_kaldo_set_empresa(:empresa)"};

} // namespace

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent)
    , m_database(QString::fromLatin1(kDatabaseName))
    , m_languages(new LanguageDispatcher(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    m_database.setAfterConnect([this](Database& db) { Database1AfterConnect(db); });
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::Database1AfterConnect(Database& db) {
    // The role goes first, so the two calls after it run with its privileges.
    execute(db, kEnableRole);
    execute(db, kNlsParameters);
    bool ok = false;
    double company = db.params().value(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    // Blank or non-numeric text gives company 1; "0" or "-3" parses and is passed on unchanged.
    if (!ok)
        company = 1;
    execute(db, kSetCompany, {{QStringLiteral("empresa"), company}});
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa) {
    // On an adopted connection this runs in the host's own session.
    execute(m_database, kSetCompany, {{QStringLiteral("empresa"), codigoEmpresa}});
}

} // namespace desossa::db
