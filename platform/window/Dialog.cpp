#include "platform/window/Dialog.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include "platform/detail/KeyboardFocus.h"
#include "platform/detail/QtConv.h"
#include "platform/detail/ModalRun.h"
#include "platform/res/Resources.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

DialogUnits DialogBaseUnits(const Font& font)
{
    // The average character width comes from the extent of the alphabet
    // taken as the sum of its letters' advances (no kerning, no shaping of
    // the text as a run). A font always gives the same units, so each is
    // measured once.
    static std::map<QString, DialogUnits> measured;
    const QFont q = ToQFont(font);
    const QString key = q.key();
    if (const auto known = measured.find(key); known != measured.end())
        return known->second;
    const QFontMetrics fm(q);
    int alphabet = 0;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        alphabet += fm.horizontalAdvance(QChar(c)) + fm.horizontalAdvance(QChar(char16_t(c - u'A' + u'a')));
    DialogUnits du;
    du.baseX = (alphabet / 26 + 1) / 2;
    du.baseY = fm.height();
    if (du.baseX <= 0)
        du.baseX = 6;
    if (du.baseY <= 0)
        du.baseY = 13;
    measured.emplace(key, du);
    return du;
}

DialogUnits TemplateUnits(const res::DialogTemplate& t)
{
    return DialogBaseUnits(Font(U(QString::fromUtf8(t.fontFace.c_str())), t.fontPoints > 0 ? t.fontPoints : 8));
}

bool BuildTemplateControls(Window* parent, const res::DialogTemplate& t)
{
    if (!parent || !parent->Widget())
        return false;
    const DialogUnits du = TemplateUnits(t);
    parent->Widget()->setFont(ToQFont(Font(U(QString::fromUtf8(t.fontFace.c_str())), t.fontPoints > 0 ? t.fontPoints : 8)));
    QButtonGroup* group = nullptr;
    QWidget* previous = nullptr;
    QLabel* pendingBuddy = nullptr;
    bool ok = true;
    for (const res::ControlTemplate& c : t.controls) {
        Window* w = CreateControl(parent, c, du);
        if (!w) {
            ok = false;
            continue;
        }
        QWidget* qw = w->Widget();
        const bool startsGroup = c.Has("group");
        if (auto* radio = qobject_cast<QRadioButton*>(qw)) {
            if (!group || startsGroup) {
                group = new QButtonGroup(parent->Widget());
                group->setExclusive(true);
            }
            group->addButton(radio);
        } else if (startsGroup || c.kind == "group") {
            // A control with the "group" flag, or a frame, ends the radios'
            // group; the boxes and texts between radios of one group (the
            // value box of "Po =") do not.
            group = nullptr;
        }
        if (pendingBuddy && qw->focusPolicy() != Qt::NoFocus) {
            pendingBuddy->setBuddy(qw);
            pendingBuddy = nullptr;
        }
        if (auto* label = qobject_cast<QLabel*>(qw))
            if (c.text.find('&') != std::string::npos)
                pendingBuddy = label;
        if (qw->focusPolicy() != Qt::NoFocus) {
            if (previous)
                QWidget::setTabOrder(previous, qw);
            previous = qw;
        }
    }
    return ok;
}

// --- Dialog ----------------------------------------------------------------

namespace {
// The dialog window: Esc and the close box reach OnCancel, Enter the
// default button, as users expect of dialogs.
class DialogWidget : public QDialog {
public:
    using QDialog::QDialog;
    Dialog* owner = nullptr;
    void reject() override
    {
        if (owner)
            owner->OnCancel();
        else
            QDialog::reject();
    }
    void accept() override
    {
        if (owner)
            owner->OnOK();
        else
            QDialog::accept();
    }
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (owner)
            owner->OnCancel();
    }
    // The dialog's own drawing goes under its controls.
    void paintEvent(QPaintEvent* e) override
    {
        QDialog::paintEvent(e);
        if (!owner)
            return;
        QPainter painter(this);
        DC dc(&painter);
        owner->OnPaint(dc);
    }
};
} // namespace

Dialog::Dialog(int templateId) : m_templateId(templateId) {}

Dialog::~Dialog()
{
    if (auto* dw = dynamic_cast<DialogWidget*>(Widget()))
        dw->owner = nullptr;
}

namespace {
Dialog::ModalHook& ModalHookSlot()
{
    static Dialog::ModalHook hook;
    return hook;
}
} // namespace

void Dialog::SetModalHook(ModalHook hook) { ModalHookSlot() = std::move(hook); }

