// Reading data from a text file into the current table.
#include "calculator/tables/ReadData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/State.h"
#include "calculator/shell/Banner.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/os/Memory.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

int16_t ReadDataTable;

namespace ReadData {

namespace {

// Whether the bytes are valid UTF-8 (shortest forms, no surrogates).
bool IsUtf8(std::string_view s, bool& beyondAscii)
{
    beyondAscii = false;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        int n = 0;
        unsigned cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            if (i + static_cast<size_t>(k) >= s.size())
                return false;
            const unsigned char t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

std::string Trim(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string LeftTrim(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

bool BeginsLikeNumber(const std::string& line)
{
    if (line.empty())
        return false;
    const char c = line.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',';
}

} // namespace

DataFile DecodeDataFile(std::string_view bytes, const std::string& name)
{
    DataFile f;
    if (bytes.find('\0') != std::string_view::npos) {
        f.error = Format(Message(TableText::DataFileNotText), name);
        return f;
    }
    // An editor's byte-order mark is no part of the first line.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    bool beyond = false;
    const bool utf8 = IsUtf8(bytes, beyond);
    std::string text = utf8 ? std::string(bytes) : plat::Utf16ToUtf8(plat::Cp1252ToUtf16(bytes));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop - start > kMaxLineChars * 4 ||
            plat::Utf8ToUtf16(std::string_view(text).substr(start, stop - start)).size() > kMaxLineChars) {
            f.lines.clear();
            f.error = Format(Message(TableText::DataLineTooLong), name);
            return f;
        }
        f.lines.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    f.ok = true;
    return f;
}

DataFile LoadDataFile(const std::string& path)
{
    DataFile f;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        f.error = Format(Message(TableText::DataFileUnreadable), path);
        return f;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        f.error = Format(Message(TableText::DataFileUnreadable), path);
        return f;
    }
    if (static_cast<unsigned long long>(size) > kMaxFileBytes) {
        f.error = Format(Message(TableText::DataFileTooLarge), path);
        return f;
    }
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), size)) {
        f.error = Format(Message(TableText::DataFileUnreadable), path);
        return f;
    }
    return DecodeDataFile(bytes, path);
}

std::vector<std::string> SplitFields(std::string_view line, bool commas)
{
    std::vector<std::string> fields;
    std::string t(line);
    int count = 0;
    auto pos = [&](char ch) -> size_t {
        const size_t k = t.find(ch);
        return k == std::string::npos ? 0 : k + 1;  // 1-based, 0 absent
    };
    while (!t.empty()) {
        const size_t b = pos(' '), m = commas ? pos(',') : 0, s = pos(';'), tab = pos('\t'), q = pos('"');
        size_t p = b == 0 ? m : m == 0 ? b : std::min(b, m);
        if (p == 0 || (s != 0 && s < p))
            p = s != 0 ? s : p;
        if (p == 0 || (tab != 0 && tab < p))
            p = tab != 0 ? tab : p;
        if (q != 0 && p != 0 && q < p)
            p = q;
        if (p == 0)
            p = t.size() + 1;
        ++count;
        std::string field;
        if (t.front() == '"') {
            const size_t close = t.find('"', 1);
            if (close == std::string::npos) {
                field = t.substr(1);
                t.clear();
            } else {
                field = t.substr(1, close - 1);
                t = LeftTrim(std::string_view(t).substr(close + 1));
            }
        } else {
            field = t.substr(0, p - 1);
            t = LeftTrim(std::string_view(t).substr(p - 1));
            if (commas && !t.empty() && t.front() == ',')
                t = LeftTrim(std::string_view(t).substr(1));
            if (!t.empty() && t.front() == ';')
                t = LeftTrim(std::string_view(t).substr(1));
            if (!t.empty() && t.front() == '\t')
                t = LeftTrim(std::string_view(t).substr(1));
        }
        if (count <= kMaxFields)
            fields.push_back(std::move(field));
    }
    return fields;
}

bool CommasSeparate() { return Library::ParseNumber("1,5") != 1.5; }

