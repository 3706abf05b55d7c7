#include "platform/window/Frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QListWidget>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>

#include "platform/detail/ModalRun.h"
#include "platform/detail/QtConv.h"
#include "platform/res/Resources.h"
#include "platform/window/Hook.h"
#include "platform/window/MenuShortcuts.h"
#include "platform/app/Application.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <memory>
#include <unordered_map>

namespace plat {

using namespace detail;

namespace {
const char* const CommandProperty = "platCommandId";

// A menu item the frame made: its command id is kept beside the property
// (which other menus' readers look at), so that finding an item by id among
// all of a menu bar's items reads a field instead of looking the property up
// by name in each of them.
class CommandAction : public QAction {
public:
    CommandAction(const QString& text, QObject* owner, int id) : QAction(text, owner), m_id(id)
    {
        setProperty(CommandProperty, id);
    }
    int Id() const { return m_id; }

private:
    int m_id;
};

int ActionId(const QAction* a)
{
    if (const auto* c = dynamic_cast<const CommandAction*>(a))
        return c->Id();
    QVariant v = a->property(CommandProperty);
    return v.isValid() ? v.toInt() : 0;
}

// The first item with the id among the descendants of `o`, in the order
// QObject::findChildren gives (each child before its own children).
QAction* FindActionIn(const QObject* o, int id)
{
    for (QObject* child : o->children()) {
        if (!child->isWidgetType())
            if (auto* a = qobject_cast<QAction*>(child); a && ActionId(a) == id)
                return a;
        if (QAction* found = FindActionIn(child, id))
            return found;
    }
    return nullptr;
}

// Every item id under `o` with its first item in that same order.
void IndexActions(const QObject* o, std::unordered_map<int, QPointer<QAction>>& index)
{
    for (QObject* child : o->children()) {
        if (!child->isWidgetType())
            if (auto* a = qobject_cast<QAction*>(child))
                if (const int id = ActionId(a); id != 0)
                    index.try_emplace(id, a);
        IndexActions(child, index);
    }
}

// The key a menu item's text shows after a tab ("&Paste\tCtrl+V") becomes
// its shortcut, for the items under `o`: it runs the item's command while
// the item is enabled and shown and the frame is the active window (a text
// box keeps its own editing keys).
void TakeShortcutsFromTexts(const QObject* o)
{
    for (QObject* child : o->children()) {
        if (!child->isWidgetType())
            if (auto* a = qobject_cast<QAction*>(child); a && ActionId(a) != 0) {
                const QString text = a->text();
                const qsizetype tab = text.lastIndexOf(u'\t');
                if (tab >= 0) {
                    a->setShortcut(QKeySequence::fromString(text.mid(tab + 1).trimmed(), QKeySequence::PortableText));
                    a->setShortcutContext(Qt::WindowShortcut);
                }
            }
        TakeShortcutsFromTexts(child);
    }
}

// Counts the items made through the frame's menus (loaded or inserted): an
// index of a menu bar made before a change is made again.
unsigned g_menuItemsMade = 0;

bool IsUnder(const QObject* o, const QObject* ancestor)
{
    for (const QObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

QList<QAction*> ActionsOf(void* menu, bool isBar)
{
    if (!menu)
        return {};
    return isBar ? static_cast<QMenuBar*>(menu)->actions() : static_cast<QMenu*>(menu)->actions();
}

QWidget* MenuWidget(void* menu, bool isBar)
{
    return isBar ? static_cast<QWidget*>(static_cast<QMenuBar*>(menu)) : static_cast<QWidget*>(static_cast<QMenu*>(menu));
}

// Tells the window with the keyboard focus, once the loop runs again, that
// it lost the focus (a form's edit field then commits its text).
void PostKillFocusToFocused()
{
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (!focused)
        return;
    QCoreApplication::postEvent(focused, new QFocusEvent(QEvent::FocusOut, Qt::OtherFocusReason));
}

// Sets `count` pixels to one value (the C library's wide fill, which is
// vectorised, where a plain loop is not at this optimisation level).
void FillPixels(QRgb* to, int count, QRgb value)
{
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(value), static_cast<size_t>(count));
}

// An opaque background picture stretched over an area, painted from its rows.
// The toolkit stretches a picture nearest-neighbour, so every row of the area
// repeats one row of the picture stretched across it. For a picture with
// fewer rows than the area, those rows are stretched once per area size
// (which picture pixel lands where is found by stretching a picture of pixel
// positions with the very call the plain painting makes), and each paint
// copies them: the same pixels for a fraction of the work.
class StretchedRows {
public:
    // Whether the picture can be painted this way: opaque, 32 bits a pixel,
    // at most 4096 pixels each way.
    static bool Suits(const QImage& picture)
    {
        const QImage::Format f = picture.format();
        if (picture.isNull() || picture.width() > 4096 || picture.height() > 4096)
            return false;
        if (f == QImage::Format_RGB32)
            return true;
        if (f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
            return false;
        const int w = picture.width(), h = picture.height();
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x]) != 255)
                    return false;
        }
        return true;
    }

    void Forget() { rows_ = QImage(); }

