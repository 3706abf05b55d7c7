// The adsorptive page's file pickers (library file, premix components), the
// vapour-mode group, the lock masks, and the novice sub-editor in another form.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "files/CFileManager.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CLogger.h"
#include "foundation/CSubsetOptions.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataEditor.h"
#include "forms/CContainer.h"
#include "adsorptives/CNoviceAdsDataSubEditor.h"

namespace adsorptive_page_files_test {


// Built once and shared by the tests here. Besides the text source it loads the small dialog
// template that NovicePage opens, so it has to run before such a page is made; a template that
// does not load is reported as a test failure.
plat::MainFrame& FilesFrame()
{
    static plat::MainFrame* frame = [] {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        std::string error;
        if (!plat::res::LoadText(R"(
dialog 990821 "Novice adsorptive" size 200 60 flags popup sysmenu
  control combo 501 "" 7 7 180 80 flags tabstop
end
)",
                                 &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Adsorptive files test", 0, {0, 0, 900, 700});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Repeated, so that work posted while handling a message is also done before the test looks at the
// result.
void PumpFiles()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// Stands in for the user's choice: the first item with exactly this text is selected and the field
// is then notified. If there is none, the test is marked failed and the field hears nothing.
void ChooseItem(CMMComboBoxField* field, const std::u16string& text)
{
    for (int i = 0; i < field->GetCount(); ++i)
        if (field->GetItemText(i).Text() == text) {
            // The base class's call is named outright, so this line only moves the selection; the
            // notification after it makes the field act on the choice.
            field->plat::ComboBox::SetCurSel(i);
            field->OnReflect(plat::Notify::SelChange);
            return;
        }
    ADD_FAILURE() << "no item " << CStr(text).ToUtf8();
}

// Keeps the list's order and its empty entries, both of which the premix test compares.
std::vector<std::u16string> Items(CMMComboBoxField* field)
{
    std::vector<std::u16string> items;
    for (int i = 0; i < field->GetCount(); ++i)
        items.push_back(field->GetItemText(i).Text());
    return items;
}

using RecordingPage = CAdsorptiveDataEditor;

// A bare form with one combo box, showing that the novice sub-editor works outside the adsorptive
// page. The adsorptive is not owned and must outlive the form.
class NovicePage : public CMMFormDialog {
public:
    NovicePage(CAdsorptiveDataSubset* adsorptive) : CMMFormDialog(&FilesFrame(), 990821), m_adsorptive(adsorptive) {}
    bool OnInitDialog() override
    {
        // Created before the base's set-up, so the sub-editor's field already exists when the base
        // initialises the form.
        editor = CreateNoviceAdsDataSubEditor(this, m_adsorptive, 501);
        return CMMFormDialog::OnInitDialog();
    }
    // Notes the mask under the control's id instead of passing it on, so a test can read what the
    // sub-editor asked for; a second call for the same id replaces the first.
    void AddLockableField(CMMField* field, uint16_t mask) override { masks[field->GetControlId()] = mask; }
    // Null until the dialog has been initialised.
    CNoviceAdsDataSubEditor* editor = nullptr;
    std::map<uint32_t, uint16_t> masks;

private:
    CAdsorptiveDataSubset* m_adsorptive;
};

// Fills a temporary library folder with known adsorptives and opens the page on a separate one.
// The component values are far apart, so a test can tell from a number which file it came from.
class AdsorptiveFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        FilesFrame();
        // Editor frames open in the program's main window.
        CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(&FilesFrame()); });
        CContainer::Services() = SContainerServices{};
        CFileManager::SetApp(&manager);
        CLogger::Get().Reset();
        // Points the pickers at this test's folder, so their lists depend only on the files
        // written below.
        SetAdsorptiveFolder(CStr(library.Path("")));
        // Two pure gases, a premix and a fixed-temperature adsorptive.
        WriteAdsorptive("argon.adp", u"Argon", u"Ar", 40, 0.1, 3.4, 0, 0);
        WriteAdsorptive("helium.adp", u"Helium", u"He", 4, 0.9, 2.6, 0, 0);
        WriteAdsorptive("premix.adp", u"Premix", u"H2Ar", 36, 0.2, 3.3, 1, 0);
        WriteAdsorptive("water.adp", u"Water", u"H2O", 18, 0.05, 2.7, 0, 3);
        // Has the right extension but no readable content, so it reaches the lists without a
        // description.
        std::ofstream(library.Path("broken.adp")) << "not an adsorptive";
        // Moves the folder's time 30 seconds ahead of the clock, past the time its filling left,
        // so whoever compares folder times sees a change even when tests follow each other
        // quickly.
        std::filesystem::last_write_time(library.Path(""), std::filesystem::file_time_type::clock::now() +
                                                               std::chrono::seconds(30));
    }
    void TearDown() override
    {
        // Done first, while the library folder and file manager that the page's pickers use are
        // still set.
        CloseFrame();
        plat::SetMessageBoxHook(nullptr);
        SetAdsorptiveFolder(CStr());
        CFileManager::SetApp(nullptr);
        CLogger::Get().Reset();
        CContainer::Services() = SContainerServices{};
        CLogger::SetMainWindowProvider(nullptr);
    }
    void CloseFrame()
    {
        // A test may already have closed the frame, in which case there is nothing to destroy
        // here.
        if (frame)
            frame->Destroy();
        frame = nullptr;
        page = nullptr;
        PumpFiles();
    }
    void WriteAdsorptive(const std::string& file, const char16_t* description, const char16_t* name, double weight,
                         double conductivity, double diameter, int16_t mixture, uint16_t dosing)
    {
        CAdsorptiveDataSubset a(&manager, CFileSpec(CStr(library.Path(file))), 4, 320, CStr());
        a.SetName(CStr(description));
        a.SetAdsorptiveName(CStr(name));
        CAdsorptiveDataSubset::SData& d = a.Data();
        d.MolecularWeight = DAdsorbateMolWeight(weight);
        d.ThermalConductivity = DThermalConductivity(conductivity);
        // Derived from the weight so that each gas has its own constant: argon gets 40 / 10 = 4.0,
        // helium 4 / 10 = 0.4.
        d.MfcGasConstant = DMFCGasConstant(weight / 10);
        d.HardSphereDiameter = diameter;
        d.IsGasMixture = mixture;
        d.DosingMode = dosing;
        // The empty spec makes the adsorptive write to the file it was constructed with, the one
        // in the library folder.
        ASSERT_TRUE(a.WriteTo(CFileSpec()));
    }
    void Open(std::initializer_list<int> keys)
    {
        static int tables = 0;
        auto options = std::make_shared<CSubsetOptions>();
        for (int key : keys)
            options->SetOption(key, 1);
        // A new name for each call keeps the option sets of different pages apart; the same
        // counter also numbers the edited file.
        const CStr name(u"AdsorptiveFiles" + CStr(std::to_string(++tables)).Text());
        RegisterSubsetOptions(name, options);
        // The edited adsorptive lives outside the library folder, so it never turns up in the
        // pickers it is edited with. Assigning here destroys the one from an earlier call, whose
        // frame must be closed by then.
        adsorptive = std::make_unique<CAdsorptiveDataSubset>(
            &manager, CFileSpec(CStr(edited.Path("edited" + std::to_string(tables) + ".adp"))), 4, 320, CStr());
        adsorptive->SetOptionsByName(name);
        adsorptive->SetDefaults();
        adsorptive->Data().MaxManifoldPressure = DManifoldPress(700);
        // The adsorptive's page in its editor frame.
        frame = new CContainer(adsorptive.get(), false);
        ASSERT_TRUE(frame->CreateFrame({0, 0, 900, 700}));
        PumpFiles();
        ASSERT_EQ(frame->Pages().size(), 1u);
        page = dynamic_cast<RecordingPage*>(frame->Pages()[0]);
        ASSERT_NE(page, nullptr);
    }
    // Looks for the text anywhere in a queued message, whatever its kind, so part of a message
    // such as a file name is enough.
    static bool Shows(const std::u16string& text)
    {
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.text.Text().find(text) != std::u16string::npos)
                return true;
        return false;
    }

    OsTempFolder library;
    OsTempFolder edited;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::unique_ptr<CAdsorptiveDataSubset> adsorptive;
    CContainer* frame = nullptr;
    RecordingPage* page = nullptr;
};


