#include "platform/sound/player/SoundPlayer.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace {

QSoundEffect* Effect(void* player) { return static_cast<QSoundEffect*>(static_cast<QObject*>(player)); }

} // namespace

void* plat_sound_player_create()
{
    return static_cast<QObject*>(new QSoundEffect(QCoreApplication::instance()));
}

void plat_sound_player_play(void* player, const char* path)
{
    QSoundEffect* effect = Effect(player);
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(path)));
    effect->play();
}

void plat_sound_player_stop(void* player) { Effect(player)->stop(); }
