#pragma once
// Shared pieces of the chemisorption document tests: the application's file
// manager over a folder of the test's own, an option set of chosen keys
// made current for new documents, and a chemisorption report type.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "samples/CReportListBase.h"
#include "foundation/CSubsetOptions.h"
#include "platform/os/TestFolder.h"
#include "platform/window/MessageBox.h"

namespace chemitest {

// A report type of the chemisorption list with the given kind code.
class TestChemReport : public CChemStatReportType {
public:
    TestChemReport(CCoordSubset* parent, uint16_t kind) : CChemStatReportType(parent), m_kind(kind)
    {
        if (parent)
            AttachAndRead();
    }
    // Below the file's segment ids (2000 on), as the program's own report types.
    uint16_t GetSubsetId() const override { return uint16_t(1700 + m_kind % 1000); }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return m_kind; }
    void GetName(CStr& out) const override { out = CStr(std::to_string(m_kind)); }
    bool IsPointAssignable() const override { return true; }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new TestChemReport(parent, m_kind); }
    CStr GetReportClassText() const override { return CStr(); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }
    void WriteOptionsXml(pugi::xml_node parent, int) override
    {
        parent.append_child("report").append_attribute("kind").set_value(int(m_kind));
    }
    uint16_t m_kind;
};

// The option set of the keys, current for documents made after it.
inline void UseOptions(std::initializer_list<int32_t> keys)
{
    static int sets = 0;
    auto options = std::make_shared<CSubsetOptions>();
    for (int32_t key : keys)
        options->SetOption(key, 1);
    const CStr name(u"ChemiSampleTest" + CStr(std::to_string(++sets)).Text());
    RegisterSubsetOptions(name, options);
    SelectDefaultSubsetOptions(name);
}

// The file subsystem with the report list of file type 501 (kinds 1000 to
// 1030, one for each report bit), its file manager the application's.
struct SampleFiles : ::testing::Test {
    OsTempFolder folder;
    std::unique_ptr<CFileSubsystem> files;
    CFileManager* managerPtr = nullptr;
    void SetUp() override
    {
        UseResourceTexts();
        // Files reopened take the option set of their instrument type.
        InstallChemisorptionOptionSets(CStr(u"7310Chemi"));
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        auto* list = new CReportListBase;
        list->SetOwnsItems(true);
        for (uint16_t kind = 1000; kind <= 1030; ++kind)
            list->Add(new TestChemReport(nullptr, kind));
        files->AddReportList(501, list);
        CFileSubsystem::Set(files.get());
        managerPtr = &files->GetFileManager();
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
    CFileManager& Manager() { return *managerPtr; }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr::FromUtf8(folder.Path(name))); }
    // A sample document on the file, made as the subset factory makes it.
    std::unique_ptr<CChemStatSample> Sample(const std::string& name, int mode = 4)
    {
        auto sample = std::make_unique<CChemStatSample>(&Manager(), FileAt(name), mode);
        sample->FinishConstruction(true);
        return sample;
    }
};

} // namespace chemitest
