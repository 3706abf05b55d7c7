/*
 * Presents a QTreeWidget as a flat list with columns, where a row's index is its position among
 * the top-level items. Impl creates the tree, binds it to its owner and turns Qt's signals into
 * the owner's virtual On... calls. Each inserted row carries a number for the caller beside its
 * texts, and sorting compares those numbers. Inserting, deleting, sorting and selecting through
 * the methods here is done under the quiet flag, so OnItemStateChanged is not called for it.
 * Create or AttachTo must succeed first; until then, calls that need the tree do nothing or answer
 * false, -1, 0 or empty.
 */
#include "platform/window/ListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

#include "platform/detail/QtConv.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {
// The caller's number sits under this role in column 0, apart from the shown text. InsertColumn
// moves texts only, so the number stays in column 0 even when a new first column comes in.
const int ItemDataRole = Qt::UserRole + 7;
}

struct ListView::Impl {
    ListView* owner = nullptr;
    // Turns null by itself when Qt destroys the widget, for instance along with its parent, so the
    // null checks cover a list that is gone as well as one not yet created.
    QPointer<QTreeWidget> tree;
    int sortColumn = -1;
    bool sortAscending = true;
    int selectedColumn = -1;
    // While true, selection changes are not passed on. It is a flag and not a count: a quiet
    // section nested in another would end the outer one's silence early.
    bool quiet = false;

    // Needs the tree to exist already. The tree is the context of each connection, so they end
    // with it; the lambdas also use this Impl, which is why the destructor has to cut them if the
    // tree lives longer.
    void Wire()
    {
        QTreeWidget* t = tree;
        QObject::connect(t, &QTreeWidget::itemClicked, t, [this](QTreeWidgetItem* item, int) {
            owner->OnItemClick(tree->indexOfTopLevelItem(item), 1, false);
        });
        QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [this](QTreeWidgetItem* item, int) {
            owner->OnItemClick(tree->indexOfTopLevelItem(item), 1, true);
        });
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(t, &QWidget::customContextMenuRequested, t, [this](const QPoint& p) {
            // A right click on empty space is reported too, as item -1 with button 2.
            QTreeWidgetItem* item = tree->itemAt(p);
            owner->OnItemClick(item ? tree->indexOfTopLevelItem(item) : -1, 2, false);
        });
        QObject::connect(t->selectionModel(), &QItemSelectionModel::selectionChanged, t,
                         [this](const QItemSelection& selected, const QItemSelection& deselected) {
                             if (quiet)
                                 return;
                             // Whole rows are selected, so a row comes with an index for each
                             // column; taking column 0 alone reports it once. Deselected rows go
                             // first: moving from row 2 to row 5 tells 2 off, then 5 on.
                             for (const QModelIndex& i : deselected.indexes())
                                 if (i.column() == 0)
                                     owner->OnItemStateChanged(i.row(), false);
                             for (const QModelIndex& i : selected.indexes())
                                 if (i.column() == 0)
                                     owner->OnItemStateChanged(i.row(), true);
                         });
        t->header()->setSectionsClickable(true);
        QObject::connect(t->header(), &QHeaderView::sectionClicked, t,
                         [this](int column) { owner->OnColumnClick(column); });
    }

    bool CreateIn(QWidget* parent, int id, const Rect& rect, bool visible)
    {
        tree = new QTreeWidget(parent);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        tree->setUniformRowHeights(true);
        // A new QTreeWidget starts with one column; zero makes the first InsertColumn create
        // column 0.
        tree->setColumnCount(0);
        // Qt's own sorting would move rows as their texts change, and the indexes callers hold
        // would no longer fit. Only SortItems reorders rows.
        tree->setSortingEnabled(false);
        tree->header()->setStretchLastSection(false);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setGeometry(QR(rect));
        owner->Bind(tree, true);
        SetWidgetId(tree, id);
        Wire();
        tree->setVisible(visible);
        return true;
    }
    // The range check for the row methods: nullptr without a tree, for a negative index or one
    // past the end, such as 5 in a list of five rows.
    QTreeWidgetItem* Item(int i) const
    {
        return tree && i >= 0 && i < tree->topLevelItemCount() ? tree->topLevelItem(i) : nullptr;
    }
};