    // Paints the part `exposed` of `area` (which starts at 0,0 of the
    // painter's device, itself at `offset` in the window); false when the
    // area has no more rows than the picture (then stretching it is cheaper).
    bool Paint(QPainter& p, const QImage& picture, const QRect& area, QPoint offset, const QRect& exposed)
    {
        if (area.height() <= picture.height() || area.width() <= 0)
            return false;
        if (rows_.isNull() || size_ != area.size() || offset_ != offset)
            Make(picture, area, offset);
        const QRect part = exposed & area;
        for (int y = part.top(); y <= part.bottom();) {
            const int row = rowOf_[y];
            int end = y + 1;
            while (end <= part.bottom() && rowOf_[end] == row)
                ++end;
            const QImage line(rows_.constScanLine(row), rows_.width(), 1, rows_.bytesPerLine(), rows_.format());
            p.setBrushOrigin(area.left(), y);
            p.fillRect(QRect(part.left(), y, part.width(), end - y), QBrush(line));
            y = end;
        }
        return true;
    }

private:
    void Make(const QImage& picture, const QRect& area, QPoint offset)
    {
        const int w = picture.width(), h = picture.height();
        // Every position is opaque, so the premultiplied form of a picture
        // with an alpha channel holds the same values and is drawn without
        // a conversion at every band.
        QImage positions(w, h, picture.format() == QImage::Format_ARGB32 ? QImage::Format_ARGB32_Premultiplied
                                                                          : picture.format());
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(positions.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = 0xff000000u | uint(x) | (uint(y) << 12);
        }
        // Across the area on its first row, and down it on its first column;
        // the window's offset is kept (it takes part in the stretch's
        // arithmetic), the other coordinate does not change either mapping.
        // Drawn a band of rows at a time: the toolkit hands a drawing of
        // more than about a hundred rows to a pool of threads, which a
        // start-up would have to create for this one column.
        const auto stretched = [&](QSize device, QPoint shift) {
            QImage out(device, QImage::Format_RGB32);
            out.fill(0);
            QPainter dp(&out);
            constexpr int kBand = 64;
            for (int top = 0; top < device.height(); top += kBand) {
                dp.setClipRect(QRect(0, top, device.width(), kBand));
                dp.translate(shift);
                dp.drawImage(area, positions);
                dp.resetTransform();
            }
            return out;
        };
        const QImage across = stretched({offset.x() + area.right() + 1, 1}, {offset.x(), 0});
        const QImage down = stretched({1, offset.y() + area.bottom() + 1}, {0, offset.y()});
        const int width = area.width();
        const auto* xs = reinterpret_cast<const QRgb*>(across.constScanLine(0)) + offset.x() + area.left();
        // The area's columns in runs that repeat one picture column each.
        struct Run {
            int column, start, length;
        };
        std::vector<Run> runs;
        for (int x = 0; x < width; ++x) {
            const int column = std::min<int>(xs[x] & 0xfff, w - 1);
            if (runs.empty() || runs.back().column != column)
                runs.push_back({column, x, 1});
            else
                ++runs.back().length;
        }
        rows_ = QImage(width, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(rows_.scanLine(y));
            for (const Run& run : runs)
                FillPixels(to + run.start, run.length, 0xff000000u | from[run.column]);
        }
        rowOf_.assign(area.bottom() + 1, 0);
        for (int y = area.top(); y <= area.bottom(); ++y)
            rowOf_[y] = std::min<int>((down.pixel(0, offset.y() + y) >> 12) & 0xfff, h - 1);
        size_ = area.size();
        offset_ = offset;
    }

    QImage rows_;              // the picture's rows stretched across the area
    std::vector<int> rowOf_;   // the area's rows: which of rows_ each repeats
    QSize size_;
    QPoint offset_;
};

// The MDI client with the frame's background pictures.
class BackgroundMdiArea : public QMdiArea {
public:
    explicit BackgroundMdiArea(QWidget* parent) : QMdiArea(parent)
    {
        // The workspace's own choice of the child to activate when one goes
        // (closed or hidden) follows the order the children were active in,
        // as the hand-back below does: not the order they were made in,
        // which brings the first child (the unit's window) forward,
        // maximised when the closed one was.
        setActivationOrder(QMdiArea::ActivationHistoryOrder);
        // The children in the order they were last active: a child that
        // closes (or hides) while active hands the activation to the child
        // active before it, not to the next one in the order of making.
        connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            // The workspace's own pick while a closed child's activation is
            // being handed back is not the user's.
            if (!sub || handingBack_)
                return;
            MakeLast(sub);
        });
    }
    // The children outlive the history (they go with the workspace's
    // widget, after it): they tell it no more.
    ~BackgroundMdiArea() override
    {
        for (QMdiSubWindow* sub : subWindowList())
            disconnect(sub, nullptr, this, nullptr);
    }
    QImage centre;
    int centreAlpha = 37;

    void SetBackground(const QImage& picture)
    {
        background_ = picture;
        rowsSuit_ = StretchedRows::Suits(picture);
        rows_.Forget();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        if (sub && (event->type() == QEvent::Close || event->type() == QEvent::Hide) && !history_.isEmpty() &&
            history_.last().data() == static_cast<QObject*>(sub)) {
            QPointer<QMdiSubWindow> before;
            for (auto it = history_.rbegin(); it != history_.rend() && !before; ++it) {
                auto* earlier = qobject_cast<QMdiSubWindow*>(it->data());
                if (earlier && earlier != sub && earlier->isVisible())
                    before = earlier;
            }
            if (before && !handingBack_) {
                QPointer<QMdiSubWindow> gone = sub;
                handingBack_ = true;
                QTimer::singleShot(0, this, [this, before, gone] {
                    handingBack_ = false;
                    if (gone && gone->isVisible())
                        return; // it stayed (its close was refused)
                    if (gone)
                        history_.removeAll(static_cast<QObject*>(gone.data()));
                    if (before && before->isVisible() && subWindowList().contains(before.data())) {
                        before->raise();
                        setActiveSubWindow(before);
                    } else if (QMdiSubWindow* now = activeSubWindow()) {
                        MakeLast(now);
                    }
                });
            }
        }
        return QMdiArea::eventFilter(watched, event);
    }

    // Paints straight onto the viewport (the window system's backing store
    // already buffers it), only the part the event asks for.
    void paintEvent(QPaintEvent* ev) override
    {
        QWidget* vp = viewport();
        const QRect area = vp->rect();
        QPainter p(vp);
        p.setClipRect(ev->rect());
        if (background_.isNull() || (background_.hasAlphaChannel() && !rowsSuit_))
            p.fillRect(ev->rect(), QApplication::palette().color(QPalette::Shadow));
        if (!background_.isNull()
            && !(rowsSuit_ && rows_.Paint(p, background_, area, vp->mapTo(vp->window(), QPoint(0, 0)), ev->rect())))
            p.drawImage(area, background_);
        if (!centre.isNull()) {
            const int x = area.width() / 2 - centre.width() / 2;
            const int y = area.height() / 2 - centre.height() / 2;
            p.setOpacity(centreAlpha / 255.0);
            p.drawImage(QPoint(x, y), centre);
        }
    }

