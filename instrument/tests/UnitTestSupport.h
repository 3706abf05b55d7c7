#pragma once
// Test support of the unit layers: a program folder of its own (profile,
// hardware folder, key store), a fake start-up owner, and helpers that
// serve the message loop so in-process frames travel.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/CProgramSettings.h"
#include "foundation/FilePath.h"
#include "instrument/CCommInstInitBase.h"
#include "instrument/tests/LinkTestSupport.h"
#include "platform/os/KeyStore.h"
#include "platform/os/TestFolder.h"

// A program folder with "palisor.INI" and "Hardware/"; the settings and the
// key store point into it while it lives.
struct ProgramFolder {
    OsTempFolder folder;
    explicit ProgramFolder(const std::string& profile = "[private]\nUnits=1\n[Unit 1]\nSerial=DEM01\nModel=7310\n")
    {
        folder.Write("palisor.INI", profile);
        std::filesystem::create_directories(folder.Path("Hardware"));
        std::filesystem::create_directories(folder.Path("keys"));
        plat::keystore::SetLocationForTesting(folder.Path("keys"));
        CProgramSettings::Get().SetProgramFile(CFileSpec(folder.Path("palisor").c_str()));
    }
    ~ProgramFolder()
    {
        plat::keystore::SetLocationForTesting("");
        CProgramSettings::Get().SetProgramFile(CFileSpec(folder.Path("gone/palisor").c_str()));
    }
    std::string Profile() const { return folder.Read("palisor.INI"); }
};

// Builds a firmware image: size bytes of a pattern, the version pointer at
// offset 8 and the version text at versionOffset.
inline std::string MakeImage(size_t size, uint32_t versionOffset, const std::string& version)
{
    std::string image(size, '\0');
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    uint32_t pointer = 0x3E00000u + versionOffset;
    for (int i = 0; i < 4; ++i)
        image[8 + i] = static_cast<char>(pointer >> (8 * i));
    if (versionOffset + 32 <= size) {
        std::fill(image.begin() + versionOffset, image.begin() + versionOffset + 32, '\0');
        std::copy(version.begin(), version.end(), image.begin() + versionOffset);
    }
    return image;
}

// An owner that records what the start-up and the unit object report.
class FakeOwner : public CCommInstInitBase {
public:
    std::vector<int> messages;
    std::vector<int> statusTexts;
    std::vector<uint32_t> lostChecks;
    int finished = -1; // -1 not yet, 0 failed, 1 succeeded
    int questions = 0;
    bool answerYes = true;
    uint32_t lostFrom = 12;

    void ShowMessage(int textId) override { messages.push_back(textId); }
    void SetStatusText(int textId) override { statusTexts.push_back(textId); }
    void StartupFinished(bool ok) override { finished = ok ? 1 : 0; }
    CStr GetUnitName() override { return CStr(u"Unit 1"); }
    bool CheckLostUnit(uint32_t misses) override
    {
        lostChecks.push_back(misses);
        return misses >= lostFrom;
    }
    bool AskYesNo(const CStr&, plat::Window*) override
    {
        ++questions;
        return answerYes;
    }
};

// Serves the message loop and the one-shot timers of the fake clock until
// the condition holds (time advanced 100 ms per turn), or the turns are up.
inline bool RunUntil(FakeClock& clock, const std::function<bool()>& condition, int turns = 2000)
{
    for (int i = 0; i < turns; ++i) {
        if (condition())
            return true;
        plat::Application::ProcessPending();
        if (condition())
            return true;
        clock.Advance(100);
    }
    return condition();
}

// Serves only the message loop (no time passes).
inline void Drain(int rounds = 50)
{
    for (int i = 0; i < rounds; ++i)
        plat::Application::ProcessPending();
}
