/*
 * Keeps the set-up of a heat-of-adsorption report (sample files, temperatures, quantities, marks,
 * header and destination), lets a dialog edit it, and runs the report from it. The set-up lives in
 * m_tables and a few bound members. ReadState fills them from a text that WriteState produces in
 * the same order, so a change to one needs the matching change in the other. While the grid
 * control exists its check boxes hold the marks, so ReadMarks must run before code that relies on
 * the mark texts, and the grid is rebuilt after the tables change. The state file is rewritten
 * when the fields are attached, when the form closes or is cancelled, and after a run.
 */
#include "chemisorption/editors/CHOAReportEditor.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>

#include "services/CDefaults.h"
#include "chemisorption/editors/CHOAVolumeEditor.h"
#include "adsorptives/ChemiQuantities.h"
#include "files/CFileSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "files/filedialog/ProgramFileDialogs.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CIniFile.h"
#include "foundation/CUnitsType.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "adsorptives/GasAdsIsothermLink.h"
#include "platform/os/Files.h"
#include "files/CReportDestSubEditor.h"

namespace {
// The two text limits go to the header and graphic edit fields in SetupFields.
constexpr int kHoaEdHeaderTextLimit = 51;
constexpr int kHoaEdGraphicTextLimit = 256;
// Open modes for OpenGasAdsIsothermSample: one for reading just the temperature, the other for
// temperature and name.
constexpr int kHoaEdTemperatureOpenMode = 3;
constexpr int kHoaEdNameOpenMode = 9;
// Folder key for FindDirectoryInfo, shared by the *.HOA set-ups and the *.QNT quantity files.
constexpr int kHoaEdSetupFolder = 7;

// One chooser shared by all editors, created empty at first use. ChooseFiles opens the real
// dialogs as long as it is empty.
CHOAReportEditor::FileChooser& HoaEdChooser()
{
    static CHOAReportEditor::FileChooser chooser;
    return chooser;
}

// 12 significant digits, shortest form, classic locale ("0" for zero).
std::string HoaEdNumber(double v)
{
    // 64 characters are ample: sign, 12 digits, point and an exponent such as e-308 take 19 at the
    // most.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", v);
    return buffer;
}

// Gives the folder as UTF-8 text ready to have a file name appended: "/data" becomes "/data/", and
// "/data/" stays as it is. An empty folder stays empty, so the result is then the bare file name
// and not a path from the root.
std::string HoaEdFolderText(const CStr& folder)
{
    std::string f = folder.ToUtf8();
    if (!f.empty() && f.back() != '/')
        f += '/';
    return f;
}
} // namespace

// --- state reader -------------------------------------------------------------------

void CHOAStateReader::SkipSpace()
{
    // The cast matters because isspace is undefined for negative char values, which bytes of UTF-8
    // paths can be.
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
        ++m_pos;
}

// Takes the characters up to the next white space as one token, leaving the position on that white
// space, where ReadLine expects it. Running out of text is a failure, and a failure is permanent:
// from then on the number and line reads return false without touching their output. Callers can
// therefore chain reads with && and test once.
bool CHOAStateReader::ReadNumberText(std::string& token)
{
    if (m_failed)
        return false;
    SkipSpace();
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_pos])))
        ++m_pos;
    token = m_text.substr(start, m_pos - start);
    if (token.empty())
        m_failed = true;
    return !m_failed;
}

bool CHOAStateReader::ReadUnsigned(uint32_t& value)
{
    std::string token;
    if (!ReadNumberText(token))
        return false;
    std::istringstream in(token);
    in.imbue(std::locale::classic());
    unsigned long long v = 0;
    // Extraction into an unsigned type would accept "-1" and wrap it, hence the test for the sign.
    // The eof test demands that the whole token was used, so "12x" and "3.5" fail. The return
    // expression sets the failure flag and yields false in one step.
    if (token[0] == '-' || !(in >> v) || !in.eof() || v > 0xFFFFFFFFull)
        return !(m_failed = true);
    value = uint32_t(v);
    return true;
}

bool CHOAStateReader::ReadShort(int16_t& value)
{
    std::string token;
    if (!ReadNumberText(token))
        return false;
    std::istringstream in(token);
    in.imbue(std::locale::classic());
    long v = 0;
    // Read as long first so that a value outside the 16-bit range, such as 40000, is refused and
    // not cut down by the cast below.
    if (!(in >> v) || !in.eof() || v < -32768 || v > 32767)
        return !(m_failed = true);
    value = int16_t(v);
    return true;
}

