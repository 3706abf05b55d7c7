// The gas and adsorptive pickers on a real form: item data by list
// position, Browse and Cancel, the merged mnemonic list, refills that
// follow the folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "files/CFileListSelector.h"
#include "files/CFileManager.h"
#include "forms/CMMFormDialog.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "adsorptives/CGasDescriptionComboBox.h"
#include "adsorptives/GasDescription.h"

namespace pickers_test {

namespace {

// The resource text in PickerFrame repeats this number, and its combo control repeats ComboId's
// 501. Change them together, or the form and its picker no longer match the template.
constexpr int PickerTemplate = 990761;
constexpr uint32_t ComboId = 501;

// The initializer of the function-local static runs on the first call only, so the template is
// loaded and the frame created once per process and then shared by the tests.
plat::MainFrame& PickerFrame()
{
    static plat::MainFrame* frame = [] {
        std::string error;
        // A failed load is recorded as a test failure, but the frame is still created, so callers
        // get a valid reference either way.
        if (!plat::res::LoadText(R"(
dialog 990761 "Pickers" size 200 80 flags popup sysmenu
  control combo 501 "" 7 7 180 80 flags tabstop
  control button 1 "OK" 90 60 50 14 flags default tabstop
end
)",
                                 &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Picker test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Makes a fixed number of passes, so work that one pass queues can still be handled by a later
// one.
void PumpPickers()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// A choice as the user makes it: the control changes, then tells its field.
void Choose(CMMComboBoxField* field, int index)
{
    // The qualified name runs the plain control's own SetCurSel and bypasses an override in the
    // field class. The field learns of the change only through the notification that follows.
    field->plat::ComboBox::SetCurSel(index);
    field->OnReflect(plat::Notify::SelChange);
}

// Gives each test its own library folder with two adsorptive files, a manager registered as the
// application's, and room for one open dialog at a time.
class Pickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        PickerFrame();
        CFileManager::SetApp(&manager);
        SetAdsorptiveFolder(CStr(library.Path("")));
        WriteAdsorptiveFile(library, "argon.adp", u"Argon", u"Ar", 0.142);
        // The item lists expected below include Nitrogen, so files must be found whatever the case
        // of their extension.
        WriteAdsorptiveFile(library, "nitrogen.ADP", u"Nitrogen", u"N2", 0.162);
        TouchFolder();
    }
    void TearDown() override
    {
        // The dialog goes first, and its pending messages are pumped, while the manager and the
        // folder setting are still in place.
        if (dialog)
            dialog->Destroy();
        PumpPickers();
        // The runner is a static setting, and the Browse test's runner captures a local by
        // reference, so it must not stay set after the test.
        CFileListSelector::SetRunner(nullptr);
        SetAdsorptiveFolder(CStr());
        CFileManager::SetApp(nullptr);
    }
    // The data subset writes the file itself: the path goes to the constructor, and WriteTo gets
    // an empty spec. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
    void WriteAdsorptiveFile(const OsTempFolder& where, const std::string& file, const char16_t* description,
                             const char16_t* name, double area)
    {
        CAdsorptiveDataSubset a(&manager, CFileSpec(CStr(where.Path(file))), 4, 320, CStr());
        a.SetName(CStr(description));
        a.SetAdsorptiveName(CStr(name));
        a.Data().CrossSectionalArea = DAdsorbateCSArea(area);
        ASSERT_TRUE(a.WriteTo(CFileSpec()));
    }
    // The folder's time moves ahead (the clock may not have ticked since the last look).
    void TouchFolder()
    {
        // Shared by all the tests of the process, so the offset grows with each call: 11 seconds
        // for the first, 12 for the second. Two calls within one clock tick still set different
        // times.
        static int step = 0;
        std::filesystem::last_write_time(library.Path(""), std::filesystem::file_time_type::clock::now() +
                                                               std::chrono::seconds(10 + ++step));
    }
    // The form goes before the objects its fields are bound to.
    void CloseDialog()
    {
        if (dialog)
            dialog->Destroy();
        // Null tells TearDown that there is nothing left to destroy.
        dialog = nullptr;
        PumpPickers();
    }
    // Creates the window before adding and attaching the picker, so Attach meets an existing
    // dialog. The pointer comes back with its concrete type, which lets a test reach members such
    // as ResetGasTableOnPick.
    template <class Picker>
    Picker* Open(Picker* picker)
    {
        dialog = new CMMFormDialog(&PickerFrame(), PickerTemplate);
        EXPECT_TRUE(dialog->CreateModeless(&PickerFrame()));
        PumpPickers();
        dialog->AddField(picker);
        picker->Attach(dialog);
        PumpPickers();
        return picker;
    }
    // The cast to int32_t turns the unsigned item data back into the negative markers -1 and -2,
    // so they can be written as such in the expected lists.
    static std::vector<std::pair<std::string, int32_t>> Items(CComboAddBrowseCtrl* combo)
    {
        std::vector<std::pair<std::string, int32_t>> items;
        for (int i = 0; i < combo->GetCount(); ++i)
            items.emplace_back(combo->GetItemText(i).ToUtf8(), int32_t(combo->GetItemData(i)));
        return items;
    }

    // The folder the pickers list. A file in elsewhere can only be reached through Browse.
    OsTempFolder library;
    OsTempFolder elsewhere;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    CMMFormDialog* dialog = nullptr;
};

} // namespace

// A file's data is its position in the whole list, not among the files: Argon is the third line
// and carries 2, Nitrogen carries 3. The bound gas and Browse both carry -1, and the none gas -2.
TEST_F(Pickers, FileItemsCarryTheirListPosition)
{
    GasDescription gas(CStr(u"Hydrogen"), CStr(u"H2"), 1, 900, 0);
    auto* combo = Open(new CGasDescriptionComboBox(ComboId, &gas, true));
    const std::string browse = CStr(2840).ToUtf8();
    EXPECT_EQ(Items(combo), (std::vector<std::pair<std::string, int32_t>>{
                                {"Hydrogen", -1}, {CStr(3358).ToUtf8(), -2}, {"Argon", 2}, {"Nitrogen", 3}, {browse, -1}}));

    // Already the none gas: no second none item, the first file carries 1.
    GasDescription none(GetNoneGasDescription());
    // The first form closes while gas, to which its picker is bound, still exists, and before a
    // second form is made from the same template.
    dialog->Destroy();
    dialog = nullptr;
    PumpPickers();
    auto* noneCombo = Open(new CGasDescriptionComboBox(ComboId, &none, true));
    EXPECT_EQ(noneCombo->GetItemData(1), 1u);
    EXPECT_EQ(noneCombo->GetItemText(1).ToUtf8(), "Argon");
}

TEST_F(Pickers, ChoosingAFileFillsTheBoundDescription)
{
    GasDescription gas(CStr(u"Hydrogen"), CStr(u"H2"), 1, 900, 0);
    auto* combo = Open(new CGasDescriptionComboBox(ComboId, &gas, true));
    Choose(combo, 3);
    EXPECT_EQ(gas.GetDescription().Text(), u"Nitrogen");
    EXPECT_EQ(gas.GetMnemonic().Text(), u"N2");
    EXPECT_EQ(combo->GetItemText(0).ToUtf8(), "Nitrogen");  // the list shows the new name first
    Choose(combo, 1);                                       // the none gas
    EXPECT_EQ(gas.GetDescription().Text(), GetNoneGasDescription().GetDescription().Text());
}

TEST_F(Pickers, BrowseCopiesExactlyTheChosenFileAndCancelChangesNothing)
{
    WriteAdsorptiveFile(elsewhere, "krypton.adp", u"Krypton", u"Kr", 0.202);
    CAdsorptiveDataSubset ads(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
    // An ASSERT, because the check after Cancel means something only if the name was Nitrogen to
    // begin with.
    ASSERT_EQ(ads.GetName().Text(), u"Nitrogen");
    auto* combo = Open(new CLocalAdsorptiveCombo(ComboId, &ads));
    // Browse is the last entry.
    const int browseIndex = combo->GetCount() - 1;

    // Returning false plays the user's Cancel.
    CFileListSelector::SetRunner([](CFileListSelector&, std::vector<CStr>&) { return false; });
    Choose(combo, browseIndex);
    EXPECT_EQ(ads.GetName().Text(), u"Nitrogen");
    // The selection goes back from Browse to the current adsorptive on the first line.
    EXPECT_EQ(combo->GetCurSel(), 0);

    const std::string chosen = elsewhere.Path("krypton.adp");
    CFileListSelector::SetRunner([&](CFileListSelector& s, std::vector<CStr>& files) {
        EXPECT_EQ(s.GetMaxFiles(), 1);
        files = {CStr(chosen)};
        return true;
    });
    Choose(combo, browseIndex);
    EXPECT_EQ(ads.GetName().Text(), u"Krypton");
    EXPECT_EQ(ads.GetAdsorptiveName().Text(), u"Kr");
    EXPECT_DOUBLE_EQ(ads.GetCrossSectionalArea(), 0.202);
    // After the refill the browsed file is listed no longer: it lies elsewhere.
    EXPECT_EQ(combo->GetItemText(0).ToUtf8(), "Krypton");
    // Krypton as the current adsorptive, then Argon, Nitrogen and Browse.
    EXPECT_EQ(combo->GetCount(), 4);
    CloseDialog();
}

TEST_F(Pickers, PickCanEmptyTheGasPropertyTable)
{
    CAdsorptiveDataSubset ads(nullptr, CFileSpec(), 4, 320, CStr(u"Kr"));
    // A nonzero value first, so the cleared flag at the end can only result from the pick.
    ads.GetGasPropertyTable().kalrez = 1;
    auto* combo = Open(new CLocalAdsorptiveCombo(ComboId, &ads));
    // Must be set before the pick it is to affect.
    combo->ResetGasTableOnPick = true;
    Choose(combo, 1);
    EXPECT_EQ(ads.GetName().Text(), u"Argon");
    EXPECT_FALSE(ads.GetKalrezFlag());
    CloseDialog();
}

// Ar comes as "AR" from the caller and "Ar" from a file, helium as "He" and as the current "he",
// nitrogen as "N2" and "n2" from two files. One line remains of each pair.
TEST_F(Pickers, MnemonicListMergesNamesEqualButForCase)
{
    WriteAdsorptiveFile(library, "n2-other.adp", u"Nitrogen 2", u"n2", 0.162);
    TouchFolder();
    auto* combo = Open(new CGasMnemonicComboBox(ComboId, {CStr(u"AR"), CStr(u"He")}, CStr(u"he")));
    std::vector<std::string> names;
    for (int i = 0; i < combo->GetCount(); ++i)
        names.push_back(combo->GetItemText(i).ToUtf8());
    // "n2" as in the file met first; no Browse entry.
    EXPECT_EQ(names, (std::vector<std::string>{"Ar", "He", "n2"}));
    // The current mnemonic was given as "he", so the selection too is found without regard to
    // case.
    EXPECT_EQ(combo->GetItemText(combo->GetCurSel()).ToUtf8(), "He");
    // A duplicate is refused with -1 and leaves the list as it was.
    EXPECT_EQ(combo->AddItemWithData(CStr(u"ar"), 9, false), -1);
    EXPECT_EQ(combo->GetCount(), 3);
}

TEST_F(Pickers, FileAddedToTheFolderAppearsAtTheNextRefill)
{
    GasDescription gas;
    auto* combo = Open(new CGasDescriptionComboBox(ComboId, &gas, false));
    // Measured rather than fixed, so the check does not depend on which entries an empty
    // description adds.
    const int before = combo->GetCount();
    WriteAdsorptiveFile(library, "helium.adp", u"Helium", u"He", 0.1);
    TouchFolder();
    combo->RefillList();
    EXPECT_EQ(combo->GetCount(), before + 1);
}

} // namespace pickers_test