ListView::ListView() : m_impl(new Impl) { m_impl->owner = this; }

ListView::~ListView()
{
    // The native list may outlive this object for a moment: it must not
    // call back into it.
    if (QTreeWidget* t = m_impl->tree) {
        // Wire connects signals of three senders, the tree, its header and its selection model, so
        // each is disconnected on its own.
        QObject::disconnect(t, nullptr, nullptr, nullptr);
        QObject::disconnect(t->header(), nullptr, nullptr, nullptr);
        if (t->selectionModel())
            QObject::disconnect(t->selectionModel(), nullptr, nullptr, nullptr);
    }
    delete m_impl;
}

bool ListView::Create(Window* parent, int id, const Rect& rect, bool visible)
{
    if (IsCreated() || !parent || !parent->Widget())
        return false;
    return m_impl->CreateIn(parent->Widget(), id, rect, visible);
}

bool ListView::AttachTo(Window* parent, int controlId)
{
    if (IsCreated())
        return false;
    // The parent widget, place and visibility for the new list come from ReplacePlaceholder; the
    // list takes over controlId as its own id.
    return ReplacePlaceholder(parent, controlId, [this, controlId](QWidget* pw, const Rect& rect, bool visible) {
        return m_impl->CreateIn(pw, controlId, rect, visible) ? Widget() : nullptr;
    });
}

int ListView::InsertColumn(int index, const std::u16string& title, int widthPixels)
{
    QTreeWidget* t = m_impl->tree;
    if (!t)
        return -1;
    const int count = t->columnCount();
    // An index out of range appends: 9 with two columns becomes 2, and that is the index returned.
    if (index < 0 || index > count)
        index = count;
    QStringList titles;
    for (int c = 0; c < count; ++c)
        titles << t->headerItem()->text(c);
    titles.insert(index, Q(title));
    // setColumnCount adds the new column at the right end, so widths and titles are put in order
    // here and set again afterwards. Widths 80, 50 with 30 inserted at 1 become 80, 30, 50.
    std::vector<int> widths;
    for (int c = 0; c < count; ++c)
        widths.push_back(t->columnWidth(c));
    widths.insert(widths.begin() + index, widthPixels);
    t->setColumnCount(count + 1);
    // Texts of rows move one column on.
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = t->topLevelItem(r);
        // Runs from the right so that no text is overwritten before it is copied. With three
        // columns and index 1, 2 goes to 3, then 1 to 2, and column 1 is emptied.
        for (int c = count; c > index; --c)
            item->setText(c, item->text(c - 1));
        item->setText(index, QString());
    }
    t->setHeaderLabels(titles);
    for (int c = 0; c <= count; ++c) {
        t->setColumnWidth(c, widths[static_cast<size_t>(c)]);
        t->headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return index;
}

int ListView::GetColumnCount() const { return m_impl->tree ? m_impl->tree->columnCount() : 0; }

bool ListView::SetColumnOrder(const std::vector<int>& order)
{
    QTreeWidget* t = m_impl->tree;
    if (!t || int(order.size()) != t->columnCount())
        return false;
    // The order must name each column exactly once. Sorted, it has to read 0, 1, 2 and so on: {2,
    // 0, 2} becomes {0, 2, 2} and fails at place 1, before any section has moved.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < int(sorted.size()); ++i)
        if (sorted[size_t(i)] != i)
            return false;
    QHeaderView* header = t->header();
    // Places are filled from the left, so a move shifts only sections not yet placed. For {2, 0,
    // 1} from the natural order, the first move already gives 2, 0, 1. Only the display changes;
    // column numbers in the other methods keep their meaning.
    for (int place = 0; place < int(order.size()); ++place)
        header->moveSection(header->visualIndex(order[size_t(place)]), place);
    return true;
}

