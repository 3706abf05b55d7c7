/*
 * Shows an editable table of cells with heading rows and columns that stay in place while the rest
 * scrolls. Grid is the public face: its calls check the cell, then change GridModel, which keeps
 * the texts and the looks, and GridTable, the Qt view, asks the model for what it draws. Grid,
 * view, model and cell editors meet in one shared Grid::Impl, which holds the heading counts, the
 * open editor and the pointers between them. Mouse presses, edits and moves of the current cell
 * run the other way, from the Qt classes through Impl::owner into Grid's hook methods. Nothing can
 * be written to cells before Create or AttachTo has made the table, since without a model no cell
 * is valid.
 */
#include "platform/grid/Grid.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <unordered_map>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QAbstractEventDispatcher>
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/detail/QtConv.h"
#include "platform/draw/DC.h"
#include "platform/grid/TextRows.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {

// What a cell keeps besides its text.
enum Role : int {
    RoleState = Qt::UserRole + 1, // state bits except the selected bit
    RoleKind,
    RoleLimit,
    RoleFormat,
    RoleOptions,
    RoleData,
    RoleBkSet,
    RoleFgSet,
    RoleError,
};

// Selection lives in the table's selection model alone. SetItemState cuts the bit off with this
// mask before storing and GetItemState adds it back from the selection model, so that the two
// can't disagree.
constexpr unsigned StoredStateMask = ~Grid::StateSelected;

// Where several bits are set, centre wins over right and vertical centre over bottom; with none
// set the text sits at the top left. FormatCenter | FormatRight, for example, gives a centred
// text.
Qt::Alignment AlignmentOf(unsigned format)
{
    Qt::Alignment a = (format & Grid::FormatCenter)  ? Qt::AlignHCenter
                      : (format & Grid::FormatRight) ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    a |= (format & Grid::FormatVCenter) ? Qt::AlignVCenter : (format & Grid::FormatBottom) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

} // namespace

class GridTable;

// What a cell keeps besides its text. Cells of the same look share one
// entry of the grid's look table; most cells keep the default look.
struct CellLook {
    // The defaults here are the look of each cell that was not changed: a text cell, left aligned
    // and vertically centred, without limit, colours or marks.
    unsigned state = 0;
    int kind = static_cast<int>(Grid::CellKind::Text);
    int limit = 0;
    unsigned format = Grid::FormatVCenter | Grid::FormatSingleLine;
    // The colours need flags of their own, because 0 is a real colour (black) and can't stand for
    // "not set".
    bool bkSet = false, fgSet = false, italic = false, error = false, checked = false;
    Color bk = 0, fg = 0;
    intptr_t data = 0;
    std::vector<std::u16string> options;

    // Every field has to be in this key. Two looks that differed only in a field left out would
    // count as equal, and the second cell would silently take over the first one's look. std::tie
    // holds references, so a key must not outlive its look.
    auto Key() const { return std::tie(state, kind, limit, format, bkSet, fgSet, italic, error, checked, bk, fg, data, options); }
    bool operator<(const CellLook& o) const { return Key() < o.Key(); }
};

// The cells of a grid: texts in compact rows, looks by index, and only the
// visible cells are ever asked for their text, colours or font.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Grid::Impl* impl, QObject* parent) : QAbstractTableModel(parent), m_impl(impl)
    {
        // Look 0 is the default look and stays so: Look() answers with the first entry for cells
        // without an index, and rows of indices are filled up with 0.
        m_looks.emplace_back();
        m_lookIndex.emplace(m_looks.front(), 0);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_texts.Rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_texts.Cols(); }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Resize(int rows, int columns);
    // Takes room ahead for a table about to be filled; the row count stays as it is and the views
    // hear nothing.
    void ReserveRows(int rows)
    {
        if (rows <= 0)
            return;
        m_texts.ReserveRows(rows);
        m_lookRows.reserve(static_cast<size_t>(rows));
    }
    void InsertRow(int at);
    void RemoveRow(int row);
    void InsertColumn(int at);
    void RemoveColumn(int column);

    std::string Text(int row, int column) const { return m_texts.Get(row, column); }
    void FitRow(int row) { m_texts.FitRow(row); }
    void SetText(int row, int column, std::string_view text)
    {
        if (m_texts.Set(row, column, text))
            Changed(row, column);
    }
    // The reference points into m_looks, and Change may append to that vector and move its
    // entries. Use it at once or copy it; don't hold it over a call that changes a cell. Rows and
    // columns outside the stored indices give the default look, which is how empty and short index
    // rows work.
    const CellLook& Look(int row, int column) const
    {
        if (row < 0 || row >= static_cast<int>(m_lookRows.size()))
            return m_looks.front();
        const auto& r = m_lookRows[static_cast<size_t>(row)];
        return column >= 0 && column < static_cast<int>(r.size()) ? m_looks[r[static_cast<size_t>(column)]]
                                                                   : m_looks.front();
    }
    // Changes the look of a valid cell.
    template <class F>
    void Change(int row, int column, F&& change)
    {
        // Works on a copy, because the entry may be shared by many other cells, which must keep
        // their look.
        CellLook look = Look(row, column);
        change(look);
        // The new index is the present size of m_looks, which is just where push_back puts the
        // look if it was not known yet. With three looks stored, a fourth gets index 3; a known
        // look gives back its old index and nothing is added. Entries stay in the table even when
        // no cell uses them any more.
        auto [it, added] = m_lookIndex.emplace(look, static_cast<uint32_t>(m_looks.size()));
        if (added)
            m_looks.push_back(look);
        auto& r = m_lookRows[static_cast<size_t>(row)];
        // Setting the default look on a row that has no indices changes nothing, and leaving the
        // row empty keeps it free of memory for its looks.
        if (r.empty() && it->second == 0)
            return;
        // Rows are filled up only here, when a cell in them first needs it: in a grid of 5 columns
        // an empty row becomes 0 0 0 0 0 before the one cell gets its index. Resize leaves rows
        // short when columns are added, so a row can also be shorter than the grid without being
        // empty.
        if (static_cast<int>(r.size()) < m_texts.Cols())
            r.resize(static_cast<size_t>(m_texts.Cols()), 0);
        // The same look again tells the views nothing and causes no redraw.
        if (r[static_cast<size_t>(column)] == it->second)
            return;
        r[static_cast<size_t>(column)] = it->second;
        Changed(row, column);
    }
    bool AnyError() const
    {
        // Rows that keep the default look are empty here and cost almost nothing. Index 0 can't
        // carry an error, as the default look is never changed in place.
        for (const auto& r : m_lookRows)
            for (uint32_t k : r)
                if (m_looks[k].error)
                    return true;
        return false;
    }
    // A hidden table is drawn whole when it shows, and a shown one draws
    // the cells it shows from the texts: its views hear of the changed cells
    // they show, once for all the cells written before the event loop goes
    // on (a table written row by row is redrawn once per pass of the loop,
    // not once per cell, and not at all for rows out of view).
    void Changed(int row, int column)
    {
        if (!Shown())
            return;
        // The first change since the last telling opens the block and makes sure that it will be
        // told; later ones only widen it. Without an event dispatcher a single queued call does
        // the telling, and as it is posted only when the block opens, there is one per block.
        if (m_changed.top < 0) {
            m_changed = {row, column, row, column};
            if (!WatchLoop())
                QMetaObject::invokeMethod(this, [this] { TellChanges(); }, Qt::QueuedConnection);
            return;
        }
        // The block is the smallest rectangle round all changes, so it can hold cells that did not
        // change: writing (3, 1) and (7, 4) tells rows 3 to 7 and columns 1 to 4.
        m_changed.top = std::min(m_changed.top, row);
        m_changed.left = std::min(m_changed.left, column);
        m_changed.bottom = std::max(m_changed.bottom, row);
        m_changed.right = std::max(m_changed.right, column);
    }
    // The block of changed cells, within the grid as it now is, when the
    // grid shows any of it.
    void TellChanges()
    {
        const ChangedCells c = m_changed;
        if (c.top < 0)
            return;
        // Emptied before the signal goes out. A cell written by a receiver of dataChanged then
        // opens a new block, instead of being wiped together with this one.
        m_changed = {};
        // Rows or columns may have gone since the cells were written. A block of rows 3 to 9 in a
        // grid now 6 rows long is told as 3 to 5; one that lies wholly beyond the end is dropped.
        const int bottom = std::min(c.bottom, rowCount() - 1), right = std::min(c.right, columnCount() - 1);
        if (c.top <= bottom && c.left <= right && InView(c.top, c.left, bottom, right))
            emit dataChanged(index(c.top, c.left), index(bottom, right));
    }
    bool InView(int top, int left, int bottom, int right) const;
    // Changes are told each time the event loop of the grid's thread comes
    // round (false without one).
    bool WatchLoop()
    {
        // The connections are made once and stay for the model's life; a second set would call
        // TellChanges twice at each turn.
        if (m_watching)
            return true;
        QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread());
        if (!loop)
            return false;
        // Told before the loop goes to sleep, so that a change made while handling events isn't
        // left waiting for the next event, and again when it wakes. With no block open TellChanges
        // returns at once, so both calls are cheap.
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { TellChanges(); });
        connect(loop, &QAbstractEventDispatcher::awake, this, [this] { TellChanges(); });
        m_watching = true;
        return true;
    }
    bool Shown() const;
    // Tells at once, past the collected block. It serves changes that lie in Impl rather than in a
    // cell, such as the heading counts or the editable flag, on which the background and flags of
    // many cells depend. An empty grid has no valid corner cells, hence the test.
    void ChangedAll()
    {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    size_t Bytes() const;

private:
    struct ChangedCells {
        int top = -1, left = -1, bottom = -1, right = -1;  // none while top < 0
    };
    Grid::Impl* m_impl;
    ChangedCells m_changed;
    bool m_watching = false;
    TextRows m_texts;
    // Holds one entry per row of m_texts, so each insertion, removal or resize has to touch both.
    // An entry may be shorter than the column count; the missing cells have the default look.
    std::vector<std::vector<uint32_t>> m_lookRows;  // empty: every cell of the row the default look
    std::vector<CellLook> m_looks;
    std::map<CellLook, uint32_t> m_lookIndex;
};

