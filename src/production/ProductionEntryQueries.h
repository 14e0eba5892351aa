/*
 * Declares the list's SQL statements; the extern matters because a namespace-level const is
 * otherwise private to its source file, so the defining file must include this header for the
 * names to link elsewhere.
 */
#pragma once

#include "db/Statement.h"

namespace desossa::production {

// Statements of the production-entry list.
extern const db::Statement Q_Linha;
extern const db::Statement Q_LinhaPadrao;
extern const db::Statement Q_Parametros;
extern const db::Statement Q_Processo;
extern const db::Statement Q_Parametro_Balanca;
extern const db::Statement Q_PesagemDesossa;
extern const db::Statement Q_GravaLogEncerramento;
extern const db::Statement Q_Encerramento;
extern const db::Statement Q_ProducaoPorLocal;
extern const db::Statement Q_LocalProducaoUsuario;
extern const db::Statement Q_VerificaSituacaoOP;
extern const db::Statement Q_FinalizaEntradaOP;

} // namespace desossa::production
