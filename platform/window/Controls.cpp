/*
 * Builds Qt widgets for dialog controls and gives them a message-box-style interface of indexes,
 * error codes and notifications. A control starts either from a template entry measured in dialog
 * units (CreateControl) or from a kind, a rectangle in pixels and a string of flags
 * (Control::Create); both run through MakeWidget, which picks the Qt class and connects its
 * signals to SendNotify. The methods of the control classes then keep no state here: each casts
 * Widget() to the Qt class it expects and does nothing, or gives a neutral or error value, when
 * the cast fails. State that Qt has no place for lives on the widget as dynamic properties, such
 * as platLimit and platSorted, or as item data. List and combo methods that change content or
 * selection block the widget's own signals, so that user actions notify the parent and changes
 * made by code do not.
 */
#include "platform/window/Controls.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextOption>

#include <sstream>

#include "platform/detail/QtConv.h"
#include "platform/res/Resources.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

// Turns dialog units into pixels: a horizontal unit is a quarter of baseX, a vertical one an
// eighth of baseY.
Rect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    // Half the divisor is added with the sign of v because integer division cuts towards zero;
    // this rounds to the nearest pixel on both sides of zero. With baseX 6, 7 units give (42 + 2)
    // / 4 = 11 and -7 units give (-42 - 2) / 4 = -11.
    auto mul = [](int v, int base, int div) { return (v * base + (v >= 0 ? div / 2 : -div / 2)) / div; };
    return Rect::FromSize(mul(x, baseX, 4), mul(y, baseY, 8), mul(cx, baseX, 4), mul(cy, baseY, 8));
}

namespace {

bool HasFlag(const std::vector<std::string>& flags, const char* name)
{
    for (const auto& f : flags)
        if (f == name)
            return true;
    return false;
}

// Shares its name with the scope that holds the codes. That works because a name before :: is
// looked up without regard to functions, so Notify::Change still finds the code.
void Notify(QWidget* w, int code) { SendNotify(w, code); }

void WireFocusNotifications(QWidget* w)
{
    // Edits, lists and combos tell their parent when they gain or lose focus.
    struct FocusRelay : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The filter sits on the widget itself, so o is that widget and the cast holds.
            if (e->type() == QEvent::FocusIn)
                Notify(static_cast<QWidget*>(o), Notify::SetFocus);
            else if (e->type() == QEvent::FocusOut)
                Notify(static_cast<QWidget*>(o), Notify::KillFocus);
            // False lets the event go on to the widget, which still needs it to show its cursor or
            // focus frame.
            return false;
        }
    };
    // The widget is the relay's parent, so the relay is destroyed along with it.
    w->installEventFilter(new FocusRelay(w));
}