private:
    // The child goes to the end of the history (the last active).
    void MakeLast(QMdiSubWindow* sub)
    {
        QObject* const child = sub;
        history_.removeAll(child);
        history_.removeAll(nullptr);
        history_.append(child);
        if (!sub->property("platHistoryWatched").toBool()) {
            sub->setProperty("platHistoryWatched", true);
            sub->installEventFilter(this);
            // A child leaves the history as it goes. Until then the history
            // holds only its address: a child being destroyed (the
            // workspace activates another one meanwhile) is no longer a
            // sub-window, and is never looked at as one.
            connect(sub, &QObject::destroyed, this, [this](QObject* gone) {
                history_.removeAll(gone);
                history_.removeAll(nullptr);
            });
        }
    }

    // The children in the order they were last active, held as objects
    // only (never cast back but through qobject_cast).
    QList<QPointer<QObject>> history_;
    bool handingBack_ = false;
    QImage background_;
    bool rowsSuit_ = false;
    StretchedRows rows_;
};

// "&File\tCtrl+N": Qt shows the shortcut text after a tab as well.
QString MenuText(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

// The frame's status bar, made with its size grip at first use. Making it
// measures the application font, so the frame leaves it to its first show
// or its first status text: what the program sets up before needs no font
// and goes on while the fonts are still being read (Application).
QStatusBar* FrameStatusBar(QMainWindow* w)
{
    QStatusBar* bar = w->statusBar();
    if (!bar->isSizeGripEnabled())
        bar->setSizeGripEnabled(true);
    return bar;
}

// The frame's status bar when it has been made, else null.
QStatusBar* ExistingStatusBar(const QMainWindow* w)
{
    return w ? w->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

class FrameWindow : public QMainWindow {
public:
    void setVisible(bool visible) override
    {
        if (visible)
            FrameStatusBar(this);
        QMainWindow::setVisible(visible);
    }
};
} // namespace

struct MainFrame::Impl {
    QMainWindow* window = nullptr;
    // Find's index of the menu bar's items by id.
    mutable std::unordered_map<int, QPointer<QAction>> index;
    mutable QPointer<QMenuBar> indexBar;
    mutable unsigned indexMade = 0;
    QMetaObject::Connection gone;
    BackgroundMdiArea* mdi = nullptr;
    MainFrame* self = nullptr;
    std::vector<unsigned char> icon;

    void WireMenu(QMenu* menu)
    {
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
            if (window && menu->menuAction() && window->menuBar()->actions().contains(menu->menuAction()))
                self->OnInitMenu(MenuRef(window->menuBar(), true));
            self->OnInitMenuPopup(MenuRef(menu, false));
            PostKillFocusToFocused();
        });
    }

    QAction* MakeItem(QWidget* owner, int id, const QString& text)
    {
        ++g_menuItemsMade;
        auto* a = new CommandAction(text, owner, id);
        QObject::connect(a, &QAction::triggered, owner, [this, id] {
            self->OnCommand(id, Notify::Clicked, nullptr);
        });
        return a;
    }

    void Fill(QMenu* menu, const std::vector<res::MenuItem>& items)
    {
        for (const res::MenuItem& item : items) {
            if (item.separator) {
                menu->addSeparator();
            } else if (item.popup || !item.items.empty()) {
                QMenu* sub = menu->addMenu(MenuText(item.text));
                WireMenu(sub);
                Fill(sub, item.items);
            } else {
                QAction* a = MakeItem(menu, item.id, MenuText(item.text));
                a->setEnabled(!item.grayed);
                if (item.checked) {
                    a->setCheckable(true);
                    a->setChecked(true);
                }
                menu->addAction(a);
            }
        }
    }

    QAction* Find(int id) const
    {
        if (!window)
            return nullptr;
        // Menus are brought up to date item by item (dozens at a time):
        // the items are found through an index of the bar, made again after
        // items were added or when an item found there has gone or moved.
        // An id the index does not hold is looked for in the bar itself.
        QMenuBar* bar = window->menuBar();
        for (int pass = 0; pass < 2; ++pass) {
            if (indexBar != bar || indexMade != g_menuItemsMade || pass == 1) {
                index.clear();
                IndexActions(bar, index);
                indexBar = bar;
                indexMade = g_menuItemsMade;
            }
            const auto it = index.find(id);
            if (it == index.end())
                break;
            QAction* a = it->second.data();
            if (a && ActionId(a) == id && IsUnder(a, bar))
                return a;
        }
        return FindActionIn(bar, id);
    }
};

// --- MenuRef ---------------------------------------------------------------

int MenuRef::ItemCount() const { return static_cast<int>(ActionsOf(m_menu, m_isBar).size()); }

int MenuRef::ItemId(int pos) const
{
    auto acts = ActionsOf(m_menu, m_isBar);
    return pos >= 0 && pos < acts.size() ? ActionId(acts[pos]) : 0;
}

std::u16string MenuRef::ItemText(int pos) const
{
    auto acts = ActionsOf(m_menu, m_isBar);
    return pos >= 0 && pos < acts.size() ? U(acts[pos]->text()) : std::u16string();
}

bool MenuRef::IsSeparator(int pos) const
{
    auto acts = ActionsOf(m_menu, m_isBar);
    return pos >= 0 && pos < acts.size() && acts[pos]->isSeparator();
}

MenuRef MenuRef::SubMenu(int pos) const
{
    auto acts = ActionsOf(m_menu, m_isBar);
    if (pos < 0 || pos >= acts.size() || !acts[pos]->menu())
        return {};
    return MenuRef(acts[pos]->menu(), false);
}

