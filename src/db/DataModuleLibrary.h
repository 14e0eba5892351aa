#pragma once

#include "Database.h"
#include "LanguageDispatcher.h"

#include <QObject>

namespace desossa::db {

// The module's shared data module: the connection every screen uses and the
// interface language. One instance, created at library load and destroyed by
// LibExit. The grids' shared styles are the screens' (ui::GridStyles); Qt's
// grids show no texts of their own, so the grid kit's translation file has
// nothing to translate and is not read.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kDatabaseName = "Data_Base";

    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    Database& Database1() { return m_database; }
    LanguageDispatcher& siLangDispatcher_Main() { return *m_languages; }

    // Offered to the host; no screen of the module calls it.
    void SetEmpresa(double codigoEmpresa);

    // Runs when Database1 opens a connection by itself, never when it adopts
    // the host's.
    void Database1AfterConnect(Database& db);

private:
    Database m_database;
    LanguageDispatcher* m_languages;
};

} // namespace desossa::db
