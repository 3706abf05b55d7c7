// The view list of a report: attach, look-up by index, the unique flag,
// detach, link nodes and what a destroyed report or view leaves behind.

#include <gtest/gtest.h>

#include <memory>

#include "reports/tests/ReportsFixture.h"

namespace link_list_test {

using View = RecordingView<CReportTypeData>;

TEST(LinkList, GetViewIsNullFromTheCountOn)
{
    CReportTypeData report(CStr(u"R"));
    EXPECT_EQ(report.GetView(0), nullptr);
    View a, b, c;
    report.AttachView(&a);
    report.AttachView(&b);
    report.AttachView(&c);
    ASSERT_EQ(report.GetViewCount(), 3);
    EXPECT_EQ(report.GetView(0), &a);
    EXPECT_EQ(report.GetView(2), &c); // count - 1: the last attached
    EXPECT_EQ(report.GetView(3), nullptr);
    EXPECT_EQ(report.GetView(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(c.GetObject(), &report);
}

TEST(LinkList, AViewAttachedTwiceCountsTwiceOnlyWithoutTheUniqueFlag)
{
    for (bool unique : {false, true}) {
        SCOPED_TRACE(unique);
        CReportTypeData report(CStr(u"R"));
        EXPECT_FALSE(report.HasUniqueViews()); // a new report clears it
        report.SetUniqueViews(unique);
        View view;
        report.AttachView(&view);
        report.AttachView(&view);
        EXPECT_EQ(report.GetViewCount(), unique ? 1 : 2);
        report.NotifyViews(7);
        EXPECT_EQ(view.hints.size(), unique ? 1u : 2u);
        // Detach takes the first node of the view; attached twice, the view
        // stays attached through its second node until that goes too.
        report.DetachView(&view);
        EXPECT_EQ(report.GetViewCount(), unique ? 0 : 1);
        EXPECT_EQ(view.GetObject(), unique ? nullptr : &report);
        report.DetachView(&view);
        EXPECT_EQ(report.GetViewCount(), 0);
        EXPECT_EQ(view.GetObject(), nullptr);
    }
}

TEST(LinkList, AViewAttachedTwiceAndDetachedOnceLeavesNoNodeWhenItGoes)
{
    CReportTypeData report(CStr(u"R"));
    {
        View view;
        report.AttachView(&view);
        report.AttachView(&view);
        report.DetachView(&view);
        EXPECT_EQ(report.GetViewCount(), 1);
    }
    EXPECT_EQ(report.GetViewCount(), 0);
    report.NotifyViews(1);
}

TEST(LinkList, TheUniqueFlagReplacesANodeOfTheSameKey)
{
    CReportTypeData report(CStr(u"R"));
    report.SetUniqueViews(true);
    View a, b;
    report.AttachView(&a);
    const unsigned long key = reinterpret_cast<unsigned long>(&a);
    auto* node = report.FindOrAddView(&b, key, 0);
    EXPECT_EQ(report.GetViewCount(), 1);
    EXPECT_EQ(node->view, &b);
    EXPECT_EQ(report.GetView(0), &b);
    // An owned view goes with its node.
    auto* owned = new View;
    report.FindOrAddView(owned, 99, 1);
    EXPECT_EQ(report.GetViewCount(), 2);
    report.DetachView(nullptr);
    EXPECT_EQ(report.GetViewCount(), 0);
}

TEST(LinkList, ADestroyedReportLeavesItsWindowsAliveWithANullBackPointer)
{
    View first, second;
    struct Counted : CLinkNode {
        int* destroyed;
        explicit Counted(int* d) : destroyed(d) {}
        ~Counted() override { ++*destroyed; }
    };
    int destroyed = 0;
    {
        auto report = std::make_unique<CReportTypeData>(CStr(u"R"));
        report->AddTextItem();
        report->AddTableItem();
        first.AttachTo(report.get());
        second.AttachTo(report.get());
        report->AttachView(&second); // twice
        report->AddLinkNode(new Counted(&destroyed));
        report->AddLinkNode(new Counted(&destroyed));
        EXPECT_EQ(report->GetLinkNodeCount(), 2u);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(first.GetObject(), nullptr);
    EXPECT_EQ(second.GetObject(), nullptr);
    // The windows go on working after the report is gone.
    first.Detach();
    second.AttachTo(nullptr);
    EXPECT_EQ(second.GetObject(), nullptr);
}

TEST(LinkList, ADestroyedViewLeavesNoNodeEvenWhenAttachedTwice)
{
    CReportTypeData report(CStr(u"R"));
    View stays;
    report.AttachView(&stays);
    {
        View goes;
        report.AttachView(&goes);
        report.AttachView(&goes);
        EXPECT_EQ(report.GetViewCount(), 3);
    }
    EXPECT_EQ(report.GetViewCount(), 1);
    EXPECT_EQ(report.GetView(0), &stays);
    // Notifying reaches only the living view.
    report.NotifyViews(3);
    EXPECT_EQ(stays.hints, (std::vector<unsigned long>{3}));
}

} // namespace link_list_test
