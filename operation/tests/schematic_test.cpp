// The manifold schematics: layout from text maps, the controls' rings,
// sizes and tinted pictures, the view's mouse, key and focus handling, the
// unit's valve guard and reply questions, and the unit's schematic binding
// the manifold status onto its controls. Views are real windows, driven
// offscreen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tests/EnglishNumbers.h"
#include "services/COptionKeyNotify.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMViewFrame.h"
#include "operation/CCommQuellon.h"
#include "operation/DServoTarget.h"
#include "platform/os/Files.h"
#include "platform/window/Dialog.h"
#include "operation/DFurnaceTarget.h"
#include "forms/tests/FormsFixture.h"
#include "forms/tests/WholeTexts.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CLogger.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "adsorptives/InstQuantities.h"
#include "instrument/channels/CCommManualFE.h"
#include "operation/CMCControls7310.h"
#include "operation/CManualControlViewGraph.h"
#include "instrument/channels/CManualNotify.h"
#include "operation/CManualViews7310.h"
#include "operation/MCQuantities.h"
#include "instrument/channels/RecordBytes.h"
#include "operation/tests/ChannelTestSupport.h"
#include "platform/menu/PopupMenu.h"
#include "platform/pointer/Pointer.h"
#include "platform/res/Resources.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MouseInput.h"

