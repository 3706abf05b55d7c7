#include "platform/filedialog/FileDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "platform/detail/ModalRun.h"
#include "platform/detail/QtConv.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

namespace plat {

using detail::Q;
using detail::U;

namespace file_dialog_detail {

// Source columns of the file-system model.
constexpr int SourceName = 0, SourceSize = 1, SourceType = 2, SourceDate = 3;

FileDialog::ShowHook& TheShowHook()
{
    static FileDialog::ShowHook hook;
    return hook;
}

// "name (p1 p2)" from a mask "p1; p2".
QString NameFilterOf(const FileDialog::Type& type)
{
    QStringList patterns;
    for (const QString& p : Q(type.mask).split(u';', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            patterns << p.trimmed();
    const QString joined = patterns.join(u' ');
    if (type.name.empty())
        return joined;
    const QString name = Q(type.name);
    const QString shown = QStringLiteral("(") + joined + QStringLiteral(")");
    // A name that already ends with its patterns shows them once.
    if (name.trimmed().endsWith(shown, Qt::CaseInsensitive))
        return name.trimmed();
    return name + QStringLiteral(" ") + shown;
}

} // namespace file_dialog_detail

// The proxy between the file-system model and the views: it hides what the
// item filter refuses and shows the caller's texts in the size and type
// columns, which serve as the provided columns.
class FileDialogProxy : public QSortFilterProxyModel {
public:
    FileDialog::ItemFilter filter;
    FileDialog::CellProvider provider;
    // Key and heading shown in source columns 1 and 2 (key -1: unused).
    int providedKey[2] = {-1, -1};
    QString providedHeading[2];

    QFileSystemModel* Files() const { return qobject_cast<QFileSystemModel*>(sourceModel()); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!filter || !Files())
            return true;
        const QModelIndex index = Files()->index(row, 0, parent);
        return filter(U(Files()->filePath(index)), Files()->isDir(index));
    }

public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int column = index.column();
        if ((column == file_dialog_detail::SourceSize || column == file_dialog_detail::SourceType)
            && role == Qt::DisplayRole && Files()) {
            const int slot = column - 1;
            if (providedKey[slot] < 0 || !provider)
                return QString();
            const QModelIndex source = mapToSource(index.siblingAtColumn(0));
            return Q(provider(U(Files()->filePath(source)), providedKey[slot]));
        }
        return QSortFilterProxyModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole
            && (section == file_dialog_detail::SourceSize || section == file_dialog_detail::SourceType)
            && providedKey[section - 1] >= 0)
            return providedHeading[section - 1];
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }
    void Refilter() { invalidateFilter(); }
};

class QtFileDialog : public QFileDialog {
public:
    explicit QtFileDialog(FileDialog* owner) : m_owner(owner) {}
    void BaseAccept() { QFileDialog::accept(); }
    // Ends the dialog with OK without the dialog's own checks (ours ran).
    void DialogAccept() { QDialog::accept(); }

protected:
    void accept() override { m_owner->TryAccept(); }

private:
    FileDialog* m_owner;
};

class FileDialog::Impl {
public:
    QtFileDialog* dialog = nullptr;
    FileDialogProxy* proxy = nullptr;
    std::vector<Column> columns;
    std::unique_ptr<Window> ownerWindow = std::make_unique<Window>();
    QStringList loadedFolders;
    bool nameBoxHidden = false;
    // Presses of OK posted and not yet served.
    int postedOks = 0;