std::string HeadingListText(const std::string& heading)
{
    std::string h = heading;
    int phase = 0;
    auto drop = [&](const char* label, size_t n, int ph) {
        if (h.compare(0, std::char_traits<char>::length(label), label) == 0) {
            h = n < h.size() ? h.substr(n) : std::string();
            phase = ph;
        }
    };
    drop("Liquid Phase", 14, 1);
    drop("Vapor Phase", 13, 2);
    drop("Liquid", 8, 1);
    drop("Vapor", 7, 2);
    std::string one;
    for (size_t i = 0; i < h.size(); ++i) {
        if (h[i] == '\r') {
            one += ' ';
            ++i;
        } else {
            one += h[i];
        }
    }
    if (phase != 0) {
        size_t at = one.find(" (");
        if (at == std::string::npos)
            at = one.find(' ');
        if (at == std::string::npos)
            at = one.size();
        one.insert(at, phase == 1 ? " (L)" : " (V)");
    }
    return LeftTrim(one);
}

namespace {

// A cell text as a number: the user's number format, with a state mark
// ("L", "V", "M", "<", ">") at its end allowed.
bool IsNumberField(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || std::string_view("LVMlvm<>").find(text.back()) != std::string_view::npos))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    const std::string s = FlipCommas ? Library::SwapSeparators(text) : std::string(text);
    double v = 0;
    return plat::ParseLocaleNumber(plat::Utf8ToUtf16(s), v) && std::isfinite(v);
}

} // namespace

bool IsSavedCaption(std::string_view line)
{
    size_t k = 0;
    while (k < line.size() && line[k] >= '0' && line[k] <= '9')
        ++k;
    return k > 0 && line.substr(k, 2) == ": ";
}

std::vector<std::vector<std::string>> DataRows(const std::vector<std::string>& lines,
                                               const std::vector<Assignment>& assignments,
                                               const std::vector<bool>& numeric, bool commas)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        if (!BeginsLikeNumber(line) || IsSavedCaption(line))
            continue;
        const std::vector<std::string> fields = SplitFields(line, commas);
        std::vector<std::string> row;
        row.reserve(assignments.size());
        bool data = true, anyNumber = false;
        for (size_t k = 0; k < assignments.size(); ++k) {
            const int field = assignments[k].first;
            row.push_back(field >= 1 && static_cast<size_t>(field) <= fields.size()
                              ? fields[static_cast<size_t>(field - 1)]
                              : std::string());
            if (k < numeric.size() && numeric[k] && !row.back().empty()) {
                const bool number = IsNumberField(row.back());
                data = data && number;
                anyNumber = anyNumber || number;
            }
        }
        // A line of texts in the chosen columns (a heading, a caption) is no row.
        const bool anyNumeric = std::find(numeric.begin(), numeric.end(), true) != numeric.end();
        if (data && (anyNumber || !anyNumeric))
            rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// The row buffer of the calculation for a table of `rows` rows, made at once.
void MakeRowBuffer(int rows)
{
    RowValues.Reserve(std::max(rows, 0));
    EnsureRowBuffer(rows);
}

} // namespace

