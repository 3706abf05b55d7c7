#include "platform/sound/Sound.h"
#include "platform/os/Library.h"
#include "platform/sound/player/SoundPlayer.h"

#include <atomic>
#include <filesystem>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace plat {

namespace {

std::atomic<bool> g_soundRequested{false};
std::atomic<bool> g_playerLoaded{false};

// The sound player module and its player, on the user-interface thread.
struct Player {
    Library library;
    decltype(&plat_sound_player_create) create = nullptr;
    decltype(&plat_sound_player_play) play = nullptr;
    decltype(&plat_sound_player_stop) stop = nullptr;
    // Owned by the application object.
    QPointer<QObject> effect;
};

// Never destroyed: once loaded, the module and the multimedia libraries stay
// until the process ends (the application object deletes the player late).
Player& PlayerOnUiThread()
{
    static Player* player = new Player;
    return *player;
}

// Loads the module on the first sound (again on a later one while it is
// missing); false without a usable module, and the program stays silent.
bool LoadPlayer(Player& p)
{
    if (!p.library.IsLoaded()) {
        if (!p.library.Load(Library::PathBesideProgramFile(PLAT_SOUND_PLAYER_MODULE_FILE)))
            return false;
        p.create = p.library.Entry<decltype(p.create)>("plat_sound_player_create");
        p.play = p.library.Entry<decltype(p.play)>("plat_sound_player_play");
        p.stop = p.library.Entry<decltype(p.stop)>("plat_sound_player_stop");
        g_playerLoaded = p.create && p.play && p.stop;
    }
    return g_playerLoaded;
}

// Runs the work on the user-interface thread (at once when already there).
template <class F>
void OnUiThread(F work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, work, Qt::AutoConnection);
}

} // namespace

bool PlaySoundAsync(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    g_soundRequested = true;
    OnUiThread([path] {
        Player& p = PlayerOnUiThread();
        if (!LoadPlayer(p))
            return;
        if (!p.effect)
            p.effect = static_cast<QObject*>(p.create());
        if (p.effect)
            p.play(p.effect.data(), path.c_str());
    });
    return true;
}

void StopSound()
{
    g_soundRequested = false;
    OnUiThread([] {
        Player& p = PlayerOnUiThread();
        if (p.effect)
            p.stop(p.effect.data());
    });
}

bool IsSoundRequested() { return g_soundRequested; }

bool IsSoundPlayerLoaded() { return g_playerLoaded; }

} // namespace plat
