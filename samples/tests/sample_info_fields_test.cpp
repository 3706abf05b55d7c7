// The sample-ID and file-name template fields and the mass fields on a form.

#include <gtest/gtest.h>

#include <string>

#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "samples/CMassFieldsSubEditor.h"
#include "foundation/Hub.h"
#include "samples/CSampleSeqEditField.h"
#include "samples/NewSampleIDControl.h"
#include "foundation/tests/EnglishNumbers.h"

namespace sample_info_fields_test {

namespace {

// Creates the frame and loads both dialog templates on the first call, then hands out the same
// frame. The tests below call it before making a dialog, since the templates do not exist until
// then.
plat::MainFrame& InfoFrame()
{
    static plat::MainFrame* frame = [] {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        std::string error;
        if (!plat::res::LoadText(R"(
dialog 990781 "Sample ID" size 200 80 flags popup sysmenu
  control edit 1164 "" 7 7 100 12 flags tabstop
  control edit 1165 "" 7 22 100 12 flags tabstop
end
dialog 990782 "Mass" size 200 100 flags popup sysmenu
  control radio 251 "Mass" 7 7 40 10 flags group tabstop
  control radio 252 "Tare and total" 50 7 60 10
  control edit 241 "" 7 22 50 12 flags tabstop
  control edit 244 "" 7 37 50 12 flags tabstop
  control edit 247 "" 7 52 50 12 flags tabstop
  control edit 250 "" 7 67 50 12 flags tabstop
  control edit 1126 "" 70 22 50 12 flags tabstop
end
)",
                                 &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"Sample information test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Gives messages posted during one pass a later pass to be handled in.
void PumpInfo()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// A mass entered by difference, where the total is tare plus mass. With a tare of 10, a total of
// 12.5 means a mass of 2.5, and a mass of 3 means a total of 13.
CSampleMass TareOfTen()
{
    CSampleMass mass;
    mass.massType = CSampleMass::MassByDifference;
    mass.tare.SetValue(10);
    mass.mass.SetValue(1);
    mass.density.SetValue(1);
    return mass;
}

} // namespace

TEST(SampleIdText, DigitsBecomeTheCounterAndTildesThePattern)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        uint32_t counter;
        bool exact;
    };
    // Each digit turns into one place, so the leading zeros of 007 survive as three places while
    // the counter is 7. Digits on both sides of a separator form one number: 2023-0042 gives
    // 20230042. A number beyond 32 bits is held at 4294967295, and false reports that it is not
    // exact.
    for (const Case& c : {Case{u"AB-123", u"AB-~~~", 123, true}, Case{u"007", u"~~~", 7, true},
                          Case{u"2023-0042", u"~~~~-~~~~", 20230042, true},
                          Case{u"12345678901", u"~~~~~~~~~~~", 4294967295u, false}}) {
        CStr pattern;
        uint32_t counter = 0;
        EXPECT_EQ(CSampleSeqEditField::SplitSampleId(CStr(c.text), pattern, counter), c.exact);
        EXPECT_EQ(pattern.Text(), c.pattern);
        EXPECT_EQ(counter, c.counter);
    }
}

TEST(SampleInfoFields, SampleIdAndFileNameTemplateChecks)
{
    InfoFrame();
    Hub hub;
    // Declared ahead of the dialog because both fields keep pointers into it. The dialog is
    // destroyed at the end of the test, while this object still exists.
    NewSampleIDControl idTemplate(&hub);
    idTemplate.SetIdTemplate(u"S-~~~~");
    idTemplate.SetCounter(0);
    auto* dialog = new CMMFormDialog(&InfoFrame(), 990781);
    auto* id = new CSampleSeqEditField(1164, &idTemplate);
    auto* name = new CFileNameTemplateEditField(1165, &idTemplate.FileNameTemplateRef());
    // Both fields are added before the window is created, and the ID field then shows the
    // template's text without further calls.
    dialog->AddField(id);
    dialog->AddField(name);
    ASSERT_TRUE(dialog->CreateModeless(&InfoFrame()));
    PumpInfo();
    EXPECT_EQ(id->GetText().Text(), u"S-0000");

    // Two digits are refused and three are enough, as the next case shows. A refused commit
    // returns 0 and leaves the template and its counter as they were.
    id->plat::Edit::SetText(u"AB-12");
    EXPECT_EQ(id->Validate(), CSampleSeqEditField::TooFewDigits);
    EXPECT_EQ(id->CommitChange(), 0);
    id->SetErrorMessage(CSampleSeqEditField::TooFewDigits);
    EXPECT_EQ(id->GetMessage().Text(), CStr(1811).Text());
    EXPECT_EQ(idTemplate.GetCounter(), 0u);

    id->plat::Edit::SetText(u"AB-123");
    EXPECT_EQ(id->Validate(), 0);
    EXPECT_EQ(id->CommitChange(), 1);
    EXPECT_EQ(idTemplate.GetIdTemplate().Text(), u"AB-~~~");
    EXPECT_EQ(idTemplate.GetCounter(), 123u);

    id->plat::Edit::SetText(u"12345678901");
    id->CommitChange();
    // The eleven digits exceed 32 bits, so the counter stops at its largest value.
    EXPECT_EQ(idTemplate.GetCounter(), 4294967295u);

    // A file name template needs a '$' for the ID, so plain text is refused and "N-$" passes.
    name->plat::Edit::SetText(u"sample");
    EXPECT_EQ(name->Validate(), CFileNameTemplateEditField::NoPlaceholder);
    name->SetErrorMessage(CFileNameTemplateEditField::NoPlaceholder);
    EXPECT_EQ(name->GetMessage().Text(), CStr(1813).Text());
    name->plat::Edit::SetText(u"N-$");
    EXPECT_EQ(name->Validate(), 0);
    dialog->Destroy();
    PumpInfo();
}

TEST(SampleInfoFields, TotalAndMassFollowEachOther)
{
    EnglishNumbers numbers; // "12.5" typed as an English user does
    InfoFrame();
    CSampleMass mass = TareOfTen();
    auto* dialog = new CMMFormDialog(&InfoFrame(), 990782);
    // Here the window exists before the sub-editor adds its fields, so AttachFields has to connect
    // them to the controls afterwards.
    ASSERT_TRUE(dialog->CreateModeless(&InfoFrame()));
    auto* sub = new CMassFieldsSubEditor(dialog, &mass);
    dialog->AttachFields();
    PumpInfo();
    EXPECT_FALSE(sub->GetMassField()->IsEnabled());  // tare and total are entered
    EXPECT_TRUE(sub->GetTotalField()->IsEnabled());

    // Typing, committing and notifying are separate steps here: the commit stores the total, and
    // the handler then derives the mass as 12.5 - 10.
    sub->GetTotalField()->plat::Edit::SetText(u"12.5");
    sub->GetTotalField()->CommitChange();
    sub->OnTareOrTotalCommitted(nullptr);
    EXPECT_DOUBLE_EQ(mass.mass.GetValue(), 2.5);

    // The other direction: the tare stays at 10 and the total follows the mass. The field is
    // disabled for the user, but these direct calls still reach it.
    sub->GetMassField()->plat::Edit::SetText(u"3");
    sub->GetMassField()->CommitChange();
    sub->OnMassCommitted(nullptr);
    EXPECT_DOUBLE_EQ(sub->GetTotal(), 13);

    // Unchanged values refresh nothing; a new density refreshes once.
    const int refreshes = sub->GetDisplayRefreshes();
    sub->SyncDisplay();
    EXPECT_EQ(sub->GetDisplayRefreshes(), refreshes);
    // Changed behind the form's back. The first sync notices it and the second finds nothing new,
    // so the count rises by one.
    mass.density.SetValue(2.2);
    sub->SyncDisplay();
    sub->SyncDisplay();
    EXPECT_EQ(sub->GetDisplayRefreshes(), refreshes + 1);
    dialog->Destroy();
    PumpInfo();
}

} // namespace sample_info_fields_test