bool CHOAStateReader::ReadDouble(double& value)
{
    std::string token;
    if (!ReadNumberText(token))
        return false;
    std::istringstream in(token);
    in.imbue(std::locale::classic());
    double v = 0;
    // A partly numeric token such as "1.5x" fails here, as does one too large for a double, such
    // as "1e999".
    if (!(in >> v) || !in.eof())
        return !(m_failed = true);
    value = v;
    return true;
}

// Reads the next whole line as text, blanks included. It works both right after a number, where
// the rest of that number's line is still pending, and at the start of a line, where nothing is
// pending.
bool CHOAStateReader::ReadLine(std::string& line)
{
    if (m_failed)
        return false;
    // Blanks left after a number on its line, then that line's break.
    size_t p = m_pos;
    while (p < m_text.size() && (m_text[p] == ' ' || m_text[p] == '\t' || m_text[p] == '\r'))
        ++p;
    // The position moves past the blanks only if a line break follows them. With "1\nTitle" and
    // the position after the 1, the line read is "Title"; with "  Title" at the position, the
    // leading blanks stay in the line.
    if (p < m_text.size() && m_text[p] == '\n')
        m_pos = p + 1;
    // Nothing left after the break counts as a failure, while an empty line that has its own break
    // is read as an empty text.
    if (m_pos >= m_text.size())
        return !(m_failed = true);
    const size_t end = m_text.find('\n', m_pos);
    line = m_text.substr(m_pos, end == std::string::npos ? std::string::npos : end - m_pos);
    // Text is read in binary mode, so files with CR LF line ends still carry the CR here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    m_pos = end == std::string::npos ? m_text.size() : end + 1;
    return true;
}

// Steps over one character, whatever it is; at the end of the text it does nothing. ReadState uses
// it to pass the line break after a sample's marks.
bool CHOAStateReader::SkipChar()
{
    if (m_pos < m_text.size())
        ++m_pos;
    return true;
}

// --- file choice --------------------------------------------------------------------

void CHOAReportEditor::SetFileChooser(FileChooser chooser) { HoaEdChooser() = std::move(chooser); }

// Fills chosen with full paths and returns true just when there is at least one, so callers may
// use chosen.front() after a true result. An installed chooser replaces the dialogs for all
// purposes, the graphic included.
bool CHOAReportEditor::ChooseFiles(Purpose purpose, std::vector<CStr>& chosen, plat::Window* owner)
{
    chosen.clear();
    if (HoaEdChooser())
        return HoaEdChooser()(purpose, chosen) && !chosen.empty();
    if (purpose == ChooseGraphic) {
        const CFileSpec file = BrowseForPictureFile(CFileSpec());
        if (!file.IsEmpty())
            chosen.push_back(file.GetFullPath());
        return !chosen.empty();
    }
    // The remaining purposes need the file subsystem for their folders; without it the choice
    // counts as cancelled.
    CFileSubsystem* files = CFileSubsystem::Get();
    if (!files)
        return false;
    struct Kind {
        int settings, folder;
        const char16_t* mask;
        int title;
        bool several, mustExist;
    };
    // Indexed directly by purpose, so the rows must stay in the order of the Purpose values.
    // ChooseGraphic has returned by now and has no row.
    static const Kind kinds[] = {
        {3, CFileSubsystem::Samples, u"*.SMP", TextSelectSamples, true, true},
        {2, kHoaEdSetupFolder, u"*.HOA", TextSaveSetup, false, false},
        {1, kHoaEdSetupFolder, u"*.HOA", TextLoadSetup, false, true},
        {2, kHoaEdSetupFolder, u"*.QNT", 7202, false, false},
        {1, kHoaEdSetupFolder, u"*.QNT", 7205, false, true},
    };
    const Kind& k = kinds[purpose];
    FileSelectorSettings settings = GetFileSelectorSettings(k.settings);
    settings.SetFileMask(CStr(k.mask));
    settings.LoadTitle(k.title);
    settings.SetMultiSelect(k.several);
    settings.SetMustExist(k.mustExist);
    CFileSelectorInfo* folder = files->FindDirectoryInfo(k.folder);
    CStr initial;
    // The sample choice starts on LIST.LST in the samples folder; the other purposes start with an
    // empty name.
    if (purpose == ChooseSamples && folder)
        initial = CStr(HoaEdFolderText(folder->folder.GetFolderPath()) + "LIST.LST");
    CFileSelector selector(settings, initial, folder, 0, CStr(), owner);
    if (!selector.Run())
        return false;
    for (const CStr& path : selector.SelectedFiles())
        if (!path.IsEmpty())
            chosen.push_back(path);
    return !chosen.empty();
}

// --- construction and state ---------------------------------------------------------