// Shared by the Grid, its table, the model and the delegates. Grid creates it; whichever of Grid
// and table goes last deletes it. A null owner tells the table's destructor that the Grid has
// gone, a null table tells the Grid's destructor that the table has gone or was never made.
struct Grid::Impl {
    Grid* owner = nullptr;
    GridTable* table = nullptr;
    GridModel* model = nullptr;
    int fixedRows = 0;
    int fixedColumns = 0;
    bool editable = true;
    // Set while the program itself moves the current cell or the selection. It holds back
    // OnSelChanged and the SelChange notification, but not OnLeaveCell.
    bool quietSelection = false;
    // Set by the delegate when an editor opens and cleared when it is destroyed. As a QPointer it
    // also turns null by itself if Qt deletes the widget on another path. editRow and editColumn
    // name its cell and are -1 when the delegate has closed it.
    QPointer<QWidget> editor;
    int editRow = -1, editColumn = -1;
    // Text widths by the shape of the text (digits alike) while the font stays.
    mutable QFont widthFont;
    mutable std::optional<QFontMetrics> widthMetrics;
    mutable bool sameDigits = false;
    // Filled by TextWidth and good for widthFont only; a change of the table's font empties it.
    mutable std::unordered_map<std::u16string, int> widths;

    // Also false while there is no model, so a caller that got true may use the model without a
    // test of its own.
    bool Valid(int row, int column) const
    {
        return model && row >= 0 && column >= 0 && row < model->rowCount() && column < model->columnCount();
    }
    // Does not check the range: a negative row or column counts as fixed too. Use Valid first
    // where the cell may lie outside.
    bool Fixed(int row, int column) const { return row < fixedRows || column < fixedColumns; }
    // A header row grows to hold every line of its tallest heading.
    void FitHeaderRow(int row) const;
    void Commit(int row, int column, const QString& text);
    bool CreateIn(QWidget* parentWidget, int id, const Rect& rect, bool visible);
    int TextWidth(const std::u16string& text) const;
};

class GridTable : public QTableView {
public:
    GridTable(Grid::Impl* impl, QWidget* parent) : QTableView(parent), m_impl(impl)
    {
        // The model is a child of the table and goes with it. Impl::table is set only after this
        // constructor, in CreateIn, so the model has to cope with a null table until then.
        impl->model = new GridModel(impl, this);
        setModel(impl->model);
    }
    int rowCount() const { return m_impl->model ? m_impl->model->rowCount() : 0; }
    int columnCount() const { return m_impl->model ? m_impl->model->columnCount() : 0; }
    ~GridTable() override
    {
        // Ends an edit without committing it, while the shared state is still whole.
        Close(false);
        // A Grid that outlives its table finds these pointers null and answers as if not created;
        // its own destructor then deletes Impl.
        m_impl->table = nullptr;
        m_impl->model = nullptr;
        m_impl->editor = nullptr;
        if (!m_impl->owner)
            delete m_impl;
    }
    Grid::Impl* m_impl;

    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // The header rows and columns stay in place: strips of the same cells
    // lie over the table's top and left edge and follow its scrolling.
    void UpdateFrozen();
    int FrozenHeight() const;
    int FrozenWidth() const;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The scroll bars' ranges for the rows and columns as they are now
    // (they follow a change of the row count only at the next layout).
    void RefreshScrollRanges() { updateGeometries(); }
    // Ends an open edit; without an editor it does nothing. To keep the text, commitData runs the
    // delegate's setModelData, which leads to Impl::Commit and so to the owner's ValidateEdit and
    // OnEndEditCell. That has to come before closeEditor, which gives the editor up. Without keep
    // none of these hooks is called from here.
    void Close(bool keep)
    {
        QWidget* ed = m_impl->editor;
        if (!ed)
            return;
        if (keep)
            commitData(ed);
        closeEditor(ed, QAbstractItemDelegate::NoHint);
    }

protected:
    // The cell after (or before) a cell in reading order that takes typing:
    // not a heading cell, not hidden; round from the end to the start. From
    // no cell: the first (the last). Invalid when there is none.
    QModelIndex StepCell(const QModelIndex& from, bool forward) const
    {
        const int rows = rowCount(), columns = columnCount();
        // Counted in long long, since rows times columns can pass the range of int.
        const long long total = static_cast<long long>(rows) * columns;
        if (total <= 0)
            return {};
        // Cells are numbered row by row. The start lies one step outside the grid when there is no
        // cell to start from, so that the first step lands on cell 0 going forward or on the last
        // cell going back.
        long long at = from.isValid() ? static_cast<long long>(from.row()) * columns + from.column()
                                      : (forward ? -1 : total);
        // At most one full round, so a grid of headings alone ends the search. In a 3 by 3 grid
        // with one heading row and column, Tab from (1, 2), number 5, tries 6, the heading cell
        // (2, 0), and stops at 7, which is (2, 1). The last step of the round comes back to the
        // starting cell, which is the answer if no other cell will do.
        for (long long k = 0; k < total; ++k) {
            at = forward ? (at + 1) % total : (at - 1 + total) % total;
            const int row = static_cast<int>(at / columns), column = static_cast<int>(at % columns);
            if (!m_impl->Fixed(row, column) && !isRowHidden(row) && !isColumnHidden(column))
                return model()->index(row, column);
        }
        return {};
    }
    // Tab and Shift+Tab go from cell to cell past the heading cells, which
    // take no typing (what was typed there was lost). The other keys (Home,
    // Ctrl+Home, the arrows, Page Up) stop at the first row and column that
    // are not headings: the cursor never stands on a heading cell.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action == MoveNext || action == MovePrevious)
            return StepCell(currentIndex(), action == MoveNext);
        const QModelIndex to = QTableView::moveCursor(action, modifiers);
        if (!to.isValid() || !m_impl->Fixed(to.row(), to.column()))
            return to;
        // With one heading column, Home aims at column 0 and is moved to column 1 of the same row.
        // If there is nothing but headings in that direction, the cursor stays where it was.
        const int row = std::max(to.row(), m_impl->fixedRows), column = std::max(to.column(), m_impl->fixedColumns);
        if (row >= rowCount() || column >= columnCount())
            return currentIndex();
        return model()->index(row, column);
    }
    // Reached from the keyboard with no cell chosen (or a heading cell), the
    // grid chooses its first cell that takes typing (its last from Shift+Tab):
    // the focus is never on a cell the user cannot see nor type into.
    void focusInEvent(QFocusEvent* ev) override
    {
        const QModelIndex current = currentIndex();
        if (ev->reason() != Qt::MouseFocusReason && selectionModel() &&
            (!current.isValid() || m_impl->Fixed(current.row(), current.column()))) {
            // Chosen before the base class handles the focus. The choice isn't quiet, so the owner
            // hears of it through OnSelChanged like a choice by the user.
            const QModelIndex first = StepCell(QModelIndex(), ev->reason() != Qt::BacktabFocusReason);
            if (first.isValid())
                selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
        }
        QTableView::focusInEvent(ev);
    }
    void keyPressEvent(QKeyEvent* ev) override
    {
        // Keys sent to the grid while a cell is being edited belong to the
        // editor (typed input reaches the grid window itself).
        if (m_forwarding) {
            // The editor let the key through to us: it ends here.
            ev->ignore();
            return;
        }
        if (IsEditing() && m_impl->editor) {
            // An editor that hands its focus on to another widget gets the key there, since that
            // is the widget that takes the typing.
            QWidget* target = m_impl->editor->focusProxy() ? m_impl->editor->focusProxy() : m_impl->editor.data();
            QKeyEvent copy(ev->type(), ev->key(), ev->modifiers(), ev->text(), ev->isAutoRepeat(), ev->count());
            // A key the editor doesn't accept is passed up by Qt to its parents and so comes back
            // to this method. Without the flag it would be sent to the editor again, without end.
            m_forwarding = true;
            QApplication::sendEvent(target, &copy);
            m_forwarding = false;
            // Accepted whatever the editor did with its copy, so that the key typed into a cell
            // does not also act on the window around the grid.
            ev->accept();
            return;
        }
        // A grid not editing has no use for Escape (it would start an edit
        // with it, or search for it): it goes on to the window around the
        // grid, whose Cancel it is.
        if (ev->key() == Qt::Key_Escape && !(ev->modifiers() & ~Qt::KeypadModifier)) {
            ev->ignore();
            return;
        }
        QTableView::keyPressEvent(ev);
    }
    // While a cell is being edited releases end here. Only presses are passed to the editor.
    void keyReleaseEvent(QKeyEvent* ev) override
    {
        if (IsEditing() && m_impl->editor) {
            ev->accept();
            return;
        }
        QTableView::keyReleaseEvent(ev);
    }
    void mousePressEvent(QMouseEvent* ev) override
    {
        // The owner is asked first. If its hook takes the press, Qt's own handling is left out,
        // and with it the choice of the cell and the start of an edit.
        if (MouseHook(ev, false))
            return;
        QTableView::mousePressEvent(ev);
    }
    void mouseDoubleClickEvent(QMouseEvent* ev) override
    {
        if (MouseHook(ev, true))
            return;
        QTableView::mouseDoubleClickEvent(ev);
    }
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        const QPoint at = viewport()->mapTo(this, ev->position().toPoint());
        if (MouseUpHook(ev->button(), ev->modifiers(), at))
            return;
        QTableView::mouseReleaseEvent(ev);
    }

