// The gas-adsorption adsorptive family: the library listing, the Psat gas in
// sample and adsorptive files, the editor choice and lock masks, and the
// imports of older sample files.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Frame.h"
#include "adsorptives/CAdsorptiveDataEditor.h"
#include "forms/CContainer.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "adsorptives/AdsorptiveFolder.h"

namespace adsorptives_test {

namespace {

// A sample document standing for the owner of the adsorptive subsets.
class Holder : public CCoordSubset {
public:
    Holder(Hub* hub, const CFileSpec& file) : CCoordSubset(hub, file, 4, 0) { AttachAndRead(); }
    uint16_t GetSubsetId() const override { return 501; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    // The pages of the sample's editor frame.
    uint16_t Edit(void* container) override { return edit ? edit(static_cast<CContainer*>(container)) : 0; }
    std::function<uint16_t(CContainer*)> edit;
};

class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        CFileManager::SetApp(&manager);
        SetAdsorptiveFolder(CStr(folder.Path("")));
    }
    void TearDown() override
    {
        SetAdsorptiveFolder(CStr());
        CFileManager::SetApp(nullptr);
    }
    void WriteAdsorptive(const std::string& file, const char16_t* name, const char16_t* gas, double diameter = 3.0)
    {
        std::unique_ptr<CAdsorptiveDataSubset> a(CreateAdsorptiveFileSubset(CFileSpec(CStr(folder.Path(file))), 4));
        ASSERT_TRUE(a->IsOpen());
        a->SetName(CStr(name));
        a->SetAdsorptiveName(CStr(gas));
        a->Data().HardSphereDiameter = diameter;
        ASSERT_TRUE(a->WriteTo(CFileSpec()));
    }
    std::vector<std::u16string> ListedNames()
    {
        std::vector<std::u16string> names;
        for (const auto& a : ListAdsorptiveLibrary(&manager, 3))
            names.push_back(a->GetName().Text());
        return names;
    }
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

} // namespace

TEST_F(Library, ListsTheReadableAdsorptiveFilesByFileName)
{
    WriteAdsorptive("b.adp", u"Bee", u"B2");
    WriteAdsorptive("a.ADP", u"Ay", u"A2");
    WriteAdsorptive("c.FPI", u"Sea", u"C2");  // a container, but not an adsorptive file
    folder.Write("d.ADP", "not a sample file");
    EXPECT_EQ(ListedNames(), (std::vector<std::u16string>{u"Ay", u"Bee"}));
    for (const auto& a : ListAdsorptiveLibrary(&manager, 3))
        EXPECT_EQ(a->GetSubsetId(), 320);

    SetAdsorptiveFolder(CStr(folder.Path("missing")));
    EXPECT_TRUE(ListAdsorptiveLibrary(&manager, 3).empty());
}

TEST_F(Library, ThePsatGasIs336InASampleAnd320InAnAdsorptiveFile)
{
    Holder sample(&manager, CFileSpec(CStr(folder.Path("s.SMP"))));
    ASSERT_TRUE(sample.IsOpen());
    CPsatAdsorptiveData psat(&sample);
    CCollPsatAdsorptiveData collected(&sample);
    psat.SetName(CStr(u"Psat nitrogen"));
    psat.SetAdsorptiveName(CStr(u"N2"));
    ASSERT_TRUE(psat.WriteToFile(sample.GetRootFile()));
    ASSERT_TRUE(collected.WriteToFile(sample.GetRootFile()));
    const std::set<uint16_t> ids = sample.GetRootFile()->GetSubsetIds();
    EXPECT_EQ(ids.count(336), 1u);
    EXPECT_EQ(ids.count(337), 1u);
    EXPECT_EQ(ids.count(320), 0u);
    EXPECT_EQ(psat.GetSubsetId(), 336);

    const CFileSpec adp(CStr(folder.Path("psat.ADP")));
    ASSERT_TRUE(psat.WriteTo(adp));
    EXPECT_EQ(psat.GetSubsetId(), 336);  // the flag holds only while writing
    EXPECT_FALSE(psat.IsInAdsorptiveFile());
    EXPECT_EQ(GetFileAttributeOf(adp, 2).Text(), u"AdsProp");
    EXPECT_EQ(GetFileAttributeOf(adp, 4).Text(), u"Psat nitrogen");
    EXPECT_EQ(GetFileAttributeOf(adp, 6).Text(), u"N2");
    std::unique_ptr<CCoordSubset> opened(CreateAdsorptiveFileSubset(adp, 3));
    auto* read = dynamic_cast<CGasAdsAdsorptiveData*>(opened.get());
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->IsOpen());
    EXPECT_EQ(read->GetRootFile()->GetSubsetIds().count(320), 1u);
    EXPECT_EQ(read->GetRootFile()->GetSubsetIds().count(336), 0u);
    EXPECT_EQ(read->GetName().Text(), u"Psat nitrogen");

