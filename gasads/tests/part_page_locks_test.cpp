// The lock of the conditions' part pages by the vote and the status the
// holders of the sample's file answer when a page opens: every vote (0
// refused, 1 answered, 2 no opinion) with every status (1 complete, 2 under
// analysis, 4 imported, 8 no data), each page as its own rule has it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/CFileManager.h"
#include "gasads/editors/CGasAdsAnalysisPrepEditor.h"
#include "gasads/editors/CGasAdsDoseOptEditor.h"
#include "gasads/editors/CGasAdsPressureOptEditor.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"

namespace part_page_locks_test {

using chemitest::TestDocument;

namespace {

// Opens each page on a file whose registered holder gives a chosen vote and status, then checks
// which controls are enabled. ForEachCase supplies the combinations and LockCase builds a fresh
// file, holder and document for each. The controls are checked straight after construction, so the
// holder must be registered and its reply set before the page is made. Each test turns vote and
// status into a lock by its page's own rule and, where single controls differ, tests that lock
// against a bit mask.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        // The cast comes after the code check, so only a status query is written to; other
        // requests just get the vote.
        if (r->m_code == CBaseRequest::CodeStatusQuery)
            static_cast<CodeRequest*>(r)->m_value = status;
        return vote;
    }
    // These defaults hold while Register runs, since LockCase sets the case's vote and status
    // after it.
    int vote = 2;
    uint16_t status = 0;
};

// One case: a file, its holder with the vote and the status, and the
// sample's options.
struct LockCase {
    // Members are built in this order and destroyed in reverse: the file needs the folder's path,
    // and the holder is attached to the manager, so both must come later than what they use.
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    CFileSpec file{CStr::FromUtf8(folder.Path("s.SMP"))};
    Holder holder{&manager};
    TestDocument document;

    LockCase(int vote, uint16_t status, std::initializer_list<int32_t> options) : document(options)
    {
        holder.Register(0, file.GetFullPath(), 1);
        holder.vote = vote;
        holder.status = status;
    }
};

bool Enabled(CMMBaseView& page, int id)
{
    // A control that the page does not have counts as disabled, so no null is dereferenced.
    plat::Window* control = page.GetWnd()->GetDlgItem(id);
    return control && control->IsEnabled();
}

template <class Body>
void ForEachCase(Body body)
{
    // Runs the body 2 x 3 x 4 = 24 times. The trace lives for one pass, so a failure in the body
    // names its own combination.
    for (bool mask5 : {false, true})
        for (int vote : {0, 1, 2})
            for (uint16_t status : {1, 2, 4, 8}) {
                SCOPED_TRACE("option 7178 " + std::to_string(mask5) + " vote " + std::to_string(vote) +
                             " status " + std::to_string(status));
                body(mask5, vote, status);
            }
}

} // namespace

TEST(PartPageLocks, PreparationAppliesEveryAnswerButARefusal)
{
    ForEachCase([](bool mask5, int vote, uint16_t status) {
        // Both branches spell out the list type because a bare braced list has no type that a
        // conditional could use.
        LockCase c(vote, status, mask5 ? std::initializer_list<int32_t>{7178, 1041} : std::initializer_list<int32_t>{1041});
        CGasAdsAnalysisPrep prep(&c.document);
        CGasAdsAnalysisPrepEditor page(CGasAdsAnalysisPrepEditor::TemplateId, &c.manager, prep, nullptr, c.file);
        // No opinion still lets the status count here: vote 2 with status 1 locks both controls,
        // vote 0 with status 1 locks none.
        const uint16_t lock = vote == 0 ? 0 : status;
        // Mask 5 leaves out bit 2. With option 7178 and status 2, 2 & 5 is 0 and the rate 11672
        // stays enabled, while 11671 is tested with 7 and is locked.
        const uint16_t general = mask5 ? 5 : 7;
        EXPECT_EQ(Enabled(page, 11671), (lock & 7) == 0);
        EXPECT_EQ(Enabled(page, 11672), (lock & general) == 0);
    });
}