static QAction* Before(void* menu, bool isBar, int pos, bool* ok)
{
    auto acts = ActionsOf(menu, isBar);
    *ok = menu && pos <= acts.size();
    return (pos >= 0 && pos < acts.size()) ? acts[pos] : nullptr;
}

// Items made at run time still reach the frame that owns the bar.
static MainFrame* FrameOf(QWidget* menuWidget)
{
    for (QWidget* w = menuWidget; w; w = w->parentWidget())
        if (auto* mw = qobject_cast<QMainWindow*>(w))
            return dynamic_cast<MainFrame*>(Window::FromWidget(mw));
    return nullptr;
}

bool MenuRef::InsertItem(int pos, int id, const std::u16string& text)
{
    bool ok;
    QAction* before = Before(m_menu, m_isBar, pos, &ok);
    if (!ok)
        return false;
    QWidget* owner = MenuWidget(m_menu, m_isBar);
    auto* a = new CommandAction(Q(text), owner, id);
    ++g_menuItemsMade;
    QObject::connect(a, &QAction::triggered, owner, [owner, id] {
        if (MainFrame* f = FrameOf(owner))
            f->OnCommand(id, Notify::Clicked, nullptr);
    });
    owner->insertAction(before, a);
    return true;
}

bool MenuRef::InsertSeparator(int pos)
{
    bool ok;
    QAction* before = Before(m_menu, m_isBar, pos, &ok);
    if (!ok)
        return false;
    QWidget* owner = MenuWidget(m_menu, m_isBar);
    auto* a = new QAction(owner);
    a->setSeparator(true);
    owner->insertAction(before, a);
    return true;
}

MenuRef MenuRef::InsertPopup(int pos, const std::u16string& text)
{
    bool ok;
    QAction* before = Before(m_menu, m_isBar, pos, &ok);
    if (!ok)
        return {};
    QWidget* owner = MenuWidget(m_menu, m_isBar);
    auto* sub = new QMenu(Q(text), owner);
    const bool onBar = m_isBar;
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, onBar] {
        if (MainFrame* f = FrameOf(sub)) {
            if (onBar)
                f->OnInitMenu(f->MenuBar());
            f->OnInitMenuPopup(MenuRef(sub, false));
            PostKillFocusToFocused();
        }
    });
    owner->insertAction(before, sub->menuAction());
    return MenuRef(sub, false);
}

bool MenuRef::DeleteItem(int pos)
{
    auto acts = ActionsOf(m_menu, m_isBar);
    if (pos < 0 || pos >= acts.size())
        return false;
    QAction* a = acts[pos];
    QWidget* owner = MenuWidget(m_menu, m_isBar);
    owner->removeAction(a);
    if (QMenu* sub = a->menu())
        sub->deleteLater();
    else if (a->parent() == owner)
        delete a;
    return true;
}

// --- MainFrame -------------------------------------------------------------

MainFrame::MainFrame() : m_impl(new Impl) { m_impl->self = this; }

MainFrame::~MainFrame()
{
    QObject::disconnect(m_impl->gone);
    delete m_impl;
}

bool MainFrame::Create(const std::u16string& title, int menuId, const Rect& rect)
{
    if (IsCreated())
        return false;
    auto* w = new FrameWindow;
    w->setWindowTitle(QShown(title));
    w->setGeometry(QR(rect));
    m_impl->window = w;
    m_impl->mdi = new BackgroundMdiArea(w);
    m_impl->mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_impl->mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    w->setCentralWidget(m_impl->mdi);
    m_impl->gone = QObject::connect(w, &QObject::destroyed, [impl = m_impl] {
        impl->window = nullptr;
        impl->mdi = nullptr;
    });
    Bind(w, true);
    if (menuId != 0 && !LoadMenu(menuId))
        return false;
    return true;
}

MenuRef MainFrame::MenuBar() const
{
    return m_impl->window ? MenuRef(m_impl->window->menuBar(), true) : MenuRef();
}

bool MainFrame::LoadMenu(int menuId)
{
    const res::Menu* menu = res::FindMenu(menuId);
    if (!menu || !m_impl->window)
        return false;
    QMenuBar* bar = m_impl->window->menuBar();
    bar->clear();
    for (const res::MenuItem& item : menu->items) {
        if (item.popup || !item.items.empty()) {
            QMenu* sub = bar->addMenu(MenuText(item.text));
            m_impl->WireMenu(sub);
            m_impl->Fill(sub, item.items);
        } else if (item.separator) {
            bar->addSeparator();
        } else {
            bar->addAction(m_impl->MakeItem(bar, item.id, MenuText(item.text)));
        }
    }
    return true;
}

bool UseMenuShortcuts(MainFrame& frame)
{
    auto* bar = static_cast<QMenuBar*>(frame.MenuBar().Native());
    if (!bar)
        return false;
    TakeShortcutsFromTexts(bar);
    return true;
}

bool MainFrame::EnableMenuItem(int id, bool enable)
{
    QAction* a = m_impl->Find(id);
    if (!a)
        return false;
    a->setEnabled(enable);
    return true;
}

bool MainFrame::CheckMenuItem(int id, bool check)
{
    QAction* a = m_impl->Find(id);
    if (!a)
        return false;
    a->setCheckable(true);
    a->setChecked(check);
    return true;
}

bool MainFrame::IsMenuItemEnabled(int id) const
{
    QAction* a = m_impl->Find(id);
    return a && a->isEnabled();
}

bool MainFrame::IsMenuItemChecked(int id) const
{
    QAction* a = m_impl->Find(id);
    return a && a->isChecked();
}

bool MainFrame::ShowMenuItem(int id, bool show)
{
    QAction* a = m_impl->Find(id);
    if (!a)
        return false;
    a->setVisible(show);
    return true;
}