// Makes the widget for a kind word and connects its notifications, but leaves id, place and
// visibility to the caller. Flags that a kind does not know are ignored; an unknown kind gives
// null, which both callers turn into a failure.
QWidget* MakeWidget(QWidget* parent, const std::string& kind, const std::vector<std::string>& flags,
                    const QString& text)
{
    QWidget* w = nullptr;
    if (kind == "static") {
        auto* l = new QLabel(text, parent);
        if (HasFlag(flags, "center"))
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        else if (HasFlag(flags, "right"))
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        else
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Text wraps at the label's width unless "simple" asks for a single run.
        l->setWordWrap(!HasFlag(flags, "simple"));
        if (HasFlag(flags, "sunken"))
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setFocusPolicy(Qt::NoFocus);
        w = l;
    } else if (kind == "group") {
        auto* g = new QGroupBox(text, parent);
        g->setFocusPolicy(Qt::NoFocus);
        w = g;
    } else if (kind == "edit") {
        if (HasFlag(flags, "multiline")) {
            auto* e = new QPlainTextEdit(parent);
            // The text is set before textChanged is connected, so the initial text sends no Change
            // and is not held to a limit.
            e->setPlainText(text);
            e->setReadOnly(HasFlag(flags, "readonly"));
            // Tab moves to the next control, unless "wantreturn" is given; then Tab is typed into
            // the text.
            e->setTabChangesFocus(!HasFlag(flags, "wantreturn"));
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
                // A limit (SetLimitText) takes back what went beyond it:
                // the characters just typed or pasted before the cursor, or
                // the end of a text set whole.
                const int limit = e->property("platLimit").toInt();
                // A QTextDocument counts its closing paragraph mark as a character, so an empty
                // document reports 1.
                const int length = e->document()->characterCount() - 1;
                // A widget without the property reads as 0, which means no limit.
                if (limit > 0 && length > limit) {
                    QTextCursor c = e->textCursor();
                    const int excess = length - limit, at = c.position();
                    // With a limit of 10, pasting 5 characters at position 4 of an 8-character
                    // text gives length 13, excess 3 and cursor 9; the characters from 6 to 9 go,
                    // the tail of what was pasted.
                    if (at >= excess) {
                        c.setPosition(at - excess);
                        c.setPosition(at, QTextCursor::KeepAnchor);
                    } else {
                        // A text set whole leaves the cursor at 0, before the excess, so
                        // everything from the limit to the end is selected instead.
                        c.setPosition(limit);
                        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
                    }
                    // The removal runs this handler again from inside. That inner call finds the
                    // length within the limit and sends the Change.
                    c.removeSelectedText();  // (notifies once more, within the limit)
                    e->setTextCursor(c);
                    // Without this return the parent would get a second Change for the same edit.
                    return;
                }
                Notify(e, Notify::Change);
            });
            w = e;
        } else {
            auto* e = new QLineEdit(text, parent);
            e->setReadOnly(HasFlag(flags, "readonly"));
            if (HasFlag(flags, "password"))
                e->setEchoMode(QLineEdit::Password);
            if (HasFlag(flags, "right"))
                e->setAlignment(Qt::AlignRight);
            else if (HasFlag(flags, "center"))
                e->setAlignment(Qt::AlignHCenter);
            QObject::connect(e, &QLineEdit::textChanged, e, [e] { Notify(e, Notify::Change); });
            w = e;
        }
        // Covers both the single-line and the multi-line widget.
        WireFocusNotifications(w);
    } else if (kind == "button") {
        auto* b = new QPushButton(text, parent);
        // In a dialog, Qt lets an auto-default button become the default when it gets the focus.
        // Switched off, the default stays with the button that was given it.
        b->setAutoDefault(false);
        if (HasFlag(flags, "default"))
            b->setDefault(true);
        // clicked comes from the user or from Button::Click, not from setChecked, so a state set
        // by code sends nothing.
        QObject::connect(b, &QPushButton::clicked, b, [b] { Notify(b, Notify::Clicked); });
        w = b;
    } else if (kind == "check") {
        auto* c = new QCheckBox(text, parent);
        c->setTristate(HasFlag(flags, "3state"));
        QObject::connect(c, &QCheckBox::clicked, c, [c] { Notify(c, Notify::Clicked); });
        w = c;
    } else if (kind == "radio") {
        auto* r = new QRadioButton(text, parent);
        // Qt would otherwise treat all radio buttons of one parent as a single exclusive set.
        // Exclusive sets are made with QButtonGroup instead, which allows several in one parent.
        r->setAutoExclusive(false);
        QObject::connect(r, &QRadioButton::clicked, r, [r] { Notify(r, Notify::Clicked); });
        w = r;
    } else if (kind == "list" || kind == "checklist") {
        auto* l = new QListWidget(parent);
        l->setSortingEnabled(HasFlag(flags, "sort"));
        // "multisel" wins when both selection flags are given.
        l->setSelectionMode(HasFlag(flags, "multisel") ? QAbstractItemView::MultiSelection
                            : HasFlag(flags, "extendedsel") ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
        QObject::connect(l, &QListWidget::itemSelectionChanged, l, [l] { Notify(l, Notify::SelChange); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l] { Notify(l, Notify::DblClk); });
        WireFocusNotifications(l);
        w = l;
    } else if (kind == "combo") {
        auto* c = new QComboBox(parent);
        c->setEditable(HasFlag(flags, "edit"));
        // Keeps Qt from adding typed text to the list when Enter is pressed.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Qt's combo box has no sorting switch of its own; ComboBox::AddString reads this mark to
        // find an item's place.
        if (HasFlag(flags, "sort"))
            c->setProperty("platSorted", true);
        // activated is sent for a choice by the user, even of the item already chosen, and not
        // when code sets the index.
        QObject::connect(c, &QComboBox::activated, c, [c] { Notify(c, Notify::SelChange); });
        if (c->isEditable())
            QObject::connect(c, &QComboBox::editTextChanged, c, [c] { Notify(c, Notify::Change); });
        WireFocusNotifications(c);
        w = c;
    } else if (kind == "progress") {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        w = p;
    } else if (kind == "date") {
        auto* d = new QDateEdit(parent);
        d->setCalendarPopup(true);
        // A fixed month-first format, independent of the locale.
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        w = d;
    } else if (kind == "tab") {
        w = new QTabBar(parent);
    } else if (kind == "picture") {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        w = l;
    } else if (kind == "listview" || kind == "grid" || kind == "custom") {
        // Placeholders until their own control classes take them over.
        w = new HostWidget(parent);
        w->setFocusPolicy(Qt::StrongFocus);
    }
    // Still null here when no branch knew the kind.
    return w;
}

} // namespace

// Makes a control from a template entry and returns the Window that belongs to the new widget, or
// null without a live parent or with an unknown kind. It does not put radio buttons into groups;
// JoinRadioGroup serves Control::Create.
Window* CreateControl(Window* parent, const res::ControlTemplate& t, const DialogUnits& du)
{
    if (!parent || !parent->Widget())
        return nullptr;
    QWidget* w = MakeWidget(parent->Widget(), t.kind, t.flags, QString::fromUtf8(t.text.c_str()));
    if (!w)
        return nullptr;
    SetWidgetId(w, t.id);
    QRect place = QR(du.ToPixels(t.x, t.y, t.cx, t.cy));
    // A combo box's height in a template reaches down to the end of its
    // open list; the closed box is one line high.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A template height of 100 pixels with a 24-pixel size hint gives a box 24 high; a height
        // already below the hint is kept.
        const int line = combo->sizeHint().height();
        if (line > 0 && line < place.height())
            place.setHeight(line);
    }
    w->setGeometry(place);
    // Labels and group boxes keep the NoFocus that MakeWidget gave them, whatever their flags say.
    if (t.kind != "static" && t.kind != "group") {
        // Without "tabstop" a control that can take the focus takes it by click alone, so Tab
        // passes over it; one with no focus policy is left so.
        if (HasFlag(t.flags, "tabstop"))
            w->setFocusPolicy(Qt::StrongFocus);
        else if (w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(Qt::ClickFocus);
    }
    if (HasFlag(t.flags, "disabled"))
        w->setEnabled(false);
    // Visibility is set in both cases because a child added to a parent already on screen stays
    // hidden until it is shown.
    if (HasFlag(t.flags, "hidden"))
        w->setVisible(false);
    else
        w->setVisible(true);
    // A group box is a sibling of the controls it surrounds, not their parent. At the bottom of
    // the stacking order it cannot cover them or catch their clicks.
    if (t.kind == "group")
        w->lower();
    return Window::FromWidget(w);
}

