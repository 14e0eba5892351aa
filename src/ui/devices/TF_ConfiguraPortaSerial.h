#pragma once

#include "ui/common/ModuleDialog.h"

#include <QList>

class QComboBox;
class QLabel;
class QDialogButtonBox;
class QSerialPort;

namespace desossa::ui {

// The serial port's settings as the operator sets them: port, speed, data
// bits, stop bits, parity and flow control. OK puts them into the port.
class TF_ConfiguraPortaSerial : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_ConfiguraPortaSerial(QSerialPort& porta, QWidget* parent = nullptr);

    // Shown modally through the dialog service; true when OK changed the port.
    bool showModal();

protected:
    void retranslateUi() override;
    void accept() override;

private:
    QSerialPort& m_porta;
    QComboBox* cbPorta;
    QComboBox* cbVelocidade;
    QComboBox* cbBitsDados;
    QComboBox* cbBitsParada;
    QComboBox* cbParidade;
    QComboBox* cbControleFluxo;
    QDialogButtonBox* m_botoes;
    QList<QLabel*> m_titulos;
};

// The port's settings chosen by the operator (nothing changes on Cancel).
bool ConfiguraPortaSerial(QSerialPort& porta, QWidget* parent);

} // namespace desossa::ui
