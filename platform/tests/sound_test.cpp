#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "platform/sound/Sound.h"
#include "platform/testing/ChildChecks.h"

namespace sound_test {

namespace {

TEST(Sound, PlaysExistingFilesAndStaysSilentWithoutADevice)
{
    OsTempFolder folder;
    EXPECT_FALSE(plat::PlaySoundAsync(folder.Path("missing.wav")));
    EXPECT_FALSE(plat::IsSoundRequested());
    // Not a playable sound, and perhaps no device: asked for, nothing fails.
    const std::string path = folder.Write("splash.wav", "RIFF\x04\x00\x00\x00WAVE");
    EXPECT_TRUE(plat::PlaySoundAsync(path));
    EXPECT_TRUE(plat::IsSoundRequested());
    plat::Application::ProcessPending();
    plat::StopSound();
    plat::Application::ProcessPending();
    EXPECT_FALSE(plat::IsSoundRequested());
}

#ifdef PLAT_HAVE_SOUND_PLAYER

using testing_support::ChildChecks;
using testing_support::IsObjectLoaded;

// A WAV file of a tenth of a second of silence (8 kHz, 16-bit mono).
std::string SilentWav()
{
    const auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const uint32_t dataBytes = 1600;
    std::string wav = "RIFF";
    le(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);     // PCM
    le(wav, 1, 2);     // mono
    le(wav, 8000, 4);  // samples a second
    le(wav, 16000, 4); // bytes a second
    le(wav, 2, 2);     // bytes a frame
    le(wav, 16, 2);    // bits a sample
    wav += "data";
    le(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

// The checks of a process that has asked for no sound before: the test
// program starts without the multimedia libraries, as the programs do, and
// the first sound loads the player module (from beside the test program's
// own file, also where the program was given the folder of an installation
// of its own), which plays and stops. Ends the process with their verdict.
[[noreturn]] void PlayTheFirstSound(const std::string& path, const std::string& programPath)
{
    if (!programPath.empty())
        plat::SetProgramPathForTesting(programPath);
    ChildChecks check;
    check(!IsObjectLoaded("libQt6Multimedia") && !IsObjectLoaded("libpulse"),
          "the program started with the multimedia libraries");
    check(!plat::IsSoundPlayerLoaded(), "the player module was loaded before any sound");
    check(plat::PlaySoundAsync(path), "the sound was refused");
    plat::Application::ProcessPending();
    check(plat::IsSoundPlayerLoaded(), "the first sound did not load the player module");
    check(IsObjectLoaded("libsoundplayer.so") && IsObjectLoaded("libQt6Multimedia"),
          "the player module and the multimedia library are not loaded");
    plat::StopSound();
    plat::Application::ProcessPending();
    check(!plat::IsSoundRequested(), "the sound was not stopped");
    check.End();
}

// In a process of its own (the test program again, running this test only).
TEST(Sound, TheFirstSoundLoadsThePlayerModule)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OsTempFolder folder;
    const std::string path = folder.Write("splash.wav", SilentWav());
    for (const std::string& programPath : {std::string(), folder.Path("installation/palisor")}) {
        SCOPED_TRACE(programPath);
        EXPECT_EXIT(PlayTheFirstSound(path, programPath), ::testing::ExitedWithCode(0), "");
    }
}

#endif

} // namespace

} // namespace sound_test