void ReadLines(const std::vector<std::string>& lines, const std::vector<Assignment>& assignments)
{
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w || assignments.empty())
        return;
    const int16_t slot = CurrentTable;
    const TableState& table = Tables[static_cast<size_t>(slot)];
    auto code = [&table](int column) {
        return table.columnProperty[static_cast<size_t>(std::clamp(column, 0, MaxPropertyCodes))];
    };
    const bool clear = GeneralCode::IsCommentColumn(code(assignments.front().second)) == 0 || assignments.size() >= 2;
    // Comment columns take any text; the others take numbers.
    std::vector<bool> numeric;
    for (const auto& [field, column] : assignments)
        numeric.push_back(GeneralCode::IsCommentColumn(code(column)) == 0);
    const bool commas = CommasSeparate();
    const int first = std::max(w->grid.GetFocusRow(), 1);
    const int rowsBefore = w->Rows();
    // The lines are taken apart and the rows go into the grid on the
    // calculation thread's behalf, a block at a time, behind the progress
    // window; Cancel ends the reading there.
    std::vector<std::vector<std::string>> rows;
    bool cancelled = false;
    auto read = [&] {
        constexpr size_t kBlock = 200;
        rows = DataRows(lines, assignments, numeric, commas);
        // The calculation's row buffer for all the rows is made meanwhile,
        // on a thread of its own: nothing uses it while the rows are read.
        const int tableRows = std::max(rowsBefore, first + static_cast<int>(rows.size()));
        auto buffer = std::async(std::launch::async, [tableRows] { MakeRowBuffer(tableRows); });
        PropertyCode::StartProgress(static_cast<double>(rows.size()));
        for (size_t from = 0; from < rows.size() && !cancelled; from += kBlock) {
            const size_t to = std::min(rows.size(), from + kBlock);
            CalcRun::OnUiThread([&] {
                PropertyGrid* g = TableWindow(slot);
                if (!g || CancelRequested != 0) {
                    cancelled = true;
                    return;
                }
                // The block's rows beyond the table's end, added at once.
                // Rows added here hold nothing yet but their numbers: there
                // is nothing calculated in them to clear.
                const int added = g->Rows();
                if (const int end = first + static_cast<int>(to); end > g->Rows())
                    PropertyCode::AppendTableRows(end - g->Rows());
                for (size_t k = from; k < to; ++k) {
                    const int row = first + static_cast<int>(k);
                    if (row > g->Rows() - 1)
                        break;
                    if (clear && row < added)
                        PropertyCode::ClearCalculatedRow(row, 0);
                    for (size_t a = 0; a < assignments.size(); ++a) {
                        g->SetText(row, assignments[a].second, rows[k][a]);
                        g->grid2.SetText(row, assignments[a].second, rows[k][a]);
                    }
                }
            });
            ProgressCount += static_cast<int32_t>(to - from);
            GeneralCode::KeepResponsive();
        }
        buffer.get();
        CalcRun::OnUiThread([] { EndProgressWindow(); });
    };
    if (CalcRun::Active())
        read();
    else
        CalcRun::Execute(read);
    // Cancel leaves the rows read so far; a later calculation takes them.
    if (cancelled || TableWindow(slot) == nullptr || !Tables[static_cast<size_t>(slot)].inUse)
        return;
    if (const PropertyGrid* g = TableWindow(slot))
        MakeRowBuffer(g->Rows());
    CalcAllRows = -1;
    PropertyCode::CalcTableRow();
}

// ---- the dialog ----------------------------------------------------------------

