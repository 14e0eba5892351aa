#pragma once

#include "Database.h"
#include "GridLocalizer.h"
#include "GridStyles.h"
#include "LanguageDispatcher.h"

#include <QObject>

namespace desossa::db {

// The module's shared data module: the connection every screen uses, the
// interface language and the grids' texts and styles. One instance, created at
// library load and destroyed by LibExit.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kDatabaseName = "Data_Base";
    static constexpr const char* kGridTranslationFile = "traducaodevexpress.ini";

    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    Database& Database1() { return m_database; }
    LanguageDispatcher& siLangDispatcher_Main() { return *m_languages; }
    GridLocalizer& cxLocalizer() { return m_localizer; }
    const GridStyles& Main_StyleRepository() const { return m_styles; }

    // Offered to the host; no screen of the module calls it.
    void SetEmpresa(double codigoEmpresa);

    // Runs when Database1 opens a connection by itself, never when it adopts
    // the host's.
    void Database1AfterConnect(Database& db);

private:
    void DataModuleCreate();

    Database m_database;
    LanguageDispatcher* m_languages;
    GridLocalizer m_localizer;
    GridStyles m_styles;
};

} // namespace desossa::db