namespace {
// Radio buttons made one by one form groups as a template's do: a radio with
// the "group" flag, or one made right after a control that is no radio,
// starts an exclusive group; the radios made after it in the same parent
// join it, so that checking one (by a click, its mnemonic or an arrow key)
// clears the others.
void JoinRadioGroup(QWidget* parent, QRadioButton* radio, bool startsGroup)
{
    QRadioButton* previous = nullptr;
    const QObjectList& children = parent->children();
    // Walks back from the newest child to the nearest other widget. Children that are no widgets
    // are passed over, among them the QButtonGroup objects that this function itself hangs on the
    // parent.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it == radio || !(*it)->isWidgetType())
            continue;
        // The cast gives null when that nearest widget is no radio button, and the search stops
        // there all the same. For radio, radio, edit, radio, the first two share a group and the
        // last starts its own.
        previous = qobject_cast<QRadioButton*>(*it);
        break;
    }
    // A previous radio button that belongs to no group also leads to a new group, which it does
    // not join.
    QButtonGroup* group = !startsGroup && previous ? previous->group() : nullptr;
    if (!group) {
        // Owned by the parent, so the group outlives single buttons and goes with the parent.
        group = new QButtonGroup(parent);
        group->setExclusive(true);
    }
    group->addButton(radio);
}
} // namespace

// Makes the widget from code and binds it to this object. It fails, changing nothing, when the
// control already exists, the parent has no widget or the kind yields none. The rectangle is in
// pixels and is used as given, also for combo boxes.
bool Control::Create(Window* parent, ControlKind kind, int id, const std::u16string& text, const Rect& rect,
                     const std::string& flags)
{
    if (IsCreated() || !parent || !parent->Widget())
        return false;
    res::ControlTemplate t;
    std::vector<std::string> f;
    // Flags are words parted by white space, so "multiline readonly" becomes two entries.
    std::istringstream in(flags);
    for (std::string word; in >> word;)
        f.push_back(word);
    // Turns the kind into the words MakeWidget knows. Some kinds are a plain kind plus a flag:
    // DefButton is a button with "default", and Combo differs from ComboList by "edit".
    switch (kind) {
    case ControlKind::Static: t.kind = "static"; break;
    case ControlKind::Group: t.kind = "group"; break;
    case ControlKind::Edit: t.kind = "edit"; break;
    case ControlKind::Button: t.kind = "button"; break;
    case ControlKind::DefButton: t.kind = "button"; f.push_back("default"); break;
    case ControlKind::Check: t.kind = "check"; break;
    case ControlKind::Check3: t.kind = "check"; f.push_back("3state"); break;
    case ControlKind::Radio: t.kind = "radio"; break;
    case ControlKind::List: t.kind = "list"; break;
    case ControlKind::Combo: t.kind = "combo"; f.push_back("edit"); break;
    case ControlKind::ComboList: t.kind = "combo"; break;
    }
    QWidget* w = MakeWidget(parent->Widget(), t.kind, f, Q(text));
    if (!w)
        return false;
    SetWidgetId(w, id);
    w->setGeometry(QR(rect));
    // Without "tabstop" the widget keeps the focus policy it came with; CreateControl, by
    // contrast, cuts it down to clicks.
    if (HasFlag(f, "tabstop"))
        w->setFocusPolicy(Qt::StrongFocus);
    if (HasFlag(f, "disabled"))
        w->setEnabled(false);
    w->setVisible(!HasFlag(f, "hidden"));
    // Needs the widget to be among the parent's children already, since the widget made just
    // before it decides the group.
    if (auto* radio = qobject_cast<QRadioButton*>(w))
        JoinRadioGroup(parent->Widget(), radio, HasFlag(f, "group"));
    Bind(w, true);
    return true;
}

// --- Button ----------------------------------------------------------------

static QAbstractButton* AsButton(QWidget* w) { return qobject_cast<QAbstractButton*>(w); }

// The check box is asked first because it is an abstract button too, and isChecked cannot tell a
// partial check from a full one.
int Button::GetCheck() const
{
    if (auto* c = qobject_cast<QCheckBox*>(Widget()))
        return c->checkState() == Qt::Checked ? Checked : c->checkState() == Qt::PartiallyChecked ? Indeterminate : Unchecked;
    if (auto* b = AsButton(Widget()))
        return b->isChecked() ? Checked : Unchecked;
    return Unchecked;
}