namespace {

using namespace ReadDataIds;
constexpr int kPairs = 26, kShownColumns = 20;

// What the form keeps between its uses: the choices of the pairs.
struct Kept {
    std::vector<std::string> column = std::vector<std::string>(kPairs);
    std::vector<int> target = std::vector<int>(kPairs, -1);
    std::vector<std::string> listTexts;
};
Kept& KeptState()
{
    static Kept k;
    static bool init = false;
    if (!init) {
        for (int i = 0; i < kShownColumns; ++i)
            k.column[static_cast<size_t>(i)] = std::to_string(i + 1);
        init = true;
    }
    return k;
}

class ReadDataDialog : public plat::Dialog {
public:
    explicit ReadDataDialog(std::string path) : plat::Dialog(ReadDataIds::Dialog), m_path(std::move(path)) {}

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        Kept& k = KeptState();
        PropertyGrid* w = TableWindow(CurrentTable);
        if (GetDlgItem(FileName))
            GetDlgItem(FileName)->SetText(plat::Utf8ToUtf16(m_path));
        // The first 20 lines of the file.
        std::string preview;
        const DataFile f = LoadDataFile(m_path);
        for (size_t i = 0; i < f.lines.size() && i < 20; ++i)
            preview += f.lines[i] + "\r\n";
        if (plat::Window* box = GetDlgItem(TxtBox))
            box->SetText(plat::Utf8ToUtf16(preview));
        const int n = ComponentCount > 1 ? ComponentCount + 2 : 2;
        // The lists of table columns, built anew for another table (also for
        // a table of the same slot number after the session was closed).
        std::vector<std::string> headings;
        if (w)
            for (int c = 1; c < w->Cols(); ++c)
                headings.push_back(HeadingListText(w->Text(0, c)));
        if (CurrentTable != ReadDataTable || k.listTexts != headings) {
            k.listTexts = headings;
            std::fill(k.target.begin(), k.target.end(), 0);
            k.target[0] = k.listTexts.empty() ? 0 : 1;
            k.target[1] = k.listTexts.size() >= 2 ? 2 : 0;
        }
        ReadDataTable = CurrentTable;
        const plat::Rect first = GetDlgItem(FirstColumnBox)->GetRect();
        const int step = first.Height() * 12 / 10;
        const plat::Rect target = GetDlgItem(FirstPropertyBox)->GetRect();
        // Pair 0 stands in the template; pairs 1..25 are made below it.
        for (int i = 0; i < kPairs; ++i) {
            plat::ComboBox* column = GetDlgItemAs<plat::ComboBox>(FirstColumnBox);
            plat::ComboBox* list = GetDlgItemAs<plat::ComboBox>(FirstPropertyBox);
            if (i > 0) {
                m_owned.push_back(std::make_unique<plat::ComboBox>());
                m_owned.back()->Create(this, plat::ControlKind::Combo, FirstColumnBox + i, u"",
                                       plat::Rect::FromSize(first.left, first.top + i * step, first.Width(), first.Height()),
                                       "tabstop");
                column = m_owned.back().get();
                m_owned.push_back(std::make_unique<plat::ComboBox>());
                m_owned.back()->Create(this, plat::ControlKind::ComboList, FirstPropertyBox + i, u"",
                                       plat::Rect::FromSize(target.left, target.top + i * step, target.Width(),
                                                            target.Height()),
                                       "tabstop");
                list = m_owned.back().get();
            }
            for (int v = 1; v <= kShownColumns; ++v)
                column->AddString(plat::Utf8ToUtf16(std::to_string(v)));
            column->SetText(plat::Utf8ToUtf16(k.column[static_cast<size_t>(i)]));
            list->AddString(u"");
            for (const std::string& t : k.listTexts)
                list->AddString(plat::Utf8ToUtf16(t));
            const int chosen = k.target[static_cast<size_t>(i)];
            list->SetCurSel(chosen >= 0 && chosen < list->GetCount() ? chosen : -1);
            column->Show(i <= n);
            list->Show(i <= n);
            m_columns.push_back(column);
            m_lists.push_back(list);
        }
        const plat::Rect r = GetRect();
        const plat::Rect client = GetClientRect();
        const int frame = r.Height() - client.Height();
        const int bottom = first.top + (n + 1) * step + MapDialogRect({0, 0, 0, 20}).Height();
        SetMinTrackSize({r.Width(), bottom + frame});
        SetMaxTrackSize({r.Width(), bottom + frame});
        Move(plat::Rect::FromSize(r.left, r.top, r.Width(), bottom + frame));
        return true;
    }

    void OnOK() override
    {
        Kept& k = KeptState();
        const int n = ComponentCount > 1 ? ComponentCount + 2 : 2;
        std::vector<Assignment> pairs;
        for (int i = 0; i < kPairs; ++i) {
            k.column[static_cast<size_t>(i)] = plat::Utf16ToUtf8(m_columns[static_cast<size_t>(i)]->GetText());
            k.target[static_cast<size_t>(i)] = m_lists[static_cast<size_t>(i)]->GetCurSel();
            if (i > n)
                continue;
            const int j = k.target[static_cast<size_t>(i)];
            if (j <= 0)
                continue;
            const double v = Library::ParseNumber(k.column[static_cast<size_t>(i)]);
            const long long field = std::isfinite(v) ? static_cast<long long>(std::nearbyint(std::clamp(v, -1e6, 1e6))) : 0;
            // A file column outside 1..50 names no field; more than 20 pairs are not taken.
            if (field < 1 || field > kMaxFields || pairs.size() >= 20)
                continue;
            pairs.emplace_back(static_cast<int>(field), j);
        }
        EndDialog(plat::IDOK);
        if (pairs.empty())
            return;
        const DataFile f = LoadDataFile(m_path);
        if (!f.ok) {
            ShowNote(f.error);
            return;
        }
        ReadLines(f.lines, pairs);
    }

private:
    std::string m_path;
    std::vector<plat::ComboBox*> m_columns, m_lists;
    std::vector<std::unique_ptr<plat::ComboBox>> m_owned;
};

} // namespace

int ShowDialog(const std::string& path)
{
    ReadDataDialog dialog(path);
    return dialog.DoModal(TableFrame());
}

void ShowForChosenFile()
{
    const std::string path = GeneralCode::ChosenFilePath();
    const DataFile f = LoadDataFile(path);
    if (!f.ok) {
        ShowNote(f.error);
        return;
    }
    ShowDialog(path);
}

} // namespace ReadData

} // namespace praxol
