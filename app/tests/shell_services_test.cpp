/*
 * Checks the services behind the shell: export options kept in the profile, report models for file
 * lists and logs, axis descriptions, and the account file written through the cipher library. The
 * fixture creates fresh program defaults for each test, which writes profile keys, calls the
 * service and reads the keys back. Report functions return the model they hand to the frame
 * opener, so the tests inspect its first table without a window. Openers, queries, editor runners
 * and environment variables are set for the whole process and have to be withdrawn by the fixture
 * or by the test that set them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>

#include "services/CAccountInfo.h"
#include "services/CDefaults.h"
#include "app/CExportOptions.h"
#include "app/CGraphAxisOptions.h"
#include "services/CryptoLibrary.h"
#include "app/ShellReports.h"
#include "app/tests/ShellTestFixture.h"
#include "foundation/CIniFile.h"
#include "foundation/NMeta.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "platform/app/Application.h"
#include "foundation/CDataContainer.h"
#include "files/CReportDest.h"
#include "platform/testing/FileSizeLimit.h"

namespace shell_services_test {

namespace {

struct ShellServices : ShellTestFixture {
    void SetUp() override
    {
        // The base comes first here and last in TearDown, because the path of the program file
        // comes from it.
        ShellTestFixture::SetUp();
        CDefaults::Create(CFileSpec(CStr::FromUtf8(ProgramFile())));
        // The current kind is static and would otherwise carry over from a test that wrote another
        // one.
        CExportOptions::SetCurrentDestinationKind(0);
    }
    void TearDown() override
    {
        // The functions set by the tests may capture their locals by reference, so they are
        // removed before a later test can reach them.
        NReportSeams::SetReportFrameOpener(nullptr);
        NReportSeams::SetDocumentOpener(nullptr);
        NListFilesSeams::SetStatusTypeQuery(nullptr);
        CDefaults::Destroy();
        ShellTestFixture::TearDown();
    }
    CIniFile& Profile() { return *CDefaults::Get()->GetProfile(); }
    // The fallback "(none)" tells a missing key from an empty one. The section number 1 is the one
    // the tests write to.
    CStr Key(const char16_t* key)
    {
        CStr v;
        Profile().GetStringIn(1, CStr(key), v, 600, CStr(u"(none)"));
        return v;
    }
};

// Gives null if the model has no first report or that report holds no table. The pointer leads
// into the model, which the caller must keep alive.
CReportTableData* FirstTable(const CReportModel& model)
{
    CReportTypeData* report = model.GetReport(0);
    if (!report)
        return nullptr;
    for (int i = 0; i < report->GetItemCount(); ++i)
        if (auto* t = dynamic_cast<CReportTableData*>(report->GetItem(i)))
            return t;
    return nullptr;
}

// A column that does not exist and a column without data both give an empty list, so emptiness
// alone does not prove that the column is there.
std::vector<CStr> Cells(CReportTableData& table, int column)
{
    STableColumnInfo* info = table.GetColumnInfo(column);
    return info && info->column ? info->column->GetTexts() : std::vector<CStr>{};
}

// ---- export options ----

TEST_F(ShellServices, ExportFlagsRoundTripAndTheWordIsNeverStored)
{
    CExportOptions options;
    Profile().WriteStringIn(1, CStr(u"ExportFlags"), CStr(u"45"));
    options.ReadFlags();
    // Option n is bit n: 45 = 32 + 8 + 4 + 1 sets the options 0, 2, 3 and 5.
    const uint8_t want45[6] = {1, 0, 1, 1, 0, 1};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(options.options[size_t(n)], want45[n]) << n;
    EXPECT_EQ(options.word, 0);
    options.WriteFlags();
    EXPECT_EQ(Key(u"ExportFlags"), CStr(u"45"));

    // 196609 = 3 * 65536 + 1: the low half sets option 0 alone, the high half is the word 3.
    Profile().WriteStringIn(1, CStr(u"ExportFlags"), CStr(u"196609"));
    options.ReadFlags();
    EXPECT_EQ(options.options[0], 1);
    for (int n = 1; n < 6; ++n)
        EXPECT_EQ(options.options[size_t(n)], 0) << n;
    EXPECT_EQ(options.word, 3);
    options.WriteFlags();
    // The word is dropped on writing, so 196609 comes back as 1.
    EXPECT_EQ(Key(u"ExportFlags"), CStr(u"1"));
}

TEST_F(ShellServices, DestinationKeysKeepTheirRanges)
{
    CExportOptions options;
    CReportDest dest(0, CFileSpec(), 1, 3, 1, 1);
    // Zero, two digits and no number at all are refused and leave the 3 that the destination was
    // built with; 9 below is accepted.
    for (const char16_t* copies : {u"0", u"10", u"x"}) {
        Profile().WriteStringIn(1, CStr(u"ExportCopies"), CStr(copies));
        options.ReadProfile(dest);
        EXPECT_EQ(dest.GetCopies(), 3) << CStr(copies).ToUtf8();
    }
    Profile().WriteStringIn(1, CStr(u"ExportCopies"), CStr(u"9"));
    Profile().WriteStringIn(1, CStr(u"ExportDest"), CStr(u"4"));
    Profile().WriteStringIn(1, CStr(u"ExportType"), CStr(u"7"));
    Profile().WriteStringIn(1, CStr(u"ExportDirectory"), CStr::FromUtf8(tmp.Folder() + "out/"));
    options.ReadProfile(dest);
    EXPECT_EQ(dest.GetCopies(), 9);
    EXPECT_EQ(dest.GetKind(), 4);
    // The 7 in the profile is not taken over as a file type.
    EXPECT_EQ(dest.GetFileType(), 1);
    EXPECT_EQ(dest.GetFileSpec().GetFolderPath().ToUtf8(), tmp.Folder() + "out/");

    // Kind 4 serves the run but is never written back.
    Profile().WriteStringIn(1, CStr(u"ExportDest"), CStr(u"1"));
    options.WriteProfile(dest);
    EXPECT_EQ(Key(u"ExportDest"), CStr(u"1"));
    // The kind for the running program does follow, even though the profile does not.
    EXPECT_EQ(CExportOptions::GetCurrentDestinationKind(), 4);
    dest.SetKind(2);
    options.WriteProfile(dest);
    EXPECT_EQ(Key(u"ExportDest"), CStr(u"2"));
    EXPECT_EQ(Key(u"ExportCopies"), CStr(u"9"));
}

TEST_F(ShellServices, ClassifyExportFilesStopsLookingOnceAFileIsKnown)
{
    struct Case {
        std::vector<const char*> files;
        bool any, sample, methodOrSample;
    };
    // The order of the files matters. A method counts only if no known file came before it:
    // "a.ANC", "b.MTH" leaves methodOrSample false, "a.MTH", "b.ANC" sets it. A sample is still
    // noticed after an ancillary file. Unknown files such as x.txt do not end the search, and the
    // case of the extension is ignored.
    const Case cases[] = {
        {{"a.ANC", "b.MTH"}, true, false, false},
        {{"a.ANC", "b.SMP"}, true, true, true},
        {{"a.MTH", "b.ANC"}, true, false, true},
        {{"x.txt", "a.mth"}, true, false, true},
        {{"x.txt"}, false, false, false},
        {{}, false, false, false},
    };
    for (const Case& c : cases) {
        std::vector<CFileSpec> files;
        for (const char* f : c.files)
            files.emplace_back(f);
        SExportFileKinds k = ClassifyExportFiles(files);
        EXPECT_EQ(k.any, c.any);
        EXPECT_EQ(k.sample, c.sample);
        EXPECT_EQ(k.methodOrSample, c.methodOrSample);
    }
}

TEST_F(ShellServices, TheEditorBindsBoxesAndTiesBox121ToBox120)
{
    CLogger::Get().Open();
    CExportOptions options;
    options.options = {1, 0, 0, 0, 0, 1};
    CReportDest dest;
    // The editor works on the caller's options and destination, so both must outlive it. The false
    // leaves the options disabled.
    auto* editor = new CExportOptionsEditor(dest, options, false, true, 1268);
    ASSERT_TRUE(editor->CreateModeless(nullptr));
    auto* box120 = editor->GetDlgItemAs<plat::Button>(120);
    ASSERT_NE(box120, nullptr);
    // Without the options enabled, 120, 122, 123 and 124 are greyed; 125 never.
    for (int id : {120, 122, 123, 124})
        EXPECT_FALSE(editor->GetDlgItem(id)->IsEnabled()) << id;
    EXPECT_TRUE(editor->GetDlgItem(125)->IsEnabled());
    EXPECT_FALSE(editor->GetDlgItem(121)->IsVisible()); // 120 unchecked
    box120->SetCheck(1);
    // The test sends the command a click would cause; its handler reads the new check state and
    // shows box 121.
    editor->OnCommand(120, 0, box120);
    EXPECT_TRUE(editor->GetDlgItem(121)->IsVisible());
    editor->GetDlgItemAs<plat::Button>(124)->SetCheck(1);
    // Accepting copies the boxes back into the options, including box 124, which is greyed but was
    // checked by the test.
    EXPECT_TRUE(editor->CanClose());
    // Checking 120 and 124 has turned on entries 1 and 2, so the index in the array is not the box
    // number less 120.
    const uint8_t want[6] = {1, 1, 1, 0, 0, 1};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(options.options[size_t(n)], want[n]) << n;
    editor->DestroyLater();
    plat::Application::ProcessPending();
}

TEST_F(ShellServices, ABatchOverAncillaryFilesUsesTheDialogDefaultsAndSavesNothing)
{
    CLogger::Get().Open();
    // 18 = 16 + 2, the options 1 and 4, which differs from the defaults expected below.
    Profile().WriteStringIn(1, CStr(u"ExportFlags"), CStr(u"18"));
    int runs = 0;
    CStr title;
    // Stands in for the modal run: it gets the finished editor, and its result counts as OK (true)
    // or Cancel (false).
    SetExportEditorRunnerForTesting([&](CExportOptionsEditor& editor) {
        ++runs;
        title = editor.GetDialogTitle();
        // OK with the boxes as the dialog would show them.
        return editor.CanClose();
    });
    CExportOptions options;
    CReportDest dest;
    // Ancillary files alone set any but neither sample nor methodOrSample, the case in which the
    // saved flags are left aside.
    const SExportFileKinds kinds = ClassifyExportFiles({CFileSpec(u"a.ANC"), CFileSpec(u"b.ANC")});
    ASSERT_TRUE(EditExportOptions(dest, options, kinds.methodOrSample, kinds.sample, kinds.any, 1268,
                                  CStr(u"Batch")));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(title, CStr(u"Batch"));
    const uint8_t defaults[6] = {1, 0, 1, 0, 0, 1};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(options.options[size_t(n)], defaults[n]) << n;
    // The editor was accepted with other options, yet the saved flags have not changed.
    EXPECT_EQ(Key(u"ExportFlags"), CStr(u"18"));

    // With the saved options: read, and written back on OK.
    ASSERT_TRUE(EditExportOptions(dest, options, true, true, false, 1268, CStr()));
    // Now the options come from the profile: bits 1 and 4 of 18.
    EXPECT_EQ(options.options[1], 1);
    EXPECT_EQ(options.options[4], 1);
    EXPECT_EQ(Key(u"ExportFlags"), CStr(u"18"));
    EXPECT_EQ(Key(u"ExportDest"), CStr(u"0"));

    // Cancelled: nothing is saved and the batch ends.
    SetExportEditorRunnerForTesting([](CExportOptionsEditor&) { return false; });
    Profile().WriteStringIn(1, CStr(u"ExportFlags"), CStr(u"1"));
    int opened = 0;
    // Counts the attempts and opens nothing, so a batch that went on after the cancel would show.
    NReportSeams::SetDocumentOpener([&](const CFileSpec&) {
        ++opened;
        return std::unique_ptr<CDataContainer>();
    });
    // The action asks for the options before it touches the files; a cancelled editor makes it
    // return false.
    EXPECT_FALSE(MakeBatchReportAction(1268, CStr())({CFileSpec(u"a.SMP")}, dest, options));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Key(u"ExportFlags"), CStr(u"1"));
    // TearDown does not clear this runner, so the test has to.
    SetExportEditorRunnerForTesting(nullptr);
}

// ---- graph axis options ----

TEST_F(ShellServices, GraphAxisOptionsAreDescribedInOrder)
{
    // The description is looked up by type, so the type is registered before the object is
    // described.
    RegisterGraphAxisOptionsType();
    CGraphAxisOptions axis;
    axis.flag = 1;
    axis.scale = LogAxis;
    NMeta::STypeValue tree = NMeta::DescribeObject(&axis);
    // The members come in the order of registration, with the scale last; their labels are text
    // numbers.
    ASSERT_EQ(tree.members.size(), 4u);
    EXPECT_EQ(tree.members[0].label, CStr(3573));
    EXPECT_EQ(tree.members[0].displayText, NMeta::BoolText(1));
    EXPECT_EQ(tree.members[1].label, CStr(3574));
    EXPECT_EQ(tree.members[2].label, CStr(3575));
    EXPECT_EQ(tree.members[3].label, CStr(3571));
    EXPECT_EQ(tree.members[3].displayText, CStr(3594));
    EXPECT_EQ(LogLinearAxisText(1), CStr(3593));
    // A value that is neither scale, such as 7, still gets a text of its own.
    EXPECT_EQ(LogLinearAxisText(7), CStr(3433));
}

// ---- list files, audit trail, instrument log ----

TEST_F(ShellServices, OneFileWithoutStatusGivesFiveColumns)
{
    std::shared_ptr<CReportModel> shown;
    NReportSeams::SetReportFrameOpener(
        [&](plat::Window*, std::shared_ptr<CReportModel> m, const CReportDest&, const CFileSpec& f) {
            shown = m;
            EXPECT_EQ(f.GetFileName(), CStr(u"List.SMP"));
        });
    auto model = ShowListFilesReport(CStr(u"Chosen"), {CFileSpec(CStr::FromUtf8(tmp.Folder() + "a.SMP"))},
                                     CReportDest());
    // The frame opener receives the very model that is returned, not a copy.
    ASSERT_EQ(shown, model);
    EXPECT_EQ(model->GetTitle(), CStr(1676));
    CReportTableData* table = FirstTable(*model);
    ASSERT_NE(table, nullptr);
    // The status column remains in the table and is only hidden, so the column indexes are the
    // same with and without it.
    ASSERT_EQ(table->GetColumnCount(), 6);
    int visible = 0;
    for (int i = 0; i < 6; ++i)
        visible += table->GetColumnInfo(i)->IsVisible();
    EXPECT_EQ(visible, 5);
    EXPECT_FALSE(table->GetColumnInfo(5)->IsVisible());
    // With the status hidden, the columns 1 and 4 are 250 wide; column 1 is back at 200 below,
    // where the status shows.
    EXPECT_EQ(table->GetColumnInfo(1)->columnWidth, 250);
    EXPECT_EQ(table->GetColumnInfo(4)->columnWidth, 250);
    EXPECT_EQ(Cells(*table, 0), std::vector<CStr>{CStr(u"1")});
    // The cell holds the file name without its folder.
    EXPECT_EQ(Cells(*table, 1), std::vector<CStr>{CStr(u"a.SMP")});
    // Both alignment bits are masked out together, so a column that was also centred would fail.
    EXPECT_EQ(table->GetColumnInfo(0)->flags & (STableColumnInfo::AlignRight | STableColumnInfo::AlignCentered),
              STableColumnInfo::AlignRight);

    // With a status type the column stays.
    NListFilesSeams::SetStatusTypeQuery([](const CFileSpec&) { return true; });
    auto withStatus = ShowListFilesReport(CStr(u"Chosen"), {CFileSpec(u"b.SMP")}, CReportDest());
    CReportTableData* t2 = FirstTable(*withStatus);
    EXPECT_TRUE(t2->GetColumnInfo(5)->IsVisible());
    EXPECT_EQ(t2->GetColumnInfo(1)->columnWidth, 200);
}

// Both orders begin with the mark U+FEFF, as FF FE or FE FF, and the text follows in the same
// order: 'A' is 41 00 in little-endian and 00 41 in big-endian.
void WriteUtf16Log(const std::string& path, const std::u16string& text, bool littleEndian = true)
{
    std::ofstream out(path, std::ios::binary);
    out.put(char(littleEndian ? 0xFF : 0xFE));
    out.put(char(littleEndian ? 0xFE : 0xFF));
    for (char16_t c : text) {
        const char lo = char(c & 0xFF), hi = char(c >> 8);
        out.put(littleEndian ? lo : hi);
        out.put(littleEndian ? hi : lo);
    }
}

// The time is local, so the expected stamps hold in whatever zone the test runs.
int64_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    // The C library counts years from 1900 and months from 0: March 2021 is 121 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // Leaves it to mktime to find out whether daylight saving time applies on that day.
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t));
}

TEST_F(ShellServices, AuditLinesSplitIntoDateTimeAndText)
{
    SAuditLine line;
    ASSERT_TRUE(ParseAuditLine(CStr(u"03/02/2021 02:05:07 PM  Analysis started"), line));
    EXPECT_EQ(line.date, CStr(u"03/02/2021"));
    EXPECT_EQ(line.time, CStr(u"02:05:07 PM"));
    EXPECT_EQ(line.text, CStr(u"Analysis started"));
    // 02 PM is hour 14; the line below has 12 AM, which is hour 0 and not 12.
    EXPECT_EQ(line.stamp, LocalTime(2021, 3, 2, 14, 5, 7));
    // The log itself writes two-digit years.
    ASSERT_TRUE(ParseAuditLine(CStr(u"03/02/21 12:05:07 AM  x"), line));
    EXPECT_EQ(line.stamp, LocalTime(2021, 3, 2, 0, 5, 7));
    // Refused are a line without a stamp, month 13, a time without AM or PM, hour 14 on a
    // twelve-hour clock, and an empty line.
    for (const char16_t* bad : {u"Analysis started", u"13/02/2021 02:05:07 PM  x", u"03/02/2021 02:05:07  x",
                                u"03/02/2021 14:05:07 PM  x", u""})
        EXPECT_FALSE(ParseAuditLine(CStr(bad), line)) << CStr(bad).ToUtf8();
}

TEST_F(ShellServices, AuditTrailFromAStartTime)
{
    const std::string log = tmp.Path("audit.LOG");
    // The line with "\r\n" checks that the carriage return does not end up in the text.
    WriteUtf16Log(log, u"03/01/21 09:00:00 AM  Before\n"
                       u"03/02/21 02:05:07 PM  Analysis started\n"
                       u"second line of it\r\n"
                       u"03/03/21 08:00:00 AM  Later\n");
    auto rows = ReadAuditTrail(CFileSpec(log.c_str()), LocalTime(2021, 3, 2, 0, 0, 0));
    // The line of 1 March lies before the start and is dropped; the three others remain, the
    // continuation line among them.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, CStr(u"Analysis started"));
    // A continuation line takes the time of the line before.
    EXPECT_EQ(rows[1].text, CStr(u"second line of it"));
    EXPECT_EQ(rows[1].stamp, rows[0].stamp);
    EXPECT_EQ(rows[1].time, CStr(u"02:05:07 PM"));
    EXPECT_EQ(rows[2].text, CStr(u"Later"));
    // Big-endian without a mark reads the same.
    WriteUtf16Log(log, u"03/02/21 02:05:07 PM  Big\n", false);
    // A start of 0 lets every line through.
    EXPECT_EQ(ReadAuditTrail(CFileSpec(log.c_str()), 0).size(), 1u);
    // A log that does not exist reads as an empty one.
    EXPECT_TRUE(ReadAuditTrail(CFileSpec(tmp.Path("missing.LOG").c_str()), 0).empty());

    // The report itself: the program's log, a start after every line: headings only.
    WriteUtf16Log(ProfileFile().substr(0, ProfileFile().size() - 4) + ".LOG",
                  u"03/02/21 02:05:07 PM  Analysis started\n");
    // The report is given no path: it finds the log beside the profile file, under the same name
    // with .LOG as its extension.
    auto model = ShowAuditTrailReport(CReportDest(), LocalTime(2030, 1, 1, 0, 0, 0));
    CReportTableData* table = FirstTable(*model);
    ASSERT_NE(table, nullptr);
    // The heading is checked first, because an empty cell list could also mean a missing column.
    EXPECT_EQ(table->GetColumnInfo(2)->heading, CStr(2264));
    EXPECT_TRUE(Cells(*table, 0).empty());
    auto all = ShowAuditTrailReport(CReportDest(), 0);
    EXPECT_EQ(Cells(*FirstTable(*all), 2), std::vector<CStr>{CStr(u"Analysis started")});
}

TEST_F(ShellServices, InstrumentLogReportWidensTheCategoryForNumbers)
{
    // The lists run in parallel: entry i of each belongs to row i.
    const std::vector<CStr> dates{CStr(u"d1"), CStr(u"d2")}, times{CStr(u"t1"), CStr(u"t2")},
        cats{CStr(u"Analysis"), CStr(u"Message")}, texts{CStr(u"x"), CStr(u"y")};
    auto plain = ShowInstrumentLogReport(dates, times, cats, {}, texts, CFileSpec(), CReportDest(), CStr(u"1234"), 1);
    CReportTableData* t = FirstTable(*plain);
    // Without numbers the category has 100 and the text 400. With them it is 130 and 370, so the
    // sum stays at 500.
    EXPECT_EQ(t->GetColumnInfo(2)->columnWidth, 100);
    EXPECT_EQ(t->GetColumnInfo(3)->columnWidth, 400);
    EXPECT_EQ(Cells(*t, 2), cats);
    auto numbered = ShowInstrumentLogReport(dates, times, cats, {CStr(u" "), CStr(u"12")}, texts, CFileSpec(),
                                            CReportDest(), CStr(u"1234"), 1);
    CReportTableData* n = FirstTable(*numbered);
    EXPECT_EQ(n->GetColumnInfo(2)->columnWidth, 130);
    EXPECT_EQ(n->GetColumnInfo(3)->columnWidth, 370);
    // The number is joined to the category after a blank and filled up with blanks at its end.
    EXPECT_EQ(Cells(*n, 2)[1], CStr(u"Message 12      "));
}

// ---- the cipher library ----

TEST_F(ShellServices, CipherLibraryWritesAndReadsTheSixValues)
{
    // The key file lies in the test's own folder and must be the same for writing and reading.
    plat::SetEnv("ZEL_CRYPTO_KEY_FILE", tmp.Path("zel.key"));
    const std::u16string path = CStr::FromUtf8(tmp.Path("auinfo.sec")).Text();
    const char16_t* values[6] = {u"labuser", u"S3cret!pw", u"LABHOST", u"developers", u"analysts", u"/data/repo"};
    CryptoLibrary library;
    library.Load(ZELCRYPTO_DIR);
    ASSERT_TRUE(library.IsLoaded());
    // Starts at a value other than 0, so the call has to store its success.
    int32_t error = -1;
    EXPECT_EQ(library.Encrypt(values[0], values[1], values[2], values[3], values[4], values[5], path.c_str(), &error),
              1);
    EXPECT_EQ(error, 0);
    // The library is released and loaded again before reading, so the values have to come back
    // from the file and the key file.
    library.Free();

    const std::string bytes = tmp.Read("auinfo.sec");
    // No value may stand in the file in plain form, neither as the UTF-16 it was passed in nor as
    // UTF-8.
    for (const char16_t* v : values) {
        std::string utf16le;
        for (const char16_t* p = v; *p; ++p) {
            utf16le += char(*p & 0xFF);
            utf16le += char(*p >> 8);
        }
        EXPECT_EQ(bytes.find(utf16le), std::string::npos) << CStr(v).ToUtf8();
        EXPECT_EQ(bytes.find(CStr(v).ToUtf8()), std::string::npos) << CStr(v).ToUtf8();
    }

    // Decrypt is told no lengths, so the buffers must be large enough beforehand. The '#' filling
    // shows whether a value and its closing zero were really written.
    std::u16string buffers[6] = {std::u16string(513, u'#'), std::u16string(256, u'#'), std::u16string(31, u'#'),
                                 std::u16string(100, u'#'), std::u16string(100, u'#'), std::u16string(260, u'#')};
    char16_t* p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = buffers[i].data();
    library.Load(ZELCRYPTO_DIR);
    library.Decrypt(path.c_str(), &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &error);
    library.Free();
    EXPECT_EQ(error, 0);
    // The strings keep their full buffer length, so they are cut at the first zero through c_str()
    // before the comparison.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::u16string(buffers[i].c_str()), std::u16string(values[i])) << i;

    // A changed byte is refused.
    std::string damaged = bytes;
    // Flips a single bit of the last byte; the length stays the same, so only a check of the
    // contents can notice it.
    damaged[damaged.size() - 1] ^= 1;
    tmp.Write("auinfo.sec", damaged);
    library.Load(ZELCRYPTO_DIR);
    library.Decrypt(path.c_str(), &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &error);
    EXPECT_NE(error, 0);
    plat::UnsetEnv("ZEL_CRYPTO_KEY_FILE");
}

// An account file written again while the disk is full keeps its old
// contents (the new one goes to a temporary renamed over it) and leaves
// nothing beside it.
TEST_F(ShellServices, AFailedAccountFileWriteKeepsTheOldFile)
{
    plat::SetEnv("ZEL_CRYPTO_KEY_FILE", tmp.Path("zel.key"));
    const std::u16string path = CStr::FromUtf8(tmp.Path("auinfo.sec")).Text();
    CryptoLibrary library;
    library.Load(ZELCRYPTO_DIR);
    ASSERT_TRUE(library.IsLoaded());
    int32_t error = -1;
    ASSERT_EQ(library.Encrypt(u"old", u"pw1", u"H", u"d", u"a", u"/f", path.c_str(), &error), 1);
    const std::string before = tmp.Read("auinfo.sec");
    {
        // Half the old size cannot hold the new file, whose values are as long as the old ones.
        // The limit ends with this block, before the files are read again.
        testing_support::FileSizeLimit limit(before.size() / 2);
        ASSERT_TRUE(limit.IsSet());
        // The failure is reported twice, by the result 0 and by an error code other than 0.
        EXPECT_EQ(library.Encrypt(u"new", u"pw2", u"H", u"d", u"a", u"/f", path.c_str(), &error), 0);
        EXPECT_NE(error, 0);
    }
    EXPECT_EQ(tmp.Read("auinfo.sec"), before);
    size_t entries = 0;
    // rfind with position 0 tests for a name that begins with auinfo.sec, so a leftover temporary
    // named after the file would be counted as well.
    for (const auto& e : std::filesystem::directory_iterator(tmp.Path("")))
        entries += e.path().filename().string().rfind("auinfo.sec", 0) == 0;
    EXPECT_EQ(entries, 1u);
    std::u16string buffers[6] = {std::u16string(513, u'#'), std::u16string(256, u'#'), std::u16string(31, u'#'),
                                 std::u16string(100, u'#'), std::u16string(100, u'#'), std::u16string(260, u'#')};
    char16_t* p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = buffers[i].data();
    library.Decrypt(path.c_str(), &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &error);
    EXPECT_EQ(error, 0);
    // The old file is still readable as a whole, not merely the same in its bytes.
    EXPECT_EQ(std::u16string(buffers[0].c_str()), u"old");
    library.Free();
    plat::UnsetEnv("ZEL_CRYPTO_KEY_FILE");
}

TEST_F(ShellServices, AMissingCipherLibraryGivesAnErrorCodeAndZero)
{
    CryptoLibrary library;
    // The temporary folder holds no library. Load itself reports nothing; IsLoaded tells the
    // outcome.
    library.Load(tmp.Folder());
    EXPECT_FALSE(library.IsLoaded());
    int32_t error = 0;
    EXPECT_EQ(library.Encrypt(u"a", u"b", u"c", u"d", u"e", u"f", u"/nowhere", &error), 0);
    EXPECT_EQ(error, CryptoLibrary::MissingError);
    // Cleared so that the code checked below comes from Decrypt and not from the call before.
    error = 0;
    // Null buffers will do here, since without the library nothing is written through them.
    char16_t* none[6] = {};
    library.Decrypt(u"/nowhere", &none[0], &none[1], &none[2], &none[3], &none[4], &none[5], &error);
    EXPECT_EQ(error, CryptoLibrary::MissingError);
}

TEST_F(ShellServices, TheSystemBackendKeepsTheAccountFileThroughTheLibrary)
{
    plat::SetEnv("ZEL_CRYPTO_KEY_FILE", tmp.Path("zel.key"));
    // The backend loads the library itself, so the folder is set for the whole class and taken
    // back at the end.
    CryptoLibrary::SetFolderForTesting(ZELCRYPTO_DIR);
    CSystemAccountBackend backend;
    EXPECT_FALSE(backend.AccountFileExists());
    SAccountFileValues values{CStr(u"app"), CStr(u"pw"), CStr(u"dom"), CStr(u"dev"), CStr(u"ana"), CStr(u"/r")};
    ASSERT_TRUE(backend.WriteAccountFile(values));
    EXPECT_TRUE(backend.AccountFileExists());
    // Filled from the file alone: the values written above are in a separate object.
    SAccountFileValues back;
    ASSERT_TRUE(backend.ReadAccountFile(&back));
    EXPECT_EQ(back.applicationUser, values.applicationUser);
    EXPECT_EQ(back.password, values.password);
    EXPECT_EQ(back.repositoryFolder, values.repositoryFolder);
    CryptoLibrary::SetFolderForTesting("");
    plat::UnsetEnv("ZEL_CRYPTO_KEY_FILE");
}

} // namespace

} // namespace shell_services_test
