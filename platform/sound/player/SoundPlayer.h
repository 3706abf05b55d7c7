#pragma once
// The sound player module: Qt Multimedia's sound effect behind a few C entry
// points, built as libsoundplayer.so in the program folder. platform/sound
// loads it on the first sound, so that the programs start without the
// multimedia libraries (audio server client, codecs, network). Every entry
// point runs on the user-interface thread.

#define PLAT_SOUND_PLAYER_MODULE_FILE "libsoundplayer.so"

extern "C" {

// A new player, owned by the application object (a QObject, deleted with it).
__attribute__((visibility("default"))) void* plat_sound_player_create();
// Plays the WAV file (a UTF-8 path), stopping what played before.
__attribute__((visibility("default"))) void plat_sound_player_play(void* player, const char* path);
__attribute__((visibility("default"))) void plat_sound_player_stop(void* player);

}