bool MainFrame::IsMenuItemShown(int id) const
{
    QAction* a = m_impl->Find(id);
    return a && a->isVisible();
}

bool MainFrame::PostCommand(int id)
{
    if (!IsCreated())
        return false;
    QMetaObject::invokeMethod(Widget(), [this, id] { OnCommand(id, Notify::Clicked, nullptr); }, Qt::QueuedConnection);
    return true;
}

void MainFrame::OnInitMenu(MenuRef) {}
void MainFrame::OnInitMenuPopup(MenuRef) {}

int MainFrame::SetClientBackground(const std::vector<unsigned char>& background,
                                   const std::vector<unsigned char>& centre, int centreAlpha)
{
    if (!m_impl->mdi)
        return 0;
    QImage b, c;
    if (!background.empty())
        b.loadFromData(background.data(), static_cast<int>(background.size()));
    if (!centre.empty())
        c.loadFromData(centre.data(), static_cast<int>(centre.size()));
    // In the form the painter blends without converting (a picture of a
    // palette would otherwise be converted at every paint).
    if (!c.isNull() && c.format() != QImage::Format_ARGB32_Premultiplied)
        c.convertTo(QImage::Format_ARGB32_Premultiplied);
    m_impl->mdi->SetBackground(b);
    m_impl->mdi->centre = c;
    m_impl->mdi->centreAlpha = centreAlpha;
    m_impl->mdi->viewport()->update();
    return (b.isNull() ? 0 : 1) | (c.isNull() ? 0 : 2);
}

bool MainFrame::SetFrameIcon(const std::vector<unsigned char>& bytes)
{
    QPixmap pm;
    if (!m_impl->window || bytes.empty() || !pm.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
        return false;
    m_impl->window->setWindowIcon(QIcon(pm));
    // Dialogs and other windows without an icon of their own show the
    // program's, not the toolkit's.
    QApplication::setWindowIcon(QIcon(pm));
    m_impl->icon = bytes;
    return true;
}

Rect MainFrame::MdiClientRect() const
{
    if (!m_impl->mdi || !m_impl->window)
        return {};
    QWidget* vp = m_impl->mdi->viewport();
    QPoint tl = vp->mapTo(m_impl->window, QPoint(0, 0));
    return {tl.x(), tl.y(), tl.x() + vp->width(), tl.y() + vp->height()};
}

const std::vector<unsigned char>& MainFrame::FrameIcon() const { return m_impl->icon; }

bool MainFrame::OnCommand(int id, int, Window*)
{
    switch (id) {
    case CmdWindowCascade: Cascade(); return true;
    case CmdWindowTile: Tile(); return true;
    case CmdWindowArrange: return true; // minimised children line up by themselves
    case CmdAppExit:
        if (Widget())
            Widget()->close();
        return true;
    default: return false;
    }
}

void MainFrame::SetStatusText(const std::u16string& text)
{
    if (m_impl->window)
        FrameStatusBar(m_impl->window)->showMessage(Q(text));
}

std::u16string MainFrame::GetStatusText() const
{
    // A frame without its status bar yet shows no text: asking does not make it.
    const QStatusBar* bar = ExistingStatusBar(m_impl->window);
    return bar ? U(bar->currentMessage()) : std::u16string();
}

void MainFrame::ShowStatusBar(bool show)
{
    if (m_impl->window)
        FrameStatusBar(m_impl->window)->setVisible(show);
}

static MdiChild* ChildOf(QMdiSubWindow* sub)
{
    return sub ? dynamic_cast<MdiChild*>(Window::FromWidget(sub)) : nullptr;
}

MdiChild* MainFrame::ActiveChild() const
{
    return m_impl->mdi ? ChildOf(m_impl->mdi->activeSubWindow()) : nullptr;
}

std::vector<MdiChild*> MainFrame::ChildrenInZOrder() const
{
    std::vector<MdiChild*> out;
    if (!m_impl->mdi)
        return out;
    auto list = m_impl->mdi->subWindowList(QMdiArea::StackingOrder);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (MdiChild* c = ChildOf(*it))
            out.push_back(c);
    return out;
}

void MainFrame::Cascade()
{
    // Each shown window steps one title bar down and right of the one
    // before and keeps its own size (within the area, never below its
    // minimum): cascading must not shrink windows to their title bars.
    QMdiArea* mdi = m_impl->mdi;
    if (!mdi)
        return;
    const QRect area = mdi->viewport()->rect();
    const int step = std::max(16, mdi->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
    QPoint at(0, 0);
    QMdiSubWindow* last = nullptr;
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isHidden() || sub->isMinimized())
            continue;
        if (sub->isMaximized())
            sub->showNormal();
        QSize size = sub->size().boundedTo(area.size()).expandedTo(sub->minimumSize());
        if (at.x() + size.width() > area.width() || at.y() + size.height() > area.height())
            at = QPoint(0, 0);
        sub->setGeometry(QRect(at, size));
        sub->raise();
        last = sub;
        at += QPoint(step, step);
    }
    if (last)
        mdi->setActiveSubWindow(last);
}
void MainFrame::Tile()
{
    // The shown windows share the area in rows of equal cells (the last row's
    // windows widened to fill it); minimised windows stay as they are, as
    // Cascade leaves them, and the active window stays active.
    QMdiArea* mdi = m_impl->mdi;
    if (!mdi)
        return;
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            shown.push_back(sub);
    if (shown.empty())
        return;
    QMdiSubWindow* active = mdi->activeSubWindow();
    const QRect area = mdi->viewport()->rect();
    const int n = static_cast<int>(shown.size());
    const int cols = static_cast<int>(std::ceil(std::sqrt(double(n))));
    const int rows = (n + cols - 1) / cols;
    for (int i = 0; i < n; ++i) {
        const int row = i / cols, col = i % cols;
        const int inRow = row == rows - 1 ? n - row * cols : cols;
        const int x0 = area.width() * col / inRow, x1 = area.width() * (col + 1) / inRow;
        const int y0 = area.height() * row / rows, y1 = area.height() * (row + 1) / rows;
        QMdiSubWindow* sub = shown[static_cast<size_t>(i)];
        if (sub->isMaximized())
            sub->showNormal();
        sub->setGeometry(QRect(x0, y0, x1 - x0, y1 - y0));
    }
    if (active && !active->isMinimized())
        mdi->setActiveSubWindow(active);
}
void MainFrame::ActivateNext()
{
    if (m_impl->mdi)
        m_impl->mdi->activateNextSubWindow();
}
void MainFrame::CloseAllChildren()
{
    if (m_impl->mdi)
        m_impl->mdi->closeAllSubWindows();
}

