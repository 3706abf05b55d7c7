// The dosing page, offscreen: the entry list with its trailing line and
// buttons, where added pressures go, the rising-then-falling order of an
// edit, what a delete takes with it, the dose entry dialog, absolute
// pressures, the classic layout and the document's lock.

#include <gtest/gtest.h>

#include <functional>

#include "foundation/tests/EnglishNumbers.h"
#include "files/CFileManager.h"
#include "forms/CMMNumericEditField.h"
#include "gasads/editors/CGasAdsDoseOptEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Dialog.h"
#include "platform/window/Window.h"

namespace dose_opt_editor_test {

using chemitest::MessageRecorder;
using chemitest::TestDocument;

namespace {

// Answers the next entry dialogs: types the texts into their fields, then
// presses OK (or Cancel).
struct EntryDialog {
    gasadstest::EnglishNumbers english;  // the texts typed are "0.2"
    std::function<void(CMMFormDialog&)> fill;
    bool ok = true;
    int runs = 0;
    EntryDialog()
    {
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            ++runs;
            auto& form = dynamic_cast<CMMFormDialog&>(d);
            if (fill)
                fill(form);
            ok ? form.OnOK() : form.OnCancel();
            // A value the dialog refuses would leave it open, waiting for a user.
            if (!form.IsEnded()) {
                ADD_FAILURE() << "the entry dialog refused its values";
                form.OnCancel();
            }
        });
    }
    ~EntryDialog() { plat::Dialog::SetModalHook(nullptr); }
    static void Type(CMMFormDialog& form, int id, const char16_t* text)
    {
        CMMField* field = form.FindField(id);
        ASSERT_NE(field, nullptr);
        field->GetWnd()->SetText(text);
        field->CommitChange();
    }
};

std::vector<double> Starts(const CGasAdsDoseOpt& options)
{
    std::vector<double> p;
    for (uint16_t i = 0; i < options.entryCount; ++i)
        p.push_back(options.entries[i]->startPressure.GetValue());
    return p;
}

void SetStarts(CGasAdsDoseOpt& options, const std::vector<double>& p)
{
    options.ClearEntries();
    for (size_t i = 0; i < p.size(); ++i) {
        auto* entry = new CGasAdsDoseOptEntry;
        entry->startPressure = DPressureRel(p[i]);
        options.InsertEntryAt(entry, uint16_t(i));
    }
}

struct Page {
    explicit Page(const std::vector<double>& starts = {}, std::initializer_list<int32_t> options = {1041},
                  int templateId = CGasAdsDoseOptEditor::TemplateId, bool absolute = false)
        : document(options), record(&document)
    {
        SetStarts(record, starts);
        editor = std::make_unique<CGasAdsDoseOptEditor>(templateId, nullptr, record, nullptr, CFileSpec(), absolute);
    }
    std::vector<std::u16string> Lines()
    {
        std::vector<std::u16string> lines;
        for (int i = 0; i < editor->GetList()->GetCount(); ++i)
            lines.push_back(editor->GetList()->GetItemText(i).Text());
        return lines;
    }
    std::vector<bool> Buttons()
    {
        return {editor->GetAddButton()->IsEnabled(), editor->GetEditButton()->IsEnabled(),
                editor->GetDeleteButton()->IsEnabled(), editor->GetClearButton()->IsEnabled()};
    }
    TestDocument document;
    CGasAdsDoseOpt record;
    std::unique_ptr<CGasAdsDoseOptEditor> editor;
};

} // namespace

TEST(DosingPage, AnEmptyListShowsOneDefaultEntryAndTheTrailingLine)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    chemitest::UseResourceTexts();
    Page page;
    ASSERT_EQ(page.record.entryCount, 1);
    EXPECT_EQ(page.record.entries[0]->startPressure.GetValue(), 0.1);
    EXPECT_EQ(page.record.entries[0]->doseType, 0);
    const std::vector<std::u16string> lines = page.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], CGasAdsDoseOptEditor::GetListText(*page.record.entries[0], false).Text());
    EXPECT_EQ(lines[1], u" ");
    EXPECT_EQ(page.editor->GetSelection(), 1);
    EXPECT_EQ(page.Buttons(), (std::vector<bool>{true, false, false, true}));  // add, edit, delete, clear
    page.editor->Select(0);
    EXPECT_EQ(page.Buttons(), (std::vector<bool>{true, true, true, true}));

    Page full({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95});
    EXPECT_EQ(full.Buttons(), (std::vector<bool>{false, false, false, true}));
    // A parameter line: the start, a blank column and the parameter.
    CGasAdsDoseOptEntry entry;
    entry.doseType = 1;
    entry.doseParameter = 12.5;
    EXPECT_EQ(CGasAdsDoseOptEditor::GetListText(entry, false).Text(),
              entry.startPressure.GetValueText().Text() + u"\t    \t 12.500");
}

