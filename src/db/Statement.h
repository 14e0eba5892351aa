#pragma once

#include <QString>
#include <vector>

namespace desossa::db {

// A statement of the module, kept next to the code that runs it. Every one is
// listed, so the tests can check each against the plant schema.
class Statement {
public:
    Statement(const char* name, const char* text);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const char* name() const { return m_name; }
    const QString& text() const { return m_text; }
    operator const QString&() const { return m_text; }

    static const std::vector<const Statement*>& all();

private:
    const char* m_name;
    QString m_text;
};

} // namespace desossa::db