public:
    // A release at a point of the grid window (pixels from its top left).
    bool MouseUpHook(Qt::MouseButton b, Qt::KeyboardModifiers mods, const QPoint& at)
    {
        if (!m_impl->owner)
            return false;
        const QPoint inView = viewport()->mapFrom(this, at);
        int row = -1, column = -1;
        // The heading strips lie over the table's top and left edges.
        const bool inTop = inView.y() >= 0 && inView.y() < FrozenHeight();
        const bool inLeft = inView.x() >= 0 && inView.x() < FrozenWidth();
        if (inTop) {
            // Under a strip rowAt would name the data row that is scrolled beneath it, so the
            // heading row is found by adding up heights. With heading rows 20 and 25 high, y = 30
            // lies between 20 and 45 and gives row 1. Columns go the same way below.
            int y = 0;
            for (int r = 0; r < m_impl->fixedRows && r < rowCount(); ++r) {
                if (inView.y() >= y && inView.y() < y + rowHeight(r))
                    row = r;
                y += rowHeight(r);
            }
        } else {
            row = rowAt(inView.y());
        }
        if (inLeft) {
            int x = 0;
            for (int c = 0; c < m_impl->fixedColumns && c < columnCount(); ++c) {
                if (inView.x() >= x && inView.x() < x + columnWidth(c))
                    column = c;
                x += columnWidth(c);
            }
        } else {
            column = columnAt(inView.x());
        }
        // Buttons reach the owner as 1, 2 for right and 3 for middle; whatever is neither right
        // nor middle counts as 1. MouseHook uses the same numbers.
        const int button = b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 3 : 1;
        return m_impl->owner->OnCellMouseUp(row, column, button, mods & Qt::ShiftModifier, {at.x(), at.y()});
    }

protected:

    void resizeEvent(QResizeEvent* ev) override
    {
        QTableView::resizeEvent(ev);
        // The strips are laid over the viewport by its size, so they are placed again once the
        // base class has settled the new one.
        UpdateFrozen();
    }

private:
    bool m_forwarding = false;
    // Made by Place when first needed, so they stay null in a grid without headings. The corner
    // covers the crossing of the other two, where each of them would otherwise scroll in one
    // direction.
    QTableView* m_top = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_corner = nullptr;
    QTableView* MakeOverlay();

public:
    // Row heights belong to each view's own header and not to the shared model, so the strips must
    // be told of each change. Called for each resized row of the main table; column widths are
    // copied in Place instead.
    void CopyRowHeight(int row, int height)
    {
        for (QTableView* v : {m_top, m_left, m_corner})
            if (v && v->rowHeight(row) != height)
                v->setRowHeight(row, height);
    }

private:
    // Shows a strip over the given part of the table, making it on first use, or hides it. The
    // pointer is taken by reference so that a new strip is kept in the member.
    void Place(QTableView*& view, bool on, const QRect& rect);

    bool MouseHook(QMouseEvent* ev, bool dbl)
    {
        // A press beside all cells gives an invalid index and reaches the owner as row -1, column
        // -1.
        const QModelIndex idx = indexAt(ev->position().toPoint());
        if (!m_impl->owner)
            return false;
        const int button = ev->button() == Qt::RightButton ? 2 : ev->button() == Qt::MiddleButton ? 3 : 1;
        return m_impl->owner->OnCellMouseDown(idx.isValid() ? idx.row() : -1, idx.isValid() ? idx.column() : -1,
                                              button, dbl);
    }
};

namespace {

// Makes the cell editors and carries text between them and the grid. The main table and each strip
// have one of their own, all working on the same Impl; the strips have no edit triggers, so edits
// start in the main table.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(Grid::Impl* impl, QObject* parent) : QStyledItemDelegate(parent), m_impl(impl) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int row = index.row(), column = index.column();
        const auto kind = static_cast<Grid::CellKind>(index.data(RoleKind).toInt());
        QWidget* ed = nullptr;
        if (kind == Grid::CellKind::Combo) {
            auto* c = new QComboBox(parent);
            // The list is a help, not a limit: any text can be typed. NoInsert keeps Enter from
            // adding what was typed to the list.
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->addItems(index.data(RoleOptions).toStringList());
            const int limit = index.data(RoleLimit).toInt();
            if (limit > 0 && c->lineEdit())
                c->lineEdit()->setMaxLength(limit);
            ed = c;
        } else {
            auto* e = new QLineEdit(parent);
            const int limit = index.data(RoleLimit).toInt();
            // A limit of 0 means no limit.
            if (limit > 0)
                e->setMaxLength(limit);
            e->setFrame(false);
            // Numbers are typed at the right edge. Other cells keep the horizontal side of their
            // format, but the vertical part is masked out and replaced by centred: FormatRight |
            // FormatBottom gives a right-aligned, vertically centred editor.
            e->setAlignment(kind == Grid::CellKind::Numeric ? Qt::AlignRight | Qt::AlignVCenter
                                                            : (AlignmentOf(index.data(RoleFormat).toUInt()) & ~Qt::AlignVertical_Mask) |
                                                                  Qt::AlignVCenter);
            ed = e;
        }
        // From here on IsEditing, the key forwarding and the character filter see this edit and
        // its cell.
        m_impl->editor = ed;
        m_impl->editRow = row;
        m_impl->editColumn = column;
        return ed;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Clears the record only if it is about this editor; should another one have been opened
        // meanwhile, its entry stays.
        if (m_impl->editor == editor) {
            m_impl->editor = nullptr;
            m_impl->editRow = m_impl->editColumn = -1;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The editor takes the cell's text when it opens; later changes of
        // the cell (its state, its colours) leave what is being typed alone.
        if (editor->property("platLoaded").toBool())
            return;
        // Qt calls this method again for an open editor when its cell reports dataChanged. The
        // property marks the first load, so a colour set during typing can't put the old text
        // back.
        editor->setProperty("platLoaded", true);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* c = qobject_cast<QComboBox*>(editor))
            c->setCurrentText(text);
        else if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->setText(text);
    }
    // Goes round the model's setData, which takes check marks only, so that each typed text passes
    // through Impl::Commit and its validation.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QString text;
        if (auto* c = qobject_cast<QComboBox*>(editor))
            text = c->currentText();
        else if (auto* e = qobject_cast<QLineEdit*>(editor))
            text = e->text();
        m_impl->Commit(index.row(), index.column(), text);
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const unsigned format = index.data(RoleFormat).toUInt();
        const auto kind = static_cast<Grid::CellKind>(index.data(RoleKind).toInt());
        // Numeric cells are drawn at the right, vertically centred, whatever their format says,
        // unless it asks for horizontal centring.
        option->displayAlignment = kind == Grid::CellKind::Numeric && !(format & (Grid::FormatCenter))
                                       ? (Qt::AlignRight | Qt::AlignVCenter)
                                       : AlignmentOf(format);
        // The table has word wrap on, which sets this feature for all cells. It has to be taken
        // away again from cells whose format has no word break.
        if (format & Grid::FormatWordBreak)
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Runs for keys on their way to the editor. Keys without printable text, such as Backspace
        // or the arrows, skip the test and work in numeric cells too. One refused character
        // swallows the whole key press, and the editor never sees it.
        if (event->type() == QEvent::KeyPress && m_impl->editor && m_impl->owner) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString text = k->text();
            if (!text.isEmpty() && text.at(0).isPrint())
                for (QChar ch : text)
                    if (!m_impl->owner->IsCharAllowed(m_impl->editRow, m_impl->editColumn, ch.unicode()))
                        return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    Grid::Impl* m_impl;
};

} // namespace

namespace {

// Mouse input on a header strip does nothing; the wheel scrolls the table.
class StripInput : public QObject {
public:
    StripInput(GridTable* table, QObject* parent) : QObject(parent), m_table(table) {}
    bool eventFilter(QObject* object, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::MouseButtonRelease: {
            // A release on a heading strip reaches the grid's owner.
            auto* m = static_cast<QMouseEvent*>(ev);
            auto* strip = qobject_cast<QWidget*>(object);
            // The point is turned from the strip's coordinates into the table's, as MouseUpHook
            // expects. The hook's answer isn't needed: the strip itself does nothing with a
            // release either way.
            if (strip)
                m_table->MouseUpHook(m->button(), m->modifiers(),
                                     strip->mapTo(m_table, m->position().toPoint()));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        case QEvent::Wheel:
            QApplication::sendEvent(m_table->viewport(), ev);
            return true;
        default:
            return false;
        }
    }

private:
    GridTable* m_table;
};

} // namespace