namespace schematic_test {

using namespace channeltest;

// Reports success without building anything, so the frame opens empty and each test places its own
// view in it.
struct ViewFrame : CMMViewFrame {
    bool OnCreated() override { return true; }
};

// Gives each test a real frame under the shared main frame. The templates are loaded before the
// frame is created, and pending events are pumped after creation and after destruction so that
// none leak into the next test.
struct Framed : ::testing::Test {
    void SetUp() override
    {
        formstest::LoadTemplates();
        ASSERT_TRUE(frame.CreateFrame({0, 0, 760, 420}, &formstest::MainFrame()));
        formstest::Pump();
    }
    void TearDown() override
    {
        // gtest runs TearDown even when an ASSERT in SetUp failed, so the frame may never have
        // been created.
        if (frame.IsCreated())
            frame.Destroy();
        formstest::Pump();
    }
    ViewFrame frame;
};

// A control kind of the tests: a tab stop of a given width, numbered.
struct Wide : CMCCtrlBitmap {
    // The letter ties the control to its place in a text map and SetNumbered() makes the character
    // after it a number. The width is free, so neighbours can be made to overlap.
    explicit Wide(char letter, int width) : CMCCtrlBitmap(0, 1, 1, 0, 0, 0), m_width(width)
    {
        SetLetter(letter);
        SetNumbered();
    }
    CMCControl* Clone(plat::Point p, char c) override
    {
        CMCControl* clone = PlaceClone(p, c, new Wide(m_letter, m_width));
        // PlaceClone() sets the position but no size, and a bitmap control gets its size only when
        // its strip is drawn. These have no picture, so without this line no click would hit them.
        clone->SetSize(m_width, 8);
        return clone;
    }
    int activations = 0;
    // Counts instead of operating anything, so a test can tell a click that only focuses from one
    // that operates.
    void Activate(CManualControlViewBase*) override { ++activations; }
    int m_width;
};

struct Graph : Framed {
    // The rows are copied into a member, so the array passed to Build() lives as long as the
    // fixture. Calling Make() again replaces the view, and controls fetched from the old one are
    // then gone.
    void Make(const std::vector<const char*>& rows, std::vector<CMCControl*> prototypes)
    {
        map = rows;
        // Build() gets a bare array without a length, so the null pointer marks its end.
        map.push_back(nullptr);
        view = std::make_unique<CManualControlViewGraph>(&frame, plat::Rect{0, 0, 700, 380});
        // The prototypes stay the test's own. They are locals of the test body and so are
        // destroyed before TearDown() drops the view, which means that clones must be able to
        // outlive the prototype they came from.
        view->Build(map.data(), prototypes);
    }
    void TearDown() override
    {
        // The view is a child of the frame, so it goes before the base class destroys the frame.
        view.reset();
        Framed::TearDown();
    }
    // Turns a control into its place in the view's list, which the focus methods work with. An
    // unknown control gives -1, the value the view also uses for no focus.
    int IndexOf(CMCControl* c)
    {
        for (int i = 0; i < view->GetControlCount(); ++i)
            if (view->GetControl(i) == c)
                return i;
        return -1;
    }
    std::vector<const char*> map;
    std::unique_ptr<CManualControlViewGraph> view;
};

TEST_F(Graph, LettersCloneTheirPrototypeAtTheirCellWithNumbersAndOrientations)
{
    CMCCtrlValve v(1, 0, 'V');
    CMCCtrlValve second(0, 0, 'V'); // same letter: never cloned
    std::unique_ptr<CMCCtrlBitmap> tee(CMCCtrlBitmap::MakeGlyph('t'));
    // Each character is a cell of 8 pixels. "Vd" at column 2 lands at x = 16 with number 13, as
    // letters go on after 9, and "Vb" at column 10 lands at x = 80 with number 11. Dashes and
    // blanks only take up room, so the four rows make six controls.
    Make({"  Vd--  V3Vb", "tu tx", "- -", "  V"}, {&v, &second, tee.get()});
    ASSERT_EQ(view->GetControlCount(), 6);
    CMCCtrlBitmap* d = v.FindByNumber(13);
    // FindByNumber() returns the control it was called on when no copy has the number, not null. A
    // found copy must therefore be told apart from the prototype.
    ASSERT_NE(d, &v);
    EXPECT_EQ(d->GetPosition().x, 16);
    EXPECT_EQ(d->GetPosition().y, 0);
    // "V3Vb": the second placed copy is number 11; 5 names none.
    CMCCtrlBitmap* b = v.FindByNumber(11);
    EXPECT_EQ(b->GetPosition().x, 80);
    EXPECT_EQ(v.FindByNumber(5), &v);
    // The unused prototype knows none of the copies, which shows that all V cells were cloned from
    // the first prototype with that letter.
    EXPECT_EQ(second.FindByNumber(13), &second);
    // A numbered letter ending its row has no number.
    CMCCtrlBitmap* last = dynamic_cast<CMCCtrlBitmap*>(view->GetControl(5));
    ASSERT_NE(last, nullptr);
    // 0xFFFF stands for no number, which keeps it apart from a valve numbered 0.
    EXPECT_EQ(last->GetIndex(), 0xFFFF);
    EXPECT_EQ(last->GetPosition().y, 24);
    // "tu" takes state 2; an unknown orientation keeps 0.
    auto* up = dynamic_cast<CMCCtrlBitmap*>(view->GetControl(3));
    auto* unknown = dynamic_cast<CMCCtrlBitmap*>(view->GetControl(4));
    EXPECT_EQ(up->GetState(), 2);
    EXPECT_EQ(unknown->GetState(), 0);
    EXPECT_EQ(unknown->GetPosition().x, 24);
    // The focus order holds the valves only.
    EXPECT_EQ(view->GetFocusList().size(), 4u);
}

TEST_F(Graph, BlanksAndDashesMakeNothingAndAHiddenControlKeepsItsPlaceButTabSkipsIt)
{
    CMCCtrlValve v(1, 0, 'V');
    Make({"  -- ", "-    -"}, {&v});
    EXPECT_EQ(view->GetControlCount(), 0);
    // With no control at all the answer is 0, so a caller can't take the result for a valid index
    // without looking at the count.
    EXPECT_EQ(view->FocusNext(0), 0);

    Make({"V1  V2  V3"}, {&v});
    CMCControl* v1 = v.FindByNumber(1);
    CMCControl* v2 = v.FindByNumber(2);
    CMCControl* v3 = v.FindByNumber(3);
    // Hiding changes neither the count nor the indexes of the others. Only the search for the next
    // tab stop passes over it, so V1 leads to V3 in both directions, backwards by wrapping round.
    v2->m_visible = 0;
    EXPECT_EQ(view->GetControlCount(), 3);
    EXPECT_EQ(IndexOf(v2), 1);
    EXPECT_EQ(view->FocusNext(IndexOf(v1)), IndexOf(v3));
    EXPECT_EQ(view->FocusPrevious(IndexOf(v1)), IndexOf(v3));
    EXPECT_EQ(view->FocusNext(IndexOf(v3)), IndexOf(v1));
    v3->m_visible = 0;
    EXPECT_EQ(view->FocusNext(IndexOf(v1)), IndexOf(v1)); // the only visible tab stop
    EXPECT_EQ(view->FocusNext(IndexOf(v2)), 0);            // hidden: 0

    // Tab in the real window follows the same order.
    v3->m_visible = 1;
    // The view must be active before a control is given the focus and the key is sent. V2 is still
    // hidden here, so Tab has to land on V3.
    view->SetActive(true);
    view->FocusControlIfAllowed(IndexOf(v1));
    plat::SendKey(view.get(), plat::Key::Tab);
    EXPECT_EQ(view->GetFocusedIndex(), IndexOf(v3));
}

TEST(SchematicStrips, AStripOf60By40WithTwoFramesAndAMaskDrawsAt20By20)
{
    formstest::LoadTemplates();
    // Resources stay registered for the whole process, so a repeated run of this test must not add
    // the picture a second time.
    static bool added = false;
    if (!added) {
        added = true;
        // A 60 x 40 picture: two frames and a mask frame, two rows.
        const std::string path = (std::filesystem::temp_directory_path() / "schematic-strip-60700.png").string();
        ASSERT_TRUE(plat::Image(60, 40).SavePng(path));
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(path);
        // The bytes are registered under the name first, and the resource text then ties number
        // 60700 to that name.
        plat::res::AddFile("images/schematic-strip-60700.png", bytes);
        ASSERT_TRUE(plat::res::LoadText("image 60700 \"images/schematic-strip-60700.png\"\n"));
    }
    {
        // Two frames and one mask frame share the 60 pixels, so each is 60 / 3 = 20 wide. Two rows
        // share the 40, so each is 40 / 2 = 20 high.
        CMCCtrlBitmap prototype(60700, 2, 1, 0, 0, 1);
        prototype.SetLetter('Z');
        std::unique_ptr<CMCControl> clone(prototype.Clone({8, 16}, 0));
        EXPECT_EQ(clone->GetSize().cx, 0); // placed without a size
        EXPECT_FALSE(clone->HitTest({10, 18}));
        plat::Image target(100, 100);
        plat::DC dc(target);
        // The first draw loads the strip and gives the clone its size. Until then the hit test
        // above fails even for a point inside the later rectangle.
        EXPECT_TRUE(clone->Draw(dc));
        EXPECT_EQ(clone->GetSize().cx, 20);
        EXPECT_EQ(clone->GetSize().cy, 20);
        // At (8, 16) with 20 by 20 pixels the control covers x from 8 to 27 and y from 16 to 35.
        // So (27, 35) is its last pixel and x = 28 lies outside.
        EXPECT_TRUE(clone->HitTest({27, 35}));
        EXPECT_FALSE(clone->HitTest({28, 35}));
        // The prototype and its clone each count as a user of the one cached strip. Both end with
        // this block, which is why the count is read again after it.
        EXPECT_EQ(CMCCtrlBitmap::CacheUseCount(60700), 2);
        EXPECT_TRUE(CMCCtrlBitmap::HasSharedSurface());
    }
    // The strip goes with its last user; a missing picture draws nothing.
    EXPECT_EQ(CMCCtrlBitmap::CacheUseCount(60700), 0);
    CMCCtrlBitmap missing(60799, 1, 0, 0, 0, 0);
    plat::Image target(10, 10);
    plat::DC dc(target);
    EXPECT_FALSE(missing.Draw(dc));
}

TEST(SchematicStrips, AValveIsTintedGreenWhenOpenAndYellowWhileOperable)
{
    formstest::LoadTemplates();
    const plat::Image* strip = CMCCtrlBitmap::GetStrip(1044);
    CMCCtrlValve prototype(1, 0, 'V');
    ASSERT_NE(CMCCtrlBitmap::GetStrip(1044), nullptr);
    // The clone is owned here, as Clone() leaves it to the caller when no view takes it. The
    // character '4' becomes its number and, further down, its label.
    std::unique_ptr<CMCControl> clone(prototype.Clone({0, 0}, '4'));
    auto* valve = static_cast<CMCCtrlValve*>(clone.get());
    (void)strip;
    struct Case {
        int state;
        int operable;
        // Colours are written 0xBBGGRR, so 0x80FFFF is full red and green with half blue, a light
        // yellow. Open wins over operable: both rows with state 1 are green, and only a closed
        // valve shows whether it can be operated.
        plat::Color body;
    } cases[] = {{1, 0, 0x00C000}, {1, 1, 0x00C000}, {0, 1, 0x80FFFF}, {0, 0, 0xFFFFFF}};
    for (const Case& c : cases) {
        valve->SetState(uint16_t(c.state));
        valve->m_operable = int16_t(c.operable);
        plat::Image target(40, 40, 0xFFFFFF);
        plat::DC dc(target);
        dc.SetBkColor(0xFFFFFF);
        // The qualified call runs the bitmap's own Draw() and bypasses any override, so that the
        // pixels read below are those of the tinted strip alone.
        ASSERT_TRUE(valve->CMCCtrlBitmap::Draw(dc));
        EXPECT_EQ(valve->GetSize().cx, 16);
        // Inside the left wedge of the bow tie, off its outline.
        EXPECT_EQ(target.Pixel(3, 4), c.body) << c.state << c.operable;
        // Its outline is black; outside the mask stays white.
        EXPECT_EQ(target.Pixel(1, 7), 0u);
        EXPECT_EQ(target.Pixel(7, 1), 0xFFFFFFu);
    }
    // Closed: the bar across the middle is black; open: tinted.
    valve->SetState(0);
    plat::Image closed(40, 40, 0xFFFFFF);
    {
        plat::DC dc(closed);
        valve->CMCCtrlBitmap::Draw(dc);
    }
    valve->SetState(1);
    plat::Image open(40, 40, 0xFFFFFF);
    {
        plat::DC dc(open);
        valve->CMCCtrlBitmap::Draw(dc);
    }
    EXPECT_EQ(closed.Pixel(4, 7), 0u);
    EXPECT_EQ(open.Pixel(4, 7), 0x00C000u);
    // The label: the number until a name is set.
    EXPECT_EQ(valve->GetLabel().ToUtf8(), "4");
    valve->SetName(CStr(u"Vacuum"));
    EXPECT_EQ(valve->GetLabel().ToUtf8(), "Vacuum");
}

TEST(SchematicStrips, ABorderTextWithoutBorderFillsItsInsideOnly)
{
    formstest::LoadTemplates();
    CMCCtrlBorderText prototype({40, 20}, {0, 0}, 0, plat::Align::Right, 'D', plat::Align::SingleLine);
    std::unique_ptr<CMCControl> clone(prototype.Clone({10, 10}, '1'));
    EXPECT_EQ(clone->GetSize().cx, 40);
    plat::Image target(80, 50, 0x123456);
    plat::DC dc(target);
    // The text's inside is filled with the DC's background colour. The image starts in another
    // colour, so filled and untouched pixels can be told apart.
    dc.SetBkColor(0xFFFFFF);
    clone->Draw(dc);
    // L + 1 .. R - 1 by T + 1 .. B: (11, 11) to (48, 29) is filled.
    EXPECT_EQ(target.Pixel(11, 11), 0xFFFFFFu);
    EXPECT_EQ(target.Pixel(10, 11), 0x123456u);
    EXPECT_EQ(target.Pixel(11, 10), 0x123456u);
    // The right and bottom limits are exclusive. Pixel (47, 28) is the last one filled, and column
    // 48 keeps the colour of the ground.
    EXPECT_EQ(target.Pixel(47, 28), 0xFFFFFFu);
    EXPECT_EQ(target.Pixel(48, 28), 0x123456u);
    auto* text = static_cast<CMCCtrlBorderText*>(clone.get());
    // SetText() answers whether the text changed, so a repeated status with the same text gives no
    // reason to redraw.
    EXPECT_TRUE(text->SetText(CStr(u"He")));
    EXPECT_FALSE(text->SetText(CStr(u"He")));
}

// --- The view's mouse and keys --------------------------------------------------------

TEST_F(Graph, ADoubleClickOrSpaceOperatesOnlyWhileOperableAndTheNearestLeftEdgeWins)
{
    Wide q('Q', 40);
    // Q1 and Q2 stand 16 pixels apart but are 40 wide, so they cover 0 to 39 and 16 to 55 and
    // share the strip between. The empty rows push Q3 down to row 4, y = 32, clear of both.
    Make({"Q1Q2", "", "", "", "Q3"}, {&q});
    auto* q1 = static_cast<Wide*>(q.FindByNumber(1));
    auto* q2 = static_cast<Wide*>(q.FindByNumber(2));
    auto* q3 = static_cast<Wide*>(q.FindByNumber(3));
    view->SetActive(true);
    // (20, 4) lies in Q1 (left edge 0) and Q2 (left edge 16): Q2 is nearer.
    EXPECT_EQ(view->HitTestControls({20, 4}), IndexOf(q2));
    EXPECT_EQ(view->HitTestControls({8, 4}), IndexOf(q1));
    EXPECT_EQ(view->HitTestControls({300, 300}), -1);

    plat::ClickAt(view.get(), {20, 4});
    EXPECT_EQ(view->GetFocusedIndex(), IndexOf(q2));
    EXPECT_EQ(q2->activations, 0); // a single click only focuses
    // The last argument makes this a double click. Neither it nor the space bar reaches Activate()
    // while the view is not operable, though the focus stays on Q2.
    plat::ClickAt(view.get(), {20, 4}, 1, true);
    plat::SendKey(view.get(), plat::Key::Space);
    EXPECT_EQ(q2->activations, 0); // not operable
    view->SetOperable(true);
    // One double click both moves the focus to Q3 and operates it, so the space bar that follows
    // acts on Q3 without another click.
    plat::ClickAt(view.get(), {2, 36}, 1, true);
    EXPECT_EQ(view->GetFocusedIndex(), IndexOf(q3));
    EXPECT_EQ(q3->activations, 1);
    plat::SendKey(view.get(), plat::Key::Space);
    EXPECT_EQ(q3->activations, 2);
    // A click where nothing is changes nothing.
    plat::ClickAt(view.get(), {600, 300}, 1, true);
    EXPECT_EQ(view->GetFocusedIndex(), IndexOf(q3));
    // The attempts made before the view became operable are dropped, not kept for later, so Q1 and
    // Q2 still count zero.
    EXPECT_EQ(q1->activations + q2->activations, 0);
}

TEST_F(Graph, KeysWithoutAFocusedControlDoNothingAndThePopupMenuGoesToTheFocusedControl)
{
    CMCCtrlValve v(1, 0, 'V');
    Make({"V1  V2"}, {&v});
    auto* v2 = static_cast<CMCCtrlValve*>(v.FindByNumber(2));
    // The view is not active yet, so no control has the focus and keys have nothing to act on.
    // Making it active below puts the focus on the first tab stop.
    plat::SendKey(view.get(), plat::Key::Right);
    plat::SendKey(view.get(), plat::Key::Space);
    EXPECT_EQ(view->GetFocusedIndex(), -1);
    view->SetActive(true);
    view->SetOperable(true);
    EXPECT_EQ(view->GetFocusedIndex(), 0); // the first tab stop
    plat::SendKey(view.get(), plat::Key::Right);
    EXPECT_EQ(view->GetFocusedIndex(), IndexOf(v2));
    // Both start at -1, a value the handler can't produce, so a menu that never opened fails the
    // checks below.
    int offered = -1, greyedOpen = -1;
    plat::PopupMenu::SetTrackHandler([&](plat::MenuHandle menu) {
        offered = menu.ItemCount();
        greyedOpen = menu.IsEnabled(menu.FindItem(CMCCtrlValve::CmdOpen)) ? 0 : 1;
        // The handler's return value is the chosen command. Returning CmdOpen makes the view pass
        // it to the focused valve, whose state then reads 1.
        return int(CMCCtrlValve::CmdOpen);
    });
    view->GetPicture(true); // the first draw gives the valves their size
    plat::SendMouse(view.get(), plat::MouseAction::Press, {v2->GetPosition().x + 4, 4}, 2);
    plat::SendMouse(view.get(), plat::MouseAction::Release, {v2->GetPosition().x + 4, 4}, 2);
    // The handler refers to locals of this test, so it has to be taken out before they go.
    plat::PopupMenu::SetTrackHandler(nullptr);
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(greyedOpen, 0);
    EXPECT_EQ(v2->GetState(), 1);
    // Over a valve of an operable view the valve's pointer shows.
    plat::SendMouseHover(view.get(), {v2->GetPosition().x + 4, 4});
    EXPECT_EQ(plat::GetWindowCursorId(view.get()), 1046);
}

// A control that leaves its focus mark to the view; it paints a red patch
// reaching past its own rectangle on the left.
struct Patch : CMCControl {
    // A plain CMCControl without a picture. It draws and sizes itself, and leaves the focus mark
    // to the view, which is what the test below looks at.
    Patch() : CMCControl(1, 0, 0) {}
    char GetLetter() override { return 'R'; }
    // Makes the map reader take the digit after R as part of the same control. Clone() ignores it,
    // so R1 and R2 differ only in their position.
    bool TakesParameter() override { return true; }
    CMCControl* Clone(plat::Point p, char) override
    {
        auto* c = new Patch;
        c->SetPosition(p.x, p.y);
        c->SetSize(16, 16);
        return c;
    }
    bool Draw(plat::DC& dc) override
    {
        // Starts 4 pixels left of the control. For R1 at x = 24 the patch covers x from 20 to 31,
        // so it lies under the left edge of the focus mark at x = 22.
        dc.FillRect({m_x - 4, m_y, m_x + 8, m_y + 16}, 0x0000FF);
        return true;
    }
};

TEST_F(Graph, TheViewsFocusMarkDotsOnlyBlackAndWhitePixelsAndTakesThemBackWhenTheFocusGoes)
{
    Patch patch;
    // R1 at column 3 of row 2 sits at (24, 16), and R2 at column 8 sits at x = 64. The mark lies
    // two pixels outside, so its top left corner is at (22, 14) for R1 and (62, 14) for R2.
    Make({"", "", "   R1   R2"}, {&patch});
    view->SetActive(true);
    view->FocusView();
    ASSERT_EQ(view->GetFocusedIndex(), 0);
    const plat::Image& marked = view->GetPicture(true);
    // The rectangle two pixels around (24, 16, 16 x 16): its top edge from x = 22.
    EXPECT_EQ(marked.Pixel(22, 14), 0u);
    // The mark is dotted: along the top edge x = 22 and x = 30 are black, and x = 23 between them
    // stays white.
    EXPECT_EQ(marked.Pixel(23, 14), 0xFFFFFFu);
    EXPECT_EQ(marked.Pixel(30, 14), 0u);
    // On the red patch the left edge leaves the pixels as they are.
    EXPECT_EQ(marked.Pixel(22, 16), 0x0000FFu);
    EXPECT_EQ(marked.Pixel(22, 18), 0x0000FFu);
    // The focus moves on: the old mark goes, the new one comes.
    plat::SendKey(view.get(), plat::Key::Right);
    EXPECT_EQ(view->GetFocusedIndex(), 1);
    const plat::Image& moved = view->GetPicture();
    // These two pixels were black while R1 had the focus. White again means that moving the focus
    // has taken the old dots back.
    EXPECT_EQ(moved.Pixel(22, 14), 0xFFFFFFu);
    EXPECT_EQ(moved.Pixel(30, 14), 0xFFFFFFu);
    EXPECT_EQ(moved.Pixel(62, 14), 0u);
}

// --- The unit's controls --------------------------------------------------------------

struct CommandLog : CManualNotify {
    // Keeps the text of each manual command the source announces, in order. Tests count these to
    // see whether a command got past the control's guard.
    std::vector<std::string> texts;
    void OnManualCommand(const CStr& text) override { texts.push_back(text.ToUtf8()); }
};

// Joins a manifold view to a simulated unit over a local link. A test acts on the view, reads
// announced commands in log, and plays the unit's part through the raw peer.
struct UnitSchematic : Framed {
    void SetUp() override
    {
        Framed::SetUp();
        clock = 100000;
        // Replaces the valves' clock by the fixture's, so a test steps time itself and needs no
        // waiting. The function holds this fixture's address and so must not outlive it.
        CMCCtrlValve7310::SetTickSource([this] { return clock; });
        config = std::make_shared<CInstConfig7310>(1, 1);
    }
    void TearDown() override
    {
        // The order matters: the view uses the source through a bare pointer and goes first, then
        // the log leaves the source, and only then is the source destroyed. The tick source is
        // reset because it points into this fixture.
        view.reset();
        log.Unregister();
        source.reset();
        CMCCtrlValve7310::SetTickSource(nullptr);
        plat::SetMessageBoxHook(nullptr);
        CLogger::Get().Reset();
        Framed::TearDown();
    }
    // The view takes its map and its first readings while it is built, so switches and options
    // have to be set before this call. A test that calls it again must drop the old view first, as
    // that still points to the source replaced here.
    void Make(SManualStatus status = SManualStatus())
    {
        source = std::make_unique<CManualSrc>(status, fe, config);
        log.Register(source.get());
        view = std::make_unique<CManualControlView7310>(&frame, source.get(), config, plat::Rect{0, 0, 700, 380});
        // The first draw gives the valves their size. Without it Centre() would return a valve's
        // corner and clicks would miss.
        view->GetPicture(true);
    }
    plat::Point Centre(CMCControl* c)
    {
        return {c->GetPosition().x + c->GetSize().cx / 2, c->GetPosition().y + c->GetSize().cy / 2};
    }
    uint32_t clock;
    // Members are built in the order written: the data link needs phys, and both the manual
    // endpoint and the raw peer hang on them. Keep that order when adding a member.
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    std::shared_ptr<CCommManualFE> fe = std::make_shared<CCommManualFE>(&link);
    RawPeer unit{&phys.GetFarLink(), CCommManualBase::kChannel};
    std::shared_ptr<CInstConfig7310> config;
    std::unique_ptr<CManualSrc> source;
    CommandLog log;
    std::unique_ptr<CManualControlView7310> view;
};

TEST_F(UnitSchematic, TheValveGuardDropsASecondCommandWithin200Milliseconds)
{
    config->SetManualControl(1);
    Make();
    CMCCtrlBitmap* v5 = view->FindControl('V', 5);
    ASSERT_NE(v5, nullptr);
    // The name of valve n is string 32740 + n, so valve 5 is 32745, and the command text is built
    // around it.
    const std::string open5 = CStr(wformat(CStr(32434)) % CStr(32745)).ToUtf8();
    // Moves the clock well past the guard time, so that the first command is certain to be let
    // through.
    clock += 1000;
    plat::ClickAt(view.get(), Centre(v5), 1, true);
    // The first command goes at 101000. The one at 101150 is only 150 ms later and is dropped, and
    // the one at 101400 passes. It reads "open" again because the valve's state waits for the
    // unit's status, which never comes here.
    clock += 150;
    plat::ClickAt(view.get(), Centre(v5), 1, true);
    EXPECT_EQ(log.texts, std::vector<std::string>{open5});
    clock += 250;
    plat::ClickAt(view.get(), Centre(v5), 1, true);
    EXPECT_EQ(log.texts, (std::vector<std::string>{open5, open5}));
    // Exactly 200 ms is still refused.
    clock += 200;
    static_cast<CMCCtrlValve7310*>(v5)->Open();
    EXPECT_EQ(log.texts.size(), 2u);
    // At 101600 exactly 200 ms have passed since the last accepted command and it is refused; at
    // 101601 it goes. A refused attempt therefore does not start the guard time afresh.
    clock += 1;
    static_cast<CMCCtrlValve7310*>(v5)->Open();
    EXPECT_EQ(log.texts.size(), 3u);
}

TEST_F(UnitSchematic, AReplyQuestionResendsWithoutAReplyTargetAndAClosedSchematicIsNeverCalledBack)
{
    CLogger::Get().Reset();
    CLogger::Get().Open();
    config->SetManualControl(1);
    Make();
    auto* v0 = static_cast<CMCCtrlValve7310*>(view->FindControl('V', 0));
    auto* v12 = static_cast<CMCCtrlValve7310*>(view->FindControl('V', 12));
    ASSERT_NE(v0, nullptr);
    ASSERT_NE(v12, nullptr);
    clock += 1000;
    v12->Open();
    // Valve 12 goes out without asking for a reply, while valve 0 waits for one. Both are opened
    // at the same clock reading, so the guard time runs for each valve by itself.
    EXPECT_FALSE(fe->IsPending(v12));
    v0->Open();
    EXPECT_TRUE(fe->IsPending(v0));
    std::vector<std::u16string> asked;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return plat::MsgAnswer::Yes;
    });
    // Builds a reply of 12 bytes, with the result as a 16-bit number at the start and the valve as
    // a 32-bit number at offset 8, both little-endian. The bytes between stay zero.
    auto reply = [](int16_t result, uint32_t valve) {
        Bytes r(12);
        NRecordBytes::PutLeU16(r.data(), uint16_t(result));
        NRecordBytes::PutLeU32(r.data() + 8, valve);
        return r;
    };
    // Lets the open command reach the unit before its reply is sent back.
    Drain();
    unit.Send(102, reply(3, 0));
    Drain();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], CStr(32730).Text());
    EXPECT_FALSE(fe->IsPending(v0)); // resent without a reply target
    // The commands are valve 12, valve 0 and the repeat of valve 0 after the "yes". The repeat
    // expects no reply, so a second refusal can't ask again without end.
    EXPECT_EQ(log.texts.size(), 3u);
    EXPECT_EQ(CMCCtrlValve7310::ReplyQuestion(1, 7, 9).ToUtf8(), CStr(wformat(CStr(32727)) % 7 % 9).ToUtf8());
    // Result 0 has no question, and an empty text means there is nothing to ask.
    EXPECT_TRUE(CMCCtrlValve7310::ReplyQuestion(0, 7, 9).IsEmpty());

    // Pending again, then the schematic closes before the reply comes.
    clock += 1000;
    v0->Open();
    ASSERT_TRUE(fe->IsPending(v0));
    // Kept only as a key for IsPending(). The valve is destroyed with the view in the next step,
    // so the pointer must not be dereferenced after that.
    const CCommManualFENotify* address = v0;
    view.reset();
    EXPECT_FALSE(fe->IsPending(address));
    Drain();
    unit.Send(102, reply(3, 0));
    Drain();
    // The late reply finds no one waiting. The count stays at the one question asked before the
    // schematic closed.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(UnitSchematic, AFurnaceStopsOnActivationWhileMovingAndAnElevatorMenuFollowsTheDisableSetting)
{
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
    config->SetOptionFlag(4, 1);
    config->SetManualControl(1);
    SManualStatus s;
    s.elevatorRising = 1;
    Make(s);
    // The switch can be cleared at once because the map was chosen while the view was built; the
    // next line still finds Map3.
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    ASSERT_EQ(view->GetMapNumber(), CManualControlView7310::Map3);
    CMCCtrlBitmap* furnace = view->FindControl('F', 1);
    ASSERT_NE(furnace, nullptr);
    EXPECT_EQ(furnace->GetState(), 3);
    EXPECT_EQ(furnace->GetColor(), CMCCtrlBitmap::kGreen);
    // While the elevator rises the furnace shows state 3, and activating it sends the stop text at
    // once instead of opening the settings dialog.
    furnace->Activate(view.get());
    EXPECT_EQ(log.texts, std::vector<std::string>{CStr(32439).ToUtf8()});

    CMCCtrlElevator7310 elevator(config, source.get(), 'E');
    elevator.SetState(CMCCtrlElevator::Between);
    // Loads a fresh menu for each question, since PrepareMenu() changes the items and an earlier
    // answer must not carry over. The popup handle belongs to the local menu and is used only
    // while that lives.
    auto enabled = [&](int id) {
        plat::PopupMenu menu;
        EXPECT_TRUE(menu.Load(3546));
        plat::MenuHandle popup = menu.SubMenu(0);
        elevator.PrepareMenu(popup);
        return popup.IsEnabled(popup.FindItem(id));
    };
    EXPECT_TRUE(enabled(CMCCtrlElevator::CmdRaise));
    EXPECT_TRUE(enabled(CMCCtrlElevator::CmdLower));
    log.texts.clear();
    elevator.Activate(view.get()); // between the end positions: nothing
    EXPECT_TRUE(log.texts.empty());
    // The same elevator object now grays both commands, so the setting is looked up each time the
    // menu is prepared and not remembered from construction.
    config->GetCryostatConfig()->SetElevatorDisabled(true);
    EXPECT_FALSE(enabled(CMCCtrlElevator::CmdRaise));
    EXPECT_FALSE(enabled(CMCCtrlElevator::CmdLower));
    config->GetCryostatConfig()->SetElevatorDisabled(false);
}

