#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/sound/Sound.h"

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

} // namespace

} // namespace sound_test