    QTreeView* Tree() const { return dialog->findChild<QTreeView*>(QStringLiteral("treeView")); }
    QAbstractItemView* List() const { return dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")); }
    QLineEdit* NameEdit() const { return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
    QModelIndex Root() const
    {
        QTreeView* tree = Tree();
        return tree ? tree->rootIndex() : QModelIndex();
    }
    int SourceColumnOf(const Column& c) const
    {
        if (c.key == ColumnName)
            return file_dialog_detail::SourceName;
        if (c.key == ColumnDate)
            return file_dialog_detail::SourceDate;
        for (int slot = 0; slot < 2; ++slot)
            if (proxy->providedKey[slot] == c.key)
                return slot + 1;
        return -1;
    }
    void ApplyColumns()
    {
        QTreeView* tree = Tree();
        if (!tree)
            return;
        QHeaderView* header = tree->header();
        for (int s = 0; s < header->count(); ++s)
            header->setSectionHidden(s, true);
        int visual = 0;
        for (const Column& c : columns) {
            const int source = SourceColumnOf(c);
            if (source < 0 || source >= header->count())
                continue;
            header->setSectionHidden(source, false);
            header->moveSection(header->visualIndex(source), visual++);
        }
        if (visual == 0)
            header->setSectionHidden(file_dialog_detail::SourceName, false);
    }
};

FileDialog::FileDialog() : m_impl(std::make_unique<Impl>())
{
    m_impl->dialog = new QtFileDialog(this);
    QFileDialog* d = m_impl->dialog;
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    d->setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    m_impl->proxy = new FileDialogProxy;
    d->setProxyModel(m_impl->proxy);
    d->setViewMode(QFileDialog::Detail);
    m_impl->ownerWindow->Bind(d, false);
    QObject::connect(d, &QFileDialog::directoryEntered, d,
                     [this](const QString& folder) { FolderEntered(U(folder)); });
    QObject::connect(d, &QFileDialog::filterSelected, d, [this](const QString& filter) {
        const int index = int(m_impl->dialog->nameFilters().indexOf(filter));
        if (m_typeChanged && index >= 0)
            m_typeChanged(*this, index);
    });
    if (auto* files = d->findChild<QFileSystemModel*>()) {
        QObject::connect(files, &QFileSystemModel::directoryLoaded, d,
                         [this](const QString& folder) { m_impl->loadedFolders << folder; });
    }
    SetMode(Mode::Open);
}

FileDialog::~FileDialog()
{
    m_impl->ownerWindow.reset();
    delete m_impl->dialog;
}

void FileDialog::SetMode(Mode mode)
{
    m_mode = mode;
    QFileDialog* d = m_impl->dialog;
    d->setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setOption(QFileDialog::ShowDirsOnly, mode == Mode::Folder);
    if (mode == Mode::Folder)
        d->setFileMode(QFileDialog::Directory);
    else if (mode == Mode::Save)
        d->setFileMode(QFileDialog::AnyFile);
    else if (m_multiSelect)
        d->setFileMode(QFileDialog::ExistingFiles);
    else
        d->setFileMode(m_mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
}

void FileDialog::SetMultiSelect(bool on)
{
    m_multiSelect = on;
    SetMode(m_mode);
}

void FileDialog::SetMustExist(bool on)
{
    m_mustExist = on;
    SetMode(m_mode);
}

void FileDialog::SetTitle(const std::u16string& title) { m_impl->dialog->setWindowTitle(Q(title)); }
std::u16string FileDialog::GetTitle() const { return U(m_impl->dialog->windowTitle()); }

void FileDialog::SetOkLabel(const std::u16string& label)
{
    if (!label.empty())
        m_impl->dialog->setLabelText(QFileDialog::Accept, Q(label));
}

void FileDialog::SetTypes(const std::vector<Type>& types)
{
    m_types = types;
    QStringList filters;
    for (const Type& t : types)
        filters << file_dialog_detail::NameFilterOf(t);
    m_impl->dialog->setNameFilters(filters);
}

std::vector<std::u16string> FileDialog::ShownTypeNames() const
{
    std::vector<std::u16string> out;
    for (const QString& f : m_impl->dialog->nameFilters())
        out.push_back(f.toStdU16String());
    return out;
}

void FileDialog::SetPlaces(const std::vector<std::u16string>& folders)
{
    QList<QUrl> urls;
    for (const auto& f : folders)
        if (!f.empty())
            urls << QUrl::fromLocalFile(Q(f));
    m_impl->dialog->setSidebarUrls(urls);
}

std::vector<std::u16string> FileDialog::GetPlaces() const
{
    std::vector<std::u16string> places;
    for (const QUrl& url : m_impl->dialog->sidebarUrls())
        places.push_back(U(url.toLocalFile()));
    return places;
}

void FileDialog::SetItemFilter(ItemFilter filter)
{
    m_impl->proxy->filter = std::move(filter);
    m_impl->proxy->Refilter();
}

void FileDialog::SetCellProvider(CellProvider provider) { m_impl->proxy->provider = std::move(provider); }

void FileDialog::SetFolder(const std::u16string& folder)
{
    if (!folder.empty())
        m_impl->dialog->setDirectory(Q(folder));
}

std::u16string FileDialog::GetFolder() const { return U(m_impl->dialog->directory().absolutePath()); }

void FileDialog::SetFileName(const std::u16string& name)
{
    if (QLineEdit* edit = m_impl->NameEdit()) {
        if (m_impl->dialog->isVisible()) {
            // The name given is the choice: rows still selected in the
            // list (which the toolkit's dialog prefers to the name box, and
            // which a change of the listing can move onto another item)
            // are let go first.
            if (QTreeView* tree = m_impl->Tree())
                if (QItemSelectionModel* selection = tree->selectionModel())
                    selection->clearSelection();
            edit->setText(Q(name));
        }
        else
            m_impl->dialog->selectFile(Q(name));
    } else {
        m_impl->dialog->selectFile(Q(name));
    }
}

void FileDialog::TypeIntoNameBox(const std::u16string& text)
{
    QLineEdit* edit = m_impl->NameEdit();
    if (!edit)
        return;
    edit->setFocus();
    edit->end(false);
    // Key by key, as typed: the name box's completion and edit signals follow.
    for (const QChar c : Q(text)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

std::u16string FileDialog::GetFileName() const
{
    QLineEdit* edit = m_impl->NameEdit();
    return edit ? U(edit->text()) : std::u16string();
}

void FileDialog::SetTypeIndex(int index)
{
    const QStringList filters = m_impl->dialog->nameFilters();
    if (index >= 0 && index < filters.size())
        m_impl->dialog->selectNameFilter(filters[index]);
}

int FileDialog::GetTypeIndex() const
{
    return int(m_impl->dialog->nameFilters().indexOf(m_impl->dialog->selectedNameFilter()));
}

void FileDialog::SetColumns(const std::vector<Column>& columns)
{
    m_impl->columns.clear();
    int slot = 0;
    m_impl->proxy->providedKey[0] = m_impl->proxy->providedKey[1] = -1;
    for (const Column& c : columns) {
        if (c.key != ColumnName && c.key != ColumnDate) {
            if (slot >= MaxProvidedColumns)
                continue;
            m_impl->proxy->providedKey[slot] = c.key;
            m_impl->proxy->providedHeading[slot] = Q(c.heading);
            ++slot;
        }
        m_impl->columns.push_back(c);
    }
    m_impl->dialog->setViewMode(QFileDialog::Detail);
    m_impl->ApplyColumns();
    emit m_impl->proxy->headerDataChanged(Qt::Horizontal, 0, 3);
}

std::vector<FileDialog::Column> FileDialog::GetColumns() const { return m_impl->columns; }

void FileDialog::HideNameBox()
{
    m_impl->nameBoxHidden = true;
    if (QWidget* edit = m_impl->NameEdit())
        edit->hide();
    if (QWidget* label = m_impl->dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
        label->hide();
}

bool FileDialog::IsNameBoxHidden() const { return m_impl->nameBoxHidden; }

namespace {
// A path as the program keeps it: the name's bytes as its folder holds
// them. The dialog shows a name that is not UTF-8 with those bytes
// replaced; it is found again in its folder by the name shown, when one
// entry alone shows so.
std::u16string NativePath(const QString& p)
{
    const QByteArray encoded = QFile::encodeName(p);
    const std::string bytes(encoded.constData(), size_t(encoded.size()));
    if (!p.contains(QChar(0xFFFD)) || FileExists(bytes))
        return U(p);
    const QFileInfo info(p);
    const QByteArray folderBytes = QFile::encodeName(info.absolutePath());
    std::string folder(folderBytes.constData(), size_t(folderBytes.size()));
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    std::string found;
    int matches = 0;
    for (const std::string& entry : ListFolder(folder))
        if (QFile::decodeName(QByteArray(entry.data(), qsizetype(entry.size()))) == info.fileName()) {
            found = entry;
            ++matches;
        }
    return matches == 1 ? Utf8ToUtf16(folder + found) : U(p);
}
} // namespace

std::vector<std::u16string> FileDialog::CurrentSelection() const
{
    std::vector<std::u16string> paths;
    for (const QString& p : m_impl->dialog->selectedFiles())
        paths.push_back(NativePath(p));
    return paths;
}

bool FileDialog::TryAccept()
{
    QtFileDialog* d = m_impl->dialog;
    const QStringList chosen = d->selectedFiles();
    // A folder named in a file mode is entered, as the dialog does.
    if (m_mode != Mode::Folder && chosen.size() == 1 && QFileInfo(chosen.front()).isDir()) {
        d->BaseAccept();
        return false;
    }
    // The paths must exist when the dialog says so.
    if (m_mode == Mode::Open && m_mustExist)
        for (const QString& p : chosen)
            if (!FileExists(Utf16ToUtf8(NativePath(p)))) {
                MessageBoxRequest r;
                r.owner = AsOwner();
                r.text = U(QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                               .arg(QFileInfo(p).fileName()));
                r.caption = U(d->windowTitle());
                r.icon = MsgIcon::Exclamation;
                ShowMessageBox(r);
                return false;
            }
    if (m_okCheck && !m_okCheck(*this))
        return false;
    const QStringList paths = d->selectedFiles();
    if (m_mode == Mode::Save && paths.size() == 1 && FileExists(Utf16ToUtf8(NativePath(paths.front()))) &&
        !IsFolder(Utf16ToUtf8(NativePath(paths.front())))) {
        int answer = m_overwriteCheck ? m_overwriteCheck(*this, U(paths.front())) : 2;
        if (answer == 2) {
            MessageBoxRequest r;
            r.owner = AsOwner();
            r.text = U(QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                           .arg(QFileInfo(paths.front()).fileName()));
            r.caption = U(d->windowTitle());
            r.buttons = MsgButtons::YesNo;
            r.icon = MsgIcon::Exclamation;
            answer = ShowMessageBox(r) == MsgAnswer::Yes ? 0 : 1;
        }
        if (answer != 0)
            return false;
    }
    if (paths.isEmpty())
        return false;
    m_results.clear();
    for (const QString& p : paths)
        m_results.push_back(NativePath(p));
    d->DialogAccept();
    return true;
}

void FileDialog::FolderEntered(const std::u16string& folder)
{
    if (m_inFolderChange || folder == m_lastFolder)
        return;
    if (m_folderCheck && !m_folderCheck(*this, folder)) {
        m_inFolderChange = true;
        if (!m_lastFolder.empty())
            m_impl->dialog->setDirectory(Q(m_lastFolder));
        m_inFolderChange = false;
        return;
    }
    m_lastFolder = folder;
    if (m_folderChanged)
        m_folderChanged(*this, folder);
    m_impl->proxy->Refilter();
    m_impl->ApplyColumns();
}

void FileDialog::PressOk() { TryAccept(); }

void FileDialog::PostOk()
{
    QtFileDialog* d = m_impl->dialog;
    ++m_impl->postedOks;
    QTimer::singleShot(0, d, [this] {
        --m_impl->postedOks;
        TryAccept();
    });
}

void FileDialog::Cancel() { m_impl->dialog->reject(); }

bool FileDialog::IsShown() const { return m_impl->dialog->isVisible(); }

bool FileDialog::IsOkEnabled() const
{
    const auto* box = m_impl->dialog->findChild<QDialogButtonBox*>();
    if (!box)
        return false;
    const QPushButton* ok = box->button(m_mode == Mode::Save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    return ok && ok->isEnabled();
}

Window* FileDialog::AsOwner() { return m_impl->ownerWindow.get(); }

int FileDialog::Run(Window* parent)
{
    QtFileDialog* d = m_impl->dialog;
    if (parent && parent->Widget())
        d->setParent(parent->Widget(), d->windowFlags() | Qt::Dialog);
    d->setModal(true);
    m_results.clear();
    m_lastFolder.clear();
    d->setResult(QDialog::Rejected);
    auto firstFolder = [this] {
        FolderEntered(GetFolder());
        if (m_impl->nameBoxHidden)
            HideNameBox();
    };
    if (file_dialog_detail::TheShowHook()) {
        d->show();
        QApplication::processEvents();
        firstFolder();
        file_dialog_detail::TheShowHook()(*this);
        // What the hook left to the event loop is served: an OK it posted
        // (or one that the OK check posted in turn) however long the
        // events before it take (within reason: a check that posts again
        // forever is given up), other events for a short while.
        QElapsedTimer timer;
        timer.start();
        while (d->isVisible() && timer.elapsed() < (m_impl->postedOks > 0 ? 30000 : 200))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (d->isVisible())
            d->reject();
    } else {
        QTimer::singleShot(0, d, firstFolder);
        detail::ExecModal(d, QDialog::Rejected);
    }
    d->hide();
    return d->result() == QDialog::Accepted ? 1 : 2;
}

void FileDialog::SetShowHook(ShowHook hook) { file_dialog_detail::TheShowHook() = std::move(hook); }

void FileDialog::WaitForListing()
{
    QElapsedTimer timer;
    timer.start();
    const QString folder = m_impl->dialog->directory().absolutePath();
    while (!m_impl->loadedFolders.contains(folder) && timer.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // A changed type filters the listed folder again: wait until the rows
    // stay as they are.
    QTreeView* tree = m_impl->Tree();
    int rows = -1;
    for (int quiet = 0; quiet < 3 && timer.elapsed() < 4000;) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(15);
        const int now = tree ? tree->model()->rowCount(tree->rootIndex()) : 0;
        quiet = now == rows ? quiet + 1 : 0;
        rows = now;
    }
}

std::vector<std::u16string> FileDialog::ListedNames()
{
    WaitForListing();
    std::vector<std::u16string> names;
    QTreeView* tree = m_impl->Tree();
    if (!tree)
        return names;
    QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r)
        names.push_back(U(model->index(r, 0, root).data().toString()));
    return names;
}

std::u16string FileDialog::CellText(const std::u16string& name, int columnIndex)
{
    WaitForListing();
    QTreeView* tree = m_impl->Tree();
    if (!tree || columnIndex < 0 || size_t(columnIndex) >= m_impl->columns.size())
        return {};
    const int source = m_impl->SourceColumnOf(m_impl->columns[size_t(columnIndex)]);
    QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r)
        if (U(model->index(r, 0, root).data().toString()) == name)
            return U(model->index(r, source, root).data().toString());
    return {};
}

void FileDialog::FocusList()
{
    if (QTreeView* tree = m_impl->Tree())
        tree->setFocus();
}

void FileDialog::SelectNames(const std::vector<std::u16string>& names)
{
    WaitForListing();
    QTreeView* tree = m_impl->Tree();
    if (!tree)
        return;
    QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    QItemSelectionModel* selection = tree->selectionModel();
    selection->clearSelection();
    QStringList chosen;
    for (int r = 0; r < model->rowCount(root); ++r) {
        const std::u16string text = U(model->index(r, 0, root).data().toString());
        for (const auto& n : names)
            if (n == text) {
                selection->select(model->index(r, 0, root),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
                chosen << Q(text);
            }
    }
    // The name box follows the selection (also while it has the focus).
    if (QLineEdit* edit = m_impl->NameEdit()) {
        if (chosen.size() > 1)
            for (QString& c : chosen)
                c = u'"' + c + u'"';
        edit->setText(chosen.join(u' '));
    }
    QApplication::processEvents();
}

void FileDialog::EnterFolder(const std::u16string& folder)
{
    m_impl->dialog->setDirectory(Q(folder));
    FolderEntered(GetFolder());
    QApplication::processEvents();
}

void FileDialog::ChooseType(int index)
{
    SetTypeIndex(index);
    const QStringList filters = m_impl->dialog->nameFilters();
    if (index >= 0 && index < filters.size())
        emit m_impl->dialog->filterSelected(filters[index]);
}

} // namespace plat
