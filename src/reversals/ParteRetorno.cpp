/*
 * Hands the station's scale and reader over to the screen for returning raw material and takes
 * them back afterwards. The button closes the devices, runs the screen with the Retorno object
 * that this part keeps, and opens them again whether the screen ends normally or with an error.
 */
#include "ParteRetorno.h"

#include "Retorno.h"

#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/VistaEstacao.h"

#include <QSerialPort>
#include <QTcpSocket>

namespace desossa::reversals {

ParteRetorno::ParteRetorno(production::station::Estacao& estacao, std::function<QString()> porta,
                           Janelas janelas)
    : m_estacao(estacao)
    , m_retorno(std::make_unique<Retorno>(estacao, std::move(porta)))
    , m_janelas(std::move(janelas)) {}

// Defined here, where Retorno is a complete type, as unique_ptr needs that to delete it.
ParteRetorno::~ParteRetorno() = default;

QString ParteRetorno::nome() const {
    return QStringLiteral("retorno");
}

std::vector<production::station::Acao> ParteRetorno::acoes() {
    return {{QStringLiteral("btnRetornarMateriaPrima"), QKeyCombination(),
             [this] { btnRetornarMateriaPrimaClick(); },
             [this] {
                 return m_estacao.context().linha(u"UTILIZA_RETORNO_MATERIA_PRIMA").toInt() == 1;
             }}};
}

void ParteRetorno::btnRetornarMateriaPrimaClick() {
    devices::ScaleConnections& b = m_estacao.balancas();
    const double tara = m_estacao.vista().entrada().taraCarretilha;
    // The return screen opens the same devices itself.
    m_estacao.fechaLeitorSerial();
    // The packet reader is detached before the connections close, so it no longer refers to a
    // device being shut.
    b.ComDataPacketBalanca()->setDevice(nullptr);
    devices::FechaPorta(b.ssClientBalanca());
    if (b.ComPortBalanca())
        devices::FechaPorta(b.ComPortBalanca());
    const auto devolve = [this] {
        m_estacao.abreLeitorSerial();
        m_estacao.reiniciaBalanca();
    };
    try {
        if (m_janelas.retorno)
            m_janelas.retorno(*m_retorno, b.parametroPeriferico, tara);
    } catch (...) {
        // The screen's error is the one the operator sees; the devices are
        // taken back all the same.
        try {
            devolve();
        } catch (...) {
        }
        throw;
    }
    // Outside the try block, so a failure to reopen the devices after a normal end reaches the
    // caller.
    devolve();
}

} // namespace desossa::reversals