bool MainFrame::IsMinimized() const { return Widget() && Widget()->isMinimized(); }
bool MainFrame::IsMaximized() const { return Widget() && Widget()->isMaximized(); }
void MainFrame::ShowMinimized()
{
    if (Widget())
        Widget()->showMinimized();
}
void MainFrame::ShowMaximized()
{
    if (Widget())
        Widget()->showMaximized();
}
void MainFrame::ShowNormal()
{
    if (Widget())
        Widget()->showNormal();
}

// --- MdiChild --------------------------------------------------------------

MdiChild::MdiChild() = default;
MdiChild::~MdiChild() = default;

bool MdiChild::Create(MainFrame* frame, const std::u16string& caption, Size clientSize)
{
    if (IsCreated() || !frame || !frame->m_impl->mdi)
        return false;
    m_frame = frame;
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(QShown(caption));
    auto* client = new HostWidget;
    sub->setWidget(client);
    QMdiArea* area = frame->m_impl->mdi;
    // The default place of a new child: the next step of a cascade from the
    // workspace's top-left corner, three quarters of the workspace in size
    // (not where the workspace's own placement finds room, which may be a
    // strip at its right edge).
    int open = 0;
    for (QMdiSubWindow* other : area->subWindowList())
        open += other->isVisible() && !other->isMinimized() ? 1 : 0;
    const QSize space = area->viewport()->size();
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    area->addSubWindow(sub);
    // A child shows the program's icon until it is given one of its own (a
    // workspace child keeps the toolkit's logo otherwise).
    QPixmap icon;
    const std::vector<unsigned char>& bytes = frame->m_impl->icon;
    if (!bytes.empty() && icon.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
        sub->setWindowIcon(QIcon(icon));
    Bind(sub, true);
    const int cascade = step * (open % 8);
    sub->setGeometry(cascade, cascade, std::max(200, space.width() * 3 / 4), std::max(150, space.height() * 3 / 4));
    if (clientSize.cx > 0 && clientSize.cy > 0)
        SetClientSize(clientSize);
    KeepInsideMdiArea(sub);
    m_client.Bind(client, false); // goes with the child frame
    sub->hide();
    return true;
}

Window* MdiChild::Client() { return &m_client; }

namespace {
// Under a window manager the main window may not be active when a child is
// activated (a dialog has just gone and the manager gives the focus back
// later): the workspace then brings its last active child back on top when
// the main window becomes active. This filter activates the child asked for
// once the main window is active again; the latest request wins.
class ActivateWhenFrameActive : public QObject {
public:
    ActivateWhenFrameActive(QWidget* top, QMdiSubWindow* sub) : QObject(top), m_sub(sub)
    {
        setObjectName(QStringLiteral("platPendingChildActivation"));
        top->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == parent()) {
            // After the workspace's own handling of the activation.
            QPointer<QMdiSubWindow> sub = m_sub;
            QPointer<QObject> top = parent();
            QTimer::singleShot(0, parent(), [sub, top] {
                // Only while no other child was activated since.
                if (sub && top && top->property("platWantedChild").value<void*>() == sub.data() && sub->mdiArea() &&
                    sub->isVisible()) {
                    sub->raise();
                    sub->mdiArea()->setActiveSubWindow(sub);
                }
            });
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> m_sub;
};
} // namespace

void MdiChild::Activate()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(Widget());
    if (sub && sub->mdiArea()) {
        if (sub->isHidden())
            sub->show();
        sub->raise();
        sub->mdiArea()->setActiveSubWindow(sub);
        QWidget* top = sub->mdiArea()->window();
        top->setProperty("platWantedChild", QVariant::fromValue(static_cast<void*>(sub)));
        for (QObject* pending : top->findChildren<QObject*>(QStringLiteral("platPendingChildActivation"),
                                                            Qt::FindDirectChildrenOnly))
            delete pending;
        if (!top->isActiveWindow()) {
            new ActivateWhenFrameActive(top, sub);
            // The main window gives its keyboard back, when it is active
            // again, to the widget it last had it in: that is this child's,
            // not one the toolkit finds first among the children (which
            // would bring that child to the front over this one).
            QWidget* inside = sub->widget() && sub->widget()->focusWidget() ? sub->widget()->focusWidget() : sub->widget();
            if (inside && inside->isVisible() && inside->isEnabled())
                inside->setFocus(Qt::OtherFocusReason);
            else
                sub->setFocus(Qt::OtherFocusReason);
        }
    }
}

bool MdiChild::IsActive() const
{
    auto* sub = qobject_cast<QMdiSubWindow*>(Widget());
    return sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
}

void MdiChild::ShowMinimized()
{
    if (Widget())
        Widget()->showMinimized();
}
void MdiChild::ShowMaximized()
{
    if (Widget())
        Widget()->showMaximized();
}
void MdiChild::Restore()
{
    if (Widget())
        Widget()->showNormal();
}
bool MdiChild::IsMinimized() const { return Widget() && Widget()->isMinimized(); }
bool MdiChild::IsMaximized() const { return Widget() && Widget()->isMaximized(); }

void MdiChild::SetCaption(const std::u16string& caption)
{
    if (Widget())
        Widget()->setWindowTitle(QShown(caption));
}
std::u16string MdiChild::Caption() const { return Widget() ? U(Widget()->windowTitle()) : std::u16string(); }

void MdiChild::SetClientSize(Size size)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(Widget());
    if (!sub || !sub->widget())
        return;
    sub->ensurePolished();
    const QMargins m = sub->contentsMargins();
    sub->resize(size.cx + m.left() + m.right(), size.cy + m.top() + m.bottom());
    KeepInsideMdiArea(sub);
}

