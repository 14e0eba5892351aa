/*
 * The shared warning object is created by the first avisos() call.
 */
#include "Avisos.h"

namespace desossa::devices {

Avisos& avisos() {
    static auto* instance = new Avisos;
    return *instance;
}

} // namespace desossa::devices