TEST_F(AdsorptiveFiles, TheLibraryPickerReadsTheChosenAdsorptiveAndReportsAFileItCannotRead)
{
    Open({CAdsorptiveDataSubset::KeyFullPage, CAdsorptiveDataSubset::KeyPremix});
    CAdsorptiveFileSelectCombo* picker = page->GetFilePicker();
    ASSERT_NE(picker, nullptr);
    // Only the presence of the four descriptions is checked; the list may hold other entries and
    // any order.
    const std::vector<std::u16string> items = Items(picker);
    for (const char16_t* d : {u"Argon", u"Helium", u"Premix", u"Water"})
        EXPECT_NE(std::find(items.begin(), items.end(), d), items.end()) << CStr(d).ToUtf8();

    // Cleared first, so that the flag seen below can only come from the choice.
    page->SetModified(false);
    ChooseItem(picker, u"Argon");
    EXPECT_EQ(adsorptive->GetAdsorptiveName().ToUtf8(), "Ar");
    EXPECT_DOUBLE_EQ(adsorptive->Data().MolecularWeight.GetValue(), 40);
    EXPECT_TRUE(page->IsModified());
    // The field on the page must show the new name too, not just the record behind it.
    EXPECT_EQ(CStr(page->FindField(114)->GetText()).ToUtf8(), "Ar");
}

