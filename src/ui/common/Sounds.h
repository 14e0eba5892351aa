#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

namespace desossa::ui {

enum class SoundResult { Played, Beeped };

// Folder of the module's own files (sounds): "sounds" next to the module
// library, or next to the program that links the module directly.
QString moduleDataDir();

// Sound files of the station. Paths come from the module's settings file
// ($DESOSSA_CONFIG, else ~/.config/desossa/desossa.ini, keys Sons/Erro and
// Sons/Ok), defaulting to the files shipped with the module.
QString errorSoundPath();
QString okSoundPath();

// Plays WAV files; one per module, owned by the module runtime. A missing file
// or a machine without audio output gives the system beep instead.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;
    // Virtual so that tests can hear what the operator would.
    virtual SoundResult play(const QString& path);

private:
    QHash<QString, QSoundEffect*> m_effects;
};

// Installs the module's player (nullptr removes it); without one every sound
// is a beep.
void setSoundPlayer(SoundPlayer* player);
// Never throws: a sound problem must not stop a message.
SoundResult playSound(const QString& path);

} // namespace desossa::ui
