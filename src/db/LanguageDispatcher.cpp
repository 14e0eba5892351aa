/*
 * Switches the interface language by swapping the application's installed translator, which this
 * object owns, and then signals the change.
 */
#include "LanguageDispatcher.h"

#include <QCoreApplication>

namespace desossa::db {

LanguageDispatcher::LanguageDispatcher(QObject* parent)
    : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher() {
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QStringList LanguageDispatcher::languages() {
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void LanguageDispatcher::setActiveLanguage(int language) {
    if (language < 1 || language > 3)
        language = 1;
    // The old translator goes first, so texts of two languages are not mixed; Portuguese then
    // needs none.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (language != 1) {
        auto translator = std::make_unique<QTranslator>();
        const QString file = language == 2 ? QStringLiteral(":/i18n/desossa_es.qm")
                                           : QStringLiteral(":/i18n/desossa_en.qm");
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            m_translator = std::move(translator);
    }
    // Compared before the assignment and signalled last, so slots already see the new translator
    // and activeLanguage(). Choosing the same language again reloads the translator without a
    // signal.
    const bool changed = m_active != language;
    m_active = language;
    if (changed)
        emit languageChanged(language);
}

} // namespace desossa::db
