#pragma once
// The chemisorption report tests' file subsystem: the report list of file
// type 501 holds the isotherm report (bit 0 of no table: it selects no
// points), a point-selecting fit type 1001, the options report and the
// manual isotherm report; samples made on it get those report types.

#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemStatOptionsReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/CChemiManuIsothermReport.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace chemitest {

struct ReportFiles : ::testing::Test {
    static constexpr uint16_t FitKind = 1001;
    OsTempFolder folder;
    std::unique_ptr<CFileSubsystem> files;
    void SetUp() override
    {
        UseResourceTexts();
        InstallChemisorptionOptionSets(CStr(u"7310Chemi"));
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        auto* list = new CReportListBase;
        list->SetOwnsItems(true);
        list->Add(new CChemiIsothermReport(nullptr));
        list->Add(new TestChemReport(nullptr, FitKind));
        list->Add(new CChemStatOptionsReport(nullptr));
        list->Add(new CChemiManuIsothermReport(nullptr));
        files->AddReportList(501, list);
        CFileSubsystem::Set(files.get());
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
        UseOptions({});
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        CFileSubsystem::Set(nullptr);
        CFileManager::SetApp(nullptr);
        files.reset();
    }
    CFileManager& Manager() { return files->GetFileManager(); }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr::FromUtf8(folder.Path(name))); }
    std::unique_ptr<CChemStatSample> Sample(const std::string& name, int mode = 4)
    {
        auto sample = std::make_unique<CChemStatSample>(&Manager(), FileAt(name), mode);
        sample->FinishConstruction(true);
        return sample;
    }
};

// The rows (pressure, quantity) of a pressure table, in place of its rows.
inline void FillRows(CChemStatPressureTable& table, const std::vector<std::pair<double, double>>& rows)
{
    table.RemoveAll();
    for (const auto& [p, q] : rows) {
        CPressureData row;
        row.m_values[0] = p;
        row.m_values[3] = p;
        row.m_values[4] = q;
        table.Append(row);
    }
}

// Every text of every table of a report, column by column.
inline std::vector<std::u16string> AllTableTexts(const CReportTypeData& report)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < report.GetItemCount(); ++i)
        if (auto* table = dynamic_cast<CReportTableData*>(report.GetItem(i)))
            for (int c = 0; c < table->GetColumnCount(); ++c)
                if (const STableColumnInfo* info = table->GetColumnInfo(c); info && info->column)
                    for (const CStr& text : info->column->GetTexts())
                        out.push_back(text.Text());
    return out;
}

// The report list with the difference, extrapolation and Freundlich types
// after the others.
struct FitReportFiles : ReportFiles {
    void SetUp() override
    {
        ReportFiles::SetUp();
        CReportListBase* list = files->GetReportList(501);
        list->Add(new CChemStatDifferenceReportType(nullptr));
        list->Add(new CChemStatSinfeltReportType(nullptr));
        list->Add(new CChemiFreundlichReportType(nullptr));
    }
};

} // namespace chemitest