CHOAReportEditor::CHOAReportEditor(plat::Window* parent, int templateId)
    : CMessageFormDlg(parent, templateId), m_dest(0, CFileSpec(), 1, 1, ExportReportFile, 0), m_savedDest(m_dest),
      m_headerText(CStr(CHOAReport::TextModelTitle)), m_graphicFile(CStr(DefaultGraphic))
{
}

// Defined here and not in the header, where member types may be incomplete.
CHOAReportEditor::~CHOAReportEditor() = default;

CFileSpec CHOAReportEditor::StateFile()
{
    // Without the program's defaults there is no program folder: no state.
    const CDefaults* defaults = CDefaults::Get();
    // The empty spec is understood by both users: LoadStateOrDefaults takes it as no saved state,
    // and WriteStateTo returns false without a message.
    if (!defaults)
        return CFileSpec();
    return CFileSpec(CStr::FromUtf8(HoaEdFolderText(defaults->GetProgramFolder()) + StateFileName));
}

// Reads the saved state if its file opens; otherwise sets one default quantity, the model title
// and the default graphic in the profile folder. A file that opens but cannot be read goes through
// ReadState, which reports it, and does not reach the defaults below.
void CHOAReportEditor::LoadStateOrDefaults()
{
    const std::string path = StateFile().GetFullPath().ToUtf8();
    std::ifstream in;
    if (!path.empty())
        in.open(path, std::ios::binary);
    if (in.is_open()) {
        std::ostringstream content;
        content << in.rdbuf();
        CHOAStateReader reader(content.str());
        ReadState(reader);
    } else {
        m_tables.quantities.assign(1, GetDVolumeAdsFormatter().GetDefaultValue());
        m_headerText = CStr(CHOAReport::TextModelTitle);
        const CDefaults* defaults = CDefaults::Get();
        const std::string folder =
            defaults ? HoaEdFolderText(defaults->GetProfileSpec().GetFolderPath()) : std::string();
        m_graphicFile = CStr(CStr::FromUtf8(folder).Text() + DefaultGraphic);
    }
    // The grid keeps a reference to m_tables, so the tables must live as long as it does. It is
    // made once, after the tables have been filled.
    if (!m_grid)
        m_grid = new CHOAGrid(this, m_tables);
}

void CHOAReportEditor::ClearTables()
{
    m_tables.files.clear();
    m_tables.temperatures.clear();
    m_tables.marks.clear();
    m_tables.quantities.clear();
}