// Sets the state without notifying the parent. For buttons other than check boxes, any state but
// Checked means unchecked.
void Button::SetCheck(int state)
{
    if (auto* c = qobject_cast<QCheckBox*>(Widget())) {
        QSignalBlocker block(c);
        // Lets a box made without "3state" show the middle state. Tristate stays on afterwards, so
        // later clicks by the user go through three states.
        if (state == Indeterminate)
            c->setTristate(true);
        c->setCheckState(state == Checked ? Qt::Checked : state == Indeterminate ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* b = AsButton(Widget())) {
        QSignalBlocker block(b);
        // Ordinary push buttons hold no check state.
        if (!b->isCheckable())
            return;
        // The checked radio button of an exclusive group refuses to be
        // unchecked; the group lets go of it for the moment.
        QButtonGroup* group = b->group();
        // True just when a checked button of an exclusive group is to be cleared. When a button is
        // being checked the group must stay exclusive, since that is what clears the others.
        const bool holdsGroup = state != Checked && b->isChecked() && group && group->exclusive();
        if (holdsGroup)
            group->setExclusive(false);
        b->setChecked(state == Checked);
        // Restored at once; the group may now have no checked button until the next choice.
        if (holdsGroup)
            group->setExclusive(true);
    }
}

// Acts like a click by the user: it toggles a checkable button and sends Clicked, unlike SetCheck.
// Qt ignores it on a disabled button.
void Button::Click()
{
    if (auto* b = AsButton(Widget()))
        b->click();
}

void Button::SetDefault(bool isDefault)
{
    if (auto* b = qobject_cast<QPushButton*>(Widget()))
        b->setDefault(isDefault);
}

bool Button::IsDefault() const
{
    auto* b = qobject_cast<QPushButton*>(Widget());
    return b && b->isDefault();
}

bool Button::IsCheckBox() const { return qobject_cast<QCheckBox*>(Widget()) != nullptr; }
bool Button::IsRadio() const { return qobject_cast<QRadioButton*>(Widget()) != nullptr; }

// Qt detects the image format from the bytes. Bytes it cannot read leave the present icon in
// place.
void Button::SetIcon(const std::vector<unsigned char>& bytes)
{
    auto* b = AsButton(Widget());
    if (!b)
        return;
    QPixmap pm;
    if (pm.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
        b->setIcon(QIcon(pm));
}

// --- Edit ------------------------------------------------------------------

bool Static::SetImage(const std::vector<unsigned char>& bytes)
{
    auto* l = qobject_cast<QLabel*>(Widget());
    QPixmap pm;
    // On failure the label keeps what it showed; on success the picture takes the place of its
    // text.
    if (!l || bytes.empty() || !pm.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
        return false;
    l->setPixmap(pm);
    return true;
}

// A label cannot take the focus itself, so the mnemonic in its text passes the focus to its buddy.
// Null removes the link.
void Static::SetMnemonicTarget(Window* control)
{
    if (auto* l = qobject_cast<QLabel*>(Widget()))
        l->setBuddy(control ? control->Widget() : nullptr);
}

Window* Static::MnemonicTarget() const
{
    auto* l = qobject_cast<QLabel*>(Widget());
    return l && l->buddy() ? Window::FromWidget(l->buddy()) : nullptr;
}

bool Static::HasImage() const
{
    auto* l = qobject_cast<QLabel*>(Widget());
    return l && !l->pixmap().isNull();
}

// Zero or less lifts the limit. A line edit enforces its own maximum; for a multi-line edit the
// number is stored in a property that the textChanged handler from MakeWidget reads at each
// change.
void Edit::SetLimitText(int maxChars)
{
    // 32767 is Qt's own default maximum for a line edit.
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->setMaxLength(maxChars > 0 ? maxChars : 32767);
    else if (Widget())
        Widget()->setProperty("platLimit", maxChars);
    // The handler acts on changes, so text already too long is cut here: with a limit of 5,
    // "abcdefgh" becomes "abcde". The property is set before the cut, so the handler finds the
    // length in order and sends one Change.
    if (auto* m = qobject_cast<QPlainTextEdit*>(Widget()); m && maxChars > 0 && m->document()->characterCount() - 1 > maxChars) {
        QTextCursor c(m->document());
        c.setPosition(maxChars);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
}

// With no limit set, a single-line edit reports 32767 and a multi-line edit 0.
int Edit::GetLimitText() const
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        return e->maxLength();
    return Widget() ? Widget()->property("platLimit").toInt() : 0;
}

void Edit::SetReadOnly(bool readOnly)
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->setReadOnly(readOnly);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(Widget()))
        m->setReadOnly(readOnly);
}

bool Edit::IsReadOnly() const
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        return e->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(Widget()))
        return m->isReadOnly();
    return false;
}

// Positions count from 0 and end is exclusive: in "hello", (1, 3) selects "el". A negative end
// means the end of the text.
void Edit::SetSel(int start, int end)
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
        int len = static_cast<int>(e->text().size());
        if (start < 0) {
            e->deselect();
            return;
        }
        if (end < 0 || end > len)
            end = len;
        // A start past the end becomes the end, so (9, -1) on "hello" selects nothing and puts the
        // cursor at 5. An end before start gives a negative length, which Qt selects leftwards.
        start = std::min(start, len);
        e->setSelection(start, end - start);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(Widget())) {
        QTextCursor c = m->textCursor();
        int len = static_cast<int>(m->toPlainText().size());
        // The first call moves anchor and cursor together, the second moves the cursor alone and
        // so spans the selection. In this branch a negative start counts as 0.
        c.setPosition(std::clamp(start, 0, len));
        c.setPosition(end < 0 ? len : std::clamp(end, 0, len), QTextCursor::KeepAnchor);
        m->setTextCursor(c);
    }
}