    // Read back from the adsorptive file as subset 320.
    CPsatAdsorptiveData again(&sample);
    again.SetName(CStr(u"other"));
    ASSERT_TRUE(again.ReadFrom(adp, 3));
    EXPECT_EQ(again.GetName().Text(), u"Psat nitrogen");
}

TEST_F(Library, EditorTemplatesAndLockMasksFollowTheFamily)
{
    struct Case {
        std::initializer_list<int32_t> options;
        int templateId;
    };
    const Case cases[] = {{{}, 5178},           {{1053}, 5181},       {{7175, 1053}, 5177},
                          {{7172, 7175}, 5176}, {{7169, 7172}, 5177}, {{1029, 7169}, 5369}};
    for (const Case& c : cases) {
        chemitest::TestDocument document(c.options);
        CAnalysisCondAdsorptiveData gas(&document, CStr(u"N2"));
        EXPECT_EQ(gas.GetEditorTemplateId(), c.templateId);
    }
    chemitest::TestDocument document({});
    EXPECT_EQ(CPsatAdsorptiveData(&document).GetEditLockMask(), 7);
    EXPECT_EQ(CTermBackfillAdsorptiveData(&document, CStr(u"N2")).GetEditLockMask(), 7);
    EXPECT_EQ(CCollPsatAdsorptiveData(&document).GetEditLockMask(), 0);
    EXPECT_EQ(CPrepBackfillAdsorptiveData(&document, CStr(u"N2")).GetSubsetId(), 334);
    EXPECT_EQ(CCollPsatAdsorptiveData(&document).GetSubsetId(), 337);
}

TEST_F(Library, GasCodeImportsMatchTheLibraryAsTheirFormatsDo)
{
    WriteAdsorptive("argon.ADP", u"Argon (library)", u"ar", 3.4);
    WriteAdsorptive("krypton.ADP", u"Krypton (library)", u"Kr", 3.6);
    WriteAdsorptive("other.ADP", u"Unknown (library)", u"??", 9.9);
    chemitest::TestDocument document({});
    CAnalysisCondAdsorptiveData gas(&document, CStr(u"N2"));

    // "SI" matches case-sensitively: "Ar" does not find "ar", "Kr" is found.
    CStr messages;
    gas.SetFromLegacyGasCode(messages, 2);
    EXPECT_EQ(gas.GetName().Text(), CStr(8235).Text());
    EXPECT_EQ(gas.GetAdsorptiveName().Text(), u"??");
    EXPECT_EQ(messages.Text(), CStr(wformat(CStr(6600)) % CStr(u"Ar")).Text());
    messages = CStr();
    gas.SetFromLegacyGasCode(messages, 4);
    EXPECT_EQ(gas.GetName().Text(), u"Krypton (library)");
    EXPECT_TRUE(messages.IsEmpty());
    gas.SetFromLegacyGasCode(messages, 1);  // "Other"
    EXPECT_EQ(gas.GetName().Text(), CStr(8235).Text());
    EXPECT_EQ(messages.Text(), CStr(6597).Text());

    // "SK" and "SM" ignore case.
    messages = CStr();
    gas.SetFromLibraryByName(messages, CStr(u"AR"));
    EXPECT_EQ(gas.GetName().Text(), u"Argon (library)");
    gas.SetFromLegacyGasCodeWithDiameter(messages, 1, 3.55);
    EXPECT_EQ(gas.GetName().Text(), u"Argon (library)");
    EXPECT_EQ(gas.GetHardSphereDiameter(), 3.55);
    EXPECT_TRUE(messages.IsEmpty());
    // "SM" code 0: "Other", and still the library's "??" with the given diameter.
    gas.SetFromLegacyGasCodeWithDiameter(messages, 0, 4.25);
    EXPECT_EQ(gas.GetName().Text(), u"Unknown (library)");
    EXPECT_EQ(gas.GetHardSphereDiameter(), 4.25);
    EXPECT_EQ(messages.Text(), CStr(6597).Text());
    // Not in the library.
    messages = CStr();
    gas.SetFromLegacyGasCodeWithDiameter(messages, 2, 3.3);
    EXPECT_EQ(gas.GetAdsorptiveName().Text(), u"??");
    EXPECT_EQ(gas.GetHardSphereDiameter(), 3.3);
    EXPECT_EQ(messages.Text(), CStr(wformat(CStr(6600)) % CStr(u"CO2")).Text());
}

