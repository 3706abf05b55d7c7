#pragma once
// Asynchronous sound: a WAV file played on the user-interface thread's
// player while the caller goes on. Safe to call from any thread (the
// request is handed to the user-interface thread). The player is a module of
// its own (sound/player), loaded by the first sound. Without an audio device
// or without that module the program stays silent.

#include <string>

namespace plat {

// Starts playing the file (a previous sound stops); false when the file is
// missing.
bool PlaySoundAsync(const std::string& path);
void StopSound();
// Whether a sound was asked for and not stopped since (tests).
bool IsSoundRequested();
// Whether a sound loaded the player module (tests).
bool IsSoundPlayerLoaded();

} // namespace plat
