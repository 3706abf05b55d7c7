#include <random>
#include <set>
#include <sstream>

#include "reports/CReportColumnTable.h"
#include "reports/CReportTableData.h"
#include "foundation/Format.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"
#include "samples/CSampleLogCommentDlg.h"
#include "samples/tests/RecordWriter.h"
#include "samples/tests/SampleFixture.h"

namespace sample_log_test {

using namespace sampletest;

namespace {

struct SampleLog : SampleFixture {};

// A raw subset written into a file by id, for old log layouts.
class RawRecord : public CFileMMI {
public:
    RawRecord(Hub* hub, uint16_t id, std::string bytes) : CFileMMI(hub), m_id(id), m_bytes(std::move(bytes)) {}
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return uint32_t(m_bytes.size()); }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    bool Write(std::ostream& out) const override
    {
        out.write(m_bytes.data(), std::streamsize(m_bytes.size()));
        return bool(out);
    }

private:
    uint16_t m_id;
    std::string m_bytes;
};

struct Counter : CSampleLogNotify {
    int calls = 0;
    void OnLogChanged() override { ++calls; }
};

CTimeStamp Stamp(int minutes)
{
    CTimeStamp t;
    t.Clear();
    t.year = 124;
    t.month = 2;
    t.dayOfMonth = 3;
    t.minutes = int16_t(minutes % 60);
    t.hours = int16_t(minutes / 60 % 24);
    return t;
}

// Writes a sample file and then replaces its log by raw records.
void WriteOldLog(CFileManager& manager, const CFileSpec& fspec, const std::vector<std::pair<uint16_t, std::string>>& records)
{
    {
        TestSample sample(&manager, fspec, 4);
        sample.WriteTo(CFileSpec());
    }
    Holder writer(&manager);
    CSubsetFile* file = manager.OpenFile(&writer, fspec, 4, 0, 2);
    ASSERT_NE(file, nullptr);
    for (const auto& [id, bytes] : records) {
        RawRecord raw(&manager, id, bytes);
        ASSERT_EQ(file->WriteSubset(&raw), 1);
    }
    manager.ReleaseFile(&writer, file);
}

} // namespace

TEST_F(SampleLog, OldLogsReadFullyAndAreWrittenBackAsVersion3)
{
    // Version 1: u16 count; the second entry in the old narrow form.
    RecordWriter v1;
    v1.U8(1).U16(0x5A5A).U16(2);
    v1.Time(120, 1).Text(u"first");
    v1.Time(120, 2).U16(6).Narrow("caf\xe9 x", 6);
    // Version 2: the entries in chunks 1100 and 1101.
    RecordWriter v2;
    v2.U8(2).U16(0x1234).U16(2);
    RecordWriter chunk0;
    chunk0.U8(1).U16(2).Time(121, 1).Text(u"a").Time(121, 2).Text(u"b");
    RecordWriter chunk1;
    chunk1.U8(1).U16(1).Time(121, 3).U16(0);

    struct Case {
        std::vector<std::pair<uint16_t, std::string>> records;
        uint16_t reserved;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {{{705, v1.bytes}}, 0x5A5A, {u"first", u"caf\u00e9 x"}},
        {{{705, v2.bytes}, {1100, chunk0.bytes}, {1101, chunk1.bytes}}, 0x1234, {u"a", u"b", u""}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const CFileSpec fspec = FileAt("old" + std::to_string(n++) + ".smp");
        WriteOldLog(manager, fspec, c.records);
        {
            TestSample sample(&manager, fspec, 4);
            const auto& entries = sample.GetSampleLog()->GetEntries();
            ASSERT_EQ(entries.size(), c.texts.size());
            for (size_t i = 0; i < entries.size(); ++i)
                EXPECT_EQ(entries[i].m_text, CStr(c.texts[i])) << i;
            EXPECT_EQ(sample.GetSampleLog()->GetReserved(), c.reserved);
            ASSERT_TRUE(sample.WriteTo(CFileSpec()));
        }
        TestSample reread(&manager, fspec, 3);
        const CSampleLog& log = *reread.GetSampleLog();
        EXPECT_EQ(log.GetStoredVersion(), 3);
        EXPECT_EQ(log.GetReserved(), c.reserved);
        ASSERT_EQ(log.GetEntries().size(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(log.GetEntries()[i].m_text, CStr(c.texts[i]));
            EXPECT_EQ(log.GetEntries()[i].m_time.minutes, int(i) + 1);
        }
    }
}

TEST_F(SampleLog, RecordLayoutAndSize)
{
    TestSample sample(&manager, FileAt("layout.smp"), 4);
    CSampleLog& log = *sample.GetSampleLog();
    log.AddEntry(Stamp(1), CStr(u"xy"));
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(log.Write(out));
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), log.GetStreamSize());
    ASSERT_EQ(bytes.size(), 7u + 18u + 13u);
    EXPECT_EQ(uint8_t(bytes[0]), 3);
    EXPECT_EQ(uint8_t(bytes[3]), 1);  // u32 count
    EXPECT_EQ(uint8_t(bytes[7 + 18]), 0xE0);

    // A count far beyond the bytes that follow reads what is there and fails.
    RecordWriter lying;
    lying.U8(3).U16(0).U32(0xFFFFFFFF).Time(1).Text(u"one");
    std::istringstream in(lying.bytes, std::ios::binary);
    EXPECT_FALSE(log.Read(in));
}

