#pragma once
// The chemisorption report tests' file subsystem: the report list of file
// type 501 holds the isotherm report (bit 0 of no table: it selects no
// points), a point-selecting fit type 1001, the options report and the
// manual isotherm report; samples made on it get those report types.

#include "chemisorption/CChemStatOptionsReport.h"
#include "chemisorption/CChemiIsothermReport.h"
#include "chemisorption/CChemiManuIsothermReport.h"
#include "chemisorption/tests/ChemiSampleSupport.h"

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

} // namespace chemitest