QTableView* GridTable::MakeOverlay()
{
    // A second view on the same model and selection, so texts, looks and inserted rows show in it
    // without copying. Only sizes, scrolling and font have to be kept in step by hand.
    auto* v = new QTableView(this);
    v->setModel(model());
    // setModel gave the view a selection model of its own, and setSelectionModel doesn't delete
    // the one it replaces. It is freed here, after the exchange, so that the view never points to
    // a deleted one.
    QItemSelectionModel* own = v->selectionModel();
    v->setSelectionModel(selectionModel());
    delete own;
    v->setItemDelegate(new GridDelegate(m_impl, v));
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // With Qt's default minimum, sections narrower than that would come out wider in the strip
    // than in the table and the edges would not meet.
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->setFocusPolicy(Qt::NoFocus);
    v->setAutoScroll(false);  // the strips scroll only with the table
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setFrameStyle(QFrame::NoFrame);
    v->setWordWrap(true);
    v->setShowGrid(showGrid());
    v->setFont(font());
    v->viewport()->installEventFilter(new StripInput(this, v));
    // The strip's rows take the table's heights now; later the strips follow
    // each row that changes (CopyRowHeight), and rows inserted or removed
    // move in the strips as in the table, which share its model.
    v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    for (int r = 0; r < rowCount(); ++r)
        if (v->rowHeight(r) != rowHeight(r))
            v->setRowHeight(r, rowHeight(r));
    return v;
}

void GridTable::Place(QTableView*& view, bool on, const QRect& rect)
{
    // A strip that was never needed isn't made just to be hidden. An existing one is kept for
    // later use.
    if (!on || rect.isEmpty()) {
        if (view)
            view->hide();
        return;
    }
    if (!view)
        view = MakeOverlay();
    view->setFont(font());
    // Widths are taken over at each placing, as no signal hands them on one by one. A hidden
    // column reports width 0 and so takes no room in the strip.
    for (int c = 0; c < columnCount(); ++c)
        if (view->columnWidth(c) != columnWidth(c))
            view->setColumnWidth(c, columnWidth(c));
    view->setGeometry(rect);
    view->show();
    view->raise();
    // Lays the strip out now with the new sizes, so that the scroll values UpdateFrozen sets next
    // meet up-to-date ranges.
    view->doItemsLayout();
}

// Height of the heading rows in pixels, 0 without any: two of them, 20 and 25 high, give 45. Much
// of the code uses it as the line in the viewport below which the data cells can be seen.
int GridTable::FrozenHeight() const
{
    int h = 0;
    for (int r = 0; r < std::min(m_impl->fixedRows, rowCount()); ++r)
        h += rowHeight(r);
    return h;
}

int GridTable::FrozenWidth() const
{
    int w = 0;
    for (int c = 0; c < std::min(m_impl->fixedColumns, columnCount()); ++c)
        w += columnWidth(c);
    return w;
}

void GridTable::UpdateFrozen()
{
    // The viewport's place in table coordinates, since the strips are children of the table and
    // not of the viewport. Headings larger than the viewport are cut to its size.
    const QRect vp = viewport()->geometry();
    const int h = std::min(FrozenHeight(), vp.height());
    const int w = std::min(FrozenWidth(), vp.width());
    Place(m_top, h > 0, QRect(vp.x(), vp.y(), vp.width(), h));
    Place(m_left, w > 0, QRect(vp.x(), vp.y(), w, vp.height()));
    // Placed last, because Place raises each strip to the top and the corner has to lie over the
    // other two.
    Place(m_corner, h > 0 && w > 0, QRect(vp.x(), vp.y(), w, h));
    if (m_top && m_top->isVisible()) {
        // The top strip follows the table sideways but stays at its first row; the left strip does
        // the reverse, and the corner stays at 0 both ways.
        m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
        m_top->verticalScrollBar()->setValue(0);
    }
    if (m_left && m_left->isVisible()) {
        m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
        m_left->horizontalScrollBar()->setValue(0);
    }
    if (m_corner && m_corner->isVisible()) {
        m_corner->verticalScrollBar()->setValue(0);
        m_corner->horizontalScrollBar()->setValue(0);
    }
}

void GridTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Qt counts a cell as visible even when a strip covers it, so its result is corrected below.
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // A data cell that came to rest under the header strips moves out.
    const int fr = m_impl->fixedRows, fc = m_impl->fixedColumns;
    const QRect r = visualRect(index);
    if (fr > 0 && index.row() >= fr && r.top() < FrozenHeight()) {
        QScrollBar* bar = verticalScrollBar();
        // Scrolling by rows, the bar's value is the row at the viewport's top edge. With one
        // heading row, row 5 needs value 4: row 4 then lies under the strip and row 5 right below
        // it, given rows of equal height. Scrolling by pixels, a cell whose top is at 25 under a
        // 40 pixel strip moves the bar back by 15. Columns follow the same rule.
        bar->setValue(verticalScrollMode() == ScrollPerItem ? std::max(0, index.row() - fr)
                                                            : bar->value() - (FrozenHeight() - r.top()));
    }
    if (fc > 0 && index.column() >= fc && r.left() < FrozenWidth()) {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(horizontalScrollMode() == ScrollPerItem ? std::max(0, index.column() - fc)
                                                              : bar->value() - (FrozenWidth() - r.left()));
    }
}

bool GridModel::Shown() const { return m_impl->table && m_impl->table->isVisible(); }

// Whether any cell of the block shows: its rows and its columns must each meet the scrolled range
// or the heading range. It lets TellChanges drop changes that nobody can see.
bool GridModel::InView(int top, int left, int bottom, int right) const
{
    const GridTable* t = m_impl->table;
    if (!t)
        return false;
    // The rows and columns in the viewport, the fixed ones drawn over its
    // top and left edges included.
    const QRect area = t->viewport()->rect();
    auto overlaps = [](int first, int last, int from, int to) { return first <= to && last >= from; };
    auto shown = [&](int first, int last, int atStart, int atEnd, int count, int fixed) {
        // No row or column at the viewport's start: only headings can show. With fixed 0 the range
        // 0 to -1 meets nothing.
        if (atStart < 0)
            return overlaps(first, last, 0, fixed - 1);
        // The last row or column ends before the viewport does, so the range reaches to the end of
        // the grid. With rows 10 to 25 in view and 2 heading rows, a change in row 1 or 12 counts
        // and one in row 30 does not.
        const int end = atEnd < 0 ? count - 1 : atEnd;
        return overlaps(first, last, atStart, end) || overlaps(first, last, 0, fixed - 1);
    };
    return shown(top, bottom, t->rowAt(area.top()), t->rowAt(area.bottom()), rowCount(), m_impl->fixedRows) &&
           shown(left, right, t->columnAt(area.left()), t->columnAt(area.right()), columnCount(), m_impl->fixedColumns);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // Texts are answered before the look is searched, as they don't need it.
        const std::string t = Text(row, column);
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    default:
        break;
    }
    const CellLook& look = Look(row, column);
    const bool fixed = m_impl->Fixed(row, column);
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(look.format));
    case Qt::BackgroundRole:
        // The cell's own colour comes first, then the heading colour, then the default.
        // GetItemBkColour follows the same order and has to be changed along with this.
        return QBrush(QC(look.bkSet ? look.bk : fixed ? Grid::FixedBkColour() : Grid::DefaultBkColour()));
    case Qt::ForegroundRole:
        return look.fgSet ? QVariant(QBrush(QC(look.fg))) : QVariant();
    case Qt::FontRole:
        if (look.italic && m_impl->table) {
            // Built from the table's present font at each call, so an italic cell follows a later
            // change of font.
            QFont f = m_impl->table->font();
            f.setItalic(true);
            return f;
        }
        return {};
    case Qt::CheckStateRole:
        // An invalid value, unlike Unchecked, makes Qt draw no check box at all.
        return look.kind == static_cast<int>(Grid::CellKind::Check) ? QVariant(look.checked ? Qt::Checked : Qt::Unchecked)
                                                                    : QVariant();
    case RoleState:
        return look.state;
    case RoleKind:
        return look.kind;
    case RoleLimit:
        return look.limit;
    case RoleFormat:
        return look.format;
    case RoleOptions: {
        QStringList list;
        for (const auto& o : look.options)
            list << Q(o);
        return list;
    }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The user ticks a check cell; text comes in through the editor's commit.
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    const bool on = value.toInt() == Qt::Checked;
    Change(index.row(), index.column(), [on](CellLook& l) { l.checked = on; });
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    // Heading cells are enabled but neither selectable nor editable. EditCell relies on these
    // flags to refuse them.
    if (m_impl->Fixed(index.row(), index.column()))
        return f;
    const CellLook& look = Look(index.row(), index.column());
    f |= Qt::ItemIsSelectable;
    const bool canEdit = m_impl->editable && !(look.state & Grid::StateReadOnly);
    // A check cell is ticked rather than edited, so it never gets the editable flag and EditCell
    // returns false for it.
    if (look.kind == static_cast<int>(Grid::CellKind::Check)) {
        if (canEdit)
            f |= Qt::ItemIsUserCheckable;
    } else if (canEdit) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

