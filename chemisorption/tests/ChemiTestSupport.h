#pragma once
// Shared pieces of the chemisorption tests: a document subset with an
// option set of chosen keys, records to and from bytes, the rows of the
// parameter tables a report part builds, and the texts of the resources.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CDataContainer.h"
#include "foundation/CLogger.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/QuestionDefault.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace chemitest {

inline void UseResourceTexts()
{
    SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
}

// A root subset standing for the analysis conditions, with an option set
// holding the given keys (every other key reads 0).
class TestDocument : public CCoordSubset {
public:
    explicit TestDocument(std::initializer_list<int32_t> keys) : CCoordSubset(static_cast<Hub*>(nullptr))
    {
        static int tables = 0;
        auto options = std::make_shared<CSubsetOptions>();
        for (int32_t key : keys)
            options->SetOption(key, 1);
        const CStr name(u"ChemiTest" + CStr(std::to_string(++tables)).Text());
        RegisterSubsetOptions(name, options);
        SetOptionsByName(name);
    }
    uint16_t GetSubsetId() const override { return 502; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
};

inline std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

inline bool ReadBytes(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in);
}

// Little-endian record builder.
struct Record {
    std::string bytes;
    Record& U8(uint8_t v)
    {
        bytes.push_back(char(v));
        return *this;
    }
    Record& I16(int16_t v) { return U16(uint16_t(v)); }
    Record& U16(uint16_t v)
    {
        bytes.push_back(char(v & 0xFF));
        bytes.push_back(char(v >> 8));
        return *this;
    }
    Record& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Record& F64(double d)
    {
        uint64_t bits;
        __builtin_memcpy(&bits, &d, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(char((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Record& Raw(const std::string& more)
    {
        bytes += more;
        return *this;
    }
};

struct ReportRow {
    std::u16string label;
    std::u16string value;
};

// Every parameter table of a report part: title, then its rows.
struct ReportTable {
    std::u16string title;
    std::vector<ReportRow> rows;
};

inline std::vector<ReportTable> TablesOf(const CReportTypeData& report)
{
    std::vector<ReportTable> tables;
    for (int i = 0; i < report.GetItemCount(); ++i) {
        auto* table = dynamic_cast<CReportTableData*>(report.GetItem(i));
        if (!table)
            continue;
        ReportTable t;
        t.title = table->GetTitle().Text();
        if (table->GetColumnCount() >= 2) {
            const auto& labels = table->GetColumnInfo(0)->column->GetTexts();
            const auto& values = table->GetColumnInfo(1)->column->GetTexts();
            for (size_t r = 0; r < labels.size() && r < values.size(); ++r)
                t.rows.push_back({labels[r].Text(), values[r].Text()});
        }
        tables.push_back(std::move(t));
    }
    return tables;
}

inline std::vector<std::u16string> LabelsOf(const ReportTable& table)
{
    std::vector<std::u16string> labels;
    for (const ReportRow& row : table.rows)
        labels.push_back(row.label);
    return labels;
}

inline std::u16string Text(int id) { return CStr(id).Text(); }

// The messages the program shows, recorded with their kinds; questions are
// answered with `answer` (0 yes or OK, 1 no). The log goes to a folder of
// the test's own.
class MessageRecorder {
public:
    struct Shown {
        std::u16string text;
        int kind;
        bool noByDefault = false; // a question asked with No as the answer Enter gives
    };
    int answer = 0;
    std::vector<Shown> shown;

    MessageRecorder()
    {
        plat::SetProgramPathForTesting(m_folder.Path("chemitest"));
        CLogger::Get().Reset();
        CLogger::SetWindowServiceFactory([this](const CFileSpec& log, const CFileSpec&) {
            return std::make_unique<Service>(*this, log);
        });
        CLogger::Get().Open();
    }
    ~MessageRecorder()
    {
        CLogger::Get().Reset();
        CLogger::SetWindowServiceFactory(nullptr);
        plat::SetProgramPathForTesting("");
    }
    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> texts;
        for (const Shown& s : shown)
            texts.push_back(s.text);
        return texts;
    }

private:
    class Service : public CLogUIInterface {
    public:
        Service(MessageRecorder& owner, const CFileSpec& log) : m_owner(owner), m_log(log) {}
        CFileSpec GetLogFileSpec() const override { return m_log; }
        uint64_t GetLogSizeLimit() const override { return 1000000; }
        void AddLogLine(const CStr&) override {}
        void ShowLogWindow(bool) override {}
        int ShowMessage(const CStr& text, int kind, plat::Window*, int) override
        {
            if (kind == 0)
                return 0;
            m_owner.shown.push_back({text.Text(), kind, CNoByDefault::Active()});
            return kind >= 4 ? m_owner.answer : 0;
        }
        bool UpdateMessage(const CStr&, const CStr&) override { return false; }

    private:
        MessageRecorder& m_owner;
        CFileSpec m_log;
    };
    OsTempFolder m_folder;
};

} // namespace chemitest
