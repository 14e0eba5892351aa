// Placeholder until this part of the station is written.
#include "production/TF_PesagemDesossaDetalhe.h"

namespace desossa::production {

void TF_PesagemDesossaDetalhe::ComDataPacketBalancaPacket(const QString&) {}
void TF_PesagemDesossaDetalhe::ssClientBalancaRead(const QString&) {}
void TF_PesagemDesossaDetalhe::LeituraGenerica(const QString&) {}
void TF_PesagemDesossaDetalhe::LeituraFixa(const QString&) {}
void TF_PesagemDesossaDetalhe::setLiga(bool) {}
bool TF_PesagemDesossaDetalhe::liga() const {
    return false;
}
void TF_PesagemDesossaDetalhe::b_LigaOn() {}
void TF_PesagemDesossaDetalhe::b_LigaOff() {}
void TF_PesagemDesossaDetalhe::habilitaConfirmaPadrao() {}
void TF_PesagemDesossaDetalhe::resetaDetectorPar() {}

} // namespace desossa::production