void GridModel::Resize(int rows, int columns)
{
    const int oldRows = rowCount(), oldColumns = columnCount();
    if (columns < oldColumns) {
        // Qt wants the removed range with both ends, and the data changed between the begin and
        // end calls: going from 8 to 5 columns removes 5 to 7. The same holds for the other
        // insertions and removals.
        beginRemoveColumns({}, columns, oldColumns - 1);
        m_texts.SetCols(columns);
        // Cut here, or columns added again later would come back with the looks of the old ones.
        // Growing needs no such step, as missing entries mean the default look.
        for (auto& r : m_lookRows)
            if (static_cast<int>(r.size()) > columns)
                r.resize(static_cast<size_t>(columns));
        endRemoveColumns();
    } else if (columns > oldColumns) {
        beginInsertColumns({}, oldColumns, columns - 1);
        m_texts.SetCols(columns);
        endInsertColumns();
    }
    if (rows < oldRows) {
        beginRemoveRows({}, rows, oldRows - 1);
        m_texts.SetRows(rows);
        m_lookRows.resize(static_cast<size_t>(rows));
        // A table cut short gives the room of its rows' looks back.
        if (m_lookRows.capacity() > 2 * m_lookRows.size() + 64)
            m_lookRows.shrink_to_fit();
        endRemoveRows();
    } else if (rows > oldRows) {
        beginInsertRows({}, oldRows, rows - 1);
        m_texts.SetRows(rows);
        m_lookRows.resize(static_cast<size_t>(rows));
        endInsertRows();
    }
}

// Does not check the position; Grid::InsertRow does. The new row starts without looks, so its
// cells have the default one.
void GridModel::InsertRow(int at)
{
    beginInsertRows({}, at, at);
    m_texts.InsertRows(at);
    m_lookRows.insert(m_lookRows.begin() + at, std::vector<uint32_t>());
    endInsertRows();
}

void GridModel::RemoveRow(int row)
{
    beginRemoveRows({}, row, row);
    m_texts.RemoveRows(row);
    m_lookRows.erase(m_lookRows.begin() + row);
    endRemoveRows();
}

void GridModel::InsertColumn(int at)
{
    beginInsertColumns({}, at, at);
    m_texts.InsertCols(at);
    // Indices from the new column on move right by one and the new cell gets look 0. A row shorter
    // than the position has nothing to move, and an empty one stays empty.
    for (auto& r : m_lookRows)
        if (static_cast<int>(r.size()) >= at && !r.empty())
            r.insert(r.begin() + at, 0);
    endInsertColumns();
}

void GridModel::RemoveColumn(int column)
{
    beginRemoveColumns({}, column, column);
    m_texts.RemoveCols(column);
    // Rows too short to reach the column have no entry to drop; their cells there had the default
    // look.
    for (auto& r : m_lookRows)
        if (static_cast<int>(r.size()) > column)
            r.erase(r.begin() + column);
    endRemoveColumns();
}

size_t GridModel::Bytes() const
{
    // Counts the reserved room rather than the used part: texts, row entries and look indices. The
    // table of distinct looks isn't included.
    size_t bytes = m_texts.Bytes() + m_lookRows.capacity() * sizeof(m_lookRows[0]);
    for (const auto& r : m_lookRows)
        bytes += r.capacity() * sizeof(uint32_t);
    return bytes;
}

void Grid::Impl::FitHeaderRow(int row) const
{
    // Only rows that exist and are headings are fitted. The row is made taller if needed but never
    // lower, so a height set by the program survives shorter headings.
    if (!table || row < 0 || row >= fixedRows || row >= table->rowCount())
        return;
    int lines = 1;
    const QFontMetrics metrics(table->font());
    // A heading that wraps in its column's width (word break) needs as
    // many lines as it wraps to, not only as its line breaks ask for.
    int wrapped = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        const std::string t = model->Text(row, column);
        // Two line breaks make three lines.
        lines = std::max<int>(lines, static_cast<int>(std::count(t.begin(), t.end(), '\n')) + 1);
        if (!t.empty() && (model->Look(row, column).format & Grid::FormatWordBreak)) {
            const int width = std::max(1, table->columnWidth(column) - 8);
            const QRect box = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap,
                                                   QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
            wrapped = std::max(wrapped, box.height() + 6);
        }
    }
    // A row of one-line headings keeps its height as long as no wrapped text needs more.
    if (lines < 2 && wrapped <= table->rowHeight(row))
        return;
    // The larger need wins. Three lines at a spacing of 15 need 3 * 15 + 6 = 51, so a row of 30
    // grows to 51.
    const int needed = std::max(lines * metrics.lineSpacing() + 6, wrapped);
    if (table->rowHeight(row) < needed)
        table->setRowHeight(row, needed);
}

void Grid::Impl::Commit(int row, int column, const QString& text)
{
    if (!Valid(row, column) || !owner)
        return;
    // A copy, needed further down to put the old text back.
    const std::string old = model->Text(row, column);
    const std::u16string typed = U(text);
    const QByteArray utf8 = text.toUtf8();
    // An edit that changed nothing isn't validated and doesn't mark the cell as modified, but the
    // owner still hears that it ended, as accepted.
    if (std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())) == old) {
        owner->OnEndEditCell(row, column, typed, true);
        return;
    }
    // Written before the owner is asked, so that a ValidateEdit hook reading the grid finds the
    // new text there. A refusal writes the old one back below.
    model->SetText(row, column, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    const bool ok = owner->ValidateEdit(row, column, typed);
    // The hook may have removed rows or columns, so the cell is checked again before it is
    // touched.
    if (Valid(row, column)) {
        if (ok)
            model->Change(row, column, [](CellLook& l) { l.state |= Grid::StateModified; });
        else
            model->SetText(row, column, old);
    }
    owner->OnEndEditCell(row, column, typed, ok);
}

// Width in pixels of the widest line, or 0 without a table. Results are kept by the shape of the
// text: if all digits are equally wide, "12.5" and "98.7" both become "00.0" and are measured
// once.
int Grid::Impl::TextWidth(const std::u16string& text) const
{
    if (!table)
        return 0;
    const QFont& font = table->font();
    // A changed font makes every stored width wrong, so widths, metrics and the digit test all
    // start afresh.
    if (!widthMetrics || widthFont != font) {
        widthFont = font;
        widthMetrics.emplace(font);
        widths.clear();
        // Texts that differ only in their digits are as wide when every digit is.
        const QFontMetrics& fm = *widthMetrics;
        const int zero = fm.horizontalAdvance(QLatin1Char('0'));
        sameDigits = true;
        for (char ch = '1'; ch <= '9'; ++ch)
            sameDigits = sameDigits && fm.horizontalAdvance(QLatin1Char(ch)) == zero;
    }
    std::u16string shape = text;
    if (sameDigits)
        for (char16_t& ch : shape)
            if (ch >= u'1' && ch <= u'9')
                ch = u'0';
    if (auto it = widths.find(shape); it != widths.end())
        return it->second;
    int widest = 0;
    // Measured from the text itself and not from its shape. Carriage returns are taken out, so
    // "\r\n" breaks lines without adding width.
    for (const QString& line : Q(text).split(QLatin1Char('\n')))
        widest = std::max(widest, widthMetrics->horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    // Keeps the store from growing without bound in a grid of ever new texts. It is emptied as a
    // whole and fills again as texts are asked for.
    if (widths.size() > 4096)
        widths.clear();
    widths.emplace(std::move(shape), widest);
    return widest;
}

// --- Grid ----------------------------------------------------------------

Grid::Grid() : m_impl(new Impl) { m_impl->owner = this; }

Grid::~Grid()
{
    // With a table, Impl must stay alive for it: the table's destructor still uses it and deletes
    // it when it finds no owner. The edit is dropped and the owner cleared beforehand, so that no
    // hook is called on a Grid being destroyed.
    if (m_impl->table) {
        // The table goes with the window part of this object; from here on
        // it calls no hook and takes the shared state with it.
        EndEditing(false);
        QObject::disconnect(m_impl->table, nullptr, nullptr, nullptr);
        m_impl->owner = nullptr;
    } else {
        delete m_impl;
    }
    m_impl = nullptr;
}

// Builds the table and connects it to the grid. The signals go to functions that hold this Impl or
// the table, with the table as context, so they end with it. The caller has checked that no table
// exists yet.
bool Grid::Impl::CreateIn(QWidget* parentWidget, int id, const Rect& rect, bool visible)
{
    auto* t = new GridTable(this, parentWidget);
    table = t;
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setItemDelegate(new GridDelegate(this, t));
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    t->setFocusPolicy(Qt::StrongFocus);
    // Minimum 0 lets rows and columns be made as small as the program asks.
    t->horizontalHeader()->setMinimumSectionSize(0);
    t->verticalHeader()->setMinimumSectionSize(0);
    t->setWordWrap(true);
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, t,
                     [this](const QModelIndex& now, const QModelIndex& before) {
        const int row = now.isValid() ? now.row() : -1, column = now.isValid() ? now.column() : -1;
        const int oldRow = before.isValid() ? before.row() : -1, oldColumn = before.isValid() ? before.column() : -1;
        // The cell left is reported before the new one. This comes ahead of the test of
        // quietSelection, so OnLeaveCell also runs when the program moves the current cell.
        if (owner && oldRow >= 0 && oldColumn >= 0 && (oldRow != row || oldColumn != column))
            owner->OnLeaveCell(oldRow, oldColumn);
        if (quietSelection || !owner || row < 0 || column < 0)
            return;
        owner->OnSelChanged(row, column);
        // Checked again, as the hook just called may have done away with the table.
        if (table)
            SendNotify(table, Notify::SelChange);
    });
    // Whatever moves cells or changes their sizes or number has to place the strips again: resized
    // sections, scrolling, and rows or columns coming and going.
    auto refreeze = [t] { t->UpdateFrozen(); };
    QObject::connect(t->horizontalHeader(), &QHeaderView::sectionResized, t, refreeze);
    // The strips get the new height first, so that the placing that follows lays them out with it.
    QObject::connect(t->verticalHeader(), &QHeaderView::sectionResized, t, [t](int row, int, int height) {
        t->CopyRowHeight(row, height);
        t->UpdateFrozen();
    });
    QObject::connect(t->horizontalScrollBar(), &QScrollBar::valueChanged, t, refreeze);
    QObject::connect(t->verticalScrollBar(), &QScrollBar::valueChanged, t, refreeze);
    QObject::connect(t->model(), &QAbstractItemModel::rowsInserted, t, refreeze);
    QObject::connect(t->model(), &QAbstractItemModel::rowsRemoved, t, refreeze);
    QObject::connect(t->model(), &QAbstractItemModel::columnsInserted, t, refreeze);
    QObject::connect(t->model(), &QAbstractItemModel::columnsRemoved, t, refreeze);
    SetWidgetId(t, id);
    t->setGeometry(QR(rect));
    owner->Bind(t, true);
    t->setVisible(visible);
    return true;
}