TEST_F(SampleLog, ReportShowsTheLast2000EntriesOldestFirst)
{
    TestSample sample(&manager, FileAt("report.smp"), 4);
    CSampleLog& log = *sample.GetSampleLog();
    {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Log"));
        auto table = log.MakeLogTable(report, nullptr, model);
        log.FillLogTable(*table);
        ASSERT_EQ(table->GetColumn(2)->GetTexts().size(), 1u);  // one empty row
        EXPECT_TRUE(table->GetColumn(2)->GetTexts()[0].IsBlank());
        EXPECT_EQ(table->GetColumnInfo(0)->columnWidth, 130);
        EXPECT_EQ(table->GetColumnInfo(2)->columnWidth, 440);
        EXPECT_NE(table->GetColumnInfo(0)->flags & STableColumnInfo::AlignCentered, 0);
        EXPECT_EQ(table->GetColumnInfo(0)->flags & STableColumnInfo::AlignRight, 0);
        EXPECT_EQ(table->GetColumnInfo(2)->flags & (STableColumnInfo::AlignCentered | STableColumnInfo::AlignRight), 0);
        table->Release();
    }
    for (int i = 1; i <= 2500; ++i)
        log.AddEntry(Stamp(i), CStr(std::to_string(i)));
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Log"));
    auto table = log.MakeLogTable(report, nullptr, model);
    log.FillLogTable(*table);
    const auto& texts = table->GetColumn(2)->GetTexts();
    ASSERT_EQ(texts.size(), 2000u);
    EXPECT_EQ(texts.front(), CStr(u"501"));
    EXPECT_EQ(texts.back(), CStr(u"2500"));
    EXPECT_EQ(table->GetColumn(0)->GetTexts().size(), 2000u);
    table->Release();
}

TEST_F(SampleLog, ListenersAreToldOncePerEntry)
{
    TestSample sample(&manager, FileAt("listen.smp"), 4);
    CSampleLog& log = *sample.GetSampleLog();
    Counter counter;
    log.AddListener(&counter);
    log.AddListener(&counter);
    EXPECT_EQ(log.GetListenerCount(), 1u);
    log.AddEntry(Stamp(1), CStr());
    EXPECT_EQ(counter.calls, 0);
    EXPECT_TRUE(log.GetEntries().empty());
    log.AddEntry(Stamp(1), CStr(u"x"));
    EXPECT_EQ(counter.calls, 1);
    log.RemoveListener(&counter);
    log.AddEntry(Stamp(2), CStr(u"y"));
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(SampleLog, RefusedWriterKeepsItsOwnEntries)
{
    const CFileSpec fspec = FileAt("shared.smp");
    {
        TestSample creator(&manager, fspec, 4);
        creator.AddLogEntry(Stamp(0), CStr(u"created"));
        creator.WriteTo(CFileSpec());
    }
    TestSample writer(&manager, fspec, 10);
    TestSample recorder(&manager, fspec, 5);
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_TRUE(recorder.IsOpen());
    writer.AddLogEntry(Stamp(1), CStr(u"writer 1"));
    recorder.AddLogEntry(Stamp(2), CStr(u"recorder 1"));
    // The recorder writes (the writer refuses kind 7 and is not state 4 or 8,
    // so it does not re-read).
    ASSERT_TRUE(recorder.WriteTo(CFileSpec()));
    writer.AddLogEntry(Stamp(3), CStr(u"writer 2"));
    // Refused by the recorder: the writer re-reads and keeps its two entries.
    ASSERT_TRUE(writer.WriteTo(CFileSpec()));
    const std::vector<std::u16string> expected = {u"created", u"recorder 1", u"writer 1", u"writer 2"};
    auto texts = [](const CSampleLog& log) {
        std::vector<std::u16string> t;
        for (const auto& e : log.GetEntries())
            t.push_back(e.m_text.Text());
        return t;
    };
    EXPECT_EQ(texts(*writer.GetSampleLog()), expected);
    TestSample reader(&manager, fspec, 3);
    EXPECT_EQ(texts(*reader.GetSampleLog()), expected);
}

// The stored log is damaged after a holder read it: its merged save cannot
// read the log again and writes the entries it had, its own after them.
TEST_F(SampleLog, AMergedSaveWhoseReReadFailsKeepsTheStoredEntries)
{
    const CFileSpec fspec = FileAt("damaged.smp");
    {
        TestSample creator(&manager, fspec, 4);
        creator.AddLogEntry(Stamp(0), CStr(u"a"));
        creator.AddLogEntry(Stamp(1), CStr(u"b"));
        creator.WriteTo(CFileSpec());
    }
    TestSample writer(&manager, fspec, 10);
    TestSample recorder(&manager, fspec, 5);
    ASSERT_EQ(writer.GetSampleLog()->GetEntries().size(), 2u);
    // Version 3, five entries announced, none there.
    RawRecord damaged(&manager, CSampleLog::SubsetId, std::string("\x03\x00\x00\x05\x00\x00\x00", 7));
    ASSERT_EQ(recorder.GetRootFile()->WriteSubset(&damaged), 1);
    writer.AddLogEntry(Stamp(2), CStr(u"c"));
    ASSERT_TRUE(writer.WriteTo(CFileSpec()));
    TestSample reader(&manager, fspec, 3);
    std::vector<std::u16string> texts;
    for (const auto& e : reader.GetSampleLog()->GetEntries())
        texts.push_back(e.m_text.Text());
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"a", u"b", u"c"}));
}

