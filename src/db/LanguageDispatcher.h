#pragma once

#include <QObject>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace desossa::db {

// Interface language of the module: 1 Portuguese (the source texts), 2 Spanish,
// 3 English. Switching installs the translator; Qt then tells every open screen
// to retranslate itself.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    static QStringList languages();
    int activeLanguage() const { return m_active; }
    // Numbers outside 1..3 fall back to 1.
    void setActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace desossa::db
