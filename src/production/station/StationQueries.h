#pragma once

#include "db/Statement.h"

namespace desossa::production::station {

// Statements the weighing station opens when it shows and refreshes.
extern const db::Statement Q_OrdemProducao;
extern const db::Statement Q_Parametros;
extern const db::Statement Q_ParametrosVendas;
extern const db::Statement Q_ParametroNumeroEtiqueta;
extern const db::Statement Q_ParametroConfigKaldo;
extern const db::Statement Q_Enderecamento;
extern const db::Statement Q_Funcionario;
extern const db::Statement Q_Especie;
extern const db::Statement Q_SiglaTipificacao;
extern const db::Statement Q_QualidadeCarcaca;
extern const db::Statement Q_Principal;
extern const db::Statement Q_Total;
extern const db::Statement Q_VerificaDestino;
extern const db::Statement Q_HabilitadoUE;
extern const db::Statement Q_AtualizaSituacaoOrdem;
// A product's average weight (PESO_BRUTO) and key (SEQUENCIAL_PRODUTO) by code.
extern const db::Statement Q_PesoBruto;
// Lots the user may weigh into for the species (and, in yield mode, the
// order's family); one lot when a lot parameter was chosen.
extern const db::Statement Q_Lote;
// The live box of a number in the company (label reading opens it).
extern const db::Statement Q_LoteEntrada;
extern const db::Statement Q_VerificaQuarteioAutomatico;

} // namespace desossa::production::station