bool Grid::Create(Window* parent, int id, const Rect& rect, bool visible)
{
    if (IsCreated() || !parent || !parent->Widget())
        return false;
    return m_impl->CreateIn(parent->Widget(), id, rect, visible);
}

// Puts the grid in the place of a control already in the window: ReplacePlaceholder hands over
// parent, rectangle and visibility, and the new table takes the control's id. False if the grid
// exists already.
bool Grid::AttachTo(Window* parent, int controlId)
{
    if (IsCreated())
        return false;
    return ReplacePlaceholder(parent, controlId, [this, controlId](QWidget* pw, const Rect& rect, bool visible) {
        return m_impl->CreateIn(pw, controlId, rect, visible) ? Widget() : nullptr;
    });
}

bool Grid::SetRowCount(int rows)
{
    if (!m_impl->table || rows < 0)
        return false;
    // An editor in a row about to go is closed first and its text dropped; edits in the rows that
    // stay go on.
    if (rows < GetRowCount() && m_impl->editor && m_impl->editRow >= rows)
        EndEditing(false);
    m_impl->model->Resize(rows, GetColumnCount());
    // Keeps the heading count within the grid: with 3 heading rows, cutting to 2 rows leaves 2.
    // SetColumnCount does the same for columns.
    if (m_impl->fixedRows > rows)
        m_impl->fixedRows = rows;
    return true;
}

void Grid::ReserveRows(int rows)
{
    if (m_impl->model)
        m_impl->model->ReserveRows(rows);
}

bool Grid::SetColumnCount(int columns)
{
    if (!m_impl->table || columns < 0)
        return false;
    if (columns < GetColumnCount() && m_impl->editor && m_impl->editColumn >= columns)
        EndEditing(false);
    m_impl->model->Resize(GetRowCount(), columns);
    if (m_impl->fixedColumns > columns)
        m_impl->fixedColumns = columns;
    return true;
}

int Grid::GetRowCount() const { return m_impl->table ? m_impl->table->rowCount() : 0; }
int Grid::GetColumnCount() const { return m_impl->table ? m_impl->table->columnCount() : 0; }

bool Grid::SetFixedRowCount(int rows)
{
    if (!m_impl->table || rows < 0)
        return false;
    // Rows are added if there are too few, so headings can be asked for in an empty grid. After
    // this fixedRows is at most the row count.
    if (GetRowCount() < rows)
        SetRowCount(rows);
    m_impl->fixedRows = rows;
    // Existing cells turn into headings or back, which changes their background and flags without
    // any change to the cells themselves.
    m_impl->model->ChangedAll();
    for (int row = 0; row < rows; ++row)
        m_impl->FitHeaderRow(row);
    // Comes last, as the fitted rows decide how high the strips are.
    m_impl->table->UpdateFrozen();
    return true;
}

bool Grid::SetFixedColumnCount(int columns)
{
    if (!m_impl->table || columns < 0)
        return false;
    if (GetColumnCount() < columns)
        SetColumnCount(columns);
    m_impl->fixedColumns = columns;
    m_impl->model->ChangedAll();
    m_impl->table->UpdateFrozen();
    return true;
}

int Grid::GetFixedRowCount() const { return m_impl->fixedRows; }
int Grid::GetFixedColumnCount() const { return m_impl->fixedColumns; }

int Grid::InsertRow(const std::u16string& firstText, int before)
{
    auto* t = m_impl->table;
    if (!t)
        return -1;
    const int rows = t->rowCount();
    // A negative position appends. Data rows can't go in among the headings: with 5 rows and 1
    // heading row, -1 gives 5, while 0 and 6 are refused with -1.
    int at = before < 0 ? rows : before;
    if (at > rows || (at < m_impl->fixedRows && at < rows))
        return -1;
    m_impl->model->InsertRow(at);
    // The text goes to column 0, even if that is a heading column, and is left out in a grid
    // without columns.
    if (t->columnCount() > 0 && !firstText.empty())
        SetItemText(at, 0, firstText);
    return at;
}

bool Grid::DeleteRow(int row)
{
    auto* t = m_impl->table;
    // Heading rows are refused here, unlike heading columns in DeleteColumn; SetRowCount or
    // SetFixedRowCount can reduce them.
    if (!t || row < m_impl->fixedRows || row >= t->rowCount())
        return false;
    if (m_impl->editor && m_impl->editRow == row)
        EndEditing(false);
    m_impl->model->RemoveRow(row);
    return true;
}

void Grid::DeleteNonFixedRows()
{
    if (m_impl->table) {
        EndEditing(false);
        m_impl->model->Resize(m_impl->fixedRows, GetColumnCount());
    }
}

int Grid::InsertColumn(const std::u16string& heading, int before)
{
    auto* t = m_impl->table;
    if (!t)
        return -1;
    const int columns = t->columnCount();
    int at = before < 0 ? columns : before;
    if (at > columns || (at < m_impl->fixedColumns && at < columns))
        return -1;
    m_impl->model->InsertColumn(at);
    if (t->rowCount() > 0 && !heading.empty())
        SetItemText(0, at, heading);
    return at;
}

bool Grid::DeleteColumn(int column)
{
    auto* t = m_impl->table;
    if (!t || column < 0 || column >= t->columnCount())
        return false;
    if (m_impl->editor && m_impl->editColumn == column)
        EndEditing(false);
    m_impl->model->RemoveColumn(column);
    // A removed heading column lowers the count, otherwise the first data column would move up and
    // become a heading.
    if (column < m_impl->fixedColumns)
        --m_impl->fixedColumns;
    return true;
}

bool Grid::SetColumnWidth(int column, int width)
{
    if (!m_impl->table || column < 0 || column >= GetColumnCount() || width < 0)
        return false;
    // A column of width 0 is hidden: Tab, the arrow keys and clicks pass it
    // by, as they pass by nothing the user can see.
    m_impl->table->setColumnHidden(column, width == 0);
    // Width 0 isn't passed on, as hiding did the work. Any larger width has already shown the
    // column again by the call above.
    if (width > 0)
        m_impl->table->setColumnWidth(column, width);
    return true;
}

int Grid::GetColumnWidth(int column) const
{
    return m_impl->table && column >= 0 && column < GetColumnCount() ? m_impl->table->columnWidth(column) : 0;
}

bool Grid::SetRowHeight(int row, int height)
{
    if (!m_impl->table || row < 0 || row >= GetRowCount() || height < 0)
        return false;
    // The table's header reports the new height, and the strips take it over through that signal.
    m_impl->table->setRowHeight(row, height);
    return true;
}

int Grid::GetRowHeight(int row) const
{
    return m_impl->table && row >= 0 && row < GetRowCount() ? m_impl->table->rowHeight(row) : 0;
}

void Grid::AutoSizeRow(int row)
{
    if (m_impl->table && row >= 0 && row < GetRowCount())
        m_impl->table->resizeRowToContents(row);
}

bool Grid::IsValid(int row, int column) const { return m_impl->Valid(row, column); }

bool Grid::IsFixed(int row, int column) const { return IsValid(row, column) && m_impl->Fixed(row, column); }

bool Grid::SetCellKind(int row, int column, CellKind kind)
{
    if (!IsValid(row, column))
        return false;
    // The pattern of all the setters below: refuse a cell outside the grid, then change one part
    // of its look through Change, which redraws only if something differs.
    m_impl->model->Change(row, column, [kind](CellLook& l) { l.kind = static_cast<int>(kind); });
    return true;
}

Grid::CellKind Grid::GetCellKind(int row, int column) const
{
    return IsValid(row, column) ? static_cast<CellKind>(m_impl->model->Look(row, column).kind) : CellKind::Text;
}