namespace {
// Where a dialog stood when it was built: a dialog still there when it is
// first shown was not placed by the program.
const char* const BuiltAtProperty = "platBuiltAt";

// A dialog that the program did not place opens centred on its owner
// (the window it belongs to, else the active window), inside the owner's
// screen; one that was resized in place counts as not placed.
void CentreOnOwner(QWidget* dialog)
{
    const QVariant builtAt = dialog ? dialog->property(BuiltAtProperty) : QVariant();
    if (!builtAt.isValid() || builtAt.toPoint() != dialog->pos())
        return;
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    if (owner == dialog)
        owner = nullptr;
    QScreen* screen = owner ? owner->screen() : dialog->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect around = owner ? owner->frameGeometry() : area;
    if (around.isEmpty())
        return;
    dialog->ensurePolished();
    // The frame the window manager will draw round the dialog (its title bar
    // above it): not known before it is shown, so taken from a window of the
    // program that has one, the owner first. The whole frame stays inside the
    // screen area, the title bar too.
    QMargins frame;
    auto marginsOf = [](const QWidget* w) {
        const QRect outer = w->frameGeometry(), inner = w->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    if (dialog->frameGeometry() != dialog->geometry())
        frame = marginsOf(dialog);
    else if (owner && owner->frameGeometry() != owner->geometry())
        frame = marginsOf(owner);
    else
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != dialog && w->isVisible() && w->frameGeometry() != w->geometry()) {
                frame = marginsOf(w);
                break;
            }
    const QSize size = dialog->size();
    QPoint at(around.center().x() - size.width() / 2, around.center().y() - size.height() / 2);
    if (!area.isEmpty()) {
        at.setX(std::max(area.left() + frame.left(), std::min(at.x(), area.right() + 1 - size.width() - frame.right())));
        at.setY(std::max(area.top() + frame.top(), std::min(at.y(), area.bottom() + 1 - size.height() - frame.bottom())));
    }
    dialog->move(at);
    dialog->setProperty(BuiltAtProperty, QVariant()); // only at the first showing
}
} // namespace

bool Dialog::Build(Window* parent)
{
    const res::DialogTemplate* t = m_ownTemplate ? m_ownTemplate.get() : res::Dialog(m_templateId);
    if (!t)
        return false;
    QWidget* pw = parent ? parent->Widget() : nullptr;
    if (!pw)
        pw = QApplication::activeWindow();
    // (between two modal windows no window is active: the one that had the
    // keyboard before them owns the next)
    if (!pw)
        pw = detail::KeyboardKeeper();
    auto* dw = new DialogWidget(pw);
    dw->owner = this;
    dw->setWindowTitle(QString::fromUtf8(t->caption.c_str()));
    m_units = TemplateUnits(*t);
    Rect r = m_units.ToPixels(0, 0, t->cx, t->cy);
    dw->resize(r.Width(), r.Height());
    if (!t->Has("resizable"))
        dw->setFixedSize(r.Width(), r.Height());
    Bind(dw, true);
    BuildTemplateControls(this, *t);
    dw->setProperty(BuiltAtProperty, dw->pos());
    return true;
}

int Dialog::DoModal(Window* parent)
{
    if (IsCreated() || !Build(parent))
        return -1;
    m_modal = true;
    m_result = 0;
    OnInitDialog(); // the first tab stop gets the focus when the dialog shows
    CentreOnOwner(Widget());
    QPointer<QWidget> guard(Widget());
    if (ModalHookSlot() && guard && !guard->property("platEnded").toBool()) {
        ModalHook hook = ModalHookSlot(); // the hook may run nested dialogs
        hook(*this);
    }
    auto* dw = static_cast<DialogWidget*>(guard.data());
    if (dw && !dw->property("platEnded").toBool())
        ExecModal(dw, QDialog::Rejected);
    const int result = m_result;
    m_modal = false;
    if (guard)
        Destroy();
    ModalRunEnded();
    return result;
}