TEST(PartPageLocks, PressureOptionsLockOnlyOnAnAnswer)
{
    ForEachCase([](bool mask5, int vote, uint16_t status) {
        LockCase c(vote, status, mask5 ? std::initializer_list<int32_t>{7178, 1052} : std::initializer_list<int32_t>{1052});
        CGasAdsPressureOpt record(&c.document);
        record.useLowPressDose = 1;
        CGasAdsPressureOptEditor page(CGasAdsPressureOptEditor::TemplateId, &c.manager, record, nullptr, c.file,
                                      false);
        // Unlike the preparation page, no opinion counts as no lock at all here.
        const uint16_t lock = vote == 1 ? status : 0;
        const uint16_t m = mask5 ? 5 : 7;
        for (int id : {11627, 11632})
            EXPECT_EQ(Enabled(page, id), (lock & m) == 0) << id;
        // Under analysis with option 7178 the boxes are locked on their own.
        const bool boxes = (lock & m) == 0 && !(mask5 && lock == 2);
        for (int id : {11621, 11624})
            EXPECT_EQ(Enabled(page, id), boxes) << id;
        EXPECT_EQ(Enabled(page, 11622), boxes);
    });
}

TEST(PartPageLocks, DosingIsReadOnlyOnAnAnswerOrOnNoOpinionWithoutOption7178)
{
    ForEachCase([](bool mask5, int vote, uint16_t status) {
        LockCase c(vote, status, mask5 ? std::initializer_list<int32_t>{1041, 7178} : std::initializer_list<int32_t>{1041});
        CGasAdsDoseOpt record(&c.document);
        CGasAdsDoseOptEditor page(CGasAdsDoseOptEditor::TemplateIdLowPressure, &c.manager, record, nullptr, c.file,
                                  false);
        // The answer decides, whatever the status.
        const bool readOnly = vote == 1 || (vote == 2 && !mask5);
        // Status 8 locks nothing on the other pages tested here, yet an answer with it makes this
        // page read-only. On no opinion the option alone decides, and a refusal leaves the page
        // editable.
        EXPECT_EQ(page.IsReadOnly(), readOnly);
        EXPECT_EQ(page.GetAddButton()->IsEnabled(), !readOnly);
        EXPECT_EQ(Enabled(page, 11635), !readOnly);
    });
}

TEST(PartPageLocks, TheCombinedPoFormIsEmptyOnARefusalAndTakesNoOpinionAsEight)
{
    ForEachCase([](bool mask5, int vote, uint16_t status) {
        LockCase c(vote, status, mask5 ? std::initializer_list<int32_t>{7178} : std::initializer_list<int32_t>{});
        PoAndTDC options(&c.document);
        // The entered pair is the one that shows both 11741 and 11745, so their state can reflect
        // the lock.
        options.poSource = PoAndTDC::Enter;
        options.temperatureSource = PoAndTDC::Entered;
        CCombinedPoAndTEditor page(CCombinedPoAndTEditor::TemplateId, &c.manager, options, nullptr, c.file, false);
        // An empty page has no controls to look at. The return leaves only this case's body, and
        // the loop goes on with the next.
        if (vote == 0) {
            EXPECT_TRUE(page.IsEmpty());
            EXPECT_EQ(options.poSource, PoAndTDC::Enter);
            return;
        }
        const uint16_t lock = vote == 1 ? status : 8;
        EXPECT_EQ(page.GetLockState(), lock);
        const uint16_t m = mask5 ? 5 : 7;
        // The choices go by the whole lock value, without the mask. With option 7178 and status 2,
        // lock & m is 0, but the choices are locked and keep both fields disabled too.
        const bool choicesLocked = lock == 1 || lock == 2 || lock == 4;
        EXPECT_EQ(page.GetGroup()->IsEnabled(), !choicesLocked);
        EXPECT_EQ(Enabled(page, 11715), !choicesLocked);
        for (int id : {11741, 11745})
            EXPECT_EQ(Enabled(page, id), !choicesLocked && (lock & m) == 0) << id;
    });
}

} // namespace part_page_locks_test
