#pragma once
// Helpers of the service-test report tests: the fixture (file manager,
// family 0, the statistics items installed), recordings in memory, and the
// tables of a report as "label|value" rows.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "reports/CDataSetColumn.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "samples/tests/SampleFixture.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrRptItem.h"
#include "servicetests/ServiceTestReports.h"

namespace NServiceTest {

struct ReportFixture : sampletest::SampleFixture {
    // A report item sizes its show-if pattern from its family's history when
    // it is made: the family is there before the members of a fixture are.
    ReportFixture() { Register7310Family(); }
    void SetUp() override
    {
        SampleFixture::SetUp();
        Register7310Family();
        InstallServiceTestReports();
    }
    void TearDown() override
    {
        RemoveServiceTestReports();
        SampleFixture::TearDown();
    }
};

// While it lives, no regular file of the process can be written (the file
// size limit is 0 and its signal ignored): the writes of files kept open
// fail as on a full or failing disk.
struct NoFileWrites {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    NoFileWrites()
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileWrites()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    NoFileWrites(const NoFileWrites&) = delete;
    NoFileWrites& operator=(const NoFileWrites&) = delete;
};

// A recording definition with the given channels.
struct Definition {
    CScrRecordingSets sets{0};
    CScrRecordingSet* set;
    explicit Definition(std::vector<uint16_t> channels, const char16_t* name = u"Continuous")
    {
        set = sets.Add(CStr(name));
        set->GetChannels() = std::move(channels);
    }
};

struct Table {
    std::u16string title;
    std::vector<std::u16string> rows;
};

inline std::vector<Table> TablesOf(CReportTypeData* report)
{
    std::vector<Table> tables;
    for (int i = 0; report && i < report->GetItemCount(); ++i) {
        auto* table = dynamic_cast<CReportTableData*>(report->GetItem(i));
        if (!table)
            continue;
        Table t{table->GetTitle().Text(), {}};
        STableColumnInfo* labels = table->GetColumnInfo(0);
        STableColumnInfo* values = table->GetColumnInfo(1);
        if (labels && values && labels->column && values->column) {
            const auto& l = labels->column->GetTexts();
            const auto& v = values->column->GetTexts();
            for (size_t r = 0; r < l.size() && r < v.size(); ++r)
                t.rows.push_back(l[r].Text() + u"|" + v[r].Text());
        }
        tables.push_back(t);
    }
    return tables;
}

inline std::vector<std::u16string> TextsOf(CReportTypeData* report)
{
    std::vector<std::u16string> texts;
    for (int i = 0; report && i < report->GetItemCount(); ++i)
        if (auto* text = dynamic_cast<CReportTextData*>(report->GetItem(i)))
            texts.push_back(text->GetText().Text());
    return texts;
}

inline std::u16string T(int id) { return CStr(id).Text(); }
inline std::u16string U(const std::string& s) { return CStr::FromUtf8(s).Text(); }

template <class T>
std::string Stored(const T& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

template <class T>
bool ReadBytes(T& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in);
}

} // namespace NServiceTest
