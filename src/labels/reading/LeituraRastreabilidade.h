#pragma once

namespace desossa::production::station {
class Estacao;
}

namespace desossa::labels {

class ParteLeitura;

// A carcass piece's traceability label ("R" + slaughter record + side +
// piece) in CodBarra: checked against the slaughter record, the carcass
// weighing, the order's slaughter date and the destinations, then one
// weighing is prepared or, for a hook rack of several pieces, the label is
// collected until the pieces announced are read. Where the company does not
// print its own quarter labels the label stands for the quarter's box and is
// read as that box. v_erro tells a refusal (two refusals leave it as it was).
void LerEtiquetaRastreabilidade(ParteLeitura& parte, production::station::Estacao& estacao);

} // namespace desossa::labels
