#include "TEtiqueta.h"

namespace desossa::reversals {

void LimparEtiqueta(TEtiqueta& etiqueta) {
    // The way in stays: it is not a value of the label.
    const TTipoEstorno tipo = etiqueta.tipoEstorno;
    etiqueta = TEtiqueta{};
    etiqueta.tipoEstorno = tipo;
}

} // namespace desossa::reversals
