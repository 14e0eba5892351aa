#pragma once

#include "db/Statement.h"

// The lots (KALDO_PCP.PARAMETRO_LOTE L) of the company that the user may weigh
// into for the species, and in yield mode for the order's family: the
// conditions on L, one of them for each.
#define LOTE_DA_EMPRESA_E_USUARIO                                                                  \
    " L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"                                       \
    "   AND EXISTS (SELECT 1 FROM KALDO_PCP.PARAMETRO_LOTE_USUARIO U\n"                            \
    "                WHERE U.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"                            \
    "                  AND U.USUARIO LIKE CAST(:USUARIO AS varchar))\n"                            \
    "   AND EXISTS (SELECT 1 FROM KALDO_PCP.PARAMETRO_LOTE_ESPECIE E\n"                            \
    "                WHERE E.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"                            \
    "                  AND E.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS bigint))\n"
#define LOTE_DA_FAMILIA_NO_RENDIMENTO                                                              \
    "   AND (CAST(:UTILIZA_RENDIMENTO AS integer) <> 1\n"                                          \
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_LOTE F\n"                                  \
    "                    WHERE F.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"                        \
    "                      AND F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"

namespace desossa::production::station {

// Statements the weighing station opens when it shows and refreshes.
extern const db::Statement Q_OrdemProducao;
// A traceability label's quarter box (CODBARRA, ID_LOTE_ENTRADA).
extern const db::Statement Q_RegistroQuarteio;
// tipo_recepcao of the box's tracked reception (:p_id_lote_entrada).
extern const db::Statement Q_TipoRecepcao;
// A carcass label of :ETIQUETAS already weighed on :ID_ORDEM_PRODUCAO.
extern const db::Statement Q_EtiquetaJaPesada;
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