TEST(AccessoryControls, AHeaterShowsItsTargetAndRampOnlyWhileHeatingAndItsDialogStartsAtAUsableRamp)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    formstest::LoadTemplates();
    // Without an endpoint the heater can show but not send, which is enough here because no dialog
    // is confirmed.
    CMCCtrlQuellonHeater heater(nullptr, 'Q');
    heater.SetTemperatures(10, 25);
    struct Case {
        // A stored ramp of 5 is shown as it is. One too small (0.1 or 0) or too large (50) is
        // replaced by 10, so a low value is not raised to the lower limit but takes the same
        // default as a high one.
        double stored, shown;
    } ramps[] = {{0.1, 10.0}, {0.0, 10.0}, {5.0, 5.0}, {50.0, 10.0}};
    for (const Case& c : ramps) {
        heater.SetRamp(c.stored);
        EXPECT_DOUBLE_EQ(heater.DialogRamp(), c.shown) << c.stored;
    }
    heater.SetRamp(2.5);
    // With state 0 only the current temperature has a line, and the target and ramp lines are
    // empty though both values are set. State 1 fills all three.
    heater.SetState(0);
    EXPECT_NE(heater.GetLine(0).ToUtf8().find("Current = "), std::string::npos);
    EXPECT_TRUE(heater.GetLine(1).IsEmpty());
    EXPECT_TRUE(heater.GetLine(2).IsEmpty());
    heater.SetState(1);
    EXPECT_NE(heater.GetLine(1).ToUtf8().find("Target = "), std::string::npos);
    EXPECT_NE(heater.GetLine(2).ToUtf8().find("Ramp = 2.5 "), std::string::npos);
    EXPECT_EQ(heater.GetColor(), CMCCtrlBitmap::kGreen);
}