// Gives the range with the smaller position first, so the direction of the selection is lost.
// Without a selection both are the cursor position; without a widget both are 0.
void Edit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = start + static_cast<int>(e->selectedText().size());
        } else {
            // selectionStart would be -1 here, as nothing is selected.
            start = end = e->cursorPosition();
        }
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(Widget())) {
        QTextCursor c = m->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

// Replaces the selection, or inserts at the cursor when there is none. Signals are not blocked, so
// the limit holds and Change is sent as for typing.
void Edit::ReplaceSel(const std::u16string& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->insert(Q(text));
    else if (auto* m = qobject_cast<QPlainTextEdit*>(Widget()))
        m->insertPlainText(Q(text));
}

bool Edit::IsMultiLine() const { return qobject_cast<QPlainTextEdit*>(Widget()) != nullptr; }

void Edit::SetPasswordChar(bool on)
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

bool Edit::IsPasswordChar() const
{
    auto* e = qobject_cast<QLineEdit*>(Widget());
    return e && e->echoMode() == QLineEdit::Password;
}

void Edit::Paste()
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->paste();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(Widget()))
        m->paste();
}

void Edit::Copy()
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->copy();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(Widget()))
        m->copy();
}

void Edit::SetBackground(Color color)
{
    if (!Widget())
        return;
    QPalette pal = Widget()->palette();
    // Base is the role that edits fill their text area with; the other colours of the palette
    // stay.
    pal.setColor(QPalette::Base, QC(color));
    Widget()->setPalette(pal);
    Widget()->setAutoFillBackground(true);
}

// An empty palette makes the widget take its colours from its parent and the application again. It
// drops every colour set on the widget, not just the background.
void Edit::ClearBackground()
{
    if (Widget())
        Widget()->setPalette(QPalette());
}

Color Edit::GetBackground() const
{
    return Widget() ? FromQC(Widget()->palette().color(QPalette::Base)) : Rgb(255, 255, 255);
}