bool ListView::SetColumnWidth(int column, int widthPixels)
{
    QTreeWidget* t = m_impl->tree;
    if (!t || column < 0 || column >= t->columnCount())
        return false;
    t->setColumnWidth(column, std::max(0, widthPixels));
    return true;
}

std::vector<int> ListView::GetColumnOrder() const
{
    std::vector<int> order;
    if (QTreeWidget* t = m_impl->tree)
        for (int place = 0; place < t->columnCount(); ++place)
            order.push_back(t->header()->logicalIndex(place));
    return order;
}

int ListView::GetColumnWidth(int column) const { return m_impl->tree ? m_impl->tree->columnWidth(column) : 0; }

// Shows the arrow and remembers it, but sorts nothing: the caller orders the rows with SortItems.
void ListView::SetSortIndicator(int column, bool ascending)
{
    if (!m_impl->tree)
        return;
    m_impl->sortColumn = column;
    m_impl->sortAscending = ascending;
    QHeaderView* h = m_impl->tree->header();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    h->viewport()->update();
}

void ListView::ClearSortIndicator()
{
    // -1 stands for no indicator; the direction last set is kept.
    m_impl->sortColumn = -1;
    if (m_impl->tree) {
        m_impl->tree->header()->setSortIndicatorShown(false);
        m_impl->tree->header()->viewport()->update();
    }
}

int ListView::GetSortIndicatorColumn() const { return m_impl->sortColumn; }

bool ListView::IsSortIndicatorAscending() const { return m_impl->sortAscending; }

void ListView::SetSelectedColumn(int column) { m_impl->selectedColumn = column; }

int ListView::GetSelectedColumn() const { return m_impl->selectedColumn; }

int ListView::InsertItem(int index, const std::u16string& text)
{
    QTreeWidget* t = m_impl->tree;
    if (!t)
        return -1;
    if (index < 0 || index > t->topLevelItemCount())
        index = t->topLevelItemCount();
    auto* item = new QTreeWidgetItem;
    item->setText(0, Q(text));
    item->setData(0, ItemDataRole, QVariant::fromValue<qlonglong>(0));
    m_impl->quiet = true;
    t->insertTopLevelItem(index, item);
    m_impl->quiet = false;
    return index;
}

bool ListView::SetItemText(int item, int column, const std::u16string& text)
{
    QTreeWidgetItem* i = m_impl->Item(item);
    // An item would accept a text beyond the last column and keep it unseen, so the column is
    // checked here.
    if (!i || column < 0 || column >= GetColumnCount())
        return false;
    i->setText(column, Q(text));
    return true;
}

std::u16string ListView::GetItemText(int item, int column) const
{
    QTreeWidgetItem* i = m_impl->Item(item);
    return i ? U(i->text(column)) : std::u16string();
}

bool ListView::SetItemData(int item, intptr_t data)
{
    QTreeWidgetItem* i = m_impl->Item(item);
    if (!i)
        return false;
    i->setData(0, ItemDataRole, QVariant::fromValue<qlonglong>(data));
    return true;
}

// 0 means either no such row or a row whose number is 0, which is also what a new row starts with.
intptr_t ListView::GetItemData(int item) const
{
    QTreeWidgetItem* i = m_impl->Item(item);
    return i ? static_cast<intptr_t>(i->data(0, ItemDataRole).toLongLong()) : 0;
}

int ListView::GetItemCount() const { return m_impl->tree ? m_impl->tree->topLevelItemCount() : 0; }

bool ListView::DeleteItem(int item)
{
    QTreeWidgetItem* i = m_impl->Item(item);
    if (!i)
        return false;
    m_impl->quiet = true;
    // takeTopLevelItem hands the item over to the caller, who must delete it. Later rows move up
    // by one, so a loop that deletes several should run from the last to the first.
    delete m_impl->tree->takeTopLevelItem(item);
    m_impl->quiet = false;
    return true;
}

