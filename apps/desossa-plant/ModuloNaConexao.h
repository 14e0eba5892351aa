#pragma once

#include "db/DataModuleLibrary.h"
#include "db/Database.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace desossa::plant {

// The module on a station's connection as the host hands it over: attached
// for as long as this lives, with the session's company set.
class ModuloNaConexao {
public:
    explicit ModuloNaConexao(QSqlDatabase& conexao) {
        m_modulo.Database1().attach(conexao);
        QSqlQuery(conexao).exec(QStringLiteral("SELECT kaldo.pkg_kaldo_set_empresa(1)"));
    }
    ~ModuloNaConexao() {
        if (m_modulo.Database1().isAttached())
            m_modulo.Database1().detach();
    }
    ModuloNaConexao(const ModuloNaConexao&) = delete;
    ModuloNaConexao& operator=(const ModuloNaConexao&) = delete;

private:
    db::TDataModule_Library m_modulo;
};

} // namespace desossa::plant
