#include "platform/window/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "platform/detail/QtConv.h"
#include "platform/res/Resources.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

DialogUnits DialogBaseUnits(const Font& font)
{
    QFontMetrics fm(ToQFont(font));
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    DialogUnits du;
    du.baseX = (fm.horizontalAdvance(alphabet) / 26 + 1) / 2;
    du.baseY = fm.height();
    if (du.baseX <= 0)
        du.baseX = 6;
    if (du.baseY <= 0)
        du.baseY = 13;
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
        } else if (startsGroup || c.kind != "static") {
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
};
} // namespace

Dialog::Dialog(int templateId) : m_templateId(templateId) {}

Dialog::~Dialog()
{
    if (auto* dw = dynamic_cast<DialogWidget*>(Widget()))
        dw->owner = nullptr;
}

bool Dialog::Build(Window* parent)
{
    const res::DialogTemplate* t = res::Dialog(m_templateId);
    if (!t)
        return false;
    QWidget* pw = parent ? parent->Widget() : nullptr;
    if (!pw)
        pw = QApplication::activeWindow();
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
    return true;
}

int Dialog::DoModal(Window* parent)
{
    if (IsCreated() || !Build(parent))
        return -1;
    m_modal = true;
    m_result = 0;
    OnInitDialog(); // the first tab stop gets the focus when the dialog shows
    QPointer<QWidget> guard(Widget());
    auto* dw = static_cast<DialogWidget*>(Widget());
    if (!dw->property("platEnded").toBool())
        dw->exec();
    const int result = m_result;
    m_modal = false;
    if (guard)
        Destroy();
    return result;
}

bool Dialog::CreateModeless(Window* parent, bool show)
{
    if (IsCreated() || !Build(parent))
        return false;
    m_modal = false;
    OnInitDialog();
    if (show && IsCreated())
        Widget()->show();
    return true;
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
    BuildTemplateControls(this, *t);
    return true;
}

} // namespace plat
