#pragma once

#include <QString>

namespace desossa::labels {

// The printer port settings kept in a text file of the working folder
// (".\PORT.INI", ".\PORTIMPRESSORA.INI"). Written line by line so that each
// setting leaves every other line of the file as it was: the file holds both
// INI sections and the graphic upload's "[PORTA] " line, which no INI reader
// keeps.
class ArquivoPortas {
public:
    explicit ArquivoPortas(QString arquivo);

    // The key of the section; `padrao` when the file, the section or the key
    // is missing.
    QString valor(const QString& secao, const QString& chave, const QString& padrao) const;
    // Writes the key of the section (the value as it is), adding the section
    // or the key when missing. Throws desossa::Error when the file cannot be
    // written.
    void grava(const QString& secao, const QString& chave, const QString& valor) const;

    // The port of the first line "[PORTA] PORT" (from the 8th character on,
    // trimmed); empty without it.
    QString portaGrafica() const;
    // Writes "[PORTA] " + port as the file's first line, in place of the one
    // there or in front of the others.
    void gravaPortaGrafica(const QString& porta) const;

private:
    QStringList linhas() const;
    void escreve(const QStringList& linhas) const;

    QString m_arquivo;
};

} // namespace desossa::labels