TEST_F(SampleLog, EditorReReadsWhenTheRecorderWrites)
{
    const CFileSpec fspec = FileAt("notify.smp");
    TestSample editor(&manager, fspec, 4);
    editor.WriteTo(CFileSpec());
    editor.SetClosing(true);
    TestSample recorder(&manager, fspec, 5);
    editor.SetClosing(false);
    editor.AddLogEntry(Stamp(1), CStr(u"typed"));
    recorder.AddLogEntry(Stamp(2), CStr(u"run"));
    ASSERT_TRUE(recorder.WriteTo(CFileSpec()));
    // The editor read the stored log again and kept its unsaved entry.
    ASSERT_EQ(editor.GetSampleLog()->GetEntries().size(), 2u);
    EXPECT_EQ(editor.GetSampleLog()->GetEntries()[0].m_text, CStr(u"run"));
    EXPECT_EQ(editor.GetSampleLog()->GetEntries()[1].m_text, CStr(u"typed"));
}

TEST_F(SampleLog, CommentDialogAddsAFormattedEntry)
{
    TestSample sample(&manager, FileAt("comment.smp"), 4);
    struct Case {
        const char16_t* typed;
        int button;
        bool added;
    };
    for (const Case& c : {Case{u"checked", 1, true}, Case{u"", 1, false}, Case{u"dropped", 2, false}}) {
        CSampleLogCommentDlg::ShownHook() = [&](CSampleLogCommentDlg& dlg) {
            if (auto* edit = dynamic_cast<plat::Window*>(dlg.FindField(CSampleLogCommentDlg::CommentControl))) {
                edit->SetFocus();
                plat::TypeText(edit, std::u16string(c.typed));
            }
            if (auto* button = dynamic_cast<plat::Button*>(dlg.GetDlgItem(c.button)))
                button->Click();
        };
        const size_t before = sample.GetSampleLog()->GetEntries().size();
        EXPECT_EQ(sample.GetSampleLog()->PromptAddComment(nullptr), c.added);
        EXPECT_EQ(sample.GetSampleLog()->GetEntries().size(), before + (c.added ? 1 : 0));
    }
    CSampleLogCommentDlg::ShownHook() = nullptr;
    ASSERT_EQ(sample.GetSampleLog()->GetEntries().size(), 1u);
    EXPECT_EQ(sample.GetSampleLog()->GetEntries()[0].m_text, CStr(wformat(CStr(2035)) % CStr(u"checked")));
}

TEST_F(SampleLog, StressAgainstAModel)
{
    // Two holders of one file add entries and save in random order; the file
    // always holds every entry either of them added.
    std::mt19937 random(22);
    const CFileSpec fspec = FileAt("stress.smp");
    {
        TestSample creator(&manager, fspec, 4);
        creator.WriteTo(CFileSpec());
    }
    TestSample writer(&manager, fspec, 10);
    TestSample recorder(&manager, fspec, 5);
    std::multiset<std::u16string> added;
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        TestSample& who = random() % 2 ? writer : recorder;
        const int op = int(random() % 10);
        if (op < 7) {
            const std::u16string text = CStr(std::to_string(next++)).Text();
            who.AddLogEntry(Stamp(step), CStr(text));
            added.insert(text);
        } else {
            ASSERT_TRUE(who.WriteTo(CFileSpec()));
        }
    }
    ASSERT_TRUE(recorder.WriteTo(CFileSpec()));
    ASSERT_TRUE(writer.WriteTo(CFileSpec()));
    TestSample reader(&manager, fspec, 3);
    std::multiset<std::u16string> stored;
    for (const auto& e : reader.GetSampleLog()->GetEntries())
        stored.insert(e.m_text.Text());
    EXPECT_EQ(stored, added);
}

} // namespace sample_log_test
