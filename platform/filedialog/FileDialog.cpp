/*
 * Runs a file and folder chooser built from Qt widgets, with a listing of its own that works on
 * the raw bytes of names. A folder change goes through ShowFolder (path, history, look-in box),
 * FolderEntered (the owner's check) and List, which reads the disk into the model. The name box
 * and the list's selection follow each other, and the syncing counter keeps one from answering the
 * other's change made by code. Chosen turns that state into paths; UpdateOk and TryAccept both
 * judge by it. Run drives one showing, modally or through a hook.
 */
#include "platform/filedialog/FileDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStringListModel>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "platform/detail/KeyboardFocus.h"
#include "platform/detail/ModalRun.h"
#include "platform/detail/QtConv.h"
#include "platform/os/Files.h"
#include "platform/os/RunLock.h"
#include "platform/os/Text.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

namespace plat {

using detail::Q;
using detail::U;

namespace file_dialog_detail {

// One hook for all dialogs of the process, made on first use, so the order in which static objects
// are built does not matter. While it is empty, Run takes the modal path.
FileDialog::ShowHook& TheShowHook()
{
    static FileDialog::ShowHook hook;
    return hook;
}

// The patterns of a mask "p1; p2".
QStringList PatternsOf(const std::u16string& mask)
{
    // "*.a; ; *.b" gives "*.a" and "*.b": a part of blanks alone gets past SkipEmptyParts, so the
    // trimmed text is tested as well. An empty mask gives an empty list, which List takes as no
    // restriction.
    QStringList patterns;
    for (const QString& p : Q(mask).split(u';', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            patterns << p.trimmed();
    return patterns;
}

// "name (p1 p2)" from a mask "p1; p2".
QString NameFilterOf(const FileDialog::Type& type)
{
    // The name "Samples" with the mask "*.SMP; *.DAT" gives "Samples (*.SMP *.DAT)"; a type
    // without a name is shown by its patterns alone, without brackets.
    const QString joined = PatternsOf(type.mask).join(u' ');
    if (type.name.empty())
        return joined;
    const QString name = Q(type.name);
    const QString shown = QStringLiteral("(") + joined + QStringLiteral(")");
    // A name that already ends with its patterns shows them once.
    if (name.trimmed().endsWith(shown, Qt::CaseInsensitive))
        return name.trimmed();
    return name + QStringLiteral(" ") + shown;
}

// A name as the program keeps it (Utf8ToUtf16: a byte that is not UTF-8
// is the lone unit U+DC80 to U+DCFF) as the dialog shows it: each such
// byte as U+FFFD, as everywhere on the desktop.
QString Shown(std::u16string_view name)
{
    QString shown;
    shown.reserve(qsizetype(name.size()));
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        // A high surrogate followed by a low one is one real character beyond U+FFFF. Both units
        // are copied and ++i steps over the second, or the next branch would turn the halves into
        // two U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] < 0xE000) {
            shown += QChar(c);
            shown += QChar(name[++i]);
        } else if (c >= 0xD800 && c < 0xE000) {
            shown += QChar(0xFFFD);
        } else {
            shown += QChar(c);
        }
    }
    return shown;
}

// The name with each byte that is not UTF-8 written as "\xE9", so that
// names that show alike can be told apart.
QString Spelled(std::u16string_view name)
{
    QString out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] < 0xE000) {
            out += QChar(c);
            out += QChar(name[++i]);
        } else if (c >= 0xDC80 && c < 0xDD00) {
            // U+DCE9 less 0xDC00 is 0xE9, written with two hexadecimal digits. toUpper also raises
            // the x of the prefix, so that is turned back: "\xe9", "\XE9", "\xE9". No hexadecimal
            // digit is an X, so nothing else is touched.
            out += QStringLiteral("\\x%1").arg(int(c - 0xDC00), 2, 16, QChar(u'0')).toUpper().replace(u'X', u'x');
        } else {
            out += QChar(c);
        }
    }
    return out;
}

// The root keeps its single slash: "/" and "a" give "/a", "/d" and "a" give "/d/a". An empty
// folder gives the name alone.
std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// An absolute folder path without ".", ".." or doubled separators, without
// a closing separator (the root is "/").
std::string CleanFolder(std::string path)
{
    // A relative path is put behind the working directory, or behind the root when that cannot be
    // read. An empty path therefore means the working directory.
    if (path.empty() || path.front() != '/') {
        char buffer[4096];
        const char* cwd = ::getcwd(buffer, sizeof buffer);
        path = Join(cwd ? std::string(cwd) : std::string("/"), path);
    }
    // "/a//b/../c/" is cut into "", "a", "", "b", "..", "c" and "". Empty parts and "." are
    // dropped, ".." takes "b" away again, and "/a/c" is left.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // ".." is resolved in the text, without a look at the disk: behind a symbolic link it
            // leads to the folder the link is in, not to the one above its target. At the root it
            // changes nothing.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string clean;
    for (const std::string& part : parts)
        clean += "/" + part;
    return clean.empty() ? std::string("/") : clean;
}

// Expects a path as CleanFolder makes it: "/a/b" gives "/a", while "/a" and "/" both give "/". The
// walk upwards in ShowFolder relies on reaching "/" in the end.
std::string ParentOf(const std::string& folder)
{
    const size_t slash = folder.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

// The root has nothing after its slash, so it is named by the slash itself; "/data/runs" gives
// "runs".
std::u16string LastPart(const std::string& folder)
{
    if (folder == "/")
        return u"/";
    return Utf8ToUtf16(folder.substr(folder.find_last_of('/') + 1));
}

// A wildcard pattern ("*.SMP", "data?.*") matched without regard to case,
// the same under every locale.
bool Matches(std::u16string_view pattern, std::u16string_view name)
{
    // starP is the last star seen, starN the place in the name from which the text after it was
    // last tried. On a mismatch that star takes one unit more and matching goes on behind it; an
    // earlier star never has to be tried again. "*.SMP" on "a.b.smp": "." fails on "a", then fits
    // the first dot, "S" fails on "b", and from the second dot on all fits.
    size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || FoldLower(pattern[p]) == FoldLower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up. Stars left over may stand for nothing, but any other rest of the
    // pattern means that the name is too short: "a*" takes "a", "a?" does not.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Names in their natural order: runs of digits by their value, the text
// between them as the locale orders it, without regard to case ("run2"
// before "Run9" before "run10"), in every locale.
int NaturalCompare(const QString& a, const QString& b, const QCollator& collator)
{
    // Both texts are cut into runs of digits and runs of other characters, and the runs are
    // compared in pairs. For "run2" and "Run10" the first pair is equal for a collator that
    // ignores case, and the pair "2" and "10" decides.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a[i].isDigit(), digitB = b[j].isDigit();
        qsizetype endA = i, endB = j;
        while (endA < a.size() && a[endA].isDigit() == digitA)
            ++endA;
        while (endB < b.size() && b[endB].isDigit() == digitB)
            ++endB;
        const QStringView partA = QStringView(a).mid(i, endA - i), partB = QStringView(b).mid(j, endB - j);
        int c = 0;
        if (digitA && digitB) {
            QStringView valueA = partA, valueB = partB;
            // Leading zeros do not count, yet one digit stays, so "000" is compared as "0". "007"
            // and "7" are thus equal here; the model's sort settles such ties by the bytes of the
            // names.
            while (valueA.size() > 1 && valueA.front() == u'0')
                valueA = valueA.mid(1);
            while (valueB.size() > 1 && valueB.front() == u'0')
                valueB = valueB.mid(1);
            // Without leading zeros the longer number is the greater, and at equal length the
            // digits decide as text. Nothing is converted to an integer, so a run of digits of any
            // length cannot overflow.
            c = valueA.size() != valueB.size() ? (valueA.size() < valueB.size() ? -1 : 1) : valueA.compare(valueB);
        } else {
            c = collator.compare(partA, partB);
        }
        if (c != 0)
            return c;
        i = endA;
        j = endB;
    }
    // All pairs were equal, so the text with something left is the greater: "run" comes before
    // "run2".
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

// The names of the name box: the whole text, or each name in quotes when
// there are quotes ("a.SMP" "b.SMP").
std::vector<std::u16string> NamesIn(const std::u16string& text)
{
    // Without a quote the whole text is one name, its blanks included. An empty text gives a list
    // with one empty name, not an empty list.
    if (text.find(u'"') == std::u16string::npos)
        return {text};
    // Each quote turns inside over, and the text since the last quote is kept only if it lay
    // inside, so the blank between two names is dropped. The loop goes one step past the end, so a
    // last name whose closing quote is not typed yet counts too: "a" "b gives a and b.
    std::vector<std::u16string> names;
    size_t at = 0;
    bool inside = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'"') {
            if (inside)
                names.push_back(text.substr(at, i - at));
            inside = !inside;
            at = i + 1;
        }
    }
    return names;
}

// Writes the form that NamesIn reads: one name stays bare, two become "a" "b" with one blank
// between them, and no name gives an empty text.
std::u16string Quoted(const std::vector<std::u16string>& names)
{
    if (names.size() == 1)
        return names.front();
    std::u16string text;
    for (const auto& n : names)
        text += (text.empty() ? u"\"" : u" \"") + n + u"\"";
    return text;
}

// The same form for the texts shown. SelectionChanged and SelectNames build both forms from the
// same entries in the same order, so the text shown can stand for the true names.
QString Quoted(const QStringList& names)
{
    if (names.size() == 1)
        return names.front();
    QStringList quoted;
    for (const QString& n : names)
        quoted << u'"' + n + u'"';
    return quoted.join(u' ');
}

// One entry of the listed folder.
struct Entry {
    std::string bytes;  // the name as its folder holds it
    std::u16string name; // the program's text of it (Utf8ToUtf16)
    // What the list and the name box show. Two entries of one folder may show alike, so rows are
    // found again by bytes and not by this text.
    QString shown;
    bool folder = false;
    // The last write time in nanoseconds since the epoch; List computes it from st_mtim.
    int64_t timeNs = 0;
    // The texts of the two provided columns, asked for when first shown. No value means not asked
    // yet, while an empty text is an answer like any other. Mutable, because the model's const
    // data() fills them in.
    mutable std::optional<QString> provided[2];
};

// The listing under the dialog: every entry of the folder that the mode,
// the type and the item filter let through, whatever the bytes of its
// name. The columns: the name, the two provided columns and the date.
class FileDialogModel : public QAbstractTableModel {
public:
    // These numbers are also the header's logical sections. Slot s is column s + 1, which
    // ModelColumnOf and SortEntries count on, so the two slots must stay next to each other behind
    // the name.
    enum { ColName = 0, ColSlot0 = 1, ColSlot1 = 2, ColDate = 3, ColCount = 4 };
    std::vector<Entry> entries;
    // The folder the entries were read from. Between ShowFolder and List it differs from the
    // dialog's current folder, and ListIfChanged notices the change by comparing the two.
    std::string folder;
    FileDialog::CellProvider provider;
    // The caller's column key for each slot; -1 marks a slot not in use, whose cells are empty.
    int providedKey[2] = {-1, -1};
    QString heading[ColCount];
    int sortColumn = ColName;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    // Renames the entry of a row to the text given; false when refused.
    std::function<bool(int row, const QString& text)> rename;
    QFileIconProvider icons;