bool Grid::SetItemText(int row, int column, const std::u16string& text)
{
    if (!IsValid(row, column))
        return false;
    const QByteArray utf8 = Q(text).toUtf8();
    return SetItemTextUtf8(row, column, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

bool Grid::SetItemTextUtf8(int row, int column, std::string_view text)
{
    if (!IsValid(row, column))
        return false;
    m_impl->model->SetText(row, column, text);
    // Only heading rows adjust to their text; data rows keep their height until AutoSizeRow or
    // SetRowHeight is called.
    if (row < m_impl->fixedRows)
        m_impl->FitHeaderRow(row);
    return true;
}

std::u16string Grid::GetItemText(int row, int column) const
{
    if (!IsValid(row, column))
        return {};
    const std::string t = m_impl->model->Text(row, column);
    return U(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
}

std::string Grid::GetItemTextUtf8(int row, int column) const
{
    return IsValid(row, column) ? m_impl->model->Text(row, column) : std::string();
}

bool Grid::SetItemState(int row, int column, unsigned state)
{
    if (!IsValid(row, column))
        return false;
    // Replaces the stored bits as a whole. To add one, pass it together with those to keep, or
    // StateModified and StateReadOnly are lost.
    m_impl->model->Change(row, column, [state](CellLook& l) { l.state = state & StoredStateMask; });
    // The selected bit goes to the selection model. Heading cells are left out, as they can't be
    // selected.
    if (!m_impl->Fixed(row, column)) {
        const QModelIndex idx = m_impl->model->index(row, column);
        m_impl->table->selectionModel()->select(idx, (state & StateSelected) ? QItemSelectionModel::Select
                                                                             : QItemSelectionModel::Deselect);
    }
    return true;
}

unsigned Grid::GetItemState(int row, int column) const
{
    if (!IsValid(row, column))
        return 0;
    // The stored bits, joined by three that are worked out now: selected, fixed and focused.
    unsigned state = m_impl->model->Look(row, column).state;
    if (m_impl->table->selectionModel()->isSelected(m_impl->model->index(row, column)))
        state |= StateSelected;
    if (m_impl->Fixed(row, column))
        state |= StateFixed;
    if (row == GetFocusRow() && column == GetFocusColumn())
        state |= StateFocused;
    return state;
}

bool Grid::SetItemFormat(int row, int column, unsigned format)
{
    if (!IsValid(row, column))
        return false;
    m_impl->model->Change(row, column, [format](CellLook& l) { l.format = format; });
    return true;
}

unsigned Grid::GetItemFormat(int row, int column) const
{
    return IsValid(row, column) ? m_impl->model->Look(row, column).format : 0;
}

bool Grid::SetItemTextLimit(int row, int column, int limit)
{
    if (!IsValid(row, column) || limit < 0)
        return false;
    m_impl->model->Change(row, column, [limit](CellLook& l) { l.limit = limit; });
    return true;
}

int Grid::GetItemTextLimit(int row, int column) const
{
    return IsValid(row, column) ? m_impl->model->Look(row, column).limit : 0;
}

bool Grid::SetItemBkColour(int row, int column, Color colour)
{
    if (!IsValid(row, column))
        return false;
    m_impl->model->Change(row, column, [colour](CellLook& l) {
        l.bkSet = true;
        l.bk = colour;
    });
    return true;
}

bool Grid::SetItemFgColour(int row, int column, Color colour)
{
    if (!IsValid(row, column))
        return false;
    m_impl->model->Change(row, column, [colour](CellLook& l) {
        l.fgSet = true;
        l.fg = colour;
    });
    return true;
}

void Grid::ClearItemColours(int row, int column)
{
    if (!IsValid(row, column))
        return;
    // The colours go back to 0 along with the flags, so that the look equals that of a cell never
    // coloured and shares its entry in the look table.
    m_impl->model->Change(row, column, [](CellLook& l) {
        l.bkSet = l.fgSet = false;
        l.bk = l.fg = 0;
    });
}

Color Grid::GetItemBkColour(int row, int column) const
{
    if (!IsValid(row, column))
        return DefaultBkColour();
    const CellLook& l = m_impl->model->Look(row, column);
    return l.bkSet ? l.bk : m_impl->Fixed(row, column) ? FixedBkColour() : DefaultBkColour();
}

Color Grid::GetItemFgColour(int row, int column) const
{
    if (!IsValid(row, column) || !m_impl->model->Look(row, column).fgSet)
        return GetSysColor(SysColor::WindowText);
    return m_impl->model->Look(row, column).fg;
}

Color Grid::DefaultBkColour() { return Rgb(255, 255, 255); }
Color Grid::FixedBkColour() { return GetSysColor(SysColor::ButtonFace); }

bool Grid::SetComboOptions(int row, int column, const std::vector<std::u16string>& options)
{
    if (!IsValid(row, column))
        return false;
    m_impl->model->Change(row, column, [&options](CellLook& l) { l.options = options; });
    return true;
}

std::vector<std::u16string> Grid::GetComboOptions(int row, int column) const
{
    return IsValid(row, column) ? m_impl->model->Look(row, column).options : std::vector<std::u16string>();
}

bool Grid::SetCheck(int row, int column, bool checked)
{
    // The kind has to be set to Check first, otherwise the mark is refused.
    if (!IsValid(row, column) || GetCellKind(row, column) != CellKind::Check)
        return false;
    m_impl->model->Change(row, column, [checked](CellLook& l) { l.checked = checked; });
    return true;
}

bool Grid::GetCheck(int row, int column) const
{
    return IsValid(row, column) && GetCellKind(row, column) == CellKind::Check && m_impl->model->Look(row, column).checked;
}

bool Grid::SetItemError(int row, int column, bool error)
{
    if (!IsValid(row, column))
        return false;
    m_impl->model->Change(row, column, [error](CellLook& l) { l.error = error; });
    return true;
}

bool Grid::GetItemError(int row, int column) const
{
    return IsValid(row, column) && m_impl->model->Look(row, column).error;
}

bool Grid::HasAnyItemError() const { return m_impl->model && m_impl->model->AnyError(); }

bool Grid::SetItemData(int row, int column, intptr_t data)
{
    if (!IsValid(row, column))
        return false;
    // The value is part of the look, so cells with different data can't share an entry: 1000 cells
    // with 1000 different values make 1000 looks.
    m_impl->model->Change(row, column, [data](CellLook& l) { l.data = data; });
    return true;
}

intptr_t Grid::GetItemData(int row, int column) const
{
    return IsValid(row, column) ? m_impl->model->Look(row, column).data : 0;
}

void Grid::RedrawCell(int row, int column)
{
    if (m_impl->table && IsValid(row, column))
        m_impl->table->viewport()->update(m_impl->table->visualRect(m_impl->model->index(row, column)));
}

void Grid::RedrawColumn(int column)
{
    if (m_impl->table && column >= 0 && column < GetColumnCount())
        m_impl->table->viewport()->update();
}

Size Grid::GetTextExtent(const std::u16string& text) const
{
    if (!m_impl->table)
        return {};
    const QFontMetrics fm(m_impl->table->font());
    // Measures the text as one line in the table's font and stores nothing, whereas TextWidthTwips
    // splits at line breaks and keeps its results.
    return {fm.horizontalAdvance(Q(text)), fm.height()};
}

bool Grid::SetItemItalic(int row, int column, bool italic)
{
    if (!IsValid(row, column))
        return false;
    m_impl->model->Change(row, column, [italic](CellLook& l) { l.italic = italic; });
    return true;
}

bool Grid::GetItemItalic(int row, int column) const
{
    return IsValid(row, column) && m_impl->model->Look(row, column).italic;
}

size_t Grid::CellBytes() const { return m_impl->model ? m_impl->model->Bytes() : 0; }

void Grid::FitRowTexts(int row)
{
    if (m_impl->model)
        m_impl->model->FitRow(row);
}

bool Grid::SetColumnWidthTwips(int column, int twips)
{
    // Rounded to the nearest pixel, with negative values taken as 0, which hides the column. If
    // TwipsPerPixel is 15, 100 twips give (100 + 7) / 15 = 7 pixels and read back as 105.
    return SetColumnWidth(column, (std::max(0, twips) + TwipsPerPixel / 2) / TwipsPerPixel);
}
int Grid::GetColumnWidthTwips(int column) const { return GetColumnWidth(column) * TwipsPerPixel; }
bool Grid::SetRowHeightTwips(int row, int twips)
{
    return SetRowHeight(row, (std::max(0, twips) + TwipsPerPixel / 2) / TwipsPerPixel);
}
int Grid::GetRowHeightTwips(int row) const { return GetRowHeight(row) * TwipsPerPixel; }

int Grid::TextWidthTwips(const std::u16string& text) const { return m_impl->TextWidth(text) * TwipsPerPixel; }

void Grid::SetSelectedRange(int row1, int column1, int row2, int column2)
{
    auto* t = m_impl->table;
    if (!t || !IsValid(row1, column1) || !IsValid(row2, column2))
        return;
    // The corners may come in any order: (5, 3) and (2, 1) select rows 2 to 5 and columns 1 to 3.
    // The current cell stays where it is.
    const QModelIndex a = t->model()->index(std::min(row1, row2), std::min(column1, column2));
    const QModelIndex b = t->model()->index(std::max(row1, row2), std::max(column1, column2));
    m_impl->quietSelection = true;
    t->selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
    m_impl->quietSelection = false;
}

void Grid::GetSelectedRange(int& row1, int& column1, int& row2, int& column2) const
{
    row1 = column1 = row2 = column2 = -1;
    auto* t = m_impl->table;
    if (!t)
        return;
    const QItemSelection sel = t->selectionModel()->selection();
    // Without a selection the focus cell stands for the range, or -1 throughout if there is none.
    if (sel.isEmpty()) {
        row1 = row2 = GetFocusRow();
        column1 = column2 = GetFocusColumn();
        return;
    }
    // Selected parts can be several; the result is the smallest block round all of them. The
    // minima start at INT_MAX and the maxima at -1, so that the first part sets all four.
    row1 = column1 = INT_MAX;
    for (const QItemSelectionRange& r : sel) {
        row1 = std::min(row1, r.top());
        column1 = std::min(column1, r.left());
        row2 = std::max(row2, r.bottom());
        column2 = std::max(column2, r.right());
    }
}

int Grid::GetTopRow() const
{
    auto* t = m_impl->table;
    if (!t || t->rowCount() <= m_impl->fixedRows)
        return -1;
    // Looks one pixel below the heading strip for the first data row in sight. The result is held
    // at the first data row or later; -1 means that there are no data rows.
    const int r = t->rowAt(t->FrozenHeight() + 1);
    return r < 0 ? m_impl->fixedRows : std::max(r, m_impl->fixedRows);
}

void Grid::SetTopRow(int row)
{
    auto* t = m_impl->table;
    if (!t || row < m_impl->fixedRows || row >= t->rowCount())
        return;
    // Rows just added aren't in the bar's range until the next layout, and setValue would cut the
    // new position to the old maximum.
    t->RefreshScrollRanges();
    if (t->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        // Counted from the first data row: with 2 heading rows, row 12 gives value 10, so that
        // rows 10 and 11 lie under the strip. By pixels, the heights of the data rows above it are
        // added up instead.
        t->verticalScrollBar()->setValue(row - m_impl->fixedRows);
    } else {
        int y = 0;
        for (int r = m_impl->fixedRows; r < row; ++r)
            y += t->rowHeight(r);
        t->verticalScrollBar()->setValue(y);
    }
}

Point Grid::SetFocusCell(int row, int column)
{
    auto* t = m_impl->table;
    if (t && row >= 0 && column >= 0) {
        // A heading cell is moved to the nearest data row and column: with one of each, (0, 0)
        // becomes (1, 1). If that lies outside the grid, the focus stays. Only -1 for both clears
        // it.
        row = std::max(row, m_impl->fixedRows);
        column = std::max(column, m_impl->fixedColumns);
        if (row < t->rowCount() && column < t->columnCount()) {
            m_impl->quietSelection = true;
            // NoUpdate moves the current cell and leaves the selection alone.
            t->selectionModel()->setCurrentIndex(t->model()->index(row, column), QItemSelectionModel::NoUpdate);
            m_impl->quietSelection = false;
        }
    } else if (t && row == -1 && column == -1) {
        m_impl->quietSelection = true;
        t->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_impl->quietSelection = false;
    }
    // Tells where the focus really is now, which need not be what was asked for. The column comes
    // first, as x, and the row second, as y.
    return {GetFocusColumn(), GetFocusRow()};
}

int Grid::GetFocusRow() const
{
    if (!m_impl->table)
        return -1;
    const QModelIndex idx = m_impl->table->currentIndex();
    return idx.isValid() ? idx.row() : -1;
}

int Grid::GetFocusColumn() const
{
    if (!m_impl->table)
        return -1;
    const QModelIndex idx = m_impl->table->currentIndex();
    return idx.isValid() ? idx.column() : -1;
}

void Grid::EnsureVisible(int row, int column)
{
    if (m_impl->table && IsValid(row, column))
        m_impl->table->scrollTo(m_impl->table->model()->index(row, column), QAbstractItemView::EnsureVisible);
}

bool Grid::IsCellVisible(int row, int column) const
{
    if (!m_impl->table || !IsValid(row, column))
        return false;
    auto* t = m_impl->table;
    // Being visible means that the whole cell shows; a cell cut off by an edge or partly under a
    // strip gives false, and so does a hidden one.
    const QRect r = t->visualRect(m_impl->model->index(row, column));
    if (r.isEmpty())
        return false;
    // Header cells show in their strips: the header rows at the top and
    // the header columns at the left, whatever the scrolling.
    const bool fixedRow = row < m_impl->fixedRows, fixedColumn = column < m_impl->fixedColumns;
    QRect area = t->viewport()->rect();
    if (fixedRow && fixedColumn)
        return true;
    // A heading row doesn't scroll up or down, so only the sideways position counts; for a heading
    // column it is the reverse.
    if (fixedRow)
        return r.left() >= t->FrozenWidth() && r.right() <= area.right();
    if (fixedColumn)
        return r.top() >= t->FrozenHeight() && r.bottom() <= area.bottom();
    area.setTop(t->FrozenHeight());
    area.setLeft(t->FrozenWidth());
    return area.contains(r);
}

void Grid::SetEditable(bool editable)
{
    if (m_impl->editable == editable)
        return;
    // The typed text is committed while the grid still counts as editable; after that the flags of
    // all cells change.
    if (!editable)
        EndEditing(true);
    m_impl->editable = editable;
    if (m_impl->model)
        m_impl->model->ChangedAll();
}

bool Grid::IsEditable() const { return m_impl->editable; }

bool Grid::EditCell(int row, int column)
{
    auto* t = m_impl->table;
    // The model's flags answer for everything at once: headings, read-only cells, check cells and
    // a grid that isn't editable are all refused here.
    if (!t || !IsValid(row, column) || !(m_impl->model->flags(m_impl->model->index(row, column)) & Qt::ItemIsEditable))
        return false;
    SetFocusCell(row, column);
    t->edit(m_impl->model->index(row, column));
    return IsEditing();
}

bool Grid::IsEditing() const { return m_impl->table && m_impl->editor; }

void Grid::EndEditing(bool keep)
{
    if (m_impl->table)
        m_impl->table->Close(keep);
}

Rect Grid::GetCellRect(int row, int column) const
{
    if (!m_impl->table || !IsValid(row, column))
        return {};
    QRect r = m_impl->table->visualRect(m_impl->model->index(row, column));
    // From viewport coordinates to those of the grid window, in which the mouse-up hook gets its
    // point as well.
    r.translate(m_impl->table->viewport()->pos());
    return FromQR(r);
}

Rect Grid::GetCellRectTwips(int row, int column) const
{
    const Rect r = GetCellRect(row, column);
    return {r.left * TwipsPerPixel, r.top * TwipsPerPixel, r.right * TwipsPerPixel, r.bottom * TwipsPerPixel};
}

void Grid::SetRangeSelection(bool on)
{
    if (m_impl->table)
        m_impl->table->setSelectionMode(on ? QAbstractItemView::ContiguousSelection
                                           : QAbstractItemView::SingleSelection);
}

bool Grid::OnCellMouseUp(int row, int column, int button, bool shift, Point p)
{
    return onCellMouseUp ? onCellMouseUp(row, column, button, shift, p) : false;
}

void Grid::OnLeaveCell(int row, int column)
{
    if (onLeaveCell)
        onLeaveCell(row, column);
}

bool Grid::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    // The key handler comes first; what it takes doesn't reach the key press handler.
    if (onKeyDown && onKeyDown(virtualKey, shift, control, alt))
        return true;
    // Enter and Escape type no printable character; they reach the key press as 13 and 27.
    if (onKeyPress && !control && !alt && (virtualKey == Key::Return || virtualKey == Key::Escape))
        return onKeyPress(virtualKey == Key::Return ? u'\r' : char16_t(27));
    return false;
}

bool Grid::OnChar(char16_t ch) { return onKeyPress ? onKeyPress(ch) : false; }

bool Grid::SendCellClick(int row, int column, int button)
{
    if (!m_impl->table || !IsValid(row, column))
        return false;
    QWidget* viewport = m_impl->table->viewport();
    // Sent to the viewport like a real click, so it passes through MouseHook and the owner's
    // hooks. A heading cell is reached this way too, under its strip. Button 2 is the right one,
    // any other number the left.
    const QPointF local = m_impl->table->visualRect(m_impl->model->index(row, column)).center();
    const QPointF global = viewport->mapToGlobal(local);
    const Qt::MouseButton b = button == 2 ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, b, b, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    return true;
}

bool Grid::SendCellDoubleClick(int row, int column)
{
    if (!m_impl->table || !IsValid(row, column))
        return false;
    // Events go out in the order a user causes them: press, release, double click, release. The
    // cell's place is worked out again afterwards, since the first click may have scrolled the
    // table.
    SendCellClick(row, column, 1);
    QWidget* viewport = m_impl->table->viewport();
    const QPointF local = m_impl->table->visualRect(m_impl->model->index(row, column)).center();
    const QPointF global = viewport->mapToGlobal(local);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    return true;
}

bool Grid::ValidateEdit(int row, int column, const std::u16string& text)
{
    // Without a handler every text is accepted.
    return onValidateEdit ? onValidateEdit(row, column, text) : true;
}

void Grid::OnEndEditCell(int row, int column, const std::u16string& text, bool accepted)
{
    if (onEndEdit)
        onEndEdit(row, column, text, accepted);
}

void Grid::OnSelChanged(int row, int column)
{
    if (onSelChanged)
        onSelChanged(row, column);
}

bool Grid::IsCharAllowed(int row, int column, char16_t ch)
{
    // Cells outside the grid count as text cells, so nothing is refused for them.
    if (GetCellKind(row, column) != CellKind::Numeric)
        return true;
    if (ch >= u'0' && ch <= u'9')
        return true;
    // Judges single characters only: signs, both decimal marks, exponents and the blanks used to
    // group digits. "1e5" and "1 234,5" can be typed, but so can "--", so whether the whole is a
    // number is for ValidateEdit to say.
    const std::u16string extra = u"+-.,eE \u00A0";
    return extra.find(ch) != std::u16string::npos;
}

bool Grid::OnCellMouseDown(int row, int column, int button, bool doubleClick)
{
    return onCellMouseDown ? onCellMouseDown(row, column, button, doubleClick) : false;
}

} // namespace plat