// Reads the layout of WriteState: quantities, samples with marks, header and graphic, report
// flags, destination, three reserved numbers. What was read before an error is kept. Errors up to
// the last sample show a message; a text that ends later just leaves the remaining members
// unchanged, and m_readWhole stays false.
void CHOAReportEditor::ReadState(CHOAStateReader& reader)
{
    m_readWhole = false;
    auto unreadable = [this] { CUserMessage().ErrorById(TextReadError, this); };
    if (reader.AtEnd() || reader.Failed()) {
        // With this flag set, SetupFields leaves the Run button without a click handler.
        m_unreadable = true;
        unreadable();
        m_headerText = CStr(CHOAReport::TextModelTitle);
        m_graphicFile = CStr(DefaultGraphic);
        return;
    }
    uint32_t n = 0;
    if (!reader.ReadUnsigned(n)) {
        m_unreadable = true;
        unreadable();
        m_headerText = CStr(CHOAReport::TextModelTitle);
        m_graphicFile = CStr(DefaultGraphic);
        return;
    }
    m_readQuantityCount = n;
    m_tables.quantities.clear();
    for (uint32_t j = 0; j < n; ++j) {
        double q = 0;
        if (!reader.ReadDouble(q)) {
            unreadable();
            UpdateAllFields();
            return;
        }
        // Values beyond the maximum are still read, to keep the position in step, but dropped:
        // with a count of 1002, all 1002 numbers are consumed and 1000 kept.
        if (m_tables.quantities.size() < size_t(CHOAVolumeGrid::MaximumQuantities))
            m_tables.quantities.push_back(q);
    }
    // The quantity table must not be empty after a readable count, so a count of 0 gives the
    // default quantity.
    if (n == 0)
        m_tables.quantities.assign(1, GetDVolumeAdsFormatter().GetDefaultValue());
    uint32_t m = 0;
    if (!reader.ReadUnsigned(m)) {
        unreadable();
        UpdateAllFields();
        return;
    }
    m_readSampleCount = m;
    for (uint32_t i = 0; i < m; ++i) {
        std::string path;
        double T = 0;
        std::u16string marks;
        // The path has a line to itself because it may hold blanks; the temperature and the marks
        // share the next line.
        bool ok = reader.ReadLine(path) && path.size() <= LongestPath && reader.ReadDouble(T);
        // Runs to the count in the file, not to the size of the table, since each sample line
        // holds that many marks even when some quantities were dropped.
        for (uint32_t j = 0; ok && j < n; ++j) {
            uint32_t mark = 0;
            ok = reader.ReadUnsigned(mark);
            marks += mark != 0 ? u'1' : u'0';
        }
        if (!ok) {
            // An overlong path gets its own message, showing its first 60 bytes, before the
            // general one.
            if (path.size() > LongestPath)
                CUserMessage().Error(CStr(wformat(CStr(TextPathTooLong)) % CStr::FromUtf8(path.substr(0, 60) + "...")),
                                     this);
            unreadable();
            UpdateAllFields();
            return;
        }
        // Passes the line break after the last mark, so that the next ReadLine starts directly at
        // the next path.
        reader.SkipChar();
        // Going through AddSample sorts the rows by temperature and drops a path listed twice, so
        // the table can end up shorter than m_readSampleCount.
        AddSample(CFileSpec(CStr::FromUtf8(path)), T, CStr(marks), CStr());
    }
    std::string headerText, graphicFile;
    int16_t a = 1, b = 1, c = 1;
    uint32_t option = 1, kind = 0;
    double reserved = 0;
    uint32_t reservedCount = 0;
    if (reader.ReadShort(m_headerTextFlag) && reader.ReadLine(headerText)) {
        m_headerText = CStr::FromUtf8(headerText);
        // Starting from the present size and setting it after both reads succeed means width and
        // height change together or not at all.
        double width = m_bitmapWidth.GetValue(), height = m_bitmapHeight.GetValue();
        if (reader.ReadShort(m_graphicFlag) && reader.ReadDouble(width) && reader.ReadDouble(height)) {
            m_bitmapWidth.SetValue(width);
            m_bitmapHeight.SetValue(height);
            if (reader.ReadLine(graphicFile))
                m_graphicFile = CStr::FromUtf8(graphicFile);
        }
    }
    // Read into locals so that the three flags are replaced together; a failure at the second or
    // third leaves all of them as they were.
    if (reader.ReadShort(a) && reader.ReadShort(b) && reader.ReadShort(c)) {
        m_reportFlags[0] = a;
        m_reportFlags[1] = b;
        m_reportFlags[2] = c;
        if (reader.ReadUnsigned(option) && reader.ReadUnsigned(kind)) {
            // Undoes the unsigned form used by WriteState: 65535 in the file becomes -1 again.
            m_dest.m_output = int16_t(option);
            m_dest.SetKind(uint16_t(kind));
        }
    }
    // The reserved numbers are read and discarded; reaching them is what marks the state as read
    // whole.
    if (reader.ReadDouble(reserved) && reader.ReadDouble(reserved) && reader.ReadUnsigned(reservedCount))
        m_readWhole = true;
    UpdateAllFields();
}

void CHOAReportEditor::WriteState(std::string& out)
{
    // The user's checks are in the grid, so the mark texts are brought up to date first.
    if (m_grid)
        m_grid->ReadMarks();
    const int n = GetQuantityCount();
    out += std::to_string(n) + "\n";
    for (int j = 0; j < n; ++j)
        out += HoaEdNumber(GetQuantity(j)) + "\n";
    out += std::to_string(m_tables.files.size()) + "\n";
    for (size_t i = 0; i < m_tables.files.size(); ++i) {
        out += m_tables.files[i].ToUtf8() + "\n";
        out += HoaEdNumber(GetSampleTemperature(int(i)));
        for (int j = 0; j < n; ++j)
            out += UsesQuantity(int(i), j) ? " 1" : " 0";
        out += "\n";
    }
    out += std::to_string(m_headerTextFlag) + "\n";
    // An empty title or graphic is written as its default, so it comes back as the default at the
    // next load.
    out += (m_headerText.IsEmpty() ? CStr(CHOAReport::TextModelTitle) : m_headerText).ToUtf8() + "\n";
    out += std::to_string(m_graphicFlag) + " " + HoaEdNumber(m_bitmapWidth.GetValue()) + " " +
           HoaEdNumber(m_bitmapHeight.GetValue()) + "\n";
    out += (m_graphicFile.IsEmpty() ? CStr(DefaultGraphic) : m_graphicFile).ToUtf8() + "\n";
    out += std::to_string(m_reportFlags[0]) + " " + std::to_string(m_reportFlags[1]) + " " +
           std::to_string(m_reportFlags[2]) + "\n";
    // The cast to 16 bits without sign writes -1 as 65535, because ReadUnsigned refuses a minus
    // sign.
    out += std::to_string(uint32_t(uint16_t(m_dest.GetOption1()))) + " " + std::to_string(m_dest.GetKind()) + "\n";
    out += "0 0 0\n";
}

