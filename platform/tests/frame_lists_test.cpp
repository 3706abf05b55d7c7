/*
 * Drives a real main frame window through two features: a clickable status line and a list of
 * entries appended to a popup menu. The fixture makes a new frame for each test, and its overrides
 * record clicks and chosen entries and supply the active tag, so a test acts on the frame and then
 * reads back what was reported. Some checks go past the frame's own methods to the Qt label,
 * status bar and menu beneath. Qt events are processed before layout or menu state is compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>

#include "platform/res/Resources.h"
#include "platform/window/Frame.h"

namespace frame_lists_test {

using namespace plat;

// The first popup holds three items, counting its separator; the item counts below start from that
// 3. SetWindowList finds this popup through an id inside it, 990512.
const char* const kMenu = R"(
menu 990501
  popup "&Window"
    item 990511 "&Tile"
    separator
    item 990512 "&Close Window"
  end
  popup "&Help"
    item 990521 "&About"
  end
end
)";

struct Recording : MainFrame {
    int clicks = 0;
    int active = 0;  // the tag of the active window's entry
    // Tests change the answer between menu openings without setting the list again. No entry uses
    // tag 0, so 0 serves as "none active".
    int ActiveWindowListTag() const override { return active; }
    std::vector<std::pair<int, int>> chosen;
    void OnStatusLineClick() override { ++clicks; }
    void OnWindowListEntry(int index, int tag) override { chosen.emplace_back(index, tag); }
};

struct FrameLists : ::testing::Test {
    Recording frame;
    void SetUp() override
    {
        std::string error;
        // Loaded menus outlast a single fixture, so the template is loaded only when an earlier
        // test has not done so.
        if (!res::FindMenu(990501)) {
            ASSERT_TRUE(res::LoadText(kMenu, &error)) << error;
        }
        ASSERT_TRUE(frame.Create(u"lists", 990501));
    }
};

TEST_F(FrameLists, TheStatusLineIsSizedByItsFontAndAnswersAClick)
{
    // These two checks must come before the first SetStatusLine: until then the height is 0 and a
    // click is refused.
    EXPECT_EQ(frame.StatusLineHeight(), 0);
    EXPECT_FALSE(frame.ClickStatusLine());
    frame.SetStatusLine(u"Current Fluid: nitrogen    Ref. State: Default");
    EXPECT_EQ(frame.StatusLine(), u"Current Fluid: nitrogen    Ref. State: Default");
    auto* label = frame.Widget()->findChild<QLabel*>(QStringLiteral("platStatusLine"));
    ASSERT_NE(label, nullptr);
    const int textHeight = QFontMetrics(label->font()).height();
    // Rounded up: a text height of 15 gives 19.5, so the line must be at least 20 pixels high.
    EXPECT_GE(frame.StatusLineHeight(), static_cast<int>(std::ceil(1.3 * textHeight)));
    EXPECT_GE(label->minimumWidth(), 2 * frame.Widget()->width());

    // A press on the line is a click; another text reuses the line.
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the count can be read at once.
    QApplication::sendEvent(label, &press);
    EXPECT_EQ(frame.clicks, 1);
    EXPECT_TRUE(frame.ClickStatusLine());
    EXPECT_EQ(frame.clicks, 2);
    frame.SetStatusLine(u"Components: a/b");
    EXPECT_EQ(frame.Widget()->findChildren<QLabel*>(QStringLiteral("platStatusLine")).size(), 1);
    EXPECT_EQ(frame.StatusLine(), u"Components: a/b");
    // The plain status text is a thing apart.
    frame.SetStatusText(u"other");
    EXPECT_EQ(frame.StatusLine(), u"Components: a/b");
}

// However often and however long the line is set, the bar stays one line
// high and the frame keeps its size.
TEST_F(FrameLists, TheStatusLineStaysOneLineHigh)
{
    frame.Widget()->resize(900, 600);
    frame.Show();
    frame.SetStatusLine(u"Current Fluid: nitrogen    Ref. State: Default");
    QApplication::processEvents();
    auto* bar = frame.Widget()->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    // The baseline is taken after the events have run, once the shown frame is laid out with a
    // short text.
    const int line = frame.StatusLineHeight(), height = bar->height();
    std::u16string text = u"Current Fluid: nitrogen";
    // The text grows by 27 characters a round, from 23 to 1103, far wider than the 900 pixel
    // frame.
    for (int k = 0; k < 40; ++k) {
        text += u"    Current Table: nitrogen";
        frame.SetStatusLine(text);
        QApplication::processEvents();
    }
    EXPECT_EQ(frame.StatusLineHeight(), line);
    EXPECT_EQ(bar->height(), height);
    // The hints are checked besides the sizes, since a grown hint could enlarge the bar or frame
    // at a later layout.
    EXPECT_LE(bar->minimumSizeHint().height(), height);
    EXPECT_EQ(frame.Widget()->size(), QSize(900, 600));
    EXPECT_LE(frame.Widget()->minimumSizeHint().width(), 900) << "a long line does not widen the frame";
}

TEST_F(FrameLists, TheWindowListFollowsTheEntriesWithItsSeparator)
{
    EXPECT_FALSE(frame.SetWindowList(4242, {}, true));  // no popup holds the id
    const std::vector<MainFrame::ListEntry> entries = {
        {u"1: nitrogen: table", 1, true}, {u"2: nitrogen: plot", -1, false}, {u"3: argon: table", 2, true}};
    ASSERT_TRUE(frame.SetWindowList(990512, entries, true));
    const auto listed = frame.WindowList();
    ASSERT_EQ(listed.size(), 3u);
    for (size_t k = 0; k < listed.size(); ++k) {
        EXPECT_EQ(listed[k].caption, entries[k].caption) << k;
        EXPECT_EQ(listed[k].tag, entries[k].tag) << k;
        EXPECT_EQ(listed[k].visible, entries[k].visible) << k;
    }
    EXPECT_TRUE(frame.IsWindowListSeparatorShown());
    // The list sits at the end of the Window menu, after Close Window.
    MenuRef window = frame.MenuBar().SubMenu(0);
    ASSERT_TRUE(window.IsValid());
    // Three template items, the list's separator and three entries make 7, the hidden entry
    // included, so the last one is at position 6.
    EXPECT_EQ(window.ItemCount(), 3 + 1 + 3);
    EXPECT_EQ(window.ItemText(6), u"3: argon: table");

    // Entries are numbered from 1 and a hidden one keeps its number: 3 picks the argon entry with
    // tag 2, recorded as {3, 2}. The refused choices below must record nothing.
    EXPECT_TRUE(frame.ChooseWindowListEntry(3));
    EXPECT_FALSE(frame.ChooseWindowListEntry(2));  // hidden
    EXPECT_FALSE(frame.ChooseWindowListEntry(4));
    EXPECT_FALSE(frame.ChooseWindowListEntry(0));
    EXPECT_EQ(frame.chosen, (std::vector<std::pair<int, int>>{{3, 2}}));

    // Set again: the old entries go, the separator is hidden with no entry shown.
    ASSERT_TRUE(frame.SetWindowList(990512, {{u"1: x: table", 1, false}}, false));
    EXPECT_EQ(frame.WindowList().size(), 1u);
    EXPECT_FALSE(frame.IsWindowListSeparatorShown());
    // The hidden separator still counts, as does the hidden entry: 3 + 1 + 1 = 5.
    EXPECT_EQ(window.ItemCount(), 3 + 1 + 1);
}


// The menu marks the entry of the window active when it opens, and only it;
// with none active none is marked.
TEST_F(FrameLists, TheWindowListMarksTheActiveWindowsEntryWhenTheMenuOpens)
{
    ASSERT_TRUE(frame.SetWindowList(990512, {{u"1: a: table", 1, true}, {u"2: a: plot", -1, true}, {u"3: b", 2, true}}, true));
    auto* w = qobject_cast<QMainWindow*>(frame.Widget());
    ASSERT_NE(w, nullptr);
    QMenu* menu = w->menuBar()->actions().at(0)->menu();
    ASSERT_NE(menu, nullptr);
    // Looks through the whole popup, so a mark on a template item would fail the comparison too.
    auto checked = [menu] {
        std::vector<std::string> out;
        for (QAction* a : menu->actions())
            if (a->isChecked())
                out.push_back(a->text().toStdString());
        return out;
    };
    // Going from 2 to 0 proves that an old mark is cleared, and from 0 to 1 that one can return.
    for (const int tag : {-1, 2, 0, 1}) {
        SCOPED_TRACE(tag);
        frame.active = tag;
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        const std::vector<std::string> expected =
            tag == 0 ? std::vector<std::string>{}
                     : std::vector<std::string>{tag == -1 ? "2: a: plot" : tag == 2 ? "3: b" : "1: a: table"};
        EXPECT_EQ(checked(), expected);
        // Closed so that the next round opens the menu afresh, which is when the mark is renewed.
        menu->hide();
        QApplication::processEvents();
        const auto listed = frame.WindowList();
        for (const auto& e : listed)
            EXPECT_EQ(e.active, tag != 0 && e.tag == tag) << e.tag;
    }
}

} // namespace frame_lists_test
