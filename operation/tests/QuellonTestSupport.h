#pragma once
// Test support of the degas accessory system: a program folder with one
// unit, the file subsystem over a sample folder, the accessory as a raw
// peer on an in-process link (the test writes its status records), the
// program's main window with its menu, and chemisorption sample files.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CMainFrameBase.h"
#include "services/RestartRegistration.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CEventServer.h"
#include "foundation/CUserMessage.h"
#include "gasads/conditions/CDegasCond.h"
#include "operation/CQuellonChemi.h"
#include "operation/CQuellonSample.h"
#include "operation/CQuellonStart.h"
#include "operation/CQuellonCalPressZero.h"
#include "instrument/demo/CSimulateQuellon.h"
#include "instrument/channels/RecordBytes.h"
#include "operation/tests/CalTestSupport.h"
#include "operation/tests/ChannelTestSupport.h"
#include "platform/window/Dialog.h"

namespace quelltest {

using channeltest::Bytes;
using channeltest::Drain;
using Q = CCommQuellonBase;

// The program's main window with its menu.
struct MainWindow {
    std::unique_ptr<CMainFrameBase> frame = std::make_unique<CMainFrameBase>(201, nullptr);
    std::unique_ptr<zMenu> menu;
    MainWindow()
    {
        EXPECT_TRUE(frame->LoadFrame(128, u"Palisor"));
        menu = std::make_unique<zMenu>(frame->MenuBar());
        frame->SetMenu(menu.get());
        frame->Show();
    }
    ~MainWindow()
    {
        frame.reset();
        menu.reset();
    }
};

struct QuellonFixture : chemitest::SampleFiles {
    std::unique_ptr<caltest::CalProgramFolder> program;
    std::shared_ptr<CInstConfig7310> config;
    std::shared_ptr<caltest::RecordingLog> log = std::make_shared<caltest::RecordingLog>();
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    channeltest::RawPeer accessory{&phys.GetFarLink(), Q::kChannel};
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<CQuellonChemi> system;
    Bytes record;
    std::vector<CFileSpec> picks; // what the file dialog answers, in turn

    void SetUp() override
    {
        chemitest::SampleFiles::SetUp();
        CLogger::Get().Reset();
        program = std::make_unique<caltest::CalProgramFolder>(caltest::Profile("3001"));
        config = std::make_shared<CInstConfig7310>(1, 1);
        // The accessory's state and event texts.
        static const SItemRange ranges[2] = {{1000, 1019, 32270}, {1100, 1120, 32310}};
        config->SetItemRanges(2, ranges);
        main = std::make_unique<MainWindow>();
        CSimulateQuellon demo(nullptr);
        record.assign(demo.GetStatus(), demo.GetStatus() + demo.GetStatusLength());
        CQuellonSampleChemi::SetFileChooser([this](const CFileSpec&, CFileSpec& chosen) {
            if (picks.empty())
                return false;
            chosen = picks.front();
            picks.erase(picks.begin());
            return true;
        });
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        CQuellonSampleChemi::SetFileChooser(nullptr);
        system.reset();
        main.reset();
        ReleaseRestartCounter();
        program.reset();
        chemitest::SampleFiles::TearDown();
        CLogger::Get().Reset();
    }
    void Make()
    {
        system = std::make_unique<CQuellonChemi>(config, log, &link, &Manager());
        Drain();
    }
    // The accessory answers the identify message with its versions and the
    // present record.
    void Answer()
    {
        Bytes versions(Q::kVersionSize, 0);
        std::memcpy(versions.data(), "Boot v2", 7);
        std::memcpy(versions.data() + Q::kVersionText, "App v3", 6);
        accessory.Send(Q::ReplyVersions, versions);
        Send();
    }
    void Send()
    {
        accessory.Send(Q::ReplyStatus, record);
        Drain();
    }
    void SetPort(int port, int8_t state, int8_t event = 0)
    {
        record[Q::PortOffset(port) + Q::PortState] = static_cast<uint8_t>(state);
        record[Q::PortOffset(port) + Q::PortEvent] = static_cast<uint8_t>(event);
    }
    // The messages the program sent since the last call, as "id:port".
    std::vector<std::string> Sent()
    {
        Drain();
        std::vector<std::string> out;
        for (const auto& [id, body] : accessory.got)
            if (id != Q::MsgRequestStatus && id != Q::MsgIdentify)
                out.push_back(std::to_string(id) + (body.empty() ? "" : ":" + std::to_string(body[0])));
        accessory.got.clear();
        return out;
    }
    // A chemisorption sample file of that status.
    CFileSpec SampleFile(const std::string& name, uint16_t status, double prepRampRate = 10.0)
    {
        auto sample = Sample(name);
        sample->SetStatus(status);
        static_cast<CDegasCond*>(sample->GetDegasConditions())->m_heatRampRate.SetValue(prepRampRate);
        EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        return FileAt(name);
    }
    uint16_t StatusOf(const CFileSpec& file)
    {
        std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(file, 3)));
        return sample ? sample->GetStatus() : 0;
    }
    // Starts a degas from the menu command, choosing the given files for
    // the ports that are offered (in port order).
    void StartWith(std::vector<CFileSpec> files, std::function<void(CQuellonStart&)> check = nullptr)
    {
        plat::Dialog::SetModalHook([this, files, check](plat::Dialog& d) {
            auto* start = dynamic_cast<CQuellonStart*>(&d);
            ASSERT_NE(start, nullptr);
            if (check)
                check(*start);
            size_t next = 0;
            for (int port = 1; port <= 2 && next < files.size(); ++port)
                if (start->GetSample(port)) {
                    picks.push_back(files[next++]);
                    start->Choose(port);
                }
            d.OnOK();
        });
        system->RunCommand(CQuellonSystem::CmdStart);
        plat::Dialog::SetModalHook(nullptr);
        Drain();
    }
    std::vector<std::string> Shown() const { return channeltest::LoggedTexts(); }
};

} // namespace quelltest
