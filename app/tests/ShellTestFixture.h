#pragma once
// A program folder of its own for each test: the program file's name is
// unique to the test process, the folder holds the shipped profile, the
// autostart folder is a temporary one, and message boxes are recorded.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CBaseApp.h"
#include "app/ServicesRegistrations.h"
#include "foundation/CLogUI.h"
#include "services/COptionKeyNotify.h"
#include "foundation/CLogger.h"
#include "foundation/CSubsetOptions.h"
#include "instrument/CInstrumentManager.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "platform/window/MessageBox.h"

struct ShellTestFixture : ::testing::Test {
    OsTempFolder tmp;
    std::string name = "palisortest" + std::to_string(getpid());
    std::vector<std::u16string> boxes;
    std::string oldConfig;
    bool hadConfig = false;

    std::string ProgramFile() const { return tmp.Path(name); }
    std::string ProfileFile() const { return tmp.Path(name + ".INI"); }

    void SetUp() override
    {
        // What the program's start-up registers for the lower floors.
        RegisterServicesImplementations();
        hadConfig = plat::GetEnv("XDG_CONFIG_HOME", &oldConfig);
        plat::SetEnv("XDG_CONFIG_HOME", tmp.Path("config"));
        plat::SetProgramPathForTesting(ProgramFile());
        std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/../../program/palisor.INI", ProfileFile());
        CLogger::Get().Reset();
        COptionKeyNotify::ResetAllForTesting();
        ResetInstrumentManagersForTesting();
        CBaseApp::ResetPathsForTesting();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        CLogUI::SetLogWindowFactory(nullptr);
        CLogUI::SetPostedMessageFactory(nullptr);
        plat::SetMessageBoxHook(nullptr);
        CLogger::Get().Reset();
        COptionKeyNotify::ResetAllForTesting();
        ResetInstrumentManagersForTesting();
        ResetSubsetOptionsRegistry();
        plat::SetProgramPathForTesting("");
        CBaseApp::ResetPathsForTesting();
        if (hadConfig)
            plat::SetEnv("XDG_CONFIG_HOME", oldConfig);
        else
            plat::UnsetEnv("XDG_CONFIG_HOME");
    }
    // How many times the program's message log (UTF-16LE, beside the
    // program file) holds the text.
    size_t LogCount(const std::u16string& text) const
    {
        std::ifstream in(tmp.Path(name + ".LOG"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::u16string log;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            log += char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
        size_t count = 0;
        for (size_t at = log.find(text); !text.empty() && at != std::u16string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
    bool SawBox(const std::u16string& text) const
    {
        for (const auto& b : boxes)
            if (b == text)
                return true;
        return false;
    }
};