// --- The unit's schematic -------------------------------------------------------------

TEST(UnitSchematicMaps, TheMapFollowsServiceModeTheFirstOptionAndTheUnitKind)
{
    // With the first option set, service mode alone decides between map 3 and map 2, whatever the
    // second flag says. Without it, the second flag picks map 1 and its absence map 0, in service
    // mode or not.
    struct Case {
        bool service, option, second;
        int32_t kind;
        int map;
    } cases[] = {
        {true, true, false, 0, 3},  {true, true, true, 1, 3},   {true, false, false, 1, 0}, {true, false, true, 1, 1},
        {false, true, false, 1, 2}, {false, false, true, 0, 1}, {false, false, false, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CManualControlView7310::ChooseMap(c.service, c.option, c.second, c.kind), c.map)
            << c.service << c.option << c.second << c.kind;
}

TEST_F(UnitSchematic, ServiceModeWithTheFirstOptionBuildsMap3WithValve27AsHr)
{
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
    config->SetOptionFlag(4, 1);
    Make();
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    EXPECT_EQ(view->GetMapNumber(), CManualControlView7310::Map3);
    EXPECT_FALSE(view->HasPoMap());
    CMCCtrlBitmap* hr = view->FindControl('H', 27);
    ASSERT_NE(hr, nullptr);
    // The control stands in row 22 of the map, and each row is 8 pixels high.
    EXPECT_EQ(hr->GetPosition().y, 22 * 8);
    EXPECT_EQ(static_cast<CMCCtrlValve*>(hr)->GetName().ToUtf8(), CStr(32740 + 27).ToUtf8());
    EXPECT_NE(view->FindControl('Y', 1), nullptr);
    EXPECT_EQ(view->FindControl('X', 5), nullptr);
    view.reset();
    // Without the option a unit of the second kind gets map 0 in service mode.
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
    // Option 4 chose the service map above. With it off and option 6 on, the view falls back to
    // map 0 with the Po readout X5, which the service map does not have.
    config->SetOptionFlag(4, 0);
    config->SetOptionFlag(6, 1);
    config->SetUnitKind(1);
    // Built directly rather than through Make(), so the source and the log stay the same and only
    // the view is new. The old view was dropped before.
    view = std::make_unique<CManualControlView7310>(&frame, source.get(), config, plat::Rect{0, 0, 700, 380});
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    EXPECT_EQ(view->GetMapNumber(), CManualControlView7310::Map0);
    EXPECT_TRUE(view->HasPoMap());
    EXPECT_NE(view->FindControl('X', 5), nullptr);
}

TEST_F(UnitSchematic, TheReadoutsFollowTheStatusAndAUnitChangeReformatsThemAtOnce)
{
    config->SetOptionFlag(0, 1);
    SManualStatus s;
    // Both values lie just inside the limits for showing the vacuum, 950 for the vacuum and 2 for
    // the main pressure, so the next status can cross one of them with a small step.
    s.vacuumLevel = 949.9f;
    s.masterPressure = 1.99f;
    s.manifoldTemp = 308.15f;
    s.has10Torr = 1;
    s.ok10Torr = 1;
    s.p10Torr = 5.5f;
    s.has1Torr = 1;
    // The transducer is present but its reading is not valid. X4 then stays blank and does not
    // show the 0.5 that came with it.
    s.ok1Torr = 0;
    s.p1Torr = 0.5f;
    s.valve[13] = 1;
    Make(s);
    ASSERT_EQ(view->GetMapNumber(), CManualControlView7310::Map0);
    EXPECT_EQ(view->GetReadout('X', 1).ToUtf8(), DMCVacLevel(949.9f).GetValueText().ToUtf8());
    EXPECT_EQ(view->GetReadout('X', 2).ToUtf8(), DMCMaster(1.99f).GetValueText().ToUtf8());
    EXPECT_EQ(view->GetReadout('X', 3).ToUtf8(), DMC10Torr(5.5f).GetValueText().ToUtf8());
    EXPECT_TRUE(view->GetReadout('X', 4).IsEmpty()); // not ok
    EXPECT_EQ(view->FindControl('V', 13)->GetState(), 1);
    EXPECT_EQ(view->GetReadout('D', 4).ToUtf8(), "He");

    SManualStatus next = s;
    next.masterPressure = 2.0f;
    next.vacuumLevel = 949.8f;
    source->OnManualStatus(next);
    // The new vacuum would pass its own limit, but the main pressure of exactly 2 no longer counts
    // as below 2, so the readout is cleared.
    EXPECT_TRUE(view->GetReadout('X', 1).IsEmpty());
    EXPECT_EQ(view->GetPendingCount(), 0u);
    // The vacuum shows below 950 with the main pressure below 2, or in
    // service mode.
    struct Case {
        float vacuum, master;
        bool service, shown;
    } cases[] = {{949.9f, 1.99f, false, true}, {949.9f, 2.0f, false, false}, {950.0f, 1.0f, false, false},
                 {949.9f, 2.0f, true, true}};
    for (const Case& c : cases) {
        SManualStatus t;
        t.vacuumLevel = c.vacuum;
        t.masterPressure = c.master;
        c.service ? COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode)
                  : COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        // Each row gets its own source and view. The view is declared second and so destroyed
        // first, before the source it points to.
        CManualSrc other(t, fe, config);
        CManualControlView7310 shown(&frame, &other, config, plat::Rect{0, 0, 700, 380});
        EXPECT_EQ(!shown.GetReadout('X', 1).IsEmpty(), c.shown) << c.vacuum << " " << c.master << " " << c.service;
        // Leaving service mode asks for the state again: the vacuum goes.
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        // The service row has a main pressure of 2.0, which shows the vacuum only in service mode.
        // Clearing the switch must blank it at once, without a new status from the unit.
        if (c.service) {
            EXPECT_TRUE(shown.GetReadout('X', 1).IsEmpty());
        }
    }

    const std::string master = view->GetReadout('X', 2).ToUtf8();
    const std::string temperature = view->GetReadout('T', 1).ToUtf8();
    {
        const uint16_t saved = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        // Takes whichever of the two units is not current, so the change is real whatever the run
        // started with. If both were the same, the check for a changed text would fail.
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved == 32 ? 35 : 32);
        CBaseUnitsNotify::NotifyUnitsChanged();
        EXPECT_NE(view->GetReadout('X', 2).ToUtf8(), master);
        // No status came in between, so the text has to be made from the reading the view keeps,
        // 2.0, and not by converting the text shown before.
        EXPECT_EQ(view->GetReadout('X', 2).ToUtf8(), DMCMaster(2.0f).GetValueText().ToUtf8());
        EXPECT_EQ(view->GetReadout('X', 3).ToUtf8(), DMC10Torr(5.5f).GetValueText().ToUtf8());
        EXPECT_EQ(view->GetReadout('T', 1).ToUtf8(), temperature);
        // The units are shared by the whole process and have to be put back, with a notification
        // so that open views follow.
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved);
        CBaseUnitsNotify::NotifyUnitsChanged();
    }
    // A 10 mmHg transducer reported absent hides X3 for good.
    next.has10Torr = 0;
    source->OnManualStatus(next);
    EXPECT_EQ(view->FindControl('X', 3)->m_visible, 0);
    next.has10Torr = 1;
    source->OnManualStatus(next);
    EXPECT_EQ(view->FindControl('X', 3)->m_visible, 0);
}