    FileDialogModel()
    {
        heading[ColName] = QFileDialog::tr("Name");
        heading[ColDate] = QFileDialog::tr("Date Modified");
    }
    std::u16string PathOf(int row) const { return Utf8ToUtf16(file_dialog_detail::Join(folder, entries[size_t(row)].bytes)); }
    // Asks the provider once for a cell and keeps the answer, so that repainting does not call it
    // again. SetColumns and SetCellProvider drop the answers kept, and a new listing starts
    // without any.
    QString Provided(int row, int slot) const
    {
        const Entry& e = entries[size_t(row)];
        if (!e.provided[slot]) {
            e.provided[slot] = providedKey[slot] >= 0 && provider ? Q(provider(PathOf(row), providedKey[slot])) : QString();
        }
        return *e.provided[slot];
    }
    QString DateText(const Entry& e) const
    {
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(e.timeNs / 1000000);
        return QLocale::system().toString(when, QLocale::ShortFormat);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(entries.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColCount; }
    // Builds each text on demand from the entry. The provided columns go through the cache of
    // Provided, while the date is formatted anew at each call.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || size_t(index.row()) >= entries.size())
            return {};
        const Entry& e = entries[size_t(index.row())];
        const int column = index.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            switch (column) {
            case ColName: return e.shown;
            case ColSlot0: return Provided(index.row(), 0);
            case ColSlot1: return Provided(index.row(), 1);
            case ColDate: return DateText(e);
            default: return {};
            }
        }
        if (role == Qt::DecorationRole && column == ColName) {
            return icons.icon(e.folder ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
        }
        // Only a name that shows otherwise than it is gets a tool tip; there the bytes are spelled
        // out, which tells apart two rows that look the same.
        if (role == Qt::ToolTipRole && column == ColName && e.shown != Q(e.name))
            return file_dialog_detail::Spelled(e.name);
        return {};
    }
    // The view's editor ends up here. The model changes no entry and emits no signal itself: the
    // rename function changes the disk and has the folder listed again.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || index.column() != ColName || !rename)
            return false;
        return rename(index.row(), value.toString());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The name can be edited only while a rename function is set; without one setData would
        // refuse any text, so the view is not to open an editor.
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && index.column() == ColName && rename)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColCount)
            return heading[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Folders first, then by the column (names in natural order, without
    // regard to case); names that show alike keep the order of their bytes.
    void SortEntries(std::vector<Entry>& list) const
    {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        auto natural = [&](const QString& a, const QString& b) {
            return file_dialog_detail::NaturalCompare(a, b, collator);
        };
        const int column = sortColumn;
        // Falls back to the bytes, which are unique in a folder, so no two different entries
        // compare equal and the order is the same at each listing.
        auto byName = [&](const Entry& a, const Entry& b) {
            const int c = natural(a.shown, b.shown);
            return c != 0 ? c < 0 : a.bytes < b.bytes;
        };
        // Indexes are sorted instead of the entries, so that the comparison can reach the prepared
        // texts by index and each entry is moved just once, at the end.
        std::vector<size_t> order(list.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The provided texts are fetched before the sort, once for each entry, as a comparison
        // would ask for the same one many times. Provided() cannot be used: it reads the model's
        // own entries, and when Reset calls, the list sorted here is not yet among them.
        std::vector<QString> texts(list.size());
        if (column == ColSlot0 || column == ColSlot1)
            for (size_t i = 0; i < list.size(); ++i) {
                const Entry& e = list[i];
                texts[i] = providedKey[column - 1] >= 0 && provider
                    ? Q(provider(Utf8ToUtf16(file_dialog_detail::Join(folder, e.bytes)), providedKey[column - 1]))
                    : QString();
            }
        std::stable_sort(order.begin(), order.end(), [&](size_t ia, size_t ib) {
            const Entry& a = list[ia];
            const Entry& b = list[ib];
            // By date, folders and files are mixed and the oldest comes first; only equal times
            // are settled by name. The rule that folders come first holds for the other columns.
            if (column == ColDate) {
                if (a.timeNs != b.timeNs)
                    return a.timeNs < b.timeNs;
                return byName(a, b);
            }
            if (a.folder != b.folder)
                return a.folder;
            if (column == ColSlot0 || column == ColSlot1) {
                const int c = natural(texts[ia], texts[ib]);
                if (c != 0)
                    return c < 0;
            }
            return byName(a, b);
        });
        // Descending is the whole ascending order turned round, so folders then come last. As no
        // two entries tie, turning it round loses no order among equals.
        if (sortOrder == Qt::DescendingOrder)
            std::reverse(order.begin(), order.end());
        std::vector<Entry> sorted;
        sorted.reserve(list.size());
        for (size_t i : order)
            sorted.push_back(std::move(list[i]));
        list = std::move(sorted);
    }
    // The view calls this when a header is clicked. Its selection and current row live in
    // persistent indexes, which have to be moved to the new rows of their entries; otherwise the
    // selection would stay on row numbers that now hold other files.
    void sort(int column, Qt::SortOrder order) override
    {
        sortColumn = column;
        sortOrder = order;
        // Has to come before the persistent indexes are read: on this signal the selection model
        // turns its ranges into persistent indexes, which are then carried along too.
        emit layoutAboutToBeChanged();
        const QModelIndexList before = persistentIndexList();
        std::vector<std::string> bytesBefore;
        for (const QModelIndex& i : before)
            bytesBefore.push_back(i.isValid() ? entries[size_t(i.row())].bytes : std::string());
        // The bytes noted above find each entry again. With a, b and c listed and a selected,
        // descending order moves a from row 0 to row 2, and its index goes with it.
        SortEntries(entries);
        QModelIndexList after;
        for (size_t k = 0; k < size_t(before.size()); ++k) {
            QModelIndex now;
            for (size_t r = 0; r < entries.size() && before[qsizetype(k)].isValid(); ++r)
                if (entries[r].bytes == bytesBefore[k]) {
                    now = index(int(r), before[qsizetype(k)].column());
                    break;
                }
            after << now;
        }
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }
    // The folder is set before the sort, because SortEntries builds the paths for the provider
    // from it. The reset makes the view forget its selection and current row; List puts both back.
    void Reset(std::string newFolder, std::vector<Entry> list)
    {
        beginResetModel();
        folder = std::move(newFolder);
        SortEntries(list);
        entries = std::move(list);
        endResetModel();
    }
    // Looks by bytes, the one key that is unique in a folder; -1 when the entry is gone or was
    // filtered out.
    int RowOf(const std::string& bytes) const
    {
        for (size_t r = 0; r < entries.size(); ++r)
            if (entries[r].bytes == bytes)
                return int(r);
        return -1;
    }
};

// The list of the folder's entries: Enter opens a folder or takes a file,
// Backspace goes to the folder above, Alt+Left and Alt+Right go back and
// forward; typed letters find the entry as in every list.
class FileDialogList : public QTreeView {
public:
    // Asked first for each key; true means that the key is taken and the tree view does not see
    // it.
    std::function<bool(QKeyEvent*)> keys;
    // state() is protected in the view classes, so the dialog's timer asks through this method.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // While a name is edited, the dialog's keys are off: Backspace or Delete must not leave
        // the folder or remove a file then.
        if (state() != QAbstractItemView::EditingState && keys && keys(e)) {
            e->accept();
            return;
        }
        QTreeView::keyPressEvent(e);
    }
};

} // namespace file_dialog_detail

using file_dialog_detail::Entry;
using file_dialog_detail::FileDialogList;
using file_dialog_detail::FileDialogModel;

// Hands the key presses of an object to a function (true: taken).
struct CompletionKeyFilter : QObject {
    using QObject::QObject;
    std::function<bool(QKeyEvent*)> keys;
    // Only key presses are offered. Returning true ends the event here, so neither the watched
    // object nor a filter installed before this one gets it.
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::KeyPress && keys && keys(static_cast<QKeyEvent*>(e));
    }
};

// Holds the widgets and the state of one dialog. The widgets, the model and the timer are Qt
// children of the dialog, so deleting that one object frees them. Path, listing and name box can
// change one by one; ListIfChanged and the syncing counter bring them together again.
class FileDialog::Impl {
public:
    FileDialog* owner = nullptr;
    QDialog* dialog = nullptr;
    QComboBox* lookIn = nullptr;
    QToolButton* backButton = nullptr;
    QToolButton* forwardButton = nullptr;
    QToolButton* upButton = nullptr;
    QToolButton* newFolderButton = nullptr;
    QListWidget* places = nullptr;
    QSplitter* splitter = nullptr;
    FileDialogList* list = nullptr;
    FileDialogModel* model = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    // Completes a name typed into the name box from the names listed.
    QCompleter* completer = nullptr;
    QStringListModel* completions = nullptr;
    CompletionKeyFilter* completionKeys = nullptr;
    QLabel* typeLabel = nullptr;
    QComboBox* typeBox = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QPushButton* okButton = nullptr;
    QTimer* watch = nullptr;

    std::vector<Column> columns;
    // The dialog wrapped as a Window, so that message boxes can be given it as their owner.
    std::unique_ptr<Window> ownerWindow = std::make_unique<Window>();
    bool nameBoxHidden = false;
    // Presses of OK posted and not yet served.
    int postedOks = 0;
    // The side bar's folders as the caller wrote them, for GetPlaces; the items themselves carry
    // the cleaned paths.
    std::vector<std::u16string> placesGiven;
    // The current folder as the file system names it.
    std::string folder;
    std::vector<std::string> history;
    // The place of the shown folder in the history, -1 while that is empty. What lies behind this
    // place is what Forward can reach.
    int historyAt = -1;
    FileDialog::ItemFilter filter;
    QStringList typeNames = {QFileDialog::tr("All Files (*)")};
    // Runs beside typeNames: the same index means the same type, so both have to be changed
    // together.
    std::vector<QStringList> typePatterns = {{QStringLiteral("*")}};
    // -1 when the caller gave an empty list of types; List then applies no patterns.
    int typeIndex = 0;
    bool titleSet = false;
    // Empty until the caller gives a label; from then on ApplyMode no longer picks the button's
    // text by the mode.
    QString okLabel;
    bool showHidden = false;
    // The folder's last write time when it was listed.
    std::optional<int64_t> listedTime;
    // Whether List has run since Run last cleared this. It keeps the first listing of a showing
    // from being reported as a relisting, and lets SetTypes before a showing go without reading
    // the disk.
    bool listed = false;
    // The name box's text when the program or the list put it there, with
    // the names (their own bytes) it stands for.
    QString boundShown;
    // Counts only while the box still shows boundShown. Once the user has changed the text,
    // BoxNames goes by the text itself.
    std::u16string boundNames;
    // Above zero while code changes the selection or the box: SelectionChanged and NameEdited then
    // update the OK button only. Without it each would answer the other's change. As a counter it
    // lets guarded stretches nest.
    int syncing = 0;
    // The columns were fitted to the first listing of this showing.
    bool fitted = false;