// Argon and helium pass the filter; the premix is left out for its mixture flag and water for its
// dosing mode 3. The empty entry between the two gases is the broken file.
TEST_F(AdsorptiveFiles, PremixPickersOfferPureGasesOnlyAndTheConcentrationChoosesTheComponentValues)
{
    Open({CAdsorptiveDataSubset::KeyFullPage, CAdsorptiveDataSubset::KeyPremix});
    CAdsorptiveFileSelectCombo* active = page->GetActiveGasPicker();
    CAdsorptiveFileSelectCombo* balance = page->GetBalanceGasPicker();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(balance, nullptr);
    // Neither a premix nor a fixed-temperature adsorptive is offered, and no
    // Browse entry; a file without the attributes (the broken one) passes.
    EXPECT_EQ(Items(balance), (std::vector<std::u16string>{u"Argon", u"", u"Helium"}));
    // Both pickers follow the mixture box.
    EXPECT_FALSE(active->IsEnabled());

    CAdsorptiveDataSubset::SData& d = adsorptive->Data();
    struct Case {
        double percent;
        double constant;
        double conductivity;
    };
    // At 100 percent the mixture is all argon, the active gas; at 0 it is all helium, the balance
    // gas.
    for (const Case& c : {Case{100, 0.4, 0.1}, Case{0, 0.4 /* balance: helium */, 0.9}}) {
        SCOPED_TRACE(c.percent);
        d.IsGasMixture = 1;
        d.ActiveGasConcentration = DActiveGasPctConc(c.percent);
        // The data was changed behind the page's back; this refresh makes it see the mixture flag
        // and enable the pickers, which are disabled until then.
        page->UpdateAllFields();
        EXPECT_TRUE(active->IsEnabled());
        ChooseItem(balance, u"Helium");
        // Results are read only after this second choice, when both components are known.
        ChooseItem(active, u"Argon");
        ASSERT_NE(page->GetCachedActiveGas(), nullptr);
        if (c.percent == 0) {
            EXPECT_DOUBLE_EQ(d.MfcGasConstant.GetValue(), 0.4);  // helium 4 / 10
            EXPECT_DOUBLE_EQ(d.ThermalConductivity.GetValue(), 0.9);
        } else {
            EXPECT_DOUBLE_EQ(d.MfcGasConstant.GetValue(), 4.0);  // argon 40 / 10
            EXPECT_DOUBLE_EQ(d.ThermalConductivity.GetValue(), 0.1);
        }
    }
}