TEST(DosingPage, AnAddedPressureGoesToItsPlaceInTheSelectedRun)
{
    struct Case {
        uint16_t selection;
        const char16_t* typed;
        std::vector<double> after;
        uint16_t selected;
    };
    const Case cases[] = {
        {0, u"0.2", {0.1, 0.2, 0.3, 0.5}, 2},   // in the rising run
        {3, u"0.4", {0.1, 0.3, 0.5, 0.4}, 4},   // from the trailing line: starts the falling run
        {3, u"0.7", {0.1, 0.3, 0.5, 0.7}, 4},   // above the peak: the new peak
        {0, u"0.3", {0.1, 0.3, 0.5}, 1},        // a pressure already there is selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStr(c.typed).ToUtf8());
        Page page({0.1, 0.3, 0.5});
        page.editor->Select(c.selection);
        EntryDialog dialog;
        dialog.fill = [&](CMMFormDialog& form) { EntryDialog::Type(form, 11661, c.typed); };
        page.editor->OnAdd(nullptr);
        EXPECT_EQ(dialog.runs, 1);
        EXPECT_EQ(Starts(page.record), c.after);
        EXPECT_EQ(page.editor->GetSelection(), c.selected);
        EXPECT_EQ(page.Lines().size(), c.after.size() + 1);
    }
    // A cancelled dialog adds nothing.
    Page page({0.1, 0.3});
    EntryDialog dialog;
    dialog.ok = false;
    page.editor->OnAdd(nullptr);
    EXPECT_EQ(Starts(page.record), (std::vector<double>{0.1, 0.3}));
}

TEST(DosingPage, AnEditMustKeepThePressuresRisingThenFalling)
{
    struct Case {
        uint16_t row;
        double value;
        bool valid;
    };
    const Case cases[] = {{1, 0.05, false}, {1, 0.1, false}, {2, 0.2, true}, {1, 0.6, true}, {0, 0.4, false}};
    for (const Case& c : cases) {
        Page page({0.1, 0.3, 0.5});
        page.editor->Select(c.row);
        EXPECT_EQ(page.editor->IsValidOrder(c.value), c.valid) << c.row << " " << c.value;
    }
    // Through the dialog: a refused edit shows 6784 and puts the entries back.
    chemitest::UseResourceTexts();
    MessageRecorder messages;
    Page page({0.1, 0.3, 0.5});
    page.editor->Select(1);
    EntryDialog dialog;
    dialog.fill = [](CMMFormDialog& form) { EntryDialog::Type(form, 11661, u"0.05"); };
    page.editor->OnEdit(nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, CStr(6784).Text());
    EXPECT_EQ(Starts(page.record), (std::vector<double>{0.1, 0.3, 0.5}));
    dialog.fill = [](CMMFormDialog& form) { EntryDialog::Type(form, 11661, u"0.6"); };
    page.editor->Select(1);
    page.editor->OnEdit(nullptr);
    EXPECT_EQ(Starts(page.record), (std::vector<double>{0.1, 0.6, 0.5}));
    EXPECT_EQ(page.Lines()[1], CGasAdsDoseOptEditor::GetListText(*page.record.entries[1], false).Text());
}

TEST(DosingPage, ADeleteTakesAnEqualNeighbourOnlyFromBetweenTwoEntries)
{
    struct Case {
        const char* name;
        std::vector<double> before;
        uint16_t row;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"the middle between equals", {0.1, 0.3, 0.1}, 1, {0.1}},
        {"the last", {0.1, 0.3, 0.1}, 2, {0.1, 0.3}},
        // The first entry has no entry before it: the second stays, even
        // when it shows as 0.
        {"the first before a zero", {0.05, 1e-12, 0.3}, 0, {1e-12, 0.3}},
        {"the first", {0.1, 0.3, 0.2}, 0, {0.3, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page(c.before);
        page.editor->Select(c.row);
        page.editor->OnDelete(nullptr);
        EXPECT_EQ(Starts(page.record), c.after);
        EXPECT_EQ(page.Lines().size(), c.after.size() + 1);
        EXPECT_LT(page.editor->GetSelection(), page.record.entryCount);
    }
    chemitest::UseResourceTexts();
    MessageRecorder messages;
    Page page({0.2});
    page.editor->Select(0);
    page.editor->OnDelete(nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, CStr(6785).Text());
    EXPECT_EQ(page.record.entryCount, 1);
}

TEST(DosingPage, ClearAsksAndLeavesOneDefaultEntry)
{
    chemitest::UseResourceTexts();
    for (int answer : {1, 0}) {
        MessageRecorder messages;
        messages.answer = answer;
        Page page({0.1, 0.3});
        page.editor->OnClear(nullptr);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, CStr(6786).Text());
        if (answer == 1) {
            EXPECT_EQ(Starts(page.record), (std::vector<double>{0.1, 0.3}));
            continue;
        }
        EXPECT_EQ(Starts(page.record), (std::vector<double>{0.1}));
        EXPECT_EQ(page.editor->GetSelection(), 1);
        EXPECT_EQ(page.Lines().size(), 2u);
    }
}