void Edit::SetRightAligned(bool right)
{
    // setAlignment replaces both directions at once, so the vertical centring has to be named
    // again.
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->setAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

bool Edit::IsRightAligned() const
{
    auto* e = qobject_cast<QLineEdit*>(Widget());
    return e && (e->alignment() & Qt::AlignRight);
}

// --- list helpers shared by list and combo boxes ---------------------------

namespace {
// Shared by list and combo boxes for the number attached to an item.
const int DataRole = Qt::UserRole + 1;

// Looks for a text in a ring, ignoring case, and returns its index or -1. textOf hides whether the
// items come from a list or a combo box.
int FindIn(int count, int startAfter, const std::function<QString(int)>& textOf, const QString& s, bool exact)
{
    if (count <= 0)
        return -1;
    // The search begins after startAfter; a negative or too large value begins at the top. With 5
    // items and startAfter 3 the order is 4, 0, 1, 2, 3, so the starting item itself is tried last
    // and can still be found.
    int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        const QString t = textOf(i);
        if (exact ? t.compare(s, Qt::CaseInsensitive) == 0 : t.startsWith(s, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
} // namespace

// --- ListBox ---------------------------------------------------------------

static QListWidget* AsList(QWidget* w) { return qobject_cast<QListWidget*>(w); }

int ListBox::AddString(const std::u16string& text)
{
    auto* l = AsList(Widget());
    if (!l)
        return Err;
    auto* item = new QListWidgetItem(Q(text));
    // Silences the list's own signals, so no SelChange goes out; the model is a separate object,
    // and the view still learns of the new row.
    QSignalBlocker block(l);
    l->addItem(item); // a sorted list places it
    // Asked after adding, since sorting may have moved the item: "b" added to a sorted "a", "c"
    // yields 1.
    return l->row(item);
}

// A negative index appends; one equal to the count does too, and a larger one is an error.
int ListBox::InsertString(int index, const std::u16string& text)
{
    auto* l = AsList(Widget());
    if (!l || index > l->count())
        return Err;
    if (index < 0)
        index = l->count();
    QSignalBlocker block(l);
    l->insertItem(index, Q(text));
    return index;
}

int ListBox::DeleteString(int index)
{
    auto* l = AsList(Widget());
    if (!l || index < 0 || index >= l->count())
        return Err;
    QSignalBlocker block(l);
    // takeItem hands the item over to the caller, who must delete it. The return value is the
    // number of items left.
    delete l->takeItem(index);
    return l->count();
}

void ListBox::ResetContent()
{
    if (auto* l = AsList(Widget())) {
        QSignalBlocker block(l);
        l->clear();
    }
}

int ListBox::GetCount() const
{
    auto* l = AsList(Widget());
    return l ? l->count() : 0;
}

int ListBox::GetCurSel() const
{
    auto* l = AsList(Widget());
    if (!l)
        return Err;
    // In a single-selection list the current row can lack the selection, as after SetCaretIndex,
    // so the selected items decide. In the other modes the result is the caret row, selected or
    // not.
    if (l->selectionMode() == QAbstractItemView::SingleSelection) {
        auto sel = l->selectedItems();
        return sel.isEmpty() ? Err : l->row(sel.first());
    }
    return l->currentRow();
}

int ListBox::SetCurSel(int index)
{
    auto* l = AsList(Widget());
    if (!l)
        return Err;
    QSignalBlocker block(l);
    // Any index out of range clears the selection, but only -1 counts as a request to do so and
    // returns 0; others return Err.
    if (index < 0 || index >= l->count()) {
        l->clearSelection();
        l->setCurrentRow(-1, QItemSelectionModel::Clear);
        return index == -1 ? 0 : Err;
    }
    // Drops other selected rows too, also in a multi-selection list.
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    l->scrollToItem(l->item(index));
    return index;
}

// Moves the focus row and leaves the selection as it is, hence NoUpdate. An index out of range
// leaves no caret row.
void ListBox::SetCaretIndex(int index)
{
    auto* l = AsList(Widget());
    if (!l)
        return;
    QSignalBlocker block(l);
    l->setCurrentRow(index >= 0 && index < l->count() ? index : -1, QItemSelectionModel::NoUpdate);
}

int ListBox::GetCaretIndex() const
{
    auto* l = AsList(Widget());
    return l ? l->currentRow() : Err;
}

std::u16string ListBox::GetText(int index) const
{
    auto* l = AsList(Widget());
    if (!l || index < 0 || index >= l->count())
        return {};
    return U(l->item(index)->text());
}

int ListBox::SetItemData(int index, uint32_t data)
{
    auto* l = AsList(Widget());
    if (!l || index < 0 || index >= l->count())
        return Err;
    l->item(index)->setData(DataRole, QVariant::fromValue<quint32>(data));
    return 0;
}

// 0xFFFFFFFF marks a bad index, but it can equally be a stored value. An item whose data was not
// set yields 0.
uint32_t ListBox::GetItemData(int index) const
{
    auto* l = AsList(Widget());
    if (!l || index < 0 || index >= l->count())
        return 0xFFFFFFFFu;
    return l->item(index)->data(DataRole).value<quint32>();
}

int ListBox::FindStringExact(int startAfter, const std::u16string& text) const
{
    auto* l = AsList(Widget());
    if (!l)
        return Err;
    return FindIn(l->count(), startAfter, [l](int i) { return l->item(i)->text(); }, Q(text), true);
}

int ListBox::FindString(int startAfter, const std::u16string& prefix) const
{
    auto* l = AsList(Widget());
    if (!l)
        return Err;
    return FindIn(l->count(), startAfter, [l](int i) { return l->item(i)->text(); }, Q(prefix), false);
}

// Selects the first match after startAfter without sending SelChange. With no match the selection
// stays and the result is negative.
int ListBox::SelectString(int startAfter, const std::u16string& prefix)
{
    int i = FindString(startAfter, prefix);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

int ListBox::GetTopIndex() const
{
    auto* l = AsList(Widget());
    if (!l || l->count() == 0)
        return 0;
    // The item under a point just inside the viewport's corner is the top one; an empty spot there
    // counts as 0.
    QListWidgetItem* item = l->itemAt(2, 2);
    return item ? l->row(item) : 0;
}

// Qt scrolls no further than the end of the list, so one of the last rows may not reach the top.
void ListBox::SetTopIndex(int index)
{
    auto* l = AsList(Widget());
    if (l && index >= 0 && index < l->count())
        l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

int ListBox::GetSelCount() const
{
    auto* l = AsList(Widget());
    return l ? static_cast<int>(l->selectedItems().size()) : 0;
}

bool ListBox::GetSel(int index) const
{
    auto* l = AsList(Widget());
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected();
}

void ListBox::SetSel(int index, bool select)
{
    auto* l = AsList(Widget());
    if (!l)
        return;
    QSignalBlocker block(l);
    // A negative index stands for all items.
    if (index < 0) {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(select);
    } else if (index < l->count()) {
        l->item(index)->setSelected(select);
    }
}

// Extended selection counts as multiple selection here.
bool ListBox::IsMultiSel() const
{
    auto* l = AsList(Widget());
    return l && l->selectionMode() != QAbstractItemView::SingleSelection;
}

// --- ComboBox --------------------------------------------------------------

static QComboBox* AsCombo(QWidget* w) { return qobject_cast<QComboBox*>(w); }

int ComboBox::AddString(const std::u16string& text)
{
    auto* c = AsCombo(Widget());
    if (!c)
        return Err;
    QSignalBlocker block(c);
    const QString s = Q(text);
    int at = c->count();
    // Walks past the items that belong before the new one, which relies on the list being in this
    // order already; InsertString puts items wherever it is told.
    if (c->property("platSorted").toBool()) {
        at = 0;
        // Letters of either case together, the same order under every
        // locale (the locale's collation would move names about).
        auto after = [&s](const QString& item) {
            const int noCase = item.compare(s, Qt::CaseInsensitive);
            // Case decides only between texts that are otherwise equal. Adding "apple" to "Apple",
            // "banana" passes "Apple", since capitals have lower codes, and stops at "banana",
            // giving 1. With <= an exact duplicate lands after the existing one.
            return noCase != 0 ? noCase < 0 : item.compare(s, Qt::CaseSensitive) <= 0;
        };
        while (at < c->count() && after(c->itemText(at)))
            ++at;
    }
    c->insertItem(at, s);
    // Qt chooses the first item put into an empty, non-editable combo box. This undoes it, so
    // nothing is chosen until the user or SetCurSel chooses.
    if (c->count() == 1 && !c->isEditable())
        c->setCurrentIndex(-1);
    return at;
}

int ComboBox::InsertString(int index, const std::u16string& text)
{
    auto* c = AsCombo(Widget());
    if (!c || index > c->count())
        return Err;
    if (index < 0)
        index = c->count();
    QSignalBlocker block(c);
    int cur = c->currentIndex();
    c->insertItem(index, Q(text));
    // Keeps an empty choice empty, as Qt may select the first item. An existing choice needs no
    // help: Qt moves the current index along with its item, so inserting at 0 turns a current 1
    // into 2.
    if (cur < 0)
        c->setCurrentIndex(-1);
    return index;
}

int ComboBox::DeleteString(int index)
{
    auto* c = AsCombo(Widget());
    if (!c || index < 0 || index >= c->count())
        return Err;
    QSignalBlocker block(c);
    c->removeItem(index);
    return c->count();
}

void ComboBox::ResetContent()
{
    if (auto* c = AsCombo(Widget())) {
        QSignalBlocker block(c);
        c->clear();
    }
}

int ComboBox::GetCount() const
{
    auto* c = AsCombo(Widget());
    return c ? c->count() : 0;
}

int ComboBox::GetCurSel() const
{
    auto* c = AsCombo(Widget());
    return c ? c->currentIndex() : Err;
}

// Follows ListBox::SetCurSel: -1 clears and returns 0, another bad index clears and returns Err,
// and no SelChange is sent.
int ComboBox::SetCurSel(int index)
{
    auto* c = AsCombo(Widget());
    if (!c)
        return Err;
    QSignalBlocker block(c);
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return index == -1 ? 0 : Err;
    }
    c->setCurrentIndex(index);
    return index;
}

std::u16string ComboBox::GetLBText(int index) const
{
    auto* c = AsCombo(Widget());
    if (!c || index < 0 || index >= c->count())
        return {};
    return U(c->itemText(index));
}

int ComboBox::SetItemData(int index, uint32_t data)
{
    auto* c = AsCombo(Widget());
    if (!c || index < 0 || index >= c->count())
        return Err;
    c->setItemData(index, QVariant::fromValue<quint32>(data), DataRole);
    return 0;
}

uint32_t ComboBox::GetItemData(int index) const
{
    auto* c = AsCombo(Widget());
    if (!c || index < 0 || index >= c->count())
        return 0xFFFFFFFFu;
    return c->itemData(index, DataRole).value<quint32>();
}

int ComboBox::SetItemImage(int index, const Image& image)
{
    auto* c = AsCombo(Widget());
    if (!c || index < 0 || index >= c->count())
        return Err;
    QSignalBlocker block(c);
    // A null image removes the item's icon and counts as success.
    if (image.IsNull()) {
        c->setItemIcon(index, QIcon());
        return 0;
    }
    const QPixmap pixmap = QPixmap::fromImage(*image.Native());
    c->setItemIcon(index, QIcon(pixmap));
    // Qt scales icons down to the box's icon size, which applies to all items, so it grows to fit
    // and does not shrink again. From 16x16, a 24x12 image leads to 24x16.
    if (c->iconSize().width() < pixmap.width() || c->iconSize().height() < pixmap.height())
        c->setIconSize(c->iconSize().expandedTo(pixmap.size()));
    return 0;
}

bool ComboBox::HasItemImage(int index) const
{
    auto* c = AsCombo(Widget());
    return c && index >= 0 && index < c->count() && !c->itemIcon(index).isNull();
}

int ComboBox::FindStringExact(int startAfter, const std::u16string& text) const
{
    auto* c = AsCombo(Widget());
    if (!c)
        return Err;
    return FindIn(c->count(), startAfter, [c](int i) { return c->itemText(i); }, Q(text), true);
}

int ComboBox::FindString(int startAfter, const std::u16string& prefix) const
{
    auto* c = AsCombo(Widget());
    if (!c)
        return Err;
    return FindIn(c->count(), startAfter, [c](int i) { return c->itemText(i); }, Q(prefix), false);
}

int ComboBox::SelectString(int startAfter, const std::u16string& prefix)
{
    int i = FindString(startAfter, prefix);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

bool ComboBox::IsEditable() const
{
    auto* c = AsCombo(Widget());
    return c && c->isEditable();
}

void ComboBox::ShowDropDown(bool show)
{
    auto* c = AsCombo(Widget());
    if (!c)
        return;
    if (show) {
        // Sent before the popup opens, so that the parent can still fill the list in answer to it.
        SendNotify(c, Notify::DropDown);
        c->showPopup();
    } else {
        c->hidePopup();
    }
}

bool ComboBox::GetDroppedState() const
{
    auto* c = AsCombo(Widget());
    return c && c->view() && c->view()->isVisible();
}

} // namespace plat

namespace plat {
namespace {
// Draws an item's text with its tabs at the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    // The stops are in pixels from the left edge of the item's text.
    TabStopDelegate(QObject* parent, std::vector<int> stops) : QStyledItemDelegate(parent), m_stops(std::move(stops)) {}
    const std::vector<int>& Stops() const { return m_stops; }
    // Has the style draw the item without its text, then draws the text itself, since the style's
    // own drawing knows nothing of these stops.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        // Fills the option from the model: text, font, icon and the item's own text colour, which
        // goes into the palette and is used for the pen below.
        initStyleOption(&o, index);
        const QString text = o.text;
        // With the text emptied, the style draws background, icon and selection, and the text is
        // not painted twice.
        o.text.clear();
        const QWidget* widget = o.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        QRect r = style ? style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget) : o.rect;
        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        QList<QTextOption::Tab> tabs;
        for (int px : m_stops)
            tabs.append(QTextOption::Tab(qreal(px), QTextOption::LeftTab));
        textOption.setTabs(tabs);
        // Wrapping would break a wide row into lines and lose its columns.
        textOption.setWrapMode(QTextOption::NoWrap);
        // The painter is shared with the other rows, so pen and font must be put back.
        painter->save();
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(o.font);
        painter->drawText(QRectF(r), text, textOption);
        painter->restore();
    }

private:
    std::vector<int> m_stops;
};
} // namespace

namespace {
void SetTabStopDelegate(QListWidget* l, const std::vector<int>& pixels)
{
    QAbstractItemDelegate* old = l->itemDelegate();
    // A view does not own its delegate; the list as parent sees to its deletion.
    l->setItemDelegate(new TabStopDelegate(l, pixels));
    // The old delegate is removed only if it belongs to this list, since one with another parent
    // may be in use elsewhere. deleteLater keeps it alive until control is back in the event loop.
    if (old && old->parent() == l)
        old->deleteLater();
    l->viewport()->update();
}
} // namespace

// Sets a tab stop under each heading's left edge, then ties the headings to the horizontal scroll
// bar. Positions are read at the time of the call, so list and headings must be in their final
// places, with the list scrolled fully left; after a new layout it has to be called again.
void ListBox::SetTabStopsUnder(const std::vector<const Window*>& headings)
{
    auto* l = AsList(Widget());
    if (!l)
        return;
    // Where an item's text starts in the list's viewport.
    QStyleOptionViewItem o;
    o.initFrom(l);
    o.rect = QRect(0, 0, std::max(1, l->viewport()->width()), l->fontMetrics().height() + 2);
    o.features = QStyleOptionViewItem::HasDisplay;
    // Some text is needed for the style to lay out a text area; which text does not affect its
    // left edge.
    o.text = QStringLiteral("0");
    o.font = l->font();
    o.widget = l;
    const int textLeft = l->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, l).left();
    // List and headings may have different parents, so both are measured in the coordinates of
    // their common top-level window.
    const int origin = l->viewport()->mapTo(l->window(), QPoint(0, 0)).x() + textLeft;
    std::vector<int> pixels;
    std::vector<std::pair<QPointer<QWidget>, int>> moved;
    for (const Window* h : headings)
        if (QWidget* w = h ? h->Widget() : nullptr)
            if (w->window() == l->window()) {
                // With the viewport at 10, a text inset of 3 and a heading at 130, the stop is at
                // 117. A heading left of the text gives 0.
                pixels.push_back(std::max(0, w->mapTo(l->window(), QPoint(0, 0)).x() - origin));
                // QPointer turns null when a heading is destroyed, which may happen while the
                // scroll handler lives on. The x kept is the heading's place at scroll value 0.
                moved.emplace_back(w, w->x());
            }
    SetTabStopDelegate(l, pixels);
    // The headings go along when the list scrolls across: each stays over
    // its column. One that would stand left of the list's edge is hidden
    // (and shown again when it comes back).
    for (QObject* old : l->findChildren<QObject*>(QStringLiteral("platHeadingFollower"), Qt::FindDirectChildrenOnly))
        delete old;
    // The follower is the connection's context object: deleting it above cut the earlier
    // connection, so repeated calls do not leave several handlers moving the same headings.
    auto* follower = new QObject(l);
    follower->setObjectName(QStringLiteral("platHeadingFollower"));
    QWidget* parent = l->parentWidget();
    QObject::connect(l->horizontalScrollBar(), &QScrollBar::valueChanged, follower, [l, parent, moved](int value) {
        // The edge is in the coordinates of the list's parent and is compared with the headings'
        // x, so the headings should share that parent.
        const int edge = parent ? l->mapTo(parent, QPoint(0, 0)).x() : 0;
        for (const auto& [w, x] : moved) {
            if (!w)
                continue;
            // Reckoned from the kept x rather than the present one, so that steps do not add up: x
            // 120 at scroll value 30 gives 90, and 120 again at 0.
            w->move(x - value, w->y());
            const bool outside = x - value < edge;
            if (outside && w->isVisible()) {
                // Marks headings hidden by this handler, so that one hidden for another reason is
                // not shown when the list scrolls back.
                w->setProperty("platHiddenByScroll", true);
                w->hide();
            } else if (!outside && w->property("platHiddenByScroll").toBool()) {
                w->setProperty("platHiddenByScroll", false);
                w->show();
            }
        }
    });
}

// Takes the stops in quarters of the list font's average character width, and replaces the
// delegate as SetTabStopDelegate does.
void ListBox::SetTabStops(const std::vector<int>& dialogUnits)
{
    auto* l = AsList(Widget());
    if (!l)
        return;
    const int average = std::max(1, l->fontMetrics().averageCharWidth());
    std::vector<int> pixels;
    for (int du : dialogUnits)
        pixels.push_back((du * average + 2) / 4);
    QAbstractItemDelegate* old = l->itemDelegate();
    l->setItemDelegate(new TabStopDelegate(l, pixels));
    if (old && old->parent() == l)
        old->deleteLater();
    l->viewport()->update();
}

std::vector<int> ListBox::GetTabStopPixels() const
{
    auto* l = AsList(Widget());
    // TabStopDelegate has no Q_OBJECT macro, which qobject_cast would need. With another delegate
    // in place the result is empty.
    auto* delegate = l ? dynamic_cast<TabStopDelegate*>(l->itemDelegate()) : nullptr;
    return delegate ? delegate->Stops() : std::vector<int>();
}

// Counts the whole rows that fit, taking each to be as high as the first: a 100-pixel viewport
// with 18-pixel rows gives 5. An empty list goes by the font height, and the result is at least 1,
// so callers can use it as a page step.
int ListBox::GetVisibleRowCount() const
{
    auto* l = AsList(Widget());
    if (!l)
        return 1;
    const int row = l->count() > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height();
    return std::max(1, l->viewport()->height() / std::max(1, row));
}
} // namespace plat
