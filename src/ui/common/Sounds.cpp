/*
 * Chooses a sound file from the settings or the module's folder and plays it through the installed
 * player, with a beep as fallback. playSound() reaches the player through a shared pointer that
 * doesn't own it.
 */
#include "Sounds.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSettings>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>
#include <dlfcn.h>

namespace desossa::ui {

namespace {

// Returns a reference so that the installing code and the destructor can change the pointer.
SoundPlayer*& current() {
    static SoundPlayer* player = nullptr;
    return player;
}

QString settingsPath() {
    const QString fromEnv = qEnvironmentVariable("DESOSSA_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/desossa/desossa.ini");
}

QString soundSetting(const char* key, const char* file) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    const QString configured = settings.value(QLatin1String(key)).toString();
    // An empty value counts as unset and selects the default file.
    if (!configured.isEmpty())
        return configured;
    return QDir(moduleDataDir()).filePath(QStringLiteral("sounds/") + QLatin1String(file));
}

} // namespace

QString moduleDataDir() {
    Dl_info info{};
    // Looks up the binary holding this function, since the application's folder would be the host
    // program's when the module is a loaded library.
    if (dladdr(reinterpret_cast<void*>(&moduleDataDir), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString errorSoundPath() {
    return soundSetting("Sons/Erro", "erro.wav");
}
QString okSoundPath() {
    return soundSetting("Sons/Ok", "ok.wav");
}

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
    // Clears the pointer just when it still names this player, so a replacement stays installed.
    if (current() == this)
        current() = nullptr;
}

SoundResult SoundPlayer::play(const QString& path) {
    if (!QFileInfo::exists(path) || QMediaDevices::audioOutputs().isEmpty()) {
        QApplication::beep();
        return SoundResult::Beeped;
    }
    // A new path gets a null entry, filled through the reference; later plays reuse that effect,
    // which the player owns as parent.
    QSoundEffect*& effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (effect->status() == QSoundEffect::Error) {
        QApplication::beep();
        return SoundResult::Beeped;
    }
    effect->play();
    return SoundResult::Played;
}

void setSoundPlayer(SoundPlayer* player) {
    current() = player;
}

SoundResult playSound(const QString& path) {
    try {
        if (SoundPlayer* player = current())
            return player->play(path);
    } catch (...) {
    }
    // Reached without a player or after an exception from one.
    QApplication::beep();
    return SoundResult::Beeped;
}

} // namespace desossa::ui
