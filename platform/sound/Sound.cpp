#include "platform/sound/Sound.h"

#include <atomic>
#include <filesystem>

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QUrl>

#ifdef PLAT_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

namespace plat {

namespace {

std::atomic<bool> g_soundRequested{false};

#ifdef PLAT_HAVE_MULTIMEDIA
QSoundEffect*& SoundEffectOnUiThread()
{
    static QSoundEffect* effect = nullptr;
    return effect;
}
#endif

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
#ifdef PLAT_HAVE_MULTIMEDIA
        QSoundEffect*& effect = SoundEffectOnUiThread();
        if (!effect)
            effect = new QSoundEffect(QCoreApplication::instance());
        effect->stop();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        effect->play();
#else
        (void)path;
#endif
    });
    return true;
}

void StopSound()
{
    g_soundRequested = false;
    OnUiThread([] {
#ifdef PLAT_HAVE_MULTIMEDIA
        if (QSoundEffect* effect = SoundEffectOnUiThread())
            effect->stop();
#endif
    });
}

bool IsSoundRequested() { return g_soundRequested; }

} // namespace plat
