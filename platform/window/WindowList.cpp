/*
 * Shows the children of an MDI frame in a dialog and activates or closes the ones picked there.
 * Create builds the controls, fills the list and shows the dialog; DoModal calls it when no dialog
 * exists yet and then runs the modal loop. Refill loads the list rows and the children vector
 * together, so row i stands for children[i], and the activate and close steps rely on that match.
 */
#include "platform/window/WindowList.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

#include "platform/detail/ModalRun.h"
#include "platform/detail/QtConv.h"

namespace plat {

using namespace detail;

struct WindowListDialog::Impl {
    MainFrame* frame = nullptr;
    // The frame's widget is the Qt parent and may delete the dialog first; the pointer then turns
    // null, and the destructor's delete does nothing.
    QPointer<QDialog> dialog;
    QListWidget* list = nullptr;
    std::vector<MdiChild*> children;
    std::map<int, QWidget*> controls;
};

WindowListDialog::WindowListDialog(MainFrame* frame) : m_impl(new Impl) { m_impl->frame = frame; }

WindowListDialog::~WindowListDialog()
{
    delete m_impl->dialog.data();
    delete m_impl;
}

bool WindowListDialog::Create()
{
    // Refuses a second build while a dialog exists, including one that End has only hidden.
    if (m_impl->dialog || !m_impl->frame || !m_impl->frame->Widget())
        return false;
    auto* d = new QDialog(m_impl->frame->Widget());
    d->setWindowTitle(QStringLiteral("Windows"));
    auto* layout = new QHBoxLayout(d);
    m_impl->list = new QListWidget(d);
    m_impl->list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_impl->list, 1);
    auto* buttons = new QVBoxLayout;
    auto add = [&](int id, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), d);
        buttons->addWidget(b);
        m_impl->controls[id] = b;
        return b;
    };
    // With no current row nothing is activated and the dialog stays open.
    QObject::connect(add(IdActivate, "&Activate"), &QPushButton::clicked, d, [this] {
        if (ActivateSelected())
            End(IdOk);
    });
    QObject::connect(add(IdOk, "OK"), &QPushButton::clicked, d, [this] { End(IdOk); });
    QObject::connect(add(IdCloseWindow, "&Close window(s)"), &QPushButton::clicked, d, [this] { CloseSelected(); });
    add(IdHelp, "&Help");
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The list is registered beside the buttons so that HideControl and IsControlShown reach it by
    // id too.
    m_impl->controls[IdList] = m_impl->list;
    QObject::connect(m_impl->list, &QListWidget::itemDoubleClicked, d, [this] {
        if (ActivateSelected())
            End(IdOk);
    });
    m_impl->dialog = d;
    // The list is filled before OnInitDialog so that an override can read or select rows, and hide
    // controls before they appear on screen.
    Refill();
    OnInitDialog();
    d->show();
    return true;
}

int WindowListDialog::DoModal()
{
    if (!m_impl->dialog && !Create())
        return -1;
    int rc = detail::ExecModal(m_impl->dialog.data(), QDialog::Rejected);
    // Rejected is 0 in Qt, so Escape comes back as 2, while IdOk (1) passes through unchanged.
    return rc == QDialog::Rejected ? 2 : rc;
}

void WindowListDialog::End(int code)
{
    if (m_impl->dialog)
        m_impl->dialog->done(code);
}

void WindowListDialog::HideControl(int id)
{
    auto it = m_impl->controls.find(id);
    if (it != m_impl->controls.end())
        it->second->hide();
}

bool WindowListDialog::IsControlShown(int id) const
{
    auto it = m_impl->controls.find(id);
    // Tests the control's own hidden flag, not isVisible, so a control counts as shown while the
    // dialog itself is not on screen yet.
    return it != m_impl->controls.end() && !it->second->isHidden();
}

void WindowListDialog::Refill()
{
    if (!m_impl->list)
        return;
    m_impl->list->clear();
    m_impl->children = m_impl->frame->ChildrenInZOrder();
    MdiChild* active = m_impl->frame->ActiveChild();
    for (size_t i = 0; i < m_impl->children.size(); ++i) {
        m_impl->list->addItem(Q(m_impl->children[i]->Caption()));
        // The frame's active child becomes the current row, so Activate has a target from the
        // start.
        if (m_impl->children[i] == active)
            m_impl->list->setCurrentRow(int(i));
    }
}

int WindowListDialog::Count() const { return m_impl->list ? m_impl->list->count() : 0; }

std::u16string WindowListDialog::ItemText(int index) const
{
    if (!m_impl->list || index < 0 || index >= m_impl->list->count())
        return {};
    return U(m_impl->list->item(index)->text());
}

void WindowListDialog::Select(int index)
{
    if (m_impl->list && index >= 0 && index < m_impl->list->count()) {
        // Replaces the whole selection, so a following CloseSelected acts on this row alone. An
        // index out of range leaves the selection as it was.
        m_impl->list->clearSelection();
        m_impl->list->setCurrentRow(index);
    }
}

bool WindowListDialog::ActivateSelected()
{
    if (!m_impl->list)
        return false;
    // Takes the current row, not the selection: with several rows selected, just one window is
    // activated.
    int row = m_impl->list->currentRow();
    if (row < 0 || row >= int(m_impl->children.size()))
        return false;
    MdiChild* child = m_impl->children[size_t(row)];
    if (child->IsMinimized())
        child->Restore();
    child->Activate();
    return true;
}

void WindowListDialog::CloseSelected()
{
    if (!m_impl->list)
        return;
    // The targets are collected before the first Close, so the lookup by row is finished before
    // any window goes. With rows 0 and 2 selected, children[0] and children[2] are asked to close.
    // Refill then asks the frame again, so a window that refused is listed once more.
    std::vector<MdiChild*> chosen;
    for (QListWidgetItem* item : m_impl->list->selectedItems()) {
        int row = m_impl->list->row(item);
        if (row >= 0 && row < int(m_impl->children.size()))
            chosen.push_back(m_impl->children[size_t(row)]);
    }
    for (MdiChild* c : chosen)
        c->Close();
    Refill();
}

} // namespace plat
