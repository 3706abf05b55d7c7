// File > Save as, Save and the exports the Save as dialog offers, through the
// running program's menu, on each sample kind: a chemisorption sample and a
// gas-adsorption sample, each opened from its file with File > Open.

#include "app/tests/RunningProgramFixture.h"
#include "app/tests/GasAdsSampleSupport.h"
#include "app/tests/SampleWindow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "files/CCoordSubset.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "foundation/CIniFile.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/reports/SurfaceAreaSelector.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Dialog.h"
#include "services/CProgramSettings.h"

namespace sample_kinds_save_test {

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct SampleKindsSave : RunningProgramFixture {
    // The program without units.
    void Start()
    {
        CIniFile ini(CFileSpec(CStr::FromUtf8(ProfileFile())));
        ini.WriteString(CStr(u"private"), CStr(u"Units"), CStr(u"0"));
        CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
        StartProgram();
    }
    void TearDown() override
    {
        // Windows still open go without saving.
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
        plat::Dialog::SetModalHook(nullptr);
        RunningProgramFixture::TearDown();
    }
    void Command(int id)
    {
        frame->OnInitMenu(frame->MenuBar()); // as the menu opens before its command
        frame->OnCommand(id, 0, nullptr);
        plat::Application::ProcessPending();
    }
    // The next file dialog: the types it offers are noted, the type of the
    // path's extension is chosen, the path typed and OK pressed.
    std::vector<std::u16string> offered;
    void AnswerFileDialog(const std::string& path)
    {
        offered.clear();
        plat::FileDialog::SetShowHook([this, path](plat::FileDialog& d) {
            const std::u16string ext = CStr::FromUtf8(path.substr(path.rfind('.'))).Text();
            for (size_t i = 0; i < d.GetTypes().size(); ++i) {
                offered.push_back(d.GetTypes()[i].mask);
                if (d.GetTypes()[i].mask.find(ext) != std::u16string::npos)
                    d.ChooseType(int(i));
            }
            d.TypeFileName(CStr::FromUtf8(path).Text());
            d.PressOk();
        });
    }
    bool Offered(const std::u16string& mask) const
    {
        for (const std::u16string& m : offered)
            if (m.find(mask) != std::u16string::npos)
                return true;
        return false;
    }
    // File > Open of a file: the window that shows it.
    CContainer* Open(const std::string& path)
    {
        AnswerFileDialog(path);
        Command(1035);
        return frame->FindContainerForFile(CFileSpec(CStr::FromUtf8(path)));
    }
    // The sample folder's file of that name.
    std::string InSampleFolder(const std::string& name) const
    {
        CFileSpec file(CFileSubsystem::GetDirectoryInfo(1).GetBrowseFolder());
        file.SetFileName(CStr::FromUtf8(name));
        return file.GetNativePath();
    }
    // A complete gas-adsorption sample with four points, written to its file.
    std::string GasAdsSampleFile()
    {
        const std::string path = InSampleFolder("gas.SMP");
        std::unique_ptr<CGasAdsSample> sample =
            MakeCompleteGasAdsSample(CFileSpec(CStr::FromUtf8(path)), CStr(u"Alumina"), {0.1, 0.2, 0.4, 0.6}, 4);
        EXPECT_NE(sample, nullptr);
        if (sample) {
            EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        }
        return path;
    }
    // A chemisorption sample made by File > New sample, saved to its file
    // and closed.
    std::string ChemisorptionSampleFile()
    {
        const std::string path = InSampleFolder("chemi.SMP");
        CContainer* made = NewSampleWindow(*frame);
        EXPECT_NE(made, nullptr);
        if (!made)
            return path;
        AnswerFileDialog(path);
        Command(1000);
        EXPECT_TRUE(std::filesystem::exists(path));
        if (CContainer* shown = frame->FindContainerForFile(CFileSpec(CStr::FromUtf8(path))))
            shown->Close();
        plat::Application::ProcessPending();
        return path;
    }
    template <class T>
    bool OpensAs(const std::string& path)
    {
        std::unique_ptr<CCoordSubset> doc(OpenMainSubset(CFileSpec(CStr::FromUtf8(path)), 3, false));
        return dynamic_cast<T*>(doc.get()) && doc->IsOpen();
    }
};

struct Target {
    const char* name;                       // the file Save as is given
    const char16_t* mask;                   // the type the dialog offers for it
    std::function<bool(const std::string&)> holds; // what the file written holds
};

} // namespace

