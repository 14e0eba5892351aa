/*
 * Each Statement adds its own address to one shared list when constructed, and all() hands that
 * list out read-only.
 */
#include "Statement.h"

namespace desossa::db {

namespace {
std::vector<const Statement*>& registry() {
    // The list is created on first use, so Statements defined at file scope in other sources can
    // register in whatever order they are initialised.
    static std::vector<const Statement*> all;
    return all;
}
} // namespace

Statement::Statement(const char* name, const char* text)
    : m_name(name)
    , m_text(QString::fromUtf8(text)) {
    registry().push_back(this);
}

const std::vector<const Statement*>& Statement::all() {
    return registry();
}

} // namespace desossa::db
