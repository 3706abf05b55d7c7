/*
 * Lets tests run CCalData without a unit. CalFixture holds the folder, file manager, log and list
 * of sent messages, and Make joins them into a CCalData whose RecordingChannel appends to that
 * list. The channel reports success for each call but never answers, so a test must play the
 * unit's reply itself, for example through OnCalBlock. The CCalData must be destroyed before the
 * fixture, because its channel refers to the fixture's list.
 */
#pragma once
// Test support of the calibration: a program folder with one unit, the
// file manager as hub, a channel that records what would go to the unit,
// and an instrument log that keeps its calibration entries.

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/CInstLog.h"
#include "files/CFileManager.h"
#include "foundation/CLogger.h"
#include "instrument/CInstConfig7310.h"
#include "services/CProgramSettings.h"
#include "platform/os/KeyStore.h"
#include "platform/os/TestFolder.h"
#include "operation/CCalChannel.h"
#include "operation/CCalData.h"

namespace caltest {

struct SSent {
    int id;
    std::vector<uint8_t> payload;
    // Gives 0 for a payload that is not 8 bytes long, such as a temperature reset, so check the
    // payload size where a sent 0.0 must be told from no value.
    double Value() const
    {
        double v = 0;
        if (payload.size() == 8)
            std::memcpy(&v, payload.data(), 8);
        return v;
    }
};

class RecordingChannel : public CCalChannel {
public:
    explicit RecordingChannel(std::vector<SSent>& sent) : m_sent(sent) {}
    // Copies the block, so later changes to the caller's bytes do not alter the record; the
    // pointer must give access to kSize bytes.
    bool SendBlock(const uint8_t* block) override
    {
        m_sent.push_back({1, std::vector<uint8_t>(block, block + SCalBlock::kSize)});
        return true;
    }
    bool RequestBlock(CCommManualFENotify*) override
    {
        m_sent.push_back({2, {}});
        return true;
    }
    bool SendValue(uint8_t id, double value) override
    {
        std::vector<uint8_t> bytes(8);
        std::memcpy(bytes.data(), &value, 8);
        m_sent.push_back({id, bytes});
        return true;
    }
    // Point 1 is recorded as the bytes 1, 0 and point 0 as 0, 0, while a negative point leaves the
    // payload empty.
    bool SendTemperatureReset(int point) override
    {
        std::vector<uint8_t> bytes;
        if (point >= 0)
            bytes = {static_cast<uint8_t>(point), 0};
        m_sent.push_back({23, bytes});
        return true;
    }
    bool SendConfirmed() override
    {
        m_sent.push_back({24, {}});
        return true;
    }

private:
    std::vector<SSent>& m_sent;
};

// Keeps the texts written to the log, by category.
class RecordingLog : public CInstLog {
public:
    RecordingLog() : CInstLog(std::make_shared<CInstLogConfig>(nullptr)) {}
    // Does not call the base class, and drops the time stamp so that comparisons do not depend on
    // the clock.
    void Write(int category, const CTimeStamp&, const CStr& text, int flag) override
    {
        entries.push_back({category, text.ToUtf8(), flag});
    }
    struct SEntry {
        int category;
        std::string text;
        int flag;
    };
    std::vector<SEntry> entries;
};

// A program folder of its own with "palisor.INI" and "Hardware/"; the
// settings and the key store point into it while it lives.
struct CalProgramFolder {
    OsTempFolder folder;
    explicit CalProgramFolder(const std::string& profile)
    {
        folder.Write("palisor.INI", profile);
        std::filesystem::create_directories(folder.Path("Hardware"));
        std::filesystem::create_directories(folder.Path("keys"));
        plat::keystore::SetLocationForTesting(folder.Path("keys"));
        CProgramSettings::Get().SetProgramFile(CFileSpec(folder.Path("palisor").c_str()));
    }
    // This body runs before the folder member is destroyed, so the key store and the settings no
    // longer point into the folder when it goes. The settings move to a path under "gone", which
    // is never created here.
    ~CalProgramFolder()
    {
        plat::keystore::SetLocationForTesting("");
        CProgramSettings::Get().SetProgramFile(CFileSpec(folder.Path("gone/palisor").c_str()));
    }
};

inline std::string Profile(const std::string& serial)
{
    return "[private]\nUnits=1\n[Unit 1]\nSerial=" + serial + "\nModel=7310\n";
}

struct CalFixture {
    // The program member is declared first and so points the settings at the profile before the
    // other members are built. The configuration waits for the body, when the manager is already
    // registered.
    explicit CalFixture(const std::string& serial = "3001") : program(Profile(serial))
    {
        CLogger::Get().Reset();
        CFileManager::SetApp(&manager);
        config = std::make_shared<CInstConfig7310>(1, 1);
    }
    // Unregisters the manager while it still exists, so no pointer to a destroyed member remains.
    ~CalFixture()
    {
        CFileManager::SetApp(nullptr);
        CLogger::Get().Reset();
    }
    std::unique_ptr<CCalData> Make(bool importNewer = false)
    {
        // The weak pointer is empty, so no real front end is attached. Each call makes a new
        // channel on the same list, so messages of several CCalData objects add up in sent.
        return std::make_unique<CCalData>(config, std::weak_ptr<CCommManualFE>(), nullptr, log, importNewer, &manager,
                                          std::make_unique<RecordingChannel>(sent));
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto& m : CLogger::Get().GetQueue())
            texts.push_back(m.text.ToUtf8());
        return texts;
    }
    CFileSpec OwnFile() const { return config->GetFile(CInstConfigBase::FileCalibration); }

    CalProgramFolder program;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::shared_ptr<CInstConfig7310> config;
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::vector<SSent> sent;
};

} // namespace caltest