    // Qt's file modes serve here as plain values on which ApplyMode, Chosen and UpdateOk decide.
    // Several files are tested for before m_mustExist, so with multiple selection OK asks for
    // existing files whatever that flag says.
    QFileDialog::FileMode FileMode() const
    {
        const Mode mode = owner->m_mode;
        if (mode == Mode::Folder)
            return QFileDialog::Directory;
        if (mode == Mode::Save)
            return QFileDialog::AnyFile;
        if (owner->m_multiSelect)
            return QFileDialog::ExistingFiles;
        return owner->m_mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
    }

    void Build();
    void ApplyMode();
    void ApplyColumns();
    // The model column that shows a column; -1 for a key not provided.
    int ModelColumnOf(const Column& c) const;
    void FitColumns();
    void List();
    // A cheap question before the full reading. A folder's write time changes when an entry is
    // added, removed or renamed, but not when a file's content is written, so a new date of a
    // listed file alone does not cause a listing.
    void ListIfChanged()
    {
        if (!listed || model->folder != folder || LastWriteTimeNs(folder) != listedTime)
            List();
    }
    void ShowFolder(const std::string& bytes, bool record);
    void Navigate(const std::string& bytes);
    void Back();
    void Forward();
    void Activate(const QModelIndex& index);
    bool ListKey(QKeyEvent* e);
    bool CompletionKey(QKeyEvent* e);
    void SelectionChanged();
    void NameEdited();
    void SelectRowsNamed(const std::vector<std::u16string>& names);
    void SetBoxText(const std::u16string& text);
    std::u16string BoxNames() const;
    std::vector<std::u16string> Chosen() const;
    std::u16string PathOfTyped(const std::u16string& name) const;
    void UpdateOk();
    void UseType(int index);
    void MakeNewFolder();
    void DeleteCurrent();
    bool Rename(int row, const QString& text);
    bool ChangeRefused(const std::string& path, bool toldLater);
    bool FolderChangeRefused(const std::string& path);
    void ContextMenu(const QPoint& at);
    // The selected rows in ascending order.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        if (!list->selectionModel())
            return rows;
        for (const QModelIndex& i : list->selectionModel()->selectedRows())
            rows.push_back(i.row());
        // The selection model gives rows in the order they were selected; sorted, the names in the
        // box and the paths of the result follow the list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Replaces the selection without changing the name box, as syncing is raised. A caller that
    // wants the box to follow has to set it or call SelectionChanged afterwards.
    void SelectRows(const std::vector<int>& rows)
    {
        QItemSelectionModel* selection = list->selectionModel();
        ++syncing;
        selection->clearSelection();
        for (int r : rows)
            selection->select(model->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves only the current row, from which the arrow keys go on and on which Delete
        // works; any other flag could change the selection just made.
        if (!rows.empty())
            selection->setCurrentIndex(model->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
        --syncing;
    }
};

// Runs once, from the constructor. Widgets made here without a parent get one when the grid or the
// splitter takes them in, and the signals are connected only after all widgets exist, as the
// handlers use several of them.
void FileDialog::Impl::Build()
{
    dialog = new QDialog;
    dialog->setSizeGripEnabled(true);
    auto* grid = new QGridLayout(dialog);

    auto* lookInLabel = new QLabel(QFileDialog::tr("Look in:"));
    lookIn = new QComboBox;
    lookIn->setObjectName(QStringLiteral("lookInCombo"));
    lookIn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lookIn->setMinimumContentsLength(20);
    lookInLabel->setBuddy(lookIn);
    auto tool = [&](QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton;
        b->setIcon(dialog->style()->standardIcon(icon, nullptr, dialog));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    backButton = tool(QStyle::SP_ArrowBack, QFileDialog::tr("Back"));
    forwardButton = tool(QStyle::SP_ArrowForward, QFileDialog::tr("Forward"));
    upButton = tool(QStyle::SP_FileDialogToParent, QFileDialog::tr("Parent Directory"));
    newFolderButton = tool(QStyle::SP_FileDialogNewFolder, QFileDialog::tr("Create New Folder"));
    auto* top = new QHBoxLayout;
    top->addWidget(lookIn, 1);
    for (QToolButton* b : {backButton, forwardButton, upButton, newFolderButton})
        top->addWidget(b);
    grid->addWidget(lookInLabel, 0, 0);
    grid->addLayout(top, 0, 1, 1, 2);

    splitter = new QSplitter;
    places = new QListWidget;
    places->setObjectName(QStringLiteral("sidebar"));
    places->setUniformItemSizes(true);
    places->setIconSize(QSize(16, 16));
    list = new FileDialogList;
    list->setObjectName(QStringLiteral("fileList"));
    model = new FileDialogModel;
    // A view does not own its model; as a child of the list it is deleted together with it.
    model->setParent(list);
    model->rename = [this](int row, const QString& text) { return Rename(row, text); };
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setTextElideMode(Qt::ElideRight);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only the platform's edit key opens the name's editor from the view, so a double click stays
    // free for entering a folder or taking a file.
    list->setEditTriggers(QAbstractItemView::EditKeyPressed);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Turning sorting on sorts at once by whatever the header's indicator says, so the wanted
    // column and direction are set right after it.
    list->setSortingEnabled(true);
    list->sortByColumn(FileDialogModel::ColName, Qt::AscendingOrder);
    list->header()->setSectionsMovable(true);
    list->header()->setStretchLastSection(true);
    const QFontMetrics metrics(list->font());
    list->header()->resizeSection(FileDialogModel::ColName, metrics.horizontalAdvance(QStringLiteral("wwwwwwwwwwwwwwwwwwww")));
    list->header()->resizeSection(FileDialogModel::ColSlot0, metrics.horizontalAdvance(QStringLiteral("wwwwwwwwww")));
    list->header()->resizeSection(FileDialogModel::ColSlot1, metrics.horizontalAdvance(QStringLiteral("wwwwwwwwww")));
    list->keys = [this](QKeyEvent* e) { return ListKey(e); };
    splitter->addWidget(places);
    splitter->addWidget(list);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({metrics.horizontalAdvance(QStringLiteral("wwwwwwww")), 500});
    splitter->setChildrenCollapsible(false);
    grid->addWidget(splitter, 1, 0, 1, 3);

    nameLabel = new QLabel(QFileDialog::tr("File &name:"));
    nameEdit = new QLineEdit;
    nameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    nameLabel->setBuddy(nameEdit);
    completions = new QStringListModel(dialog);
    completer = new QCompleter(completions, dialog);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    nameEdit->setCompleter(completer);
    // Looked at before the completer's own handling of its list's keys.
    completionKeys = new CompletionKeyFilter(dialog);
    completionKeys->keys = [this](QKeyEvent* e) { return CompletionKey(e); };
    // Qt runs the filter installed last first. popup() creates the list, with the completer's own
    // filter on it, before this one is added, so this one sees Enter earlier.
    completer->popup()->installEventFilter(completionKeys);
    typeLabel = new QLabel(QFileDialog::tr("Files of type:"));
    typeBox = new QComboBox;
    typeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    typeBox->setMinimumContentsLength(20);
    typeLabel->setBuddy(typeBox);
    buttons = new QDialogButtonBox(Qt::Vertical);
    okButton = new QPushButton(QFileDialog::tr("&Open"));
    okButton->setDefault(true);
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(nameEdit, 2, 1);
    grid->addWidget(buttons, 2, 2, 2, 1);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(typeBox, 3, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    QWidget::setTabOrder(lookIn, backButton);
    QWidget::setTabOrder(backButton, forwardButton);
    QWidget::setTabOrder(forwardButton, upButton);
    QWidget::setTabOrder(upButton, newFolderButton);
    QWidget::setTabOrder(newFolderButton, places);
    QWidget::setTabOrder(places, list);
    QWidget::setTabOrder(list, nameEdit);
    QWidget::setTabOrder(nameEdit, typeBox);
    QWidget::setTabOrder(typeBox, okButton);
    QWidget::setTabOrder(okButton, buttons->button(QDialogButtonBox::Cancel));

    // Instead of a file system notification the folder's write time is looked at every 700 ms. The
    // timer runs only between its start and stop in Run.
    watch = new QTimer(dialog);
    watch->setInterval(700);

    QObject::connect(backButton, &QToolButton::clicked, dialog, [this] { Back(); });
    QObject::connect(forwardButton, &QToolButton::clicked, dialog, [this] { Forward(); });
    QObject::connect(upButton, &QToolButton::clicked, dialog, [this] { Navigate(file_dialog_detail::ParentOf(folder)); });
    QObject::connect(newFolderButton, &QToolButton::clicked, dialog, [this] { MakeNewFolder(); });
    // activated comes from the user's choice and not from setCurrentIndex, so ShowFolder can fill
    // the box anew without entering a folder. The path is taken from the item's data, since the
    // text shown may have lost bytes.
    QObject::connect(lookIn, &QComboBox::activated, dialog, [this](int index) {
        Navigate(lookIn->itemData(index).toByteArray().toStdString());
    });
    QObject::connect(places, &QListWidget::itemActivated, dialog, [this](QListWidgetItem* item) {
        Navigate(item->data(Qt::UserRole).toByteArray().toStdString());
    });
    // A double click can send both signals. Once the folder is entered, the second Navigate does
    // little: the history takes no duplicate and FolderEntered returns for the folder it already
    // has.
    QObject::connect(places, &QListWidget::itemClicked, dialog, [this](QListWidgetItem* item) {
        Navigate(item->data(Qt::UserRole).toByteArray().toStdString());
    });
    QObject::connect(list, &QTreeView::activated, dialog, [this](const QModelIndex& index) { Activate(index); });
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, dialog,
                     [this] { SelectionChanged(); });
    QObject::connect(list, &QTreeView::customContextMenuRequested, dialog,
                     [this](const QPoint& at) { ContextMenu(at); });
    QObject::connect(nameEdit, &QLineEdit::textChanged, dialog, [this] { NameEdited(); });
    // The new type is applied before the owner is told, so its callback finds the list already
    // showing the files of that type.
    QObject::connect(typeBox, &QComboBox::activated, dialog, [this](int index) {
        UseType(index);
        if (owner->m_typeChanged)
            owner->m_typeChanged(*owner, index);
    });
    // OK goes through TryAccept and not straight to the dialog's accept, so that a failed check
    // can keep the dialog open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [this] { owner->TryAccept(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [this] { dialog->reject(); });
    // Not while a name is being edited: a listing resets the model, which would close the editor
    // and lose what was typed.
    QObject::connect(watch, &QTimer::timeout, dialog, [this] {
        if (dialog->isVisible() && !list->IsEditing())
            ListIfChanged();
    });

    typeBox->addItems(typeNames);
    const QSize hint = dialog->sizeHint();
    dialog->resize(std::max(hint.width(), 640), std::max(hint.height(), 420));
}

// Brings the widgets in line with the mode and the flags. It runs from the constructor, after each
// change of a flag and at each Run, so it has to give the same result when repeated; a title or
// label set by the caller is left alone.
void FileDialog::Impl::ApplyMode()
{
    const Mode mode = owner->m_mode;
    list->setSelectionMode(FileMode() == QFileDialog::ExistingFiles ? QAbstractItemView::ExtendedSelection
                                                                    : QAbstractItemView::SingleSelection);
    nameLabel->setText(mode == Mode::Folder ? QFileDialog::tr("Directory:") : QFileDialog::tr("File &name:"));
    typeLabel->setVisible(mode != Mode::Folder);
    typeBox->setVisible(mode != Mode::Folder);
    if (okLabel.isEmpty())
        okButton->setText(mode == Mode::Save ? QFileDialog::tr("&Save")
                          : mode == Mode::Folder ? QFileDialog::tr("&Choose") : QFileDialog::tr("&Open"));
    if (!titleSet)
        dialog->setWindowTitle(mode == Mode::Save ? QFileDialog::tr("Save As")
                               : mode == Mode::Folder ? QFileDialog::tr("Find Directory") : QFileDialog::tr("Open"));
    if (nameBoxHidden) {
        nameLabel->hide();
        nameEdit->hide();
    }
}

int FileDialog::Impl::ModelColumnOf(const Column& c) const
{
    if (c.key == ColumnName)
        return FileDialogModel::ColName;
    if (c.key == ColumnDate)
        return FileDialogModel::ColDate;
    // With keys A and B in the slots, B is found at slot 1 and gives model column 2.
    for (int slot = 0; slot < 2; ++slot)
        if (model->providedKey[slot] == c.key)
            return slot + 1;
    return -1;
}

// Hides all sections, then shows the wanted ones, each moved to the next place from the left.
// visual counts only those shown, so a key without a model column leaves no gap.
void FileDialog::Impl::ApplyColumns()
{
    QHeaderView* header = list->header();
    for (int s = 0; s < header->count(); ++s)
        header->setSectionHidden(s, true);
    int visual = 0;
    for (const Column& c : columns) {
        const int source = ModelColumnOf(c);
        if (source < 0)
            continue;
        header->setSectionHidden(source, false);
        // moveSection works on visual places, which shift with each move, so the present one is
        // asked for each time. For date then name: section 3 goes from place 3 to 0, which pushes
        // the name to place 1, where it stays.
        header->moveSection(header->visualIndex(source), visual++);
    }
    // With no usable column the name is shown all the same, as a list without sections would be
    // blank.
    if (visual == 0)
        header->setSectionHidden(FileDialogModel::ColName, false);
}

// The detail columns at least as wide as their texts; the name takes the
// room left, or its text's width where there is less room.
void FileDialog::Impl::FitColumns()
{
    // Until the dialog is visible the viewport has no settled width to share out.
    if (!dialog->isVisible())
        return;
    QHeaderView* header = list->header();
    int others = 0;
    for (int c = FileDialogModel::ColSlot0; c < FileDialogModel::ColCount; ++c)
        if (!header->isSectionHidden(c)) {
            // Fitted once, a detail column may only grow in later listings: a column of 120 whose
            // texts now need 80 stays at 120. That keeps the columns from jumping and keeps a
            // width the user has enlarged.
            const int before = header->sectionSize(c);
            list->resizeColumnToContents(c);
            if (header->sectionSize(c) < before && fitted)
                header->resizeSection(c, before);
            others += header->sectionSize(c);
        }
    const int nameBefore = header->sectionSize(FileDialogModel::ColName);
    list->resizeColumnToContents(FileDialogModel::ColName);
    const int content = header->sectionSize(FileDialogModel::ColName);
    const int view = list->viewport()->width();
    const int room = view - others;
    // With a view of 600 and 250 for the other columns the room is 350; a name column that needs
    // 200 gets the 350, so the list is filled.
    int width = std::max(content, room);
    if (fitted && nameBefore + others <= view)
        width = std::max(width, std::min(nameBefore, room));
    if (width + others > view && view > 0) {
        // Too narrow for every text whole: the columns share the list's
        // width (the name at least half of it) rather than run past its
        // edge, and the view cuts each text that does not fit with "…".
        width = std::max(room, std::min(content, view / 2));
        const int left = view - width;
        if (others > left && others > 0) {
            const int least = QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("www"));
            for (int c = FileDialogModel::ColSlot0; c < FileDialogModel::ColCount; ++c)
                if (!header->isSectionHidden(c))
                    header->resizeSection(c, std::max(least, header->sectionSize(c) * left / others));
        }
    }
    header->resizeSection(FileDialogModel::ColName, width);
    fitted = true;
}

// Reads the folder again: the entries and their kinds and times, those the
// mode, the type and the item filter let through. What was selected stays
// selected.
void FileDialog::Impl::List()
{
    using namespace file_dialog_detail;
    // What is selected and current is noted by bytes, as rows shift when entries come or go. Only
    // for the same folder: after a change of folder the old names mean nothing.
    std::vector<std::string> keep;
    std::string current;
    if (model->folder == folder) {
        for (int r : SelectedRows())
            keep.push_back(model->entries[size_t(r)].bytes);
        const QModelIndex at = list->currentIndex();
        if (at.isValid())
            current = model->entries[size_t(at.row())].bytes;
    }
    // The same folder again: it changed while shown.
    if (listed && model->folder == folder && owner->m_folderRelisting)
        owner->m_folderRelisting(*owner, Utf8ToUtf16(folder));
    // Taken before the folder is read. If an entry is added during the reading, the older time
    // kept here differs from the folder's at the next look and the list is read again; taken
    // afterwards, it would hide that change.
    listedTime = LastWriteTimeNs(folder);
    listed = true;
    const bool folderMode = owner->m_mode == Mode::Folder;
    // No types or an index out of range gives an empty list, that is, no restriction. The
    // conditional yields a temporary list, whose life the const reference prolongs to the end of
    // the method.
    const QStringList& patterns = typePatterns.empty() || typeIndex < 0 || size_t(typeIndex) >= typePatterns.size()
        ? QStringList()
        : typePatterns[size_t(typeIndex)];
    std::vector<Entry> entries;
    for (std::string& bytes : ListFolder(folder)) {
        if (!showHidden && !bytes.empty() && bytes.front() == '.')
            continue;
        const std::string path = Join(folder, bytes);
        // stat follows links, so a link to a folder is listed as a folder, and a link to a file
        // has the size of trust of its target: kind and time are the target's.
        struct stat st;
        // Broken links, devices and pipes are not listed.
        if (::stat(path.c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
            continue;
        Entry e;
        e.folder = S_ISDIR(st.st_mode);
        if (folderMode && !e.folder)
            continue;
        e.name = Utf8ToUtf16(bytes);
        // Patterns hold for files only; folders stay listed under any type, or the user could not
        // walk through them. The true name is matched, not the text shown.
        if (!e.folder && !patterns.isEmpty()) {
            bool matches = false;
            for (const QString& p : patterns)
                matches = matches || Matches(U(p), e.name);
            if (!matches)
                continue;
        }
        // The owner's filter comes last, so it is called only for entries that passed all other
        // tests, and it gets the full path.
        if (filter && !filter(Utf8ToUtf16(path), e.folder))
            continue;
        // Widened to 64 bits before it is multiplied: 2 s and 5 ns give 2000000005.
        e.timeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        e.shown = Shown(e.name);
        // The bytes are moved away last, as the path and the name above are made from them.
        e.bytes = std::move(bytes);
        entries.push_back(std::move(e));
    }
    ++syncing;
    model->Reset(folder, std::move(entries));
    --syncing;
    std::vector<int> rows;
    for (const std::string& b : keep)
        if (const int r = model->RowOf(b); r >= 0)
            rows.push_back(r);
    // Rows selected before win. If none is left, the names in the box pick the rows, so a name set
    // before the first listing is selected as soon as its entry appears.
    if (!rows.empty())
        SelectRows(rows);
    else if (!nameEdit->text().isEmpty())
        SelectRowsNamed(file_dialog_detail::NamesIn(BoxNames()));
    // Set after the selection, because SelectRows has just put the current row on the first
    // selected one.
    if (const int r = current.empty() ? -1 : model->RowOf(current); r >= 0) {
        ++syncing;
        list->selectionModel()->setCurrentIndex(model->index(r, 0), QItemSelectionModel::NoUpdate);
        --syncing;
    }
    QStringList names;
    for (const Entry& e : model->entries)
        names << e.shown;
    completions->setStringList(names);
    FitColumns();
    UpdateOk();
}

// Shows the folder in the look-in box, the side bar and the history.
void FileDialog::Impl::ShowFolder(const std::string& bytes, bool record)
{
    using namespace file_dialog_detail;
    // Copied before anything else, as Back and Forward pass a reference into the history; below
    // only the copy is used.
    folder = bytes;
    // A new folder cuts off what Forward could reach. With a, b, c and historyAt 1, entering d
    // shortens the list to a, b and appends d, so historyAt is 2. The folder already current adds
    // nothing.
    if (record && (historyAt < 0 || history[size_t(historyAt)] != folder)) {
        history.resize(size_t(historyAt + 1));
        history.push_back(folder);
        historyAt = int(history.size()) - 1;
    }
    lookIn->clear();
    std::vector<std::string> chain;
    // "/a/b" gives "/a/b", "/a" and "/". The box takes them in reverse, so the root stands on top
    // and the last item is the folder itself.
    for (std::string f = folder;; f = ParentOf(f)) {
        chain.push_back(f);
        if (f == "/")
            break;
    }
    const QFileIconProvider& icons = model->icons;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        lookIn->addItem(icons.icon(QAbstractFileIconProvider::Folder), Shown(Utf8ToUtf16(*it)),
                        QByteArray::fromStdString(*it));
    lookIn->setCurrentIndex(lookIn->count() - 1);
    lookIn->setToolTip(Spelled(Utf8ToUtf16(folder)));
    backButton->setEnabled(historyAt > 0);
    forwardButton->setEnabled(historyAt >= 0 && historyAt + 1 < int(history.size()));
    upButton->setEnabled(folder != "/");
    // A folder that is none of the places leaves the side bar without a mark.
    places->clearSelection();
    for (int i = 0; i < places->count(); ++i)
        if (places->item(i)->data(Qt::UserRole).toByteArray().toStdString() == folder) {
            const QSignalBlocker block(places);
            places->setCurrentRow(i);
        }
}

// Enters a folder as the user does: the folder check may refuse it.
void FileDialog::Impl::Navigate(const std::string& bytes)
{
    if (bytes.empty())
        return;
    // The new path is shown first and checked afterwards; when the owner refuses, FolderEntered
    // goes back to the folder before.
    ShowFolder(file_dialog_detail::CleanFolder(bytes), true);
    owner->FolderEntered(Utf8ToUtf16(folder));
    // FolderEntered does nothing for the folder it was last told of. This call covers that case,
    // when the folder has changed on the disk since.
    ListIfChanged();
}

// Moves within the history without recording, so the folders ahead stay there for Forward. The
// owner's check is asked here as well, also for a folder it once let pass.
void FileDialog::Impl::Back()
{
    if (historyAt <= 0)
        return;
    --historyAt;
    ShowFolder(history[size_t(historyAt)], false);
    owner->FolderEntered(Utf8ToUtf16(folder));
    ListIfChanged();
}

// The mirror of Back: with three entries the last place is 2, and from there nothing happens.
void FileDialog::Impl::Forward()
{
    if (historyAt < 0 || historyAt + 1 >= int(history.size()))
        return;
    ++historyAt;
    ShowFolder(history[size_t(historyAt)], false);
    owner->FolderEntered(Utf8ToUtf16(folder));
    ListIfChanged();
}

// A double click or Enter on an entry: a folder is entered, a file taken.
void FileDialog::Impl::Activate(const QModelIndex& index)
{
    if (!index.isValid() || size_t(index.row()) >= model->entries.size())
        return;
    const Entry& e = model->entries[size_t(index.row())];
    if (e.folder) {
        // The path is built and the mode read before Navigate, because its listing replaces the
        // entries and e then refers to an object that is gone.
        const std::string target = file_dialog_detail::Join(folder, e.bytes);
        const bool clearName = owner->m_mode == Mode::Folder;
        Navigate(target);
        // In the folder mode the box held the name of the folder just entered; left there, it
        // would be looked for inside that folder.
        if (clearName)
            SetBoxText(u"");
    } else if (owner->m_mode != Mode::Folder) {
        owner->TryAccept();
    }
}

bool FileDialog::Impl::ListKey(QKeyEvent* e)
{
    // Keys of the number pad carry a modifier of their own, which is masked out so that its Enter
    // counts as a plain Enter.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier)
            return false;
        // Enter opens the current entry only if it is also selected. A current row left over from
        // earlier must not win over a name typed into the box.
        if (list->currentIndex().isValid() && list->selectionModel()->isSelected(list->currentIndex()))
            Activate(list->currentIndex());
        else
            owner->TryAccept();
        return true;
    case Qt::Key_Backspace:
        if (mods != Qt::NoModifier)
            return false;
        Navigate(file_dialog_detail::ParentOf(folder));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
        // False gives the key back to the view, where plain arrows move the current row; only with
        // Alt do they walk through folders.
        if (mods != Qt::AltModifier)
            return false;
        if (e->key() == Qt::Key_Left)
            Back();
        else if (e->key() == Qt::Key_Right)
            Forward();
        else
            Navigate(file_dialog_detail::ParentOf(folder));
        return true;
    case Qt::Key_Delete:
        if (mods != Qt::NoModifier)
            return false;
        DeleteCurrent();
        return true;
    default:
        return false;
    }
}

// Enter while the name box shows its completions: a name the user moved to
// in the list is put into the box (the completer's way); otherwise the
// dialog takes what is typed, as Enter does without the list (a whole name
// typed is offered as its own completion, and the list only went away).
bool FileDialog::Impl::CompletionKey(QKeyEvent* e)
{
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QAbstractItemView* popup = completer->popup();
    const QModelIndex at = popup->currentIndex();
    // False leaves Enter to the completer, which puts the marked name into the box. A marked name
    // equal to the text typed is no move of the user's, so the dialog is to take it.
    if (at.isValid() && popup->selectionModel()->isSelected(at) && at.data().toString() != nameEdit->text())
        return false;
    // Hidden before TryAccept, which may show a message box or close the dialog while the list of
    // completions still holds the keyboard.
    popup->hide();
    owner->TryAccept();
    return true;
}

// The name box follows the selection: the files chosen in the list (the
// folders in the folder mode), in quotes when there are several.
void FileDialog::Impl::SelectionChanged()
{
    // The change was made by code, and whoever made it also looks after the box; only the OK
    // button follows here.
    if (syncing) {
        UpdateOk();
        return;
    }
    std::vector<std::u16string> names;
    QStringList shown;
    const bool folderMode = owner->m_mode == Mode::Folder;
    for (int r : SelectedRows()) {
        const Entry& e = model->entries[size_t(r)];
        // A folder selected in a file mode, or a file in the folder mode, does not get into the
        // box.
        if (e.folder != folderMode)
            continue;
        names.push_back(e.name);
        shown << e.shown;
    }
    // When nothing suitable is selected, the box keeps its text: a name typed for saving survives
    // a click on a folder.
    if (!names.empty() && !nameBoxHidden) {
        ++syncing;
        boundShown = file_dialog_detail::Quoted(shown);
        boundNames = file_dialog_detail::Quoted(names);
        nameEdit->setText(boundShown);
        --syncing;
    }
    UpdateOk();
}

// The list follows the name box: the entries it names are selected, the
// others not.
void FileDialog::Impl::NameEdited()
{
    // Each key typed comes through here. When no entry has the name typed, the selection is
    // cleared, and that is needed: Chosen prefers selected rows to the box and would otherwise go
    // on returning the old file.
    if (!syncing)
        SelectRowsNamed(file_dialog_detail::NamesIn(BoxNames()));
    UpdateOk();
}

// Selects the entries with these names: an entry whose own name it is, or
// the one entry that shows so.
void FileDialog::Impl::SelectRowsNamed(const std::vector<std::u16string>& names)
{
    std::vector<int> rows;
    for (const std::u16string& n : names) {
        // The entry whose true name it is wins. A name that only shows so counts when a single
        // entry does: where two entries both show as "a" and U+FFFD, neither is selected, as
        // either would be a guess.
        int exact = -1, alike = -1, alikeCount = 0;
        const QString text = Q(n);
        for (size_t r = 0; r < model->entries.size(); ++r) {
            const Entry& e = model->entries[r];
            if (e.name == n)
                exact = int(r);
            else if (e.shown == text) {
                alike = int(r);
                ++alikeCount;
            }
        }
        const int row = exact >= 0 ? exact : alikeCount == 1 ? alike : -1;
        // A name given twice selects its row once.
        if (row >= 0 && std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    // In single selection only the first name found counts.
    if (list->selectionMode() == QAbstractItemView::SingleSelection && rows.size() > 1)
        rows.resize(1);
    if (rows != SelectedRows() || rows.empty())
        SelectRows(rows);
}

// Puts a text into the name box; names with bytes that are not UTF-8 show
// as the list shows them and keep their bytes.
void FileDialog::Impl::SetBoxText(const std::u16string& text)
{
    const QString shown = file_dialog_detail::Shown(text);
    // Bound before setText, whose signal runs NameEdited at once: BoxNames has to know the pair by
    // then, or it would take the U+FFFD shown for part of the name.
    boundShown = shown;
    boundNames = text;
    nameEdit->setText(shown);
}

// The names the name box stands for.
std::u16string FileDialog::Impl::BoxNames() const
{
    const QString text = nameEdit->text();
    // A file with the byte E9 in its name shows U+FFFD in the box. As long as the text is
    // untouched the true name is returned; after an edit it is the text, which PathOfTyped then
    // tries to match to an entry.
    return text == boundShown ? boundNames : U(text);
}

// A name typed into the name box as a full path: relative to the folder,
// "~" the home folder. A name shown with U+FFFD is the entry of its folder
// that alone shows so.
std::u16string FileDialog::Impl::PathOfTyped(const std::u16string& name) const
{
    using namespace file_dialog_detail;
    std::string bytes = Utf16ToUtf8(name);
    // An entry really named "~" comes before the home folder. "~" gives the home folder, "~/runs"
    // the folder runs in it, and "~runs" remains an ordinary name.
    if (!FileExists(Join(folder, bytes)) && !bytes.empty() && bytes.front() == '~'
        && (bytes.size() == 1 || bytes[1] == '/'))
        if (const char* home = std::getenv("HOME"); home && *home)
            bytes = std::string(home) + bytes.substr(1);
    if (bytes.empty() || bytes.front() != '/')
        bytes = Join(folder, bytes);
    // The folder is searched only for a name with U+FFFD that does not exist as written.
    if (name.find(u'\xFFFD') == std::u16string::npos || FileExists(bytes))
        return Utf8ToUtf16(bytes);
    const size_t slash = bytes.find_last_of('/');
    // Keeps its closing slash, so that where + found is a full path, also directly below the root.
    const std::string where = bytes.substr(0, slash + 1);
    const QString shownName = Shown(Utf8ToUtf16(bytes.substr(slash + 1)));
    std::string found;
    int matches = 0;
    for (const std::string& entry : ListFolder(where))
        if (Shown(Utf8ToUtf16(entry)) == shownName) {
            found = entry;
            ++matches;
        }
    // With no match or with several, the path stays as typed, and the callers' tests for existence
    // decide about it.
    return Utf8ToUtf16(matches == 1 ? where + found : bytes);
}

// What OK would take: the selected entries, else the names of the name
// box, else (where a new name may be given) the folder itself.
std::vector<std::u16string> FileDialog::Impl::Chosen() const
{
    std::vector<std::u16string> paths;
    // Selected rows come before the box; their paths are built from the bytes, so no text shown
    // has to be turned back into a name.
    for (int r : SelectedRows())
        paths.push_back(model->PathOf(r));
    if (!paths.empty())
        return paths;
    if (!nameEdit->text().isEmpty()) {
        for (const std::u16string& n : file_dialog_detail::NamesIn(BoxNames()))
            paths.push_back(PathOfTyped(n));
        return paths;
    }
    // No row and an empty box. Where existing files are asked for, the result is empty; otherwise
    // it is the folder itself, which is a usual answer in the folder mode and which UpdateOk turns
    // down for a file.
    const QFileDialog::FileMode mode = FileMode();
    if (mode != QFileDialog::ExistingFile && mode != QFileDialog::ExistingFiles)
        paths.push_back(Utf8ToUtf16(folder));
    return paths;
}

// OK can be pressed when it would take something: in the folder mode an
// existing folder, for files to be opened existing files, else a name.
void FileDialog::Impl::UpdateOk()
{
    const std::vector<std::u16string> chosen = Chosen();
    bool enable = !chosen.empty();
    // ".." leaves OK enabled without further tests, as TryAccept answers it by going to the folder
    // above.
    if (enable && nameEdit->text() != QStringLiteral("..")) {
        switch (FileMode()) {
        case QFileDialog::Directory:
            enable = IsFolder(Utf16ToUtf8(chosen.front()));
            break;
        case QFileDialog::AnyFile:
            // The folder itself, taken for want of a name, is no file.
            enable = !(nameEdit->text().isEmpty() && SelectedRows().empty() && Utf16ToUtf8(chosen.front()) == folder);
            break;
        default:
            // One missing name among several is enough to disable OK.
            for (const auto& p : chosen)
                enable = enable && FileExists(Utf16ToUtf8(p));
            break;
        }
    }
    okButton->setEnabled(enable);
}

// A type chosen: the list shows its files; a name to be saved takes its
// extension.
void FileDialog::Impl::UseType(int index)
{
    if (index < 0 || index >= typeNames.size())
        return;
    typeIndex = index;
    if (owner->m_mode == Mode::Save && size_t(index) < typePatterns.size() && !typePatterns[size_t(index)].isEmpty()) {
        // The first pattern gives the extension: "*.SMP" turns "run.txt" into "run.SMP". "*" has
        // no dot and "*.*" gives a star, so both leave the name alone.
        const QString first = typePatterns[size_t(index)].front();
        const qsizetype dot = first.lastIndexOf(u'.');
        const QString extension = dot >= 0 ? first.mid(dot + 1) : QString();
        std::u16string name = BoxNames();
        const size_t nameDot = name.find_last_of(u'.');
        const size_t slash = name.find_last_of(u'/');
        // A name without a dot, one that ends with its dot, and one whose last dot is in a folder
        // part, such as "a.b/run", all stay as they are.
        if (!extension.isEmpty() && !extension.contains(u'*') && nameDot != std::u16string::npos
            && (slash == std::u16string::npos || nameDot > slash) && nameDot + 1 < name.size()) {
            name = name.substr(0, nameDot + 1) + U(extension);
            ++syncing;
            // The selected rows are let go first, with the box held still; Chosen would otherwise
            // take them and ignore the changed name.
            list->selectionModel()->clearSelection();
            --syncing;
            SetBoxText(name);
        }
    }
    if (dialog->isVisible() || listed)
        List();
}

void FileDialog::Impl::MakeNewFolder()
{
    const QString base = QFileDialog::tr("New Folder");
    std::string name = Utf16ToUtf8(U(base));
    // Tries "New Folder", "New Folder (2)" and so on to "New Folder (999)"; the limit ends the
    // loop even where all of them are taken.
    for (int n = 2; FileExists(file_dialog_detail::Join(folder, name)) && n < 1000; ++n)
        name = Utf16ToUtf8(U(base + QStringLiteral(" (%1)").arg(n)));
    if (!CreateFolder(file_dialog_detail::Join(folder, name))) {
        MessageBoxRequest r;
        r.owner = ownerWindow.get();
        r.text = U(QFileDialog::tr("Could not create folder."));
        r.caption = U(dialog->windowTitle());
        r.icon = MsgIcon::Exclamation;
        ShowMessageBox(r);
        return;
    }
    List();
    // The new folder may be missing from the list, for instance when the item filter turns it
    // down; then no editor is opened. Otherwise its name is offered for editing at once.
    if (const int row = model->RowOf(name); row >= 0) {
        SelectRows({row});
        list->setFocus();
        list->scrollTo(model->index(row, 0));
        list->edit(model->index(row, 0));
    }
}

bool FileDialog::Impl::Rename(int row, const QString& text)
{
    if (row < 0 || size_t(row) >= model->entries.size())
        return false;
    // A copy and not a reference: the owner's check below is called with the dialog and could
    // cause a listing, which replaces the entries.
    const Entry e = model->entries[size_t(row)];
    // A name that is not UTF-8 is shown, not spelled: left as it shows, it
    // keeps its bytes.
    if (text == e.shown || text.isEmpty() || text.contains(u'/'))
        return false;
    const std::string to = Utf16ToUtf8(U(text));
    // (told once the list's editing is over)
    const std::string from = file_dialog_detail::Join(folder, e.bytes);
    if (e.folder ? FolderChangeRefused(from) : ChangeRefused(from, true))
        return false;
    // The new name has to be free, since the POSIX rename replaces an existing file without
    // asking.
    if (FileExists(file_dialog_detail::Join(folder, to))
        || !RenameFile(file_dialog_detail::Join(folder, e.bytes), file_dialog_detail::Join(folder, to)))
        return false;
    // This runs while the view is still closing its editor, and a model reset in the middle of
    // that would take the row away from under it. So the listing waits for the event loop; with
    // the dialog as context it is dropped if the dialog is deleted first.
    QTimer::singleShot(0, dialog, [this, to] {
        List();
        if (const int r = model->RowOf(to); r >= 0)
            SelectRows({r});
        // SelectRows does not touch the name box, so the new name is put there by this call.
        SelectionChanged();
    });
    return true;
}

void FileDialog::Impl::DeleteCurrent()
{
    // Works on the current row, not on all selected ones.
    const QModelIndex at = list->currentIndex();
    if (!at.isValid() || size_t(at.row()) >= model->entries.size())
        return;
    // Copied, because the question below lets events run, and a listing in that time replaces the
    // entries.
    const Entry e = model->entries[size_t(at.row())];
    // Only a file is put to the owner's check. A folder can be removed only when it is empty, so
    // there is no file inside to ask about.
    if (!e.folder && ChangeRefused(file_dialog_detail::Join(folder, e.bytes), false))
        return;
    MessageBoxRequest r;
    r.owner = ownerWindow.get();
    r.caption = U(dialog->windowTitle());
    r.text = U(QFileDialog::tr("Are you sure you want to delete '%1'?").arg(e.shown));
    r.buttons = MsgButtons::YesNo;
    r.icon = MsgIcon::Question;
    if (ShowMessageBox(r) != MsgAnswer::Yes)
        return;
    const std::string path = file_dialog_detail::Join(folder, e.bytes);
    // rmdir takes only an empty folder; one with content fails here and gets the message below.
    if (e.folder ? ::rmdir(path.c_str()) != 0 : !RemoveFile(path)) {
        MessageBoxRequest failed;
        failed.owner = ownerWindow.get();
        failed.caption = r.caption;
        failed.text = U(e.folder ? QFileDialog::tr("Could not delete directory.") : QFileDialog::tr("Could not delete file."));
        failed.icon = MsgIcon::Exclamation;
        ShowMessageBox(failed);
    }
    // Listed after a failure too, as the entry may have vanished in the meantime.
    List();
}

// The owner's check of a file about to be renamed or deleted: a reason
// given refuses it, shown in a box (now, or once the current event is over).
bool FileDialog::Impl::ChangeRefused(const std::string& path, bool toldLater)
{
    if (!owner->m_changeCheck)
        return false;
    // The check gets the full path; an empty reason means that the change is allowed.
    const std::u16string reason = owner->m_changeCheck(*owner, Utf8ToUtf16(path));
    if (reason.empty())
        return false;
    // The reason is captured as a copy, because when told later the lambda runs after this method
    // has returned.
    auto tell = [this, reason] {
        MessageBoxRequest r;
        r.owner = ownerWindow.get();
        r.caption = U(dialog->windowTitle());
        r.text = reason;
        r.icon = MsgIcon::Exclamation;
        ShowMessageBox(r);
    };
    if (toldLater)
        QTimer::singleShot(0, dialog, tell);
    else
        tell();
    return true;
}

// The owner's check of every file inside a folder about to be renamed
// (a file that may not be renamed may not move with its folder either): the
// first reason given refuses it, told once the list's editing is over.
bool FileDialog::Impl::FolderChangeRefused(const std::string& path)
{
    if (!owner->m_changeCheck)
        return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // Goes through the whole tree below the folder with error codes, so that it does not throw.
    // Links are passed over: a link moves with the folder, but the file it points to stays where
    // it is.
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec) && ChangeRefused(it->path().string(), true))
            return true;
    return false;
}

void FileDialog::Impl::ContextMenu(const QPoint& at)
{
    QMenu menu(list);
    // The point is in the viewport's coordinates, as the signal gives it. Over empty space the
    // index is invalid, and Rename and Delete are disabled.
    const QModelIndex index = list->indexAt(at);
    QAction* rename = menu.addAction(QFileDialog::tr("&Rename"));
    QAction* remove = menu.addAction(QFileDialog::tr("&Delete"));
    rename->setEnabled(index.isValid());
    remove->setEnabled(index.isValid());
    menu.addSeparator();
    QAction* hidden = menu.addAction(QFileDialog::tr("Show &hidden files"));
    hidden->setCheckable(true);
    hidden->setChecked(showHidden);
    QAction* newFolder = menu.addAction(QFileDialog::tr("&New Folder"));
    // Gives null when the menu is closed without a choice, and then none of the branches applies.
    QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at));
    if (chosen == rename)
        list->edit(index.siblingAtColumn(0));
    else if (chosen == remove)
        DeleteCurrent();
    else if (chosen == hidden) {
        showHidden = !showHidden;
        List();
    } else if (chosen == newFolder)
        MakeNewFolder();
}

FileDialog::FileDialog() : m_impl(std::make_unique<Impl>())
{
    // Set before Build, as the handlers connected there reach the mode and the callbacks through
    // it.
    m_impl->owner = this;
    m_impl->Build();
    m_impl->ownerWindow->Bind(m_impl->dialog, false);
    m_impl->folder = file_dialog_detail::CleanFolder(".");
    // The side bar's places until the caller gives its own: the file
    // system's root and the home folder.
    std::vector<std::u16string> places = {u"/"};
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        places.push_back(Utf8ToUtf16(home));
    SetPlaces(places);
    SetMode(Mode::Open);
}

FileDialog::~FileDialog()
{
    // The wrapper is bound to the dialog, so it is released before the dialog is deleted; the
    // dialog then deletes its child widgets.
    m_impl->ownerWindow.reset();
    delete m_impl->dialog;
}

void FileDialog::SetMode(Mode mode)
{
    m_mode = mode;
    m_impl->ApplyMode();
}

void FileDialog::SetMultiSelect(bool on)
{
    m_multiSelect = on;
    // The list's selection mode depends on this flag through FileMode, so the mode is applied
    // again.
    SetMode(m_mode);
}

void FileDialog::SetMustExist(bool on)
{
    m_mustExist = on;
    SetMode(m_mode);
}

void FileDialog::SetTitle(const std::u16string& title)
{
    // From here on ApplyMode no longer replaces the title by the mode's own.
    m_impl->titleSet = true;
    m_impl->dialog->setWindowTitle(Q(title));
}

std::u16string FileDialog::GetTitle() const { return U(m_impl->dialog->windowTitle()); }

void FileDialog::SetOkLabel(const std::u16string& label)
{
    // An empty label is ignored; it does not bring the mode's own label back.
    if (label.empty())
        return;
    m_impl->okLabel = Q(label);
    m_impl->okButton->setText(m_impl->okLabel);
}

std::u16string FileDialog::GetOkLabel() const { return U(m_impl->okButton->text()); }

void FileDialog::SetTypes(const std::vector<Type>& types)
{
    m_types = types;
    m_impl->typeNames.clear();
    m_impl->typePatterns.clear();
    for (const Type& t : types) {
        m_impl->typeNames << file_dialog_detail::NameFilterOf(t);
        m_impl->typePatterns.push_back(file_dialog_detail::PatternsOf(t.mask));
    }
    m_impl->typeBox->clear();
    m_impl->typeBox->addItems(m_impl->typeNames);
    // The first type becomes the current one. Without types it is -1, which List takes as no
    // restriction. The owner's callback is not called, as these calls do not emit activated.
    m_impl->typeIndex = m_impl->typeNames.isEmpty() ? -1 : 0;
    m_impl->typeBox->setCurrentIndex(m_impl->typeIndex);
    if (m_impl->listed)
        m_impl->List();
}

std::vector<std::u16string> FileDialog::ShownTypeNames() const
{
    std::vector<std::u16string> out;
    for (const QString& f : m_impl->typeNames)
        out.push_back(U(f));
    return out;
}

void FileDialog::SetPlaces(const std::vector<std::u16string>& folders)
{
    m_impl->placesGiven.clear();
    m_impl->places->clear();
    const QFileIconProvider& icons = m_impl->model->icons;
    for (const auto& f : folders) {
        if (f.empty())
            continue;
        m_impl->placesGiven.push_back(f);
        const std::string bytes = file_dialog_detail::CleanFolder(Utf16ToUtf8(f));
        auto* item = new QListWidgetItem(icons.icon(QAbstractFileIconProvider::Folder),
                                         file_dialog_detail::Shown(file_dialog_detail::LastPart(bytes)));
        item->setData(Qt::UserRole, QByteArray::fromStdString(bytes));
        item->setToolTip(file_dialog_detail::Spelled(Utf8ToUtf16(bytes)));
        // A place that is no folder at this moment is listed but disabled; this is tested only
        // here, not again later.
        if (!IsFolder(bytes))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        m_impl->places->addItem(item);
    }
    // The side bar is as wide as its names (within reason).
    const QFontMetrics metrics(m_impl->places->font());
    // The width is that of the longest name plus 40, but at least eight and at most sixteen times
    // the letter w, so one long name cannot push the list aside.
    int width = metrics.horizontalAdvance(QStringLiteral("wwwwwwww"));
    for (int i = 0; i < m_impl->places->count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(m_impl->places->item(i)->text()) + 40);
    width = std::min(width, metrics.horizontalAdvance(QStringLiteral("wwwwwwwwwwwwwwww")));
    const QList<int> sizes = m_impl->splitter->sizes();
    // Sizes that add up to nothing are replaced by 600. A side bar of 150 then leaves 450 for the
    // list, which is asked to have at least 300 in any case.
    const int total = sizes.size() == 2 && sizes[0] + sizes[1] > 0 ? sizes[0] + sizes[1] : 600;
    m_impl->splitter->setSizes({width, std::max(total - width, 300)});
}

std::vector<std::u16string> FileDialog::GetPlaces() const { return m_impl->placesGiven; }

void FileDialog::SetItemFilter(ItemFilter filter)
{
    // Applied at once only while the dialog is shown; otherwise the next listing uses it.
    m_impl->filter = std::move(filter);
    if (m_impl->listed && m_impl->dialog->isVisible())
        m_impl->List();
}

void FileDialog::SetCellProvider(CellProvider provider)
{
    m_impl->model->provider = std::move(provider);
    // The texts kept are the old provider's answers, so they are dropped; the new provider is
    // asked when a cell is next read.
    for (const Entry& e : m_impl->model->entries)
        e.provided[0] = e.provided[1] = std::nullopt;
}

void FileDialog::SetFolder(const std::u16string& folder)
{
    if (folder.empty())
        return;
    // Shown and recorded without FolderEntered, so neither the owner's check nor its callback runs
    // here. A folder set before Run goes through both when the showing begins.
    m_impl->ShowFolder(file_dialog_detail::CleanFolder(Utf16ToUtf8(folder)), true);
    if (m_impl->dialog->isVisible())
        m_impl->ListIfChanged();
}

std::u16string FileDialog::GetFolder() const { return Utf8ToUtf16(m_impl->folder); }

void FileDialog::SetFileName(const std::u16string& name)
{
    // The name given is the choice: rows still selected in the list are
    // let go first.
    ++m_impl->syncing;
    m_impl->list->selectionModel()->clearSelection();
    --m_impl->syncing;
    m_impl->SetBoxText(name);
}

void FileDialog::TypeIntoNameBox(const std::u16string& text)
{
    QLineEdit* edit = m_impl->nameEdit;
    edit->setFocus();
    // Goes to the end without selecting, so the text is appended to what the box holds instead of
    // replacing it.
    edit->end(false);
    // Key by key, as typed: the name box's edit signals follow.
    for (const QChar c : Q(text)) {
        // The edit inserts the text carried by the event, so the key code can stay unknown.
        // sendEvent delivers directly: the list has followed each letter before the next is sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

std::u16string FileDialog::GetFileName() const { return m_impl->BoxNames(); }

void FileDialog::SetTypeIndex(int index)
{
    if (index < 0 || index >= m_impl->typeNames.size())
        return;
    // setCurrentIndex does not emit activated, so the type is applied by hand. The owner's
    // callback is left out; ChooseType adds it.
    m_impl->typeBox->setCurrentIndex(index);
    m_impl->UseType(index);
}

int FileDialog::GetTypeIndex() const { return m_impl->typeIndex; }

void FileDialog::SetColumns(const std::vector<Column>& columns)
{
    FileDialogModel* model = m_impl->model;
    m_impl->columns.clear();
    int slot = 0;
    // Slots are given out anew in the order asked for: with name, key A, date, key B, A gets slot
    // 0 and B slot 1. The order on the screen is set separately by ApplyColumns.
    model->providedKey[0] = model->providedKey[1] = -1;
    model->heading[FileDialogModel::ColSlot0] = model->heading[FileDialogModel::ColSlot1] = QString();
    for (const Column& c : columns) {
        if (c.key == ColumnName) {
            if (!c.heading.empty())
                model->heading[FileDialogModel::ColName] = Q(c.heading);
        } else if (c.key == ColumnDate) {
            if (!c.heading.empty())
                model->heading[FileDialogModel::ColDate] = Q(c.heading);
        } else {
            // Keys beyond the limit are left out and are missing from GetColumns too. The model's
            // arrays hold two slots, so raising the limit above 2 means enlarging them and the
            // column enum.
            if (slot >= MaxProvidedColumns)
                continue;
            model->providedKey[slot] = c.key;
            model->heading[FileDialogModel::ColSlot0 + slot] = Q(c.heading);
            ++slot;
        }
        m_impl->columns.push_back(c);
    }
    // The texts are kept by slot and not by key, so after the slots are given out anew they may
    // belong to another column.
    for (const Entry& e : model->entries)
        e.provided[0] = e.provided[1] = std::nullopt;
    emit model->headerDataChanged(Qt::Horizontal, 0, FileDialogModel::ColCount - 1);
    if (!model->entries.empty())
        emit model->dataChanged(model->index(0, 0), model->index(int(model->entries.size()) - 1, FileDialogModel::ColCount - 1));
    m_impl->ApplyColumns();
}

std::vector<FileDialog::Column> FileDialog::GetColumns() const { return m_impl->columns; }

void FileDialog::HideNameBox()
{
    // The flag also stops SelectionChanged from filling the box. The hidden box still counts,
    // though: a name set by SetFileName is what Chosen returns when no row is selected.
    m_impl->nameBoxHidden = true;
    m_impl->nameEdit->hide();
    m_impl->nameLabel->hide();
}

bool FileDialog::IsNameBoxHidden() const { return m_impl->nameBoxHidden; }

std::vector<std::u16string> FileDialog::CurrentSelection() const { return m_impl->Chosen(); }

// Takes the choice through its checks in a fixed order: "..", an empty choice, folder or file,
// existence, the owner's check, a file held by a run, replacing. The first one that fails returns
// false and leaves the dialog open; the results are stored only when all have passed.
bool FileDialog::TryAccept()
{
    Impl& impl = *m_impl;
    QDialog* d = impl.dialog;
    // ".." goes to the folder above.
    if (impl.nameEdit->text() == QStringLiteral("..") && impl.SelectedRows().empty()) {
        impl.Navigate(file_dialog_detail::ParentOf(impl.folder));
        // The ".." stays in the box, selected: another Enter goes up once more, and a typed letter
        // replaces it.
        impl.nameEdit->selectAll();
        return false;
    }
    const std::vector<std::u16string> chosen = impl.Chosen();
    if (chosen.empty())
        return false;
    if (m_mode == Mode::Folder) {
        const std::string first = Utf16ToUtf8(chosen.front());
        if (!FileExists(first)) {
            MessageBoxRequest r;
            r.owner = AsOwner();
            r.text = U(QFileDialog::tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.")
                           .arg(file_dialog_detail::Shown(Utf8ToUtf16(first.substr(first.find_last_of('/') + 1)))));
            r.caption = U(d->windowTitle());
            r.icon = MsgIcon::Exclamation;
            ShowMessageBox(r);
            return false;
        }
        // The name exists but is no folder; this is refused without a message.
        if (!IsFolder(first))
            return false;
    } else {
        // A folder named in a file mode is entered, as the dialog does.
        for (const std::u16string& p : chosen) {
            const std::string bytes = Utf16ToUtf8(p);
            if (IsFolder(bytes)) {
                // A folder named in the name box leaves it empty; a name
                // typed before a folder was picked in the list stays.
                const bool named = impl.SelectedRows().empty();
                // Whether the folder came from the box is noted before this call, as its listing
                // changes the selection.
                impl.Navigate(bytes);
                // The box is emptied only if the folder was really entered. After a refusal the
                // current folder is the one before, and the name stays for the user to correct.
                if (named && impl.folder == file_dialog_detail::CleanFolder(bytes))
                    impl.SetBoxText(u"");
                return false;
            }
        }
    }
    // The paths must exist when the dialog says so.
    if (m_mode == Mode::Open && m_mustExist)
        for (const std::u16string& p : chosen)
            if (!FileExists(Utf16ToUtf8(p))) {
                const std::string bytes = Utf16ToUtf8(p);
                MessageBoxRequest r;
                r.owner = AsOwner();
                r.text = U(QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                               .arg(file_dialog_detail::Shown(Utf8ToUtf16(bytes.substr(bytes.find_last_of('/') + 1)))));
                r.caption = U(d->windowTitle());
                r.icon = MsgIcon::Exclamation;
                ShowMessageBox(r);
                return false;
            }
    if (m_okCheck && !m_okCheck(*this))
        return false;
    // Read again, because the owner's check is handed the dialog and may have set another name or
    // folder; the tests below and the result must go by that.
    const std::vector<std::u16string> paths = impl.Chosen();
    if (paths.empty())
        return false;
    // A file that a run holds is not offered for replacing, whoever asks.
    if (m_mode == Mode::Save && paths.size() == 1 && RunLock::RefusesChange(ResolveLinks(Utf16ToUtf8(paths.front())))) {
        MessageBoxRequest r;
        r.owner = AsOwner();
        r.text = RunLock::RefusalText(Utf16ToUtf8(paths.front()));
        r.caption = U(d->windowTitle());
        r.icon = MsgIcon::Exclamation;
        ShowMessageBox(r);
        return false;
    }
    if (m_mode == Mode::Save && paths.size() == 1 && FileExists(Utf16ToUtf8(paths.front()))
        && !IsFolder(Utf16ToUtf8(paths.front()))) {
        // 0 means replace, 1 means do not, and 2 leaves the question to the dialog, which is also
        // the case without an owner's check. After the question only 0 goes on.
        int answer = m_overwriteCheck ? m_overwriteCheck(*this, paths.front()) : 2;
        if (answer == 2) {
            const std::string bytes = Utf16ToUtf8(paths.front());
            MessageBoxRequest r;
            r.owner = AsOwner();
            r.text = U(QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                           .arg(file_dialog_detail::Shown(Utf8ToUtf16(bytes.substr(bytes.find_last_of('/') + 1)))));
            r.caption = U(d->windowTitle());
            r.buttons = MsgButtons::YesNo;
            r.icon = MsgIcon::Exclamation;
            answer = ShowMessageBox(r) == MsgAnswer::Yes ? 0 : 1;
        }
        if (answer != 0)
            return false;
    }
    // Stored before accept, so the results are in place for whatever reacts to the closing.
    m_results = paths;
    d->accept();
    return true;
}

void FileDialog::FolderEntered(const std::u16string& folder)
{
    // Nothing counts as entered while a refusal is being undone, and a folder entered twice in a
    // row is reported once.
    if (m_inFolderChange || folder == m_lastFolder)
        return;
    if (m_folderCheck && !m_folderCheck(*this, folder)) {
        m_inFolderChange = true;
        // For the first folder of a showing there is none to go back to, so a refusal leaves it in
        // place.
        if (!m_lastFolder.empty()) {
            // Back to the folder before, which the history keeps as the
            // current one.
            if (m_impl->historyAt > 0 && m_impl->history[size_t(m_impl->historyAt)] == Utf16ToUtf8(folder)) {
                // With a, b in the history and b refused, b is erased and historyAt goes from 1 to
                // 0. ShowFolder then finds a as the current entry and adds nothing, so Back cannot
                // lead to the refused folder.
                m_impl->history.erase(m_impl->history.begin() + m_impl->historyAt);
                --m_impl->historyAt;
            }
            m_impl->ShowFolder(Utf16ToUtf8(m_lastFolder), true);
        }
        m_inFolderChange = false;
        m_impl->ListIfChanged();
        return;
    }
    // Set before the callback, so that a callback which leads here again with the same folder
    // returns at once.
    m_lastFolder = folder;
    if (m_folderChanged)
        m_folderChanged(*this, folder);
    // Listed after the callback, so that a filter, a type or columns it sets for this folder
    // already count in this listing.
    m_impl->List();
    m_impl->ApplyColumns();
    m_impl->FitColumns();
}

void FileDialog::PressOk() { TryAccept(); }

void FileDialog::PostOk()
{
    // The count tells Run that an OK is still to come. It goes down before TryAccept runs, so an
    // OK that the check posts in turn is counted as a new one.
    ++m_impl->postedOks;
    QTimer::singleShot(0, m_impl->dialog, [this] {
        --m_impl->postedOks;
        TryAccept();
    });
}

void FileDialog::Cancel() { m_impl->dialog->reject(); }

bool FileDialog::IsShown() const { return m_impl->dialog->isVisible(); }

bool FileDialog::IsOkEnabled() const { return m_impl->okButton->isEnabled(); }

Window* FileDialog::AsOwner() { return m_impl->ownerWindow.get(); }

int FileDialog::Run(Window* parent)
{
    QDialog* d = m_impl->dialog;
    // Setting a parent resets the window flags. They are handed over again together with
    // Qt::Dialog, or the dialog would become a plain child inside the parent.
    if (parent && parent->Widget())
        d->setParent(parent->Widget(), d->windowFlags() | Qt::Dialog);
    d->setModal(true);
    m_results.clear();
    // Cleared so that the first folder of each showing goes through the check and the callback,
    // even if it is the one shown last time.
    m_lastFolder.clear();
    m_impl->listed = false;
    m_impl->fitted = false;
    m_impl->ApplyMode();
    // Keeps the result of an earlier showing from being taken for the answer of this one.
    d->setResult(QDialog::Rejected);
    // Keys typed from the command that opens the dialog on reach it in order,
    // also those typed before the window system gives it the keyboard.
    const detail::KeysForComingWindow typedAhead(d);
    if (m_impl->nameBoxHidden)
        m_impl->list->setFocus();
    else
        m_impl->nameEdit->setFocus();
    // Run only once the dialog is up: FitColumns does nothing for a hidden dialog, and the owner's
    // callbacks may want to show something over it.
    auto firstFolder = [this] {
        FolderEntered(GetFolder());
        m_impl->ListIfChanged();
        if (m_impl->nameBoxHidden)
            HideNameBox();
    };
    m_impl->watch->start();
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
        // The limit is chosen anew at each turn, counted from the hook's return: 30 seconds while
        // an OK is waiting, otherwise 200 ms. Once the last OK is served after more than 200 ms,
        // the loop ends.
        while (d->isVisible() && timer.elapsed() < (m_impl->postedOks > 0 ? 30000 : 200))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Still open after that, the dialog is ended as if cancelled, so that a showing with a
        // hook comes to an end.
        if (d->isVisible())
            d->reject();
    } else {
        // Posted and not called, so that it runs inside the modal loop, when the dialog is already
        // shown.
        QTimer::singleShot(0, d, firstFolder);
        detail::ExecModal(d, QDialog::Rejected);
    }
    m_impl->watch->stop();
    // The next showing lists afresh, after its first folder's callbacks.
    m_impl->listed = false;
    // (a list of completions still shown would hold the keyboard on)
    m_impl->completer->popup()->hide();
    d->hide();
    // 1 when accepted and 2 for any other ending, such as Cancel or closing the window.
    return d->result() == QDialog::Accepted ? 1 : 2;
}

void FileDialog::SetShowHook(ShowHook hook) { file_dialog_detail::TheShowHook() = std::move(hook); }

// The listing itself runs directly within the call. The events before it let posted work finish,
// such as the listing after a rename; those after it let the widgets catch up.
void FileDialog::WaitForListing()
{
    QApplication::processEvents();
    m_impl->ListIfChanged();
    QApplication::processEvents();
}

std::vector<std::u16string> FileDialog::ListedNames()
{
    WaitForListing();
    std::vector<std::u16string> names;
    for (const Entry& e : m_impl->model->entries)
        names.push_back(U(e.shown));
    return names;
}

bool FileDialog::AreColumnsInView() const
{
    const QHeaderView* header = m_impl->list->header();
    int right = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            right = std::max(right, header->sectionViewportPosition(c) + header->sectionSize(c));
    // The right edge of the last shown column has to lie within the viewport, and the header must
    // not be scrolled; scrolled to the right, the columns could end inside the view with their
    // beginning cut off.
    return right <= m_impl->list->viewport()->width() && header->offset() == 0;
}

bool FileDialog::IsCompletionListShown() const { return m_impl->completer->popup()->isVisible(); }

// Reads the model as it stands, without the fresh look at the disk that ListedNames takes.
std::vector<std::u16string> FileDialog::NamesShown() const
{
    std::vector<std::u16string> names;
    for (const Entry& e : m_impl->model->entries)
        names.push_back(U(e.shown));
    return names;
}

std::u16string FileDialog::CellText(const std::u16string& name, int columnIndex)
{
    WaitForListing();
    if (columnIndex < 0 || size_t(columnIndex) >= m_impl->columns.size())
        return {};
    FileDialogModel* model = m_impl->model;
    // The index counts the columns as the caller set them, which is translated into the model's
    // column here.
    const int source = m_impl->ModelColumnOf(m_impl->columns[size_t(columnIndex)]);
    if (source < 0)
        return {};
    for (size_t r = 0; r < model->entries.size(); ++r)
        if (model->entries[r].name == name || U(model->entries[r].shown) == name)
            return U(model->index(int(r), source).data().toString());
    return {};
}

void FileDialog::FocusList() { m_impl->list->setFocus(); }

void FileDialog::SelectNames(const std::vector<std::u16string>& names)
{
    WaitForListing();
    Impl& impl = *m_impl;
    std::vector<int> rows;
    std::vector<std::u16string> chosen;
    QStringList shown;
    for (size_t r = 0; r < impl.model->entries.size(); ++r) {
        // Going by rows keeps the names in the list's order, and the break takes a row once even
        // if several of the given names fit it.
        const Entry& e = impl.model->entries[r];
        for (const auto& n : names)
            if (n == e.name || n == U(e.shown)) {
                rows.push_back(int(r));
                chosen.push_back(e.name);
                shown << e.shown;
                break;
            }
    }
    // Does not touch the box, so the box is set by hand below. Unlike a selection by the user this
    // also puts folders into it in a file mode, and when no name fits, the box is emptied.
    impl.SelectRows(rows);
    // The name box follows the selection (also while it has the focus).
    ++impl.syncing;
    impl.boundShown = file_dialog_detail::Quoted(shown);
    impl.boundNames = chosen.empty() ? std::u16string() : file_dialog_detail::Quoted(chosen);
    impl.nameEdit->setText(impl.boundShown);
    --impl.syncing;
    impl.UpdateOk();
    QApplication::processEvents();
}

void FileDialog::EnterFolder(const std::u16string& folder)
{
    m_impl->Navigate(Utf16ToUtf8(folder));
    QApplication::processEvents();
}

void FileDialog::PressDelete()
{
    WaitForListing();
    m_impl->DeleteCurrent();
    QApplication::processEvents();
}

bool FileDialog::RenameListed(const std::u16string& name, const std::u16string& to)
{
    WaitForListing();
    Impl& impl = *m_impl;
    for (size_t r = 0; r < impl.model->entries.size(); ++r)
        if (impl.model->entries[r].name == name || U(impl.model->entries[r].shown) == name) {
            // Takes the same way as the list's editor. The events processed next carry out the
            // listing that Rename posted, so the new name is in the list on return. False stands
            // both for a refusal and for a name not listed.
            const bool renamed = impl.model->setData(impl.model->index(int(r), 0), Q(to), Qt::EditRole);
            QApplication::processEvents();
            return renamed;
        }
    return false;
}

void FileDialog::ChooseType(int index)
{
    if (index < 0 || index >= m_impl->typeNames.size())
        return;
    // Does what the type box does for the user's choice: first the type with its listing, then the
    // owner's callback.
    SetTypeIndex(index);
    if (m_typeChanged)
        m_typeChanged(*this, index);
}

} // namespace plat