// Each file the Save as dialog offers for a gas-adsorption sample is
// written, and holds what its type says.
TEST_F(SampleKindsSave, SaveAsWritesEveryTypeItOffersForAGasAdsorptionSample)
{
    Start();
    const std::string source = GasAdsSampleFile();
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        auto* selector = dynamic_cast<SurfaceAreaSelector*>(&d);
        ASSERT_NE(selector, nullptr);
        selector->SetAreaType(SurfaceAreaSelector::EnteredArea);
        selector->EnteredAreaValue().SetValue(100.0);
        d.EndDialog(selector->CanClose() ? 1 : 2);
    });
    const std::vector<Target> targets = {
        {"copy.XML", u"*.XML",
         [](const std::string& p) { return ReadAll(p).find(">GasAdsSample</type>") != std::string::npos; }},
        {"copy.ALS", u"*.ALS",
         [](const std::string& p) {
             const std::string text = ReadAll(p);
             return std::count(text.begin(), text.end(), '\n') == 4;
         }},
        {"copy.THK", u"*.THK", [](const std::string& p) { return !ReadAll(p).empty(); }},
        {"copy.RPO", u"*.RPO", [this](const std::string& p) { return OpensAs<CGasAdsReportOpt>(p); }},
        {"copy.ANC", u"*.ANC", [this](const std::string& p) { return OpensAs<CGasAdsAnalysisCond>(p); }},
        {"copy.MTH", u"*.MTH",
         [this](const std::string& p) {
             return OpensAs<CGasAdsSample>(p) &&
                    CFileSubsystem::Get()->GetFileManager().GetFileAttribute(CFileSpec(CStr::FromUtf8(p)), 2).Equals(CStr(u"Method"));
         }},
        {"copy.SMP", u"*.SMP", [this](const std::string& p) { return OpensAs<CGasAdsSample>(p); }},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        CContainer* window = Open(source);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(dynamic_cast<CGasAdsSample*>(window->GetSubset()), nullptr);
        boxes.clear();
        const std::string target = InSampleFolder(t.name);
        AnswerFileDialog(target);
        Command(1000);
        EXPECT_TRUE(Offered(t.mask));
        ASSERT_TRUE(std::filesystem::exists(target));
        EXPECT_TRUE(t.holds(target));
        EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    }
}

// Save writes a changed gas-adsorption sample into its own file, and the
// chemisorption sample's Save as offers and writes its XML and a sample copy.
TEST_F(SampleKindsSave, SaveAndSaveAsWorkOnBothSampleKinds)
{
    Start();
    // Save: the change reaches the file, which reads back with it.
    const std::string gas = GasAdsSampleFile();
    CContainer* window = Open(gas);
    ASSERT_NE(window, nullptr);
    auto* sample = dynamic_cast<CGasAdsSample*>(window->GetSubset());
    ASSERT_NE(sample, nullptr);
    sample->GetSampleInformation()->SetName(CStr(u"Silica"));
    window->SetModified(true);
    Command(1002);
    EXPECT_FALSE(window->IsModified());
    {
        std::unique_ptr<CCoordSubset> doc(OpenMainSubset(CFileSpec(CStr::FromUtf8(gas)), 3, false));
        auto* stored = dynamic_cast<CGasAdsSample*>(doc.get());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetSampleInformation()->GetName().ToUtf8(), "Silica");
    }
    window->Close();
    plat::Application::ProcessPending();

    const std::string chemi = ChemisorptionSampleFile();
    struct Case {
        const char* name;
        const char16_t* mask;
        bool asSample;
    };
    for (const Case& c : {Case{"chemi-copy.XML", u"*.XML", false}, Case{"chemi-copy.SMP", u"*.SMP", true}}) {
        SCOPED_TRACE(c.name);
        CContainer* shown = Open(chemi);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(dynamic_cast<CChemStatSample*>(shown->GetSubset()), nullptr);
        const std::string target = InSampleFolder(c.name);
        AnswerFileDialog(target);
        Command(1000);
        EXPECT_TRUE(Offered(c.mask));
        ASSERT_TRUE(std::filesystem::exists(target));
        if (c.asSample)
            EXPECT_TRUE(OpensAs<CChemStatSample>(target));
        else
            EXPECT_NE(ReadAll(target).find(">StaticChemiSample</type>"), std::string::npos);
    }
}

} // namespace sample_kinds_save_test