TEST_F(Library, RecordAndGasImportsSetTheirValues)
{
    chemitest::TestDocument document({});
    CAnalysisCondAdsorptiveData gas(&document, CStr(u"N2"));
    std::vector<uint8_t> record(19604, 0);
    auto put = [&](size_t offset, float v) { std::memcpy(&record[offset], &v, 4); };
    put(CGasAdsAdsorptiveData::NonIdealityOffset, 4.75f);
    put(CGasAdsAdsorptiveData::CrossSectionOffset, 0.25f);
    put(CGasAdsAdsorptiveData::DensityOffset, 0.5f);
    CStr messages;
    gas.SetFromLegacyRecord(messages, record.data(), record.size());
    EXPECT_DOUBLE_EQ(gas.GetNonIdealityFactor(), 4.75 / 76000.0);
    EXPECT_DOUBLE_EQ(gas.GetCrossSectionalArea(), 0.25);
    EXPECT_DOUBLE_EQ(gas.Data().DensityConversionFactor, 0.5);
    gas.SetFromLegacyRecord(messages, record.data(), 100);  // too short: the defaults
    EXPECT_DOUBLE_EQ(gas.Data().DensityConversionFactor, 0.0);

    CGasAdsAdsorptiveData::SImportedGas imported{CStr(u"Xe"), 131.29, 0};
    gas.Data().CompressibilityCorrection = 1;
    CCompressibilityDataContainer& table = gas.SetFromImportedGas(messages, imported);
    EXPECT_EQ(&table, &gas.GetCompressibilityData());
    EXPECT_EQ(gas.GetName().Text(), u"Xe");
    EXPECT_EQ(gas.GetAdsorptiveName().Text(), u"Xe");
    EXPECT_DOUBLE_EQ(gas.GetMolecularWeight().GetValue(), 131.29);
    EXPECT_EQ(gas.Data().NonCondensing, 1);
    EXPECT_EQ(gas.Data().CompressibilityCorrection, 0);
    EXPECT_EQ(table.flag, 1);
    EXPECT_TRUE(messages.IsEmpty());
}

TEST_F(Library, TheCollectedPsatGasStaysEditableInEveryLockState)
{
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Adsorptive pages", 0, {0, 0, 900, 700});
        return f;
    }();
    // Editor frames open in the program's main window.
    CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(frame); });
    CContainer::Services() = SContainerServices{};
    Holder sample(&manager, CFileSpec(CStr(folder.Path("locks.SMP"))));
    struct Case {
        bool collected;
        uint16_t nameMask;
        bool editableWhileComplete;
    };
    for (const Case c : {Case{false, 3, false}, Case{true, 0, true}}) {
        std::unique_ptr<CPsatAdsorptiveData> gas(c.collected ? new CCollPsatAdsorptiveData(&sample)
                                                             : new CPsatAdsorptiveData(&sample));
        // The sample's editor frame shows the adsorptive's page.
        CAdsorptiveDataEditor* page = nullptr;
        sample.edit = [&](CContainer* c) {
            page = new CAdsorptiveDataEditor(CAdsorptiveDataEditor::TemplateId, gas.get(), c, false);
            return uint16_t(1);
        };
        auto* sampleFrame = new CContainer(&sample, false);
        ASSERT_TRUE(sampleFrame->CreateFrame({0, 0, 900, 700}));
        plat::Application::ProcessPending();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sampleFrame->IndexOfView(page), 0);
        EXPECT_EQ(page->GetLockMaskOf(page->FindField(114)), c.nameMask);
        page->ApplyLockMask(1, false);  // the sample is complete
        EXPECT_EQ(page->FindField(114)->IsEnabled(), c.editableWhileComplete);
        EXPECT_EQ(page->FindField(111)->IsEnabled(), c.editableWhileComplete);
        sampleFrame->Destroy();
        sample.edit = nullptr;
        plat::Application::ProcessPending();
    }
    CContainer::Services() = SContainerServices{};
    CLogger::SetMainWindowProvider(nullptr);
}

} // namespace adsorptives_test