TEST(DosingPage, TheEntryDialogOfTheFirstEntryDosesByIncrementAndAbsolutePressuresAreDividedByAThousand)
{
    Page page({0.76, 0.9}, {1041}, CGasAdsDoseOptEditor::TemplateId, true);
    EXPECT_EQ(page.Lines()[0], CGasAdsDoseOptEditor::GetListText(*page.record.entries[0], true).Text());
    EXPECT_NE(page.Lines()[0].find(DPressureAbs(760.0).GetValueText().Text()), std::u16string::npos);
    EntryDialog dialog;
    std::u16string shown;
    bool parameterButton = true;
    dialog.fill = [&](CMMFormDialog& form) {
        shown = form.GetDlgItem(11661)->GetText();
        parameterButton = form.GetDlgItem(11664)->IsEnabled();
        EntryDialog::Type(form, 11661, u"500");
    };
    page.editor->Select(0);
    page.editor->OnEdit(nullptr);
    EXPECT_EQ(shown, GetDPressureAbsFormatter().FormatB(760.0).Text());
    EXPECT_FALSE(parameterButton);
    EXPECT_DOUBLE_EQ(page.record.entries[0]->startPressure.GetValue(), 0.5);
    // Another entry may dose by parameter.
    page.editor->Select(1);
    page.editor->OnEdit(nullptr);
    EXPECT_TRUE(parameterButton);

    // Leaving absolute mode renews the header and the lines.
    page.editor->SetAbsoluteMode(false);
    EXPECT_EQ(page.editor->GetWnd()->GetDlgItem(11653)->GetText(),
              u"(" + GetPressureRelFormatter().GetUnitsLabel().Text() + u")");
    EXPECT_EQ(page.Lines()[0], CGasAdsDoseOptEditor::GetListText(*page.record.entries[0], false).Text());
}

TEST(DosingPage, TheClassicLayoutShowsItsUnstoredSettingsDisabled)
{
    TestDocument document({});
    CGasAdsDoseOpt record(&document);
    const std::string before = chemitest::Bytes(record);
    CGasAdsDoseOptEditor editor(CGasAdsDoseOptEditor::TemplateIdClassic, nullptr, record, nullptr, CFileSpec(), false);
    EXPECT_EQ(editor.GetList(), nullptr);
    for (int id : {11621, 11622, 11624, 11625, 11627, 11632}) {
        ASSERT_NE(editor.FindField(id), nullptr) << id;
        EXPECT_FALSE(editor.FindField(id)->IsEnabled()) << id;
    }
    EXPECT_EQ(record.GetVersion(), 2);
    EXPECT_EQ(chemitest::Bytes(record), before);
}

TEST(DosingPage, ALockedFileTurnsTheListCommandsOff)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    const CFileSpec file(CStr::FromUtf8(folder.Path("s.SMP")));
    struct Holder : CBaseMMI {
        explicit Holder(Hub* hub) : CBaseMMI(hub) {}
        int OnRequest(const HubKey&, CBaseRequest*) override { return vote; }
        int vote = 2;
    };
    struct Case {
        int vote;
        bool mask5;
        bool readOnly;
    };
    for (const Case c : {Case{1, false, true}, Case{2, false, true}, Case{2, true, false}, Case{0, false, false}}) {
        Holder holder(&manager);
        holder.Register(0, file.GetFullPath(), 1);
        holder.vote = c.vote;
        TestDocument document(c.mask5 ? std::initializer_list<int32_t>{1041, 7178} : std::initializer_list<int32_t>{1041});
        CGasAdsDoseOpt record(&document);
        CGasAdsDoseOptEditor editor(CGasAdsDoseOptEditor::TemplateIdLowPressure, &manager, record, nullptr, file, false);
        EXPECT_EQ(editor.IsReadOnly(), c.readOnly) << c.vote << c.mask5;
        EXPECT_EQ(editor.GetAddButton()->IsEnabled(), !c.readOnly);
        EXPECT_EQ(editor.FindField(11635)->IsEnabled(), !c.readOnly);
    }
}

} // namespace dose_opt_editor_test