// Writes the state to the file, replacing it. A failed write is reported here, so callers can
// ignore the result; an empty path returns false silently.
bool CHOAReportEditor::WriteStateTo(const CFileSpec& file)
{
    if (file.GetFullPath().IsEmpty())
        return false;
    std::string content;
    WriteState(content);
    // Cleared so that an older error code is not reported for this write; if the write fails
    // without setting one, EIO stands in.
    errno = 0;
    if (plat::WriteFileReplacing(file.GetFullPath().ToUtf8(), content))
        return true;
    CUserMessage().FileError(errno != 0 ? errno : EIO, file.GetFullPath());
    return false;
}

// Replaces the whole set-up by that of a file. True means that the file could be opened; errors in
// its content are reported by ReadState.
bool CHOAReportEditor::LoadSetupFrom(const CFileSpec& file)
{
    std::ifstream in(file.GetFullPath().ToUtf8(), std::ios::binary);
    // Tested before anything is cleared, so a file that cannot be opened leaves the present set-up
    // untouched.
    if (!in) {
        CUserMessage().Error(CStr(wformat(CStr(TextCannotOpen)) % file.GetFullPath()), this);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // ReadState adds samples to those already listed, so the old ones must go first or the two
    // set-ups would be merged.
    ClearTables();
    if (m_grid)
        m_grid->DeleteAllRows();
    if (IsCreated())
        SetText(file.GetFullPath().Text());
    CHOAStateReader reader(content.str());
    ReadState(reader);
    // The number of quantities may have changed, so the grid is set up anew and not just refilled.
    if (m_grid)
        m_grid->SetUp();
    return true;
}

// --- samples ------------------------------------------------------------------------

void CHOAReportEditor::AddSample(const CFileSpec& file, double temperature, const CStr& marks, const CStr&)
{
    const CStr path = file.GetFullPath();
    // A path already listed is ignored, its temperature and marks unchanged. The comparison is by
    // exact text, so another spelling of the same path counts as another file.
    for (const CStr& listed : m_tables.files)
        if (listed.Text() == path.Text())
            return;
    size_t at = 0;
    // Finds the first row with a higher temperature, which keeps the table ascending and puts
    // equal temperatures in order of arrival. With 273, 298 and 298 listed, 280 goes to index 1
    // and another 298 to index 3.
    while (at < m_tables.temperatures.size() && !(m_tables.temperatures[at] > temperature))
        ++at;
    // Files, temperatures and marks are parallel tables: one index must mean the same sample in
    // all three.
    m_tables.files.insert(m_tables.files.begin() + std::ptrdiff_t(at), path);
    m_tables.temperatures.insert(m_tables.temperatures.begin() + std::ptrdiff_t(at), temperature);
    m_tables.marks.insert(m_tables.marks.begin() + std::ptrdiff_t(at), marks);
}

double CHOAReportEditor::ReadSampleTemperature(const CFileSpec& file)
{
    std::unique_ptr<CGasAdsIsothermSample> sample = OpenGasAdsIsothermSample(file, kHoaEdTemperatureOpenMode);
    // A sample that cannot be opened counts as 0, which AddSample sorts ahead of positive
    // temperatures.
    return sample ? sample->GetTemperature() : 0.0;
}

// Leaves name unchanged when the sample cannot be opened.
double CHOAReportEditor::ReadSampleTemperatureAndName(const CFileSpec& file, CStr& name)
{
    std::unique_ptr<CGasAdsIsothermSample> sample = OpenGasAdsIsothermSample(file, kHoaEdNameOpenMode);
    if (!sample)
        return 0.0;
    name = sample->GetName();
    return sample->GetTemperature();
}

void CHOAReportEditor::AddSampleFiles(const std::vector<CFileSpec>& files)
{
    // SetUp below rebuilds the grid from the tables, so checks changed since the last ReadMarks
    // would be lost without this.
    if (m_grid)
        m_grid->ReadMarks();
    for (const CFileSpec& file : files) {
        // AddSample would refuse a duplicate as well; testing here saves opening the sample file
        // just to read its temperature. A path given twice in the same call is also caught, since
        // the first one is in the table by then.
        bool listed = false;
        for (const CStr& path : m_tables.files)
            listed = listed || path.Text() == file.GetFullPath().Text();
        if (listed)
            continue;
        const double temperature = ReadSampleTemperature(file);
        // A new sample takes part in all present quantities: with three of them its marks are
        // "111".
        AddSample(file, temperature, CStr(std::u16string(size_t(GetQuantityCount()), u'1')), CStr());
    }
    if (m_grid)
        m_grid->SetUp();
}

void CHOAReportEditor::RemoveSelectedSample()
{
    if (!m_grid || m_grid->GetDataRowCount() == 0)
        return;
    CMMGridField* grid = m_grid->GetGrid();
    // Taken before the removal, which changes the rows and may move the focus.
    const int row = grid->GetFocusRow(), column = grid->GetFocusColumn();
    m_grid->RemoveFocusedRow();
    if (row >= 1 && column >= 1)
        grid->SelectCell(std::min(row, grid->GetRowCount() - 1), column);
    else {
        grid->SyncFocusCell();
        grid->SelectCell(grid->GetRememberedRow(), grid->GetRememberedColumn());
    }
}

void CHOAReportEditor::ClearSamples()
{
    if (CUserMessage().AskYesNoById(TextClear, this) != CUserMessage::AnswerYes)
        return;
    // The quantities are kept, unlike in ClearTables, so the grid's columns still fit and
    // refilling the rows is enough.
    m_tables.files.clear();
    m_tables.temperatures.clear();
    m_tables.marks.clear();
    if (m_grid)
        m_grid->Fill();
    UpdateAllFields();
}

// Brings the mark texts to the present number of quantities, adding or cutting at the end.
void CHOAReportEditor::AlignMarks(size_t before)
{
    const size_t now = m_tables.quantities.size();
    for (CStr& marks : m_tables.marks) {
        std::u16string m = marks.Text();
        // Missing marks for old quantities become '0' and new quantities start checked. From 2 to
        // 4 quantities "10" becomes "1011"; from 3 to 4 a short "1" becomes "1001". Without the
        // first resize the gap would be filled with '1'.
        if (now > before)
            m.resize(std::max(m.size(), before), u'0'), m.resize(now, u'1');
        else
            m.resize(std::min(m.size(), now));
        marks = CStr(m);
    }
}

void CHOAReportEditor::EditQuantities()
{
    if (m_grid)
        m_grid->ReadMarks();
    // The old count must be taken before the dialog runs, because AlignMarks needs it to tell old
    // columns from new ones.
    const size_t before = size_t(GetQuantityCount());
    const std::vector<double> kept = m_tables.quantities;
    CHOAVolumeEditor dialog(this, m_tables.quantities);
    if (!dialog.RunModal()) {
        // Cancel puts the quantities back: the grid's columns and the marks
        // still follow them.
        m_tables.quantities = kept;
        return;
    }
    AlignMarks(before);
    if (m_grid)
        m_grid->SetUp();
}

// --- accessors ----------------------------------------------------------------------

CFileSpec CHOAReportEditor::GetSampleFile(int i) const
{
    return i >= 0 && size_t(i) < m_tables.files.size() ? CFileSpec(m_tables.files[size_t(i)]) : CFileSpec();
}

// An index out of range gives the formatter's default temperature, not an error.
double CHOAReportEditor::GetSampleTemperature(int i) const
{
    return i >= 0 && size_t(i) < m_tables.temperatures.size() ? m_tables.temperatures[size_t(i)]
                                                               : GetDBathTempFormatter().GetDefaultValue();
}

// While the grid control exists its columns are counted, so the number agrees with the checks that
// UsesQuantity reads; otherwise the table is counted.
int CHOAReportEditor::GetQuantityCount() const
{
    if (m_grid && m_grid->GetGrid()->IsCreated())
        return m_grid->GetQuantityCount();
    return int(m_tables.quantities.size());
}

double CHOAReportEditor::GetQuantity(int j) const
{
    return j >= 0 && size_t(j) < m_tables.quantities.size() ? m_tables.quantities[size_t(j)]
                                                             : GetDVolumeAdsFormatter().GetDefaultValue();
}

bool CHOAReportEditor::UsesQuantity(int i, int j) const
{
    if (m_grid && m_grid->GetGrid()->IsCreated())
        return m_grid->IsChecked(i, j);
    // Without a grid control the mark texts decide. A mark beyond the end of a text counts as not
    // checked.
    if (i < 0 || size_t(i) >= m_tables.marks.size())
        return false;
    const std::u16string& m = m_tables.marks[size_t(i)].Text();
    return j >= 0 && size_t(j) < m.size() && m[size_t(j)] == u'1';
}

CHOAHeaderInfo CHOAReportEditor::GetHeaderInfo() const
{
    CHOAHeaderInfo info;
    info.headerTextFlag = m_headerTextFlag;
    info.headerText = m_headerText;
    info.graphicFlag = m_graphicFlag;
    info.graphicFile = m_graphicFile;
    info.bitmapWidth = m_bitmapWidth.GetValue();
    info.bitmapHeight = m_bitmapHeight.GetValue();
    return info;
}

// Null until the window exists, so a message raised earlier has no owner. The cast is needed
// because a const method hands out a modifiable window.
plat::Window* CHOAReportEditor::GetOwnerWindow() const
{
    return IsCreated() ? const_cast<CHOAReportEditor*>(this) : nullptr;
}

// --- fields -------------------------------------------------------------------------

void CHOAReportEditor::SetupFields()
{
    struct Button {
        uint32_t id;
        int (CHOAReportEditor::*handler)(zEvent*);
    };
    const Button buttons[] = {{AddButton, &CHOAReportEditor::OnAdd},     {RemoveButton, &CHOAReportEditor::OnRemove},
                              {ClearButton, &CHOAReportEditor::OnClear}, {QuantitiesButton, &CHOAReportEditor::OnQuantities},
                              {BrowseButton, &CHOAReportEditor::OnBrowse}, {SaveButton, &CHOAReportEditor::OnSave},
                              {LoadButton, &CHOAReportEditor::OnLoad},   {RunButton, &CHOAReportEditor::OnRun}};
    CMMButtonField* browse = nullptr;
    for (const Button& b : buttons) {
        auto* field = new CMMButtonField(b.id);
        AddField(field);
        // The Run button is still added after an unreadable state, but clicking it calls no
        // handler.
        if (b.id != RunButton || !m_unreadable)
            field->SubscribeClick(this, b.handler, b.id);
        // Remembered so that the graphic check box can enable and disable it below.
        if (b.id == BrowseButton)
            browse = field;
    }
    for (int k = 0; k < 3; ++k)
        AddField(new CMMCheckField(TableCheck + uint32_t(k), &m_reportFlags[k]));
    auto* graphicEdit = new CMMTextEditField(GraphicEdit, &m_graphicFile, kHoaEdGraphicTextLimit);
    auto* height = new CMMNumericEditField<double>(HeightEdit, &m_bitmapHeight, HeightLabel, HeightUnits);
    auto* width = new CMMNumericEditField<double>(WidthEdit, &m_bitmapWidth, WidthLabel, WidthUnits);
    for (CMMField* f : std::initializer_list<CMMField*>{graphicEdit, height, width})
        AddField(f);
    auto* graphicCheck = new CMMCheckField(GraphicCheck, &m_graphicFlag);
    AddField(graphicCheck);
    // The graphic's path, Browse button and size are usable only while the graphic check box is
    // on.
    for (CMMField* f : std::initializer_list<CMMField*>{graphicEdit, browse, height, width})
        graphicCheck->EnableWhenChecked(f);
    auto* headerEdit = new CMMTextEditField(HeaderEdit, &m_headerText, kHoaEdHeaderTextLimit);
    AddField(headerEdit);
    auto* headerCheck = new CMMCheckField(HeaderCheck, &m_headerTextFlag);
    AddField(headerCheck);
    headerCheck->EnableWhenChecked(headerEdit);
    AddField(new CMMStaticField(UnitsStatic));
    // The destination in use, its copy for Cancel, a report file name.
    m_savedDest = m_dest;
    if (m_dest.GetFileSpec().HasWildcards() || m_dest.GetFileSpec().GetName().IsEmpty())
        m_dest.GetFileSpec().SetName(CStr(u"HOAReport"));
    m_destEditor = new CReportDestSubEditor(this, &m_dest, true);
    auto* fileStatic = new CMMStaticField(FileStatic);
    AddField(fileStatic);
    // The file text is enabled when the third destination choice, DestinationRadio + 2, is
    // selected.
    if (CMMRadioField* kind = m_destEditor->GetKindField())
        kind->EnableWhenSelected(fileStatic, int(DestinationRadio) + 2);
}

bool CHOAReportEditor::AttachFields()
{
    // The fields must be registered before the base class attaches them to their controls.
    SetupFields();
    const bool attached = CMessageFormDlg::AttachFields();
    ShowControl(FirstIsothermCheck, false);
    ShowControl(RepeatIsothermCheck, false);
    RefreshUnitsStatic();
    if (m_destEditor)
        m_destEditor->Update();
    // Saves the state as soon as the form opens, so a first use with defaults already leaves a
    // state file.
    WriteStateTo(StateFile());
    EnableControls(true);
    return attached;
}

void CHOAReportEditor::RefreshUnitsStatic()
{
    if (!IsCreated())
        return;
    if (plat::Window* label = GetDlgItem(int(UnitsStatic)))
        label->SetText(CStr(wformat(CStr(TextUnits)) % NHOA::UnitsLabelOfQuantity()).Text());
}

// The tables hold internal units, so a change of unit affects the display alone: the label and the
// grid are redrawn, the values stay.
void CHOAReportEditor::OnUnitChanged(CUnitsType, uint16_t)
{
    RefreshUnitsStatic();
    if (m_grid)
        m_grid->Refresh();
}

void CHOAReportEditor::EnableControls(bool on)
{
    if (!IsCreated())
        return;
    for (uint32_t id : {uint32_t(RunButton), 2u, uint32_t(AddButton), uint32_t(RemoveButton), uint32_t(ClearButton),
                        uint32_t(QuantitiesButton), uint32_t(TableCheck), uint32_t(IsostereCheck), uint32_t(HeatCheck)})
        if (GetDlgItem(int(id)))
            EnableControl(id, on);
    if (GetDlgItem(int(Grid)))
        EnableControl(Grid, on);
    if (m_destEditor)
        on ? m_destEditor->EnableAll() : m_destEditor->DisableAll();
}

bool CHOAReportEditor::CanClose()
{
    if (HasErrors())
        return false;
    // Saved before the base class is asked, so the state is written even if that refuses to close.
    WriteStateTo(StateFile());
    return CMessageFormDlg::CanClose();
}

// Cancel takes back the destination alone; changes to samples, marks and quantities remain and are
// saved with the state.
void CHOAReportEditor::OnCancel()
{
    m_dest = m_savedDest;
    WriteStateTo(StateFile());
    CMessageFormDlg::OnCancel();
}

// --- commands -----------------------------------------------------------------------

bool CHOAReportEditor::RunReport()
{
    CHOAReport report(*this);
    // A failed computation produces no report, and the false result makes FinishRun keep the
    // dialog open.
    if (!report.Compute())
        return false;
    report.GenerateReport();
    return true;
}

// Ends what Generate began: the state is saved in either case, then the dialog closes with result
// 1 or its controls are enabled again for another try.
void CHOAReportEditor::FinishRun(bool reported)
{
    WriteStateTo(StateFile());
    if (reported)
        CloseWith(1);
    else
        EnableControls(true);
}

void CHOAReportEditor::Generate()
{
    if (HasErrors())
        return;
    // The controls stay disabled during the run so that the set-up cannot be changed under the
    // report.
    EnableControls(false);
    if (m_grid)
        m_grid->ReadMarks();
    FinishRun(RunReport());
}

int CHOAReportEditor::OnAdd(zEvent*)
{
    std::vector<CStr> chosen;
    if (!ChooseFiles(ChooseSamples, chosen, this))
        return 1;
    std::vector<CFileSpec> files;
    for (const CStr& path : chosen)
        files.emplace_back(path);
    AddSampleFiles(files);
    return 1;
}

int CHOAReportEditor::OnRemove(zEvent*)
{
    RemoveSelectedSample();
    return 1;
}

int CHOAReportEditor::OnClear(zEvent*)
{
    ClearSamples();
    return 1;
}

int CHOAReportEditor::OnQuantities(zEvent*)
{
    EditQuantities();
    return 1;
}

int CHOAReportEditor::OnRun(zEvent*)
{
    Generate();
    return 1;
}

int CHOAReportEditor::OnBrowse(zEvent*)
{
    std::vector<CStr> chosen;
    if (ChooseFiles(ChooseGraphic, chosen, this)) {
        m_graphicFile = chosen.front();
        // The edit field is bound to m_graphicFile but does not show the new path until it is
        // updated.
        if (CMMField* field = FindField(GraphicEdit))
            field->UpdateControl();
    }
    return 1;
}

int CHOAReportEditor::OnSave(zEvent*)
{
    std::vector<CStr> chosen;
    if (!ChooseFiles(SaveSetup, chosen, this))
        return 1;
    SetText(chosen.front().Text());
    // Uses the format of the state file, so a saved set-up and the state are read by the same
    // ReadState.
    WriteStateTo(CFileSpec(chosen.front()));
    return 1;
}

int CHOAReportEditor::OnLoad(zEvent*)
{
    std::vector<CStr> chosen;
    if (ChooseFiles(LoadSetup, chosen, this))
        LoadSetupFrom(CFileSpec(chosen.front()));
    return 1;
}