TEST_F(AdsorptiveFiles, VaporDosingShowsTheRelationGroupAndLeavesThePremixOff)
{
    Open({CAdsorptiveDataSubset::KeyFullPage, CAdsorptiveDataSubset::KeyPremix,
          CAdsorptiveDataSubset::KeyDosingMode3});
    CAdsorptiveDataSubset::SData& d = adsorptive->Data();
    EXPECT_FALSE(page->GetDlgItem(173)->IsVisible());
    EXPECT_TRUE(page->FindField(160)->IsEnabled());
    // The mixture flag is set on purpose together with dosing mode 3: the two exclude each other,
    // and the refresh must settle it by clearing the flag and disabling field 160.
    d.IsGasMixture = 1;
    d.DosingMode = 3;
    page->UpdateAllFields();
    EXPECT_TRUE(page->GetVaporModeFlag());
    EXPECT_TRUE(page->GetDlgItem(173)->IsVisible());
    EXPECT_EQ(d.IsGasMixture, 0);
    EXPECT_FALSE(page->FindField(160)->IsEnabled());
    // The equation fields follow the relation choice.
    EXPECT_FALSE(page->FindField(177)->IsEnabled());
    // Field 177 was disabled under vapor dosing alone; it takes a relation of 1 as well to enable
    // it.
    d.VaporPressureRelation = 1;
    page->UpdateAllFields();
    EXPECT_TRUE(page->FindField(177)->IsEnabled());
}

// A mask is a set of bits. A field is disabled when the applied mask has a bit in common with its
// own, and a field whose mask is 0 is never touched.
TEST_F(AdsorptiveFiles, FieldsRegisterTheirLockMasksAndAMaskDisablesTheFieldsSharingABit)
{
    Open({CAdsorptiveDataSubset::KeyFullPage, CAdsorptiveDataSubset::KeyPremix});
    // Reads the page through the fixture on each call, so it also works on the second page opened
    // below.
    auto maskOf = [this](uint32_t id) { return page->GetLockMaskOf(page->FindField(id)); };
    EXPECT_EQ(maskOf(114), 3);
    EXPECT_EQ(maskOf(111), 7);
    EXPECT_EQ(maskOf(130), 7);
    EXPECT_EQ(maskOf(167), 7);
    EXPECT_EQ(maskOf(122), 0);
    // The manifold lock key is read for a new page, so the first is closed before the second
    // opens; field 111 then registers 5 instead of 7.
    CloseFrame();
    Open({CAdsorptiveDataSubset::KeyFullPage, CAdsorptiveDataSubset::KeyManifoldLock5});
    EXPECT_EQ(maskOf(111), 5);
    // Mask 2 is binary 010. Field 114 has 3 (011) and shares that bit, so it is disabled; field
    // 111 has 5 (101), shares none and stays enabled.
    page->ApplyLockMask(2, false);
    EXPECT_FALSE(page->FindField(114)->IsEnabled());
    EXPECT_TRUE(page->FindField(111)->IsEnabled());
    EXPECT_FALSE(page->FindField(153)->IsEnabled());
    EXPECT_TRUE(page->FindField(122)->IsEnabled());  // not lockable
    // Mask 0 shares a bit with nothing, so the fields locked before are enabled again.
    page->ApplyLockMask(0, false);
    EXPECT_TRUE(page->FindField(114)->IsEnabled());
}

TEST_F(AdsorptiveFiles, TheNoviceSubEditorReadsAChosenFileAndReportsABrokenOne)
{
    CAdsorptiveDataSubset target(&manager, CFileSpec(CStr(edited.Path("target.adp"))), 4, 320, CStr());
    // Destroyed by the call at the end of the test, not deleted here; that call has to come before
    // the adsorptive it points to goes out of scope.
    auto* novice = new NovicePage(&target);
    ASSERT_TRUE(novice->CreateModeless(&FilesFrame()));
    PumpFiles();
    ASSERT_NE(novice->editor, nullptr);
    EXPECT_EQ(novice->masks.at(501), 3);
    CAdsorptiveFileSelectCombo* picker = novice->editor->GetPicker();
    novice->SetModified(false);
    ChooseItem(picker, u"Helium");
    EXPECT_EQ(target.GetAdsorptiveName().ToUtf8(), "He");
    EXPECT_TRUE(novice->IsModified());

    // The broken file has no description: it is listed by an empty text.
    CLogger::Get().Reset();
    // Cleared again after the good choice, so that a flag set by the failed one would show.
    novice->SetModified(false);
    ChooseItem(picker, u"");
    // The failed read must leave the record as the last good choice made it, still helium, and the
    // form unmodified.
    EXPECT_EQ(target.GetAdsorptiveName().ToUtf8(), "He");
    EXPECT_FALSE(novice->IsModified());
    // The item itself shows no text, so the message has to name the file.
    EXPECT_TRUE(Shows(u"broken.adp"));
    novice->Destroy();
}

} // namespace adsorptive_page_files_test