void ListView::DeleteAllItems()
{
    if (!m_impl->tree)
        return;
    m_impl->quiet = true;
    // Removes the rows only; columns and their titles stay.
    m_impl->tree->clear();
    m_impl->quiet = false;
}

// Orders rows by their stored numbers, not their texts; a negative answer from compare puts the
// first one ahead. All rows are out of the tree while compare runs, so it must work from the
// numbers it is given: GetItemText would find no row then.
bool ListView::SortItems(const CompareFunc& compare, int sortCode)
{
    QTreeWidget* t = m_impl->tree;
    if (!t || !compare)
        return false;
    m_impl->quiet = true;
    std::vector<QTreeWidgetItem*> items;
    std::vector<bool> selected;
    while (t->topLevelItemCount() > 0) {
        QTreeWidgetItem* i = t->topLevelItem(0);
        // Read before the item is taken out, because the selection belongs to the tree and is lost
        // with the removal.
        selected.push_back(i->isSelected());
        items.push_back(t->takeTopLevelItem(0));
    }
    std::vector<size_t> order(items.size());
    for (size_t n = 0; n < order.size(); ++n)
        order[n] = n;
    auto dataOf = [&](size_t n) { return static_cast<intptr_t>(items[n]->data(0, ItemDataRole).toLongLong()); };
    // Sorts positions instead of items, so that items and selected stay paired. Numbers 30, 10, 20
    // give the order 1, 2, 0; rows that compare equal keep their former order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return compare(dataOf(a), dataOf(b), sortCode) < 0; });
    for (size_t n : order)
        t->addTopLevelItem(items[n]);
    for (size_t n : order)
        items[n]->setSelected(selected[n]);
    m_impl->quiet = false;
    return true;
}

void ListView::SetMultiSelect(bool multi)
{
    if (m_impl->tree)
        m_impl->tree->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
}

bool ListView::IsMultiSelect() const
{
    return m_impl->tree && m_impl->tree->selectionMode() != QAbstractItemView::SingleSelection;
}

bool ListView::SetItemSelected(int item, bool selected)
{
    QTreeWidgetItem* i = m_impl->Item(item);
    if (!i)
        return false;
    m_impl->quiet = true;
    // Selecting through the item does not enforce single selection, so the earlier row has to be
    // cleared first.
    if (selected && !IsMultiSelect())
        m_impl->tree->clearSelection();
    i->setSelected(selected);
    m_impl->quiet = false;
    return true;
}

bool ListView::IsItemSelected(int item) const
{
    QTreeWidgetItem* i = m_impl->Item(item);
    return i && i->isSelected();
}

int ListView::GetSelectedCount() const { return m_impl->tree ? static_cast<int>(m_impl->tree->selectedItems().size()) : 0; }

// Start with -1 and pass each answer back in: with rows 1 and 4 selected the answers are 1, 4,
// then -1.
int ListView::GetNextSelected(int after) const
{
    for (int i = std::max(0, after + 1); i < GetItemCount(); ++i)
        if (IsItemSelected(i))
            return i;
    return -1;
}

Size ListView::GetTextExtent(const std::u16string& text) const
{
    if (!m_impl->tree)
        return {};
    QFontMetrics fm(m_impl->tree->font());
    // The height is that of the font, whatever the text; an empty text has width 0 but still this
    // height.
    return Size{fm.horizontalAdvance(Q(text)), fm.height()};
}

void ListView::OnItemClick(int, int, bool) {}

void ListView::OnItemStateChanged(int, bool) {}

void ListView::OnColumnClick(int) {}

void ListView::ClickColumnHeader(int column)
{
    // Emitting the header's own signal takes the path of a real click, through Wire to
    // OnColumnClick.
    if (m_impl->tree && column >= 0 && column < GetColumnCount())
        emit m_impl->tree->header()->sectionClicked(column);
}

} // namespace plat