void MdiChild::SetIcon(const std::vector<unsigned char>& bytes)
{
    QPixmap pm;
    if (Widget() && pm.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
        Widget()->setWindowIcon(QIcon(pm));
}

bool MdiChild::ShowsIcon(const std::vector<unsigned char>& bytes) const
{
    QPixmap pm;
    if (!Widget() || bytes.empty() || !pm.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
        return false;
    const QSize size(16, 16);
    return Widget()->windowIcon().pixmap(size).toImage() == QIcon(pm).pixmap(size).toImage();
}

bool MdiChild::OnClose() { return true; }

void MdiChild::Close()
{
    if (Widget())
        Widget()->close();
}

} // namespace plat

namespace plat {
bool ScheduleScreenshotAndQuit(MainFrame& frame)
{
    Application* app = Application::Instance();
    const std::string path = app ? app->OptionValue("--screenshot") : std::string();
    if (path.empty())
        return false;
    // "--screenshot-delay <ms>" waits longer than the default half second
    // (for what the program does once its message loop runs).
    const std::string delay = app->OptionValue("--screenshot-delay");
    const int delayMs = delay.empty() ? 500 : std::clamp(std::atoi(delay.c_str()), 0, 600000);
    // The picture is the one the screen shows: a frame not shown yet (its
    // first paint still queued) is waited for, a little at a time, for at
    // most a second.
    auto shoot = std::make_shared<std::function<void(int)>>();
    *shoot = [&frame, path, app, weak = std::weak_ptr<std::function<void(int)>>(shoot)](int triesLeft) {
        if (triesLeft > 0 && frame.IsVisible() && !IsShownOnScreen(frame)) {
            if (auto again = weak.lock())
                QTimer::singleShot(triesLeft > 95 ? 0 : 10, [again, triesLeft] { (*again)(triesLeft - 1); });
            return;
        }
        bool saved = SaveShownScreenshot(frame, path);
        std::string titles;
        MenuRef bar = frame.MenuBar();
        for (int i = 0; i < bar.ItemCount(); ++i) {
            QString t = Q(bar.ItemText(i));
            t.remove(QLatin1Char('&'));
            titles += (i ? "|" : "") + t.toStdString();
        }
        std::printf("menu: %s\n", titles.c_str());
        std::fflush(stdout);
        app->Quit(saved ? 0 : 1);
    };
    QTimer::singleShot(delayMs, [shoot] { (*shoot)(100); });
    return true;
}
} // namespace plat

namespace plat {

// --- the status line -------------------------------------------------------

namespace {
const char* const kStatusLineName = "platStatusLine";
const char* const kListTag = "platWindowListTag";
const char* const kListSeparator = "platWindowListSeparator";
const char* const kListShown = "platWindowListShown";  // the entry's own visibility
const char* const kMoreWindows = "platWindowListMore";
// Entries shown in the menu itself; the others through "More windows...".
constexpr int kListedInMenu = 9;

// The status line's label: a press is a click.
class StatusLineLabel : public QLabel {
public:
    StatusLineLabel(MainFrame* frame, QWidget* parent) : QLabel(parent), m_frame(frame)
    {
        setObjectName(QString::fromLatin1(kStatusLineName));
    }
protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_frame->OnStatusLineClick();
    }
private:
    MainFrame* m_frame;
};

// The status line's label, in the frame's status bar once it is set.
QLabel* StatusLineOf(QWidget* frame)
{
    const QStatusBar* bar = ExistingStatusBar(qobject_cast<QMainWindow*>(frame));
    return bar ? bar->findChild<QLabel*>(QString::fromLatin1(kStatusLineName)) : nullptr;
}
} // namespace

void MainFrame::SetStatusLine(const std::u16string& text)
{
    auto* w = qobject_cast<QMainWindow*>(Widget());
    if (!w)
        return;
    QStatusBar* bar = FrameStatusBar(w);
    QLabel* label = StatusLineOf(w);
    if (!label) {
        label = new StatusLineLabel(this, bar);
        bar->addWidget(label, 1);
    }
    label->setText(Q(text));
    // One line 1.3 times the text's height: the bar fits itself around it.
    // (The bar's own size hint holds the line set before, so taking it in
    // would grow the bar a little with every text.)
    const QFontMetrics fm(label->font());
    const int height = static_cast<int>(std::ceil(1.3 * fm.height()));
    label->setMinimumWidth(std::max(fm.horizontalAdvance(label->text()), 2 * w->width()));
    label->setFixedHeight(height);
}

std::u16string MainFrame::StatusLine() const
{
    QLabel* label = StatusLineOf(Widget());
    return label ? U(label->text()) : std::u16string();
}

int MainFrame::StatusLineTextWidth(const std::u16string& text) const
{
    QLabel* label = StatusLineOf(Widget());
    const QFontMetrics fm(label ? label->font() : QApplication::font());
    return fm.horizontalAdvance(Q(text));
}

int MainFrame::StatusLineHeight() const
{
    QLabel* label = StatusLineOf(Widget());
    return label ? label->minimumHeight() : 0;
}

void MainFrame::OnStatusLineClick() {}

bool MainFrame::ClickStatusLine()
{
    if (!StatusLineOf(Widget()))
        return false;
    OnStatusLineClick();
    return true;
}

// --- the window list -------------------------------------------------------

namespace {
std::vector<QAction*> ListActions(QMainWindow* w)
{
    std::vector<QAction*> out;
    if (!w)
        return out;
    for (QMenu* m : w->menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->property(kListTag).isValid())
                out.push_back(a);
    return out;
}

QAction* ListSeparator(QMainWindow* w)
{
    if (!w)
        return nullptr;
    for (QMenu* m : w->menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String(kListSeparator))
                return a;
    return nullptr;
}
QAction* MoreWindowsAction(QMainWindow* w)
{
    if (!w)
        return nullptr;
    for (QMenu* m : w->menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String(kMoreWindows))
                return a;
    return nullptr;
}

// The list of every window shown in the menu's list, to choose one from:
// the chosen entry's action; null when none was chosen.
QAction* ChooseFromAll(QMainWindow* w)
{
    std::vector<QAction*> listed;
    for (QAction* a : ListActions(w))
        if (a->property(kListShown).toBool())
            listed.push_back(a);
    if (listed.empty())
        return nullptr;
    QDialog dialog(w);
    dialog.setWindowTitle(QStringLiteral("Windows"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (QAction* a : listed)
        list->addItem(a->text());
    list->setCurrentRow(0);
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    const int rows = std::min<int>(static_cast<int>(listed.size()), 20);
    dialog.resize(std::max(320, list->sizeHintForColumn(0) + 60), rows * std::max(16, list->sizeHintForRow(0)) + 80);
    list->setFocus();
    QPointer<QListWidget> guard(list);
    if (detail::ExecModal(&dialog, QDialog::Rejected) != QDialog::Accepted || !guard)
        return nullptr;
    const int row = guard->currentRow();
    return row >= 0 && row < static_cast<int>(listed.size()) ? listed[static_cast<size_t>(row)] : nullptr;
}
} // namespace

namespace {
const char* const kListMarks = "platWindowListMarks";

// Marks the entry of the active window (tag 0: none).
void MarkActiveEntry(QMainWindow* w, int tag)
{
    for (QAction* a : ListActions(w))
        a->setChecked(tag != 0 && a->property(kListTag).toInt() == tag);
}
} // namespace

bool MainFrame::SetWindowList(int anchorId, const std::vector<ListEntry>& entries, bool separatorShown)
{
    auto* w = qobject_cast<QMainWindow*>(Widget());
    QAction* anchor = m_impl->Find(anchorId);
    QMenu* menu = nullptr;
    if (anchor && w)
        for (QMenu* m : w->menuBar()->findChildren<QMenu*>())
            if (m->actions().contains(anchor))
                menu = m;
    if (!menu)
        return false;
    for (QAction* a : ListActions(w))
        delete a;
    QAction* separator = ListSeparator(w);
    if (separator && !menu->actions().contains(separator)) {
        delete separator;
        separator = nullptr;
    }
    if (!separator) {
        separator = menu->addSeparator();
        separator->setObjectName(QString::fromLatin1(kListSeparator));
    }
    separator->setVisible(separatorShown);
    delete MoreWindowsAction(w);
    // The first nine shown entries are in the menu, the others (a session
    // of sixty windows) are listed by "More windows...".
    int index = 0, shown = 0;
    for (const ListEntry& e : entries) {
        ++index;
        auto* a = new QAction(Q(e.caption), menu);
        a->setCheckable(true);
        a->setProperty(kListTag, e.tag);
        a->setProperty(kListShown, e.visible);
        a->setVisible(e.visible && shown < kListedInMenu);
        shown += e.visible ? 1 : 0;
        QObject::connect(a, &QAction::triggered, menu, [this, index, tag = e.tag] { OnWindowListEntry(index, tag); });
        menu->addAction(a);
    }
    // The active window's entry is marked whenever the menu opens.
    if (!menu->property(kListMarks).toBool()) {
        menu->setProperty(kListMarks, true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, w] { MarkActiveEntry(w, ActiveWindowListTag()); });
    }
    MarkActiveEntry(w, ActiveWindowListTag());
    if (shown > kListedInMenu) {
        QAction* more = menu->addAction(QStringLiteral("More windows\u2026"));
        more->setObjectName(QString::fromLatin1(kMoreWindows));
        QObject::connect(more, &QAction::triggered, menu, [w] {
            if (QAction* chosen = ChooseFromAll(w))
                chosen->trigger();
        });
    }
    return true;
}

bool MainFrame::IsMoreWindowsShown() const
{
    QAction* more = MoreWindowsAction(qobject_cast<QMainWindow*>(Widget()));
    return more && more->isVisible();
}

int MainFrame::WindowListEntriesInMenu() const
{
    int shown = 0;
    for (QAction* a : ListActions(qobject_cast<QMainWindow*>(Widget())))
        shown += a->isVisible() ? 1 : 0;
    return shown;
}

bool MainFrame::ChooseMoreWindows()
{
    QAction* more = MoreWindowsAction(qobject_cast<QMainWindow*>(Widget()));
    if (!more || !more->isVisible())
        return false;
    more->trigger();
    return true;
}

std::vector<MainFrame::ListEntry> MainFrame::WindowList() const
{
    std::vector<ListEntry> out;
    auto* w = qobject_cast<QMainWindow*>(Widget());
    MarkActiveEntry(w, ActiveWindowListTag());
    for (QAction* a : ListActions(w))
        out.push_back({U(a->text()), a->property(kListTag).toInt(), a->property(kListShown).toBool(), a->isChecked()});
    return out;
}

bool MainFrame::IsWindowListSeparatorShown() const
{
    QAction* s = ListSeparator(qobject_cast<QMainWindow*>(Widget()));
    return s && s->isVisible();
}

void MainFrame::OnWindowListEntry(int, int) {}

int MainFrame::ActiveWindowListTag() const { return 0; }

bool MainFrame::ChooseWindowListEntry(int index)
{
    const auto actions = ListActions(qobject_cast<QMainWindow*>(Widget()));
    if (index < 1 || index > static_cast<int>(actions.size()) || !actions[index - 1]->property(kListShown).toBool())
        return false;
    actions[index - 1]->trigger();
    return true;
}

} // namespace plat