TEST_F(UnitSchematic, WithTheTenthTorrTransducerX4ShowsItAndNeverTheOneTorrReading)
{
    config->SetOptionFlag(2, 1);
    SManualStatus s;
    s.has1Torr = s.ok1Torr = 1;
    s.p1Torr = 0.75f;
    s.has100mTorr = s.ok100mTorr = 1;
    // Both transducers report valid readings, so the choice of X4 rests on option 2 alone. The
    // second status changes only the 1 Torr value, which must not slip into X4.
    s.p100mTorr = 0.05f;
    Make(s);
    EXPECT_EQ(view->GetReadout('X', 4).ToUtf8(), DMC100mTorr(0.05f).GetValueText().ToUtf8());
    s.p1Torr = 0.5f;
    source->OnManualStatus(s);
    EXPECT_EQ(view->GetReadout('X', 4).ToUtf8(), DMC100mTorr(0.05f).GetValueText().ToUtf8());
}

TEST_F(UnitSchematic, Map3IsDrawnWithItsPipesValvesAndReadoutsAndSavedAsAPicture)
{
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
    config->SetOptionFlag(4, 1);
    config->SetManualControl(1);
    SManualStatus s;
    s.valve[5] = 1;
    s.masterPressure = 123.4f;
    Make(s);
    for (uint16_t i = 0; i < 6; ++i)
        source->SetGasNameA(i, CStr(wformat(u"Gas %d") % (i + 1)));
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    // Drawn again because the gas names were set after Make() had made its first picture.
    const plat::Image& picture = view->GetPicture(true);
    CMCCtrlBitmap* v5 = view->FindControl('V', 5);
    ASSERT_NE(v5, nullptr);
    EXPECT_EQ(v5->GetSize().cx, 16);
    // The open valve's body is green, a closed operable one light yellow.
    CMCCtrlBitmap* v7 = view->FindControl('V', 7);
    // The offset (3, 4) lies inside the left wedge of a valve's bow tie, clear of its outline, so
    // the pixel shows the body's tint.
    EXPECT_EQ(picture.Pixel(v5->GetPosition().x + 3, v5->GetPosition().y + 4), 0x00C000u);
    EXPECT_EQ(picture.Pixel(v7->GetPosition().x + 3, v7->GetPosition().y + 4), 0x80FFFFu);
    // A coarse check that the map was drawn at all: the two valves sampled above could not give
    // this many coloured pixels by themselves.
    EXPECT_GT(picture.CountPixelsNot(0xFFFFFF), 2000);
    EXPECT_EQ(view->GetShownGas(2).ToUtf8(), "Gas 3");
    const std::string path = plat::TempFolder() + "schematic_map3.png";
    EXPECT_TRUE(picture.SavePng(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Every valve's label shows whole inside the view, over no other label and
// no valve, readout or other control that takes the keyboard, in each map
// (with and without the Po transducer, the second layout's option, service
// mode) and in a view as small as the instrument window opens and as large
// as it is maximised; a label reads the valve's name (on one line or two),
// or its number where the map leaves no room for the name (one valve of the
// service map in the small view).
TEST_F(UnitSchematic, EveryValveLabelShowsWholeAndOverNoOtherLabelOrControl)
{
    const struct {
        bool service, option4, po;
    } maps[] = {{false, false, false}, {false, false, true}, {false, true, false}, {true, true, false}, {true, false, true}};
    for (const auto& m : maps) {
        for (plat::Size size : {plat::Size{700, 330}, plat::Size{1600, 900}}) {
            SCOPED_TRACE(std::to_string(m.service) + std::to_string(m.option4) + std::to_string(m.po) + " " +
                         std::to_string(size.cx));
            if (m.service)
                COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
            config->SetOptionFlag(4, m.option4 ? 1 : 0);
            config->SetOptionFlag(6, m.po ? 1 : 0);
            // Make() replaces the source, and the old view still points to the former one, so the
            // view has to go first.
            view.reset();
            Make();
            COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
            // Resized after it was built, as the operator would do it. The forced redraw that
            // follows brings the labels to the new size before they are measured.
            view->Move(plat::Rect::FromSize(0, 0, size.cx, size.cy));
            const plat::Image& picture = view->GetPicture(true);
            const plat::Rect client = view->GetClientRect();
            // GetLabelRect() needs a DC to measure text with. The cast only serves that purpose;
            // nothing is drawn into the picture here.
            plat::DC dc(const_cast<plat::Image&>(picture));
            std::vector<std::pair<plat::Rect, std::string>> labels, controls;
            int valves = 0, numbers = 0;
            for (int i = 0; i < view->GetControlCount(); ++i) {
                CMCControl* c = view->GetControl(i);
                if (!c || !c->m_visible)
                    continue;
                const plat::Rect r = plat::Rect::FromSize(c->GetPosition().x, c->GetPosition().y, c->GetSize().cx,
                                                          c->GetSize().cy);
                auto* valve = dynamic_cast<CMCCtrlValve*>(c);
                // Collects what a label must not cover: valves, readouts and other tab stops.
                // Plain pipe pieces are left out, so a label may cross a pipe.
                if (valve || dynamic_cast<CMCCtrlBorderText*>(c) || c->m_tabStop)
                    controls.emplace_back(r, "control " + std::to_string(i));
                if (!valve)
                    continue;
                ++valves;
                std::string read;
                for (const CStr& line : valve->GetLabelLines())
                    read += (read.empty() ? "" : " ") + line.ToUtf8();
                // A label that is not the name, its lines joined with a blank, must be exactly the
                // valve's number. Such labels are counted, as only the service map may have one.
                if (read != valve->GetName().ToUtf8()) {
                    EXPECT_EQ(read, std::to_string(valve->GetIndex())) << valve->GetName().ToUtf8();
                    ++numbers;
                }
                labels.emplace_back(valve->GetLabelRect(dc), valve->GetName().ToUtf8());
            }
            EXPECT_GT(valves, 10);
            EXPECT_LE(numbers, m.service ? 1 : 0);
            // Edges that only touch do not count as meeting: a rectangle ending at x = 40 and one
            // starting at x = 40 share no pixel.
            auto meets = [](const plat::Rect& a, const plat::Rect& b) {
                return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            };
            for (size_t i = 0; i < labels.size(); ++i) {
                const plat::Rect& r = labels[i].first;
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                    << labels[i].second << " at " << r.left << "," << r.top << ".." << r.right << "," << r.bottom;
                // (two labels side by side keep a blank's width apart)
                const plat::Rect spaced{r.left - 4, r.top, r.right + 4, r.bottom};
                // Each pair is compared once. Widening only the first label by 4 pixels on both
                // sides is enough to demand the gap whichever of the two stands on the left.
                for (size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(meets(spaced, labels[j].first)) << labels[i].second << " against " << labels[j].second;
                // The list includes the label's own valve, so a label may not cover the valve it
                // names either.
                for (const auto& [other, what] : controls)
                    EXPECT_FALSE(meets(r, other)) << labels[i].second << " over " << what;
            }
        }
    }
    config->SetOptionFlag(4, 0);
    config->SetOptionFlag(6, 0);
}

// --- The settings dialogs of the schematic ---------------------------------------------

namespace {

// Runs what opens a dialog; the hook drives the dialog, and one the hook
// left open is cancelled so that a failed check never hangs the run.
int RunDialog(const std::function<void()>& open, const std::function<void(CMessageFormDlg&)>& drive)
{
    int runs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++runs;
        // Each dialog shows its title and labels whole.
        formstest::ExpectWholeTitle(d);
        EXPECT_EQ(formstest::CutLabels(d), std::vector<std::string>()) << d.TemplateId();
        if (auto* form = dynamic_cast<CMessageFormDlg*>(&d))
            drive(*form);
        else
            ADD_FAILURE() << "not a message form dialog: " << d.TemplateId();
        // A result of 0 means that the dialog is still open, as after an OK that was refused.
        if (d.Result() == 0)
            d.EndDialog(plat::IDCANCEL);
    });
    open();
    // The hook refers to this call's arguments and counter, so it must not stay set after the
    // return.
    plat::Dialog::SetModalHook(nullptr);
    return runs;
}

std::string TextOf(plat::Window& dialog, int id)
{
    plat::Window* control = dialog.GetDlgItem(id);
    return control ? CStr(control->GetText()).Trim().ToUtf8() : std::string("<none>");
}

// A quantity's text as a field shows it (without its padding).
template <class Q>
std::string Shown(const Q& value)
{
    return CStr(value.GetValueText()).Trim().ToUtf8();
}

// A number in the display units of the formatter, as the operator types it.
CStr Typed(const TFormatter<double>& f, double internal)
{
    // Whole display units, so that the field's rounding keeps what is typed.
    char text[64];
    // The formatter turns the internal value into the display unit first. With degrees C shown,
    // 673.15 K is typed as "400". A check on the value sent must start from this rounded number,
    // not from the one passed in.
    std::snprintf(text, sizeof text, "%.0f", f.FromInternal(internal));
    return CStr::FromUtf8(text);
}

// Types into a field and leaves it, as the operator does; answers whether
// the entry was taken.
bool Enter(CMessageFormDlg& d, uint32_t id, const CStr& text)
{
    CMMField* field = d.FindField(id);
    if (!field) {
        ADD_FAILURE() << "no field " << id;
        return false;
    }
    d.SetCurrentField(field);
    field->SetText(text);
    field->SetModified(true);
    field->OnKillFocus(nullptr);
    return !field->HasError();
}

// OK; answers whether the dialog closed.
bool PressOk(CMessageFormDlg& d)
{
    d.OnOK();
    // A refused OK leaves the dialog open with result 0, so the same dialog can be mended and
    // confirmed within one drive function.
    return d.Result() == plat::IDOK;
}

// Notes the targets in place of sending them, so the dialog can be tested without a unit. The mode
// is stored as int, which makes a failed check print a number and not a character.
struct ServoRecorder : CMCCtrlStdServoValve {
    using CMCCtrlStdServoValve::CMCCtrlStdServoValve;
    std::vector<std::pair<int, double>> targets;
    void SetTarget(uint8_t mode, double target) override { targets.emplace_back(mode, target); }
};

// Puts the accessory's endpoint on one end of a local link and a raw peer on the other, so a test
// can read the exact bytes a dialog sends.
struct AccessoryDialogs : ::testing::Test {
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    RawPeer accessory{&phys.GetFarLink(), CCommQuellonBase::kChannel};
    std::shared_ptr<CInstConfig7310> config = std::make_shared<CInstConfig7310>(1, 1);
    std::unique_ptr<CCommQuellon> endpoint;
    void SetUp() override
    {
        formstest::LoadTemplates();
        CLogger::Get().Reset();
        endpoint = std::make_unique<CCommQuellon>(&link, config);
        Drain();
        // Creating the endpoint may already send messages. They are delivered by Drain() and
        // dropped here, so the tests start from an empty list.
        accessory.got.clear();
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        // The endpoint goes before the link it sends through, which is a member and so outlives
        // this call.
        endpoint.reset();
        CLogger::Get().Reset();
        formstest::Pump();
    }
    // The accessory messages of one id, in order.
    std::vector<Bytes> Sent(uint8_t id) const
    {
        std::vector<Bytes> out;
        for (const auto& m : accessory.got)
            if (m.first == id)
                out.push_back(m.second);
        return out;
    }
};

} // namespace

TEST_F(UnitSchematic, TheFurnaceDialogShowsItsTargetSendsTheEnteredOneAndRefusesOneOutOfRange)
{
    config->SetManualControl(1);
    Make();
    // Built on its own beside the view. It shares the view's source, so what its dialog confirms
    // still reaches the simulated unit.
    CMCCtrlFurnace furnace(source.get(), 'F');
    furnace.SetCurrent(573.15, 12.5);
    const TFormatter<double>& tf = GetFurnaceTargetFormatter();
    const TFormatter<double>& rf = GetFurnaceRampFormatter();
    unit.got.clear();
    // Cancel sends nothing, whatever was typed.
    EXPECT_EQ(RunDialog([&] { furnace.Activate(view.get()); },
                        [&](CMessageFormDlg& d) {
                            EXPECT_EQ(d.TemplateId(), CMCCtrlFurnace::kTemplate);
                            EXPECT_EQ(TextOf(d, 1001), Shown(DFurnaceTarget(573.15)));
                            EXPECT_EQ(TextOf(d, 1004), Shown(DFurnaceRamp(12.5)));
                            EXPECT_EQ(TextOf(d, 1003), DFurnaceTarget().GetUnitsText().ToUtf8());
                            // The entry is valid and is taken by the field. That nothing is sent
                            // afterwards is therefore due to the cancel, not to a refused value.
                            EXPECT_TRUE(Enter(d, 1001, Typed(tf, 473.15)));
                            d.OnCancel();
                        }),
              1);
    Drain();
    EXPECT_TRUE(unit.got.empty());
    EXPECT_TRUE(log.texts.empty());

    // Above 1100 degrees C, or a ramp above 100, OK is refused until the
    // entry is mended; then the unit gets the target in degrees C.
    EXPECT_EQ(RunDialog([&] { furnace.Settings(); },
                        [&](CMessageFormDlg& d) {
                            EXPECT_FALSE(Enter(d, 1001, Typed(tf, tf.GetMaxValue() + 50)));
                            // One bad field is enough to refuse OK. The target is mended before
                            // the ramp is spoiled, so each refusal has a single cause.
                            EXPECT_FALSE(PressOk(d));
                            EXPECT_TRUE(Enter(d, 1001, Typed(tf, 673.15)));
                            EXPECT_FALSE(Enter(d, 1004, Typed(rf, 150)));
                            EXPECT_FALSE(PressOk(d));
                            EXPECT_TRUE(Enter(d, 1004, Typed(rf, 20)));
                            EXPECT_TRUE(PressOk(d));
                        }),
              1);
    Drain();
    ASSERT_EQ(unit.got.size(), 1u);
    EXPECT_EQ(unit.got[0].first, CCommManualBase::MsgFurnace);
    ASSERT_EQ(unit.got[0].second.size(), 8u);
    // What was typed, in kelvin, less the offset the unit reckons with.
    const double typed = tf.ToInternal(std::round(tf.FromInternal(673.15)));
    // The message is two 32-bit floats, the target at offset 0 and the ramp at offset 4. Both are
    // compared as floats because the double is narrowed on sending.
    EXPECT_FLOAT_EQ(NRecordBytes::LeF32(unit.got[0].second.data()), float(typed - kMCKelvinOffset));
    EXPECT_FLOAT_EQ(NRecordBytes::LeF32(unit.got[0].second.data() + 4), 20.0f);
    // The control keeps its own values until the unit's status brings new ones.
    EXPECT_DOUBLE_EQ(furnace.GetTarget(), 573.15);
    EXPECT_DOUBLE_EQ(furnace.GetRate(), 12.5);
}

TEST_F(AccessoryDialogs, TheHeaterDialogStartsInRangeSendsWholeDegreesAndRefusesWhatItsRangesDoNot)
{
    CMCCtrlQuellonHeater prototype(endpoint.get(), 'Q');
    // Only a placed copy has a number. The '2' gives index 2, which appears in the dialog's title
    // and as the first byte of the message.
    std::unique_ptr<CMCCtrlQuellonHeater> placed(
        static_cast<CMCCtrlQuellonHeater*>(prototype.Clone(plat::Point{0, 0}, '2')));
    ASSERT_NE(placed, nullptr);
    CMCCtrlQuellonHeater& heater = *placed;
    ASSERT_EQ(heater.GetIndex(), 2);
    heater.SetTemperatures(10, 25); // 10 degrees C is below the dialog's range
    heater.SetRamp(0.1);
    const TFormatter<double>& tf = GetHeaterTargetFormatter();
    const TFormatter<double>& rf = GetHeaterRateFormatter();
    EXPECT_EQ(RunDialog([&] { heater.OnCommand(CMCCtrlQuellonHeater::CmdSettings, nullptr); },
                        [&](CMessageFormDlg& d) {
                            EXPECT_EQ(d.TemplateId(), CMCCtrlQuellonHeater::kTemplate);
                            EXPECT_EQ(CStr(d.GetText()).ToUtf8(), CStr(wformat(CStr(32640)) % 2).ToUtf8());
                            // The stored target lies below the range, so the field starts at the
                            // lowest value allowed. The ramp of 0.1 likewise starts at 10, so OK
                            // would be accepted without any typing.
                            EXPECT_EQ(TextOf(d, 103), Shown(DHeaterTarget(tf.GetMinValue())));
                            EXPECT_EQ(TextOf(d, 100), Shown(DHeaterRate(10.0)));
                            EXPECT_EQ(TextOf(d, 105), DHeaterTarget().GetUnitsText().ToUtf8());
                            d.OnCancel();
                        }),
              1);
    Drain();
    EXPECT_TRUE(Sent(CCommQuellonBase::MsgSetHeater).empty());

    struct Case {
        double target;  // kelvin typed
        double ramp;    // typed
        // Each row breaks one limit and keeps the other value good: a target too high or too low,
        // then a ramp too high or negative. OK has to be refused in all four.
        bool targetTaken, rampTaken;
    } refused[] = {{800.0, 5.0, false, true}, {250.0, 5.0, false, true}, {400.0, 20.0, true, false},
                   {400.0, -1.0, true, false}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.target);
        RunDialog([&] { heater.OnCommand(CMCCtrlQuellonHeater::CmdSettings, nullptr); },
                  [&](CMessageFormDlg& d) {
                      EXPECT_EQ(Enter(d, 103, Typed(tf, c.target)), c.targetTaken);
                      EXPECT_EQ(Enter(d, 100, Typed(rf, c.ramp)), c.rampTaken);
                      EXPECT_FALSE(PressOk(d));
                      d.OnCancel();
                  });
    }
    Drain();
    EXPECT_TRUE(Sent(CCommQuellonBase::MsgSetHeater).empty());

    // The target goes as whole degrees C, rounded half up.
    RunDialog([&] { heater.OnCommand(CMCCtrlQuellonHeater::CmdSettings, nullptr); },
              [&](CMessageFormDlg& d) {
                  EXPECT_TRUE(Enter(d, 103, Typed(tf, 423.65)));
                  EXPECT_TRUE(Enter(d, 100, Typed(rf, 3.0)));
                  EXPECT_TRUE(PressOk(d));
              });
    Drain();
    const std::vector<Bytes> sent = Sent(CCommQuellonBase::MsgSetHeater);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 8u);
    EXPECT_EQ(sent[0][0], 2);
    const double typed = tf.ToInternal(std::round(tf.FromInternal(423.65)));
    // Adding 0.5 and cutting off the fraction rounds a positive number half up: 126.85 becomes
    // 127.35 and then 127.
    const uint16_t expectedTarget = uint16_t(std::trunc(typed - kMCKelvinOffset + 0.5));
    // In the 8 bytes the heater's number stands at offset 0, the target as a 16-bit little-endian
    // number at offset 2 and the ramp as a float at offset 4.
    EXPECT_EQ(NRecordBytes::LeU16(sent[0].data() + 2), expectedTarget);
    EXPECT_FLOAT_EQ(NRecordBytes::LeF32(sent[0].data() + 4), float(rf.ToInternal(3.0)));
    // The control keeps its own values; the accessory's status brings them.
    EXPECT_NE(heater.GetLine(0).ToUtf8().find(Shown(DHeaterTarget(25 + kMCKelvinOffset))),
              std::string::npos);
}

