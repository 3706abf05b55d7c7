/*
 * Checks how the overlay list and the plot options are stored, edited and described. Bodies of
 * older versions are put together by hand and read, while present ones are written and read back.
 * The file picker is replaced by a function set through CFileListSelector::SetRunner, so Edit runs
 * without a window.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "files/CFileListSelector.h"
#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "reports/CPlotData.h"
#include "reports/OverlayList.h"

namespace overlay_plot_test {

namespace {
// Writes a text as a fixed field of 80 bytes filled up with NULs. At most 79 bytes are copied, so
// the last is always NUL and a longer text is cut.
void Narrow(std::ostream& out, const std::string& text)
{
    std::string b(80, '\0');
    std::memcpy(b.data(), text.data(), std::min<size_t>(text.size(), 79));
    out.write(b.data(), 80);
}

// Clears the runner on every way out of the test. The runner is shared by the whole program and
// holds a reference to a local of the test, so it must not stay set.
struct RunnerGuard {
    ~RunnerGuard() { CFileListSelector::SetRunner({}); }
};
} // namespace

TEST(OverlayList, OlderBodies)
{
    // Version 1 is a version byte and three names, with no second texts.
    std::ostringstream v1;
    v1.put(1);
    for (const char* n : {"a.smp", "b.smp", "c.smp"})
        Narrow(v1, n);
    OverlayList list;
    // A slot beyond the three stored names, to show that reading an older body leaves it alone.
    list.SetFileName(5, CStr(u"kept"));
    std::istringstream in(v1.str());
    ASSERT_TRUE(list.Read(in));
    EXPECT_EQ(list.GetFileName(2).Text(), u"c.smp");
    EXPECT_EQ(list.GetFileName(5).Text(), u"kept");
    // The slots run from 0 to 24; an index past them gives an empty text.
    EXPECT_TRUE(list.GetFileName(25).IsEmpty());

    std::ostringstream v3;
    v3.put(3);
    // Version 3 has eight pairs, each name followed directly by its second text.
    for (int i = 0; i < 8; ++i) {
        Narrow(v3, "f" + std::to_string(i));
        Narrow(v3, "s" + std::to_string(i));
    }
    OverlayList three;
    std::istringstream in3(v3.str());
    ASSERT_TRUE(three.Read(in3));
    EXPECT_EQ(three.GetFileName(7).Text(), u"f7");
    EXPECT_EQ(three.GetSecondText(7).Text(), u"s7");

    // The present body round-trips and its size is exact.
    std::ostringstream out;
    three.Write(out);
    EXPECT_EQ(out.str().size(), three.GetStreamSize());
    OverlayList back;
    std::istringstream bin(out.str());
    ASSERT_TRUE(back.Read(bin));
    EXPECT_EQ(back.GetSecondText(3).Text(), u"s3");
}

TEST(OverlayList, PickerKeepsTwentyFiveAndCancelChangesNothing)
{
    RunnerGuard guard;
    OverlayList list;
    list.SetSelectorMode(1, 0);
    EXPECT_EQ(list.GetSelectorFlags(), 8);
    list.SetFileName(0, CStr(u"old.smp"));
    uint32_t families = 0;
    CFileListSelector::SetRunner([&families](CFileListSelector& s, std::vector<CStr>& files) {
        families = s.GetAcceptedFamilies();
        EXPECT_EQ(s.GetMaxFiles(), 25);
        EXPECT_EQ(s.GetSettings().fileMask.Text(), u"*.SMP");
        // The picker starts with the names already in the list, here old.smp alone.
        EXPECT_EQ(files.size(), 1u);
        files.clear();
        // Thirty names against a limit of 25: the last one kept is at index 24, 'A' + 24 = 'Y'.
        for (int i = 0; i < 30; ++i)
            files.push_back(CStr(u"f" + std::u16string(1, char16_t(u'A' + i))));
        return true;
    });
    EXPECT_EQ(list.Edit(), 1);
    EXPECT_EQ(families, (1u << 2) | (1u << 5));
    EXPECT_EQ(list.GetFileName(24).Text(), u"fY");
    EXPECT_EQ(list.GetFileName(0).Text(), u"fA");

    // Comparing the written bytes covers everything the list stores.
    std::ostringstream before;
    list.Write(before);
    CFileListSelector::SetRunner([](CFileListSelector&, std::vector<CStr>& files) {
        // The runner empties the files and then cancels, so Edit must not take them over when it
        // returns false.
        files.clear();
        return false;
    });
    EXPECT_EQ(list.Edit(), 0);
    std::ostringstream after;
    list.Write(after);
    EXPECT_EQ(after.str(), before.str());
}

TEST(PlotData, DefaultsLegacyImportAndTexts)
{
    CPlotData plot;
    EXPECT_EQ(plot.m_switches, (std::array<uint16_t, 5>{1, 1, 1, 1, 0}));
    EXPECT_EQ(plot.m_range[0], CMMPoint(0, 0));
    EXPECT_EQ(plot.m_range[1], CMMPoint(1, 1000));

    uint8_t legacy[19] = {};
    // The floats stand at offsets 10 and 14, which are not multiples of 4, so they are copied
    // bytewise.
    auto putFloat = [&legacy](size_t at, float f) { std::memcpy(legacy + at, &f, 4); };
    putFloat(10, 2.5f);
    putFloat(14, 7.0f);
    legacy[18] = 3;
    plot.ImportLegacy(legacy);
    EXPECT_EQ(plot.m_switches, (std::array<uint16_t, 5>{0, 0, 1, 0, 0}));
    // The two floats become the y range, 2.5 to 7; x still runs from 0 to 1.
    EXPECT_EQ(plot.m_range[0].x, 0);
    EXPECT_EQ(plot.m_range[1].x, 1);
    EXPECT_EQ(plot.m_range[0].y, 2.5);
    EXPECT_EQ(plot.m_range[1].y, 7.0);

    std::ostringstream out;
    plot.Write(out);
    EXPECT_EQ(out.str().size(), plot.GetStreamSize());
    EXPECT_EQ(out.str().size(), 47u);
    CPlotData back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.m_switches, plot.m_switches);
    EXPECT_EQ(back.m_range[1], plot.m_range[1]);

    // An index outside the known values gives the same text, 3433, in all three functions.
    EXPECT_EQ(PlotFlagText(7).Text(), CStr(3433).Text());
    EXPECT_EQ(PlotScaleText(2).Text(), CStr(3433).Text());
    EXPECT_EQ(PlotXAxisText(5).Text(), CStr(3433).Text());
    EXPECT_FALSE(PlotFlagText(2).Text() == PlotFlagText(3).Text());
    EXPECT_EQ(PlotOptionLabel(4), 1910);
    EXPECT_EQ(PlotOptionLabel(7), 0);
}

TEST(PlotData, MetaDescriptionsListTheMembers)
{
    CPlotData plot;
    NMeta::STypeValue tree = NMeta::DescribeObject(&plot);
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(CPlotData)).label).Text(), u"Plot options");
    ASSERT_EQ(tree.members.size(), 2u);
    ASSERT_EQ(tree.members[0].members.size(), 5u);
    // The fifth switch is 0 by default, and text 1481 is what is shown for it.
    EXPECT_EQ(tree.members[0].members[4].displayText.Text(), CStr(1481).Text());
    OverlayList list;
    list.SetFileName(1, CStr(u"b.smp"));
    NMeta::STypeValue ov = NMeta::DescribeObject(&list);
    EXPECT_EQ(NMeta::CallLabel(NMeta::FindMetaType(typeid(OverlayList)).label).Text(), u"Overlays");
    ASSERT_EQ(ov.members.size(), 2u);
    ASSERT_EQ(ov.members[0].members.size(), 25u);
    EXPECT_EQ(ov.members[0].members[1].valueText.Text(), u"b.smp");
    // Labels count from 1, so the entry at index 1 is labelled "2".
    EXPECT_EQ(ov.members[0].members[1].label.Text(), u"2");
}

} // namespace overlay_plot_test