namespace {
// Loaded dialogs in the order they were last shown (the last is on top).
std::vector<QPointer<QWidget>>& ShownLoaded()
{
    static std::vector<QPointer<QWidget>> shown;
    return shown;
}
void MarkShown(QWidget* w)
{
    auto& v = ShownLoaded();
    std::erase_if(v, [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
    v.push_back(w);
}
} // namespace

bool Dialog::Load(Window* parent)
{
    if (IsCreated())
        return m_loaded;
    if (!Build(parent))
        return false;
    m_loaded = true;
    m_modal = false;
    OnInitDialog();
    return true;
}

void Dialog::ModalRunEnded()
{
    // The loaded dialog shown last that is still up becomes active again.
    auto& v = ShownLoaded();
    std::erase_if(v, [](const QPointer<QWidget>& p) { return p.isNull() || !p->isVisible(); });
    if (v.empty())
        return;
    if (auto* d = dynamic_cast<Dialog*>(Window::FromWidget(v.back().data())); d && d != this && d->IsLoaded())
        d->OnActivated();
}

int Dialog::ShowModal()
{
    auto* dw = dynamic_cast<DialogWidget*>(Widget());
    if (!IsLoaded() || !dw || m_modal)
        return -1;
    m_modal = true;
    m_result = 0;
    dw->setProperty("platEnded", false);
    QPointer<QWidget> guard(dw);
    CentreOnOwner(dw);
    MarkShown(dw);
    OnActivated();
    if (ModalHookSlot() && guard && !guard->property("platEnded").toBool()) {
        ModalHook hook = ModalHookSlot();
        hook(*this);
    }
    if (guard && !guard->property("platEnded").toBool())
        ExecModal(dw, QDialog::Rejected);
    m_modal = false;
    if (guard)
        guard->hide();
    ModalRunEnded();
    return m_result;
}

void Dialog::ShowModeless()
{
    if (!IsLoaded())
        return;
    Widget()->show();
    Widget()->raise();
    MarkShown(Widget());
    OnActivated();
}

void Dialog::SetDialogSize(Size size)
{
    QWidget* w = Widget();
    if (!w)
        return;
    if (w->minimumSize() == w->maximumSize())
        w->setFixedSize(size.cx, size.cy);
    else
        w->resize(size.cx, size.cy);
}

void Dialog::PressCloseBox()
{
    if (QWidget* w = Widget())
        w->close();
}

void Dialog::Hide()
{
    if (IsCreated())
        Widget()->hide();
}

bool Dialog::CreateModeless(Window* parent, bool show)
{
    if (IsCreated() || !Build(parent))
        return false;
    m_modal = false;
    OnInitDialog();
    if (show && IsCreated()) {
        // Opens where a modal one would: centred over its owner, unless
        // the program placed it.
        CentreOnOwner(Widget());
        Widget()->show();
    }
    return true;
}

bool Dialog::IsEnded() const
{
    const QWidget* w = IsCreated() ? Widget() : nullptr;
    return !w || w->property("platEnded").toBool();
}

void Dialog::EndDialog(int result)
{
    m_result = result;
    auto* dw = dynamic_cast<DialogWidget*>(Widget());
    if (!dw)
        return;
    if (m_modal) {
        dw->setProperty("platEnded", true);
        dw->done(result);
    } else if (m_loaded) {
        dw->hide();
    } else {
        Destroy();
    }
}

Rect Dialog::MapDialogRect(const Rect& r) const
{
    return m_units.ToPixels(r.left, r.top, r.Width(), r.Height());
}

bool Dialog::OnInitDialog() { return true; }
void Dialog::OnOK() { EndDialog(IDOK); }
void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::OnCommand(int id, int code, Window*)
{
    if (code != Notify::Clicked)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

// --- FormView --------------------------------------------------------------

bool FormView::Create(Window* parent, int id)
{
    const res::DialogTemplate* t = res::Dialog(m_templateId);
    if (!t || IsCreated())
        return false;
    m_units = TemplateUnits(*t);
    Rect r = m_units.ToPixels(0, 0, t->cx, t->cy);
    m_size = {r.Width(), r.Height()};
    if (!CreateChild(parent, id, r, true))
        return false;
    // As a dialog, the view's window text is the template's caption (a tab
    // or a frame shows it as the view's title).
    Widget()->setWindowTitle(QString::fromUtf8(t->caption.c_str()));
    BuildTemplateControls(this, *t);
    return true;
}


// The scroll bars of a form view and the offset of its content. The bars are
// children of the view that are no windows of the program (Window::Children
// and GetDlgItem pass them by); scrolling moves every other child.
class FormView::Scroller : public QObject {
public:
    Scroller(QWidget* view, QSize total, QSize line) : QObject(view), m_view(view), m_total(total)
    {
        setObjectName(QStringLiteral("platScroller"));
        for (QScrollBar** bar : {&m_h, &m_v}) {
            *bar = new QScrollBar(bar == &m_v ? Qt::Vertical : Qt::Horizontal, view);
            (*bar)->setObjectName(QString::fromLatin1(kNonClientName));
            (*bar)->setFocusPolicy(Qt::NoFocus);
            (*bar)->hide();
            connect(*bar, &QScrollBar::valueChanged, this, [this] { ScrollTo(QPoint(m_h->value(), m_v->value())); });
        }
        m_h->setSingleStep(std::max(1, line.width()));
        m_v->setSingleStep(std::max(1, line.height()));
        view->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { EnsureVisible(now); });
        Update();
    }

    void SetTotal(QSize total)
    {
        m_total = total;
        Update();
    }
    QPoint Position() const { return m_origin; }
    void SetPosition(QPoint p)
    {
        m_h->setValue(p.x());
        m_v->setValue(p.y());
    }
    bool Shows(bool vertical) const { return !(vertical ? m_v : m_h)->isHidden(); }
    QSize VisibleSize() const { return Visible(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::Resize)
            Update();
        return false;
    }

private:
    // The part of the view that shows content (without the bars).
    QSize Visible() const
    {
        const int thick = m_v->sizeHint().width();
        const int high = m_h->sizeHint().height();
        int w = m_view->width(), h = m_view->height();
        bool needV = m_total.height() > h;
        bool needH = m_total.width() > (needV ? w - thick : w);
        needV = m_total.height() > (needH ? h - high : h);
        return QSize(needV ? w - thick : w, needH ? h - high : h);
    }

    void Update()
    {
        const QSize visible = Visible();
        const bool needV = visible.width() < m_view->width();
        const bool needH = visible.height() < m_view->height();
        m_v->setRange(0, needV ? m_total.height() - visible.height() : 0);
        m_v->setPageStep(std::max(1, visible.height()));
        m_h->setRange(0, needH ? m_total.width() - visible.width() : 0);
        m_h->setPageStep(std::max(1, visible.width()));
        m_v->setGeometry(visible.width(), 0, m_view->width() - visible.width(), visible.height());
        m_h->setGeometry(0, visible.height(), visible.width(), m_view->height() - visible.height());
        m_v->setVisible(needV);
        m_h->setVisible(needH);
        m_v->raise();
        m_h->raise();
        ScrollTo(QPoint(m_h->value(), m_v->value()));
    }

    void ScrollTo(QPoint p)
    {
        const QPoint delta = m_origin - p;
        if (delta.isNull())
            return;
        m_origin = p;
        for (QObject* o : m_view->children())
            if (auto* w = qobject_cast<QWidget*>(o))
                if (w != m_h && w != m_v)
                    w->move(w->pos() + delta);
        m_view->update();
    }

    void EnsureVisible(QWidget* now)
    {
        if (!now || now == m_view || !m_view->isAncestorOf(now))
            return;
        const QRect r(now->mapTo(m_view, QPoint(0, 0)), now->size());
        const QSize visible = Visible();
        QPoint p = m_origin;
        if (r.top() < 0)
            p.ry() += r.top();
        else if (r.bottom() >= visible.height())
            p.ry() += std::min(r.top(), r.bottom() + 1 - visible.height());
        if (r.left() < 0)
            p.rx() += r.left();
        else if (r.right() >= visible.width())
            p.rx() += std::min(r.left(), r.right() + 1 - visible.width());
        SetPosition(p);
    }

    QWidget* m_view;
    QSize m_total;
    QPoint m_origin;
    QScrollBar* m_h = nullptr;
    QScrollBar* m_v = nullptr;
};

FormView::Scroller* FormView::FindScroller() const
{
    if (!Widget())
        return nullptr;
    return Widget()->findChild<Scroller*>(QStringLiteral("platScroller"), Qt::FindDirectChildrenOnly);
}

void FormView::SetScrollSizes(Size total, Size line)
{
    if (!Widget())
        return;
    if (Scroller* s = FindScroller())
        s->SetTotal(QSize(total.cx, total.cy));
    else
        new Scroller(Widget(), QSize(total.cx, total.cy), QSize(line.cx, line.cy));
}

bool FormView::IsScrolling() const { return FindScroller() != nullptr; }

Point FormView::GetScrollPosition() const
{
    Scroller* s = FindScroller();
    return s ? Point{s->Position().x(), s->Position().y()} : Point{0, 0};
}

void FormView::ScrollToPosition(Point position)
{
    if (Scroller* s = FindScroller())
        s->SetPosition(QPoint(position.x, position.y));
}

Rect FormView::GetVisibleRect() const
{
    if (Scroller* s = FindScroller())
        return Rect::FromSize(0, 0, s->VisibleSize().width(), s->VisibleSize().height());
    return GetClientRect();
}

bool FormView::HasScrollBar(bool vertical) const
{
    Scroller* s = FindScroller();
    return s && s->Shows(vertical);
}

} // namespace plat