TEST_F(AccessoryDialogs, TheServoDialogsSetTheTargetAndModeAndRefuseATargetAboveTheirRange)
{
    // The unit's servo valve (1193): mode and target.
    ServoRecorder unitServo('S', 0, 0, 0);
    unitServo.SetTargetValue(2000.0); // shown clamped into the range
    const TFormatter<double>& uf = GetMCServoTargetFormatter();
    RunDialog([&] { unitServo.OnCommand(CMCCtrlStdServoValve::CmdTarget, nullptr); },
              [&](CMessageFormDlg& d) {
                  EXPECT_EQ(d.TemplateId(), 1193);
                  EXPECT_EQ(TextOf(d, 1037), Shown(DMCServoTarget(uf.GetMaxValue())));
                  EXPECT_EQ(TextOf(d, 1052), DMCServoTarget().GetUnitsText().ToUtf8());
                  EXPECT_FALSE(Enter(d, 1037, Typed(uf, uf.GetMaxValue() + 100)));
                  EXPECT_FALSE(PressOk(d));
                  EXPECT_TRUE(Enter(d, 1037, Typed(uf, 500.0)));
                  auto* radio = dynamic_cast<CMMRadioField*>(d.FindField(1025));
                  // An ASSERT in this function only leaves the function itself. RunDialog() then
                  // cancels the dialog that is still open, and the test goes on after the call.
                  ASSERT_NE(radio, nullptr);
                  EXPECT_EQ(radio->GetValue(), 1); // follows the target
                  ASSERT_NE(radio->Button(1025), nullptr);
                  // SetCheck() changes one button and does not clear its neighbour, so both are
                  // set by hand. OnClicked() then tells the field, whose value goes from 1 to 0.
                  radio->Button(1026)->SetCheck(plat::Button::Unchecked);
                  radio->Button(1025)->SetCheck(plat::Button::Checked);
                  radio->Button(1025)->OnClicked();
                  EXPECT_EQ(radio->GetValue(), 0);
                  EXPECT_TRUE(PressOk(d));
              });
    ASSERT_EQ(unitServo.targets.size(), 1u);
    EXPECT_EQ(unitServo.targets[0].first, 0);
    // Compared with a small tolerance, as the target went through the display unit and back.
    EXPECT_NEAR(unitServo.targets[0].second, 500.0, 1e-6);
    EXPECT_EQ(unitServo.GetMode(), 0);
    // Cancel changes nothing.
    RunDialog([&] { unitServo.OnCommand(CMCCtrlStdServoValve::CmdTarget, nullptr); },
              [&](CMessageFormDlg& d) {
                  EXPECT_TRUE(Enter(d, 1037, Typed(uf, 100.0)));
                  d.OnCancel();
              });
    // The entry of 100 was valid but cancelled, so the list still holds only the target confirmed
    // before.
    EXPECT_EQ(unitServo.targets.size(), 1u);

    // The accessory's servo valve (1194): only the target, sent as a whole
    // number with the servo switched on.
    CMCCtrlServoValve7310 servo(endpoint.get(), 'S', 0, 0);
    servo.SetTargetValue(760.0);
    const TFormatter<double>& af = GetMCServoTarget0Formatter();
    RunDialog([&] { servo.OnCommand(CMCCtrlStdServoValve::CmdTarget, nullptr); },
              [&](CMessageFormDlg& d) {
                  EXPECT_EQ(d.TemplateId(), 1194);
                  // This dialog has no mode choice, so the mode can't be read from a field;
                  // confirming it always means switching the servo on.
                  EXPECT_EQ(d.FindField(1025), nullptr);
                  EXPECT_EQ(TextOf(d, 1037), Shown(DMCServoTarget0(760.0)));
                  EXPECT_FALSE(Enter(d, 1037, Typed(af, af.GetMaxValue() + 100)));
                  EXPECT_FALSE(PressOk(d));
                  EXPECT_TRUE(Enter(d, 1037, Typed(af, 300.0)));
                  EXPECT_TRUE(PressOk(d));
              });
    Drain();
    const std::vector<Bytes> positions = Sent(CCommQuellonBase::MsgSetServoPosition);
    // One OK gives two messages, the position as a 16-bit number and a single byte 1 that enables
    // the servo. Each must go exactly once, and the refused OK before it must have sent neither.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(NRecordBytes::LeU16(positions[0].data()), 300);
    const std::vector<Bytes> enabled = Sent(CCommQuellonBase::MsgSetServoEnabled);
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0], Bytes{1});
}

} // namespace schematic_test
