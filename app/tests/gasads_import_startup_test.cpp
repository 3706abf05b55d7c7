// File > Import in the running program: every chosen file gets its line in
// the result window, a refused one with the reason the import gave.

#include "app/tests/ShellTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "files/CCoordSubset.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "files/filedialog/CDialogEventHandler.h"
#include "forms/CMMFormDialog.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"

namespace gasads_import_startup_test {
namespace {

struct GasAdsImport : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        app = std::make_unique<C7310ChemiApp>();
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        if (app)
            app->ExitInstance();
        app.reset();
        ShellTestFixture::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(tmp.Path("import"));
        std::ofstream(tmp.Path("import/" + name), std::ios::binary) << bytes;
        return tmp.Path("import/" + name);
    }
    CFileSpec Source(const std::string& name) const { return CFileSpec(CStr::FromUtf8(tmp.Path("import/" + name))); }
    // Runs File > Import on the files named and answers the result windows.
    std::vector<CMMPostErrorDlg*> Import(const std::vector<std::u16string>& names)
    {
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            d.EnterFolder(CStr::FromUtf8(tmp.Path("import")).Text());
            d.WaitForListing();
            d.SelectNames(names);
            d.PressOk();
        });
        app->GetMainFrame()->OnCommand(1017, 0, nullptr);
        plat::Application::ProcessPending();
        return ResultWindows();
    }
    // The import's result windows open now.
    std::vector<CMMPostErrorDlg*> ResultWindows()
    {
        std::vector<CMMPostErrorDlg*> shown;
        for (plat::Window* w : app->GetMainFrame()->Children())
            if (auto* dialog = dynamic_cast<CMMPostErrorDlg*>(w))
                shown.push_back(dialog);
        return shown;
    }
    std::u16string Refused(const std::string& name, const CStr& reason) const
    {
        return CStr(wformat(CStr(1794)) % Source(name).GetCompactPath(54)).Text() + u" " + reason.Text() + u"\r\n";
    }
};

TEST_F(GasAdsImport, EachRefusedFileGetsItsLineWithTheReasonBesideTheImportedOnes)
{
    ASSERT_TRUE(app->InitInstance());
    Write("short.MGD", std::string(19603, '\1'));
    Write("whole.MGD", std::string(19604, '\0'));
    const auto shown = Import({u"short.MGD", u"whole.MGD"});
    ASSERT_EQ(shown.size(), 1u);
    const std::u16string text = shown.front()->GetMessageText().Text();
    EXPECT_NE(text.find(Refused("short.MGD", CStr(wformat(CStr(6639)) % Source("short.MGD").GetCompactPath(54)))),
              std::u16string::npos)
        << CStr(text).ToUtf8();
    EXPECT_NE(text.find(CStr(wformat(CStr(1790)) % Source("whole.MGD").GetCompactPath(54)).Text().substr(0, 20)),
              std::u16string::npos)
        << CStr(text).ToUtf8();
    // One line for each file.
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2) << CStr(text).ToUtf8();
}

TEST_F(GasAdsImport, WhenEveryFileIsRefusedTheWindowHoldsTheirReasonsAndIsNeverEmpty)
{
    ASSERT_TRUE(app->InitInstance());
    Write("short.MGD", std::string(100, '\1'));
    Write("empty.MGD", "");
    const auto shown = Import({u"empty.MGD", u"short.MGD"});
    ASSERT_EQ(shown.size(), 1u);
    const std::u16string text = shown.front()->GetMessageText().Text();
    for (const char* name : {"short.MGD", "empty.MGD"})
        EXPECT_NE(text.find(Refused(name, CStr(wformat(CStr(6639)) % Source(name).GetCompactPath(54)))),
                  std::u16string::npos)
            << name << ": " << CStr(text).ToUtf8();
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2) << CStr(text).ToUtf8();
}

// The import dialog offers the kinds of file the import reads; a file of
// another kind is refused by the types it lists, and a text file named
// ".MGD" is told as a file that is not in that format (it can be read).
TEST_F(GasAdsImport, TheDialogOffersTheTypesItImportsAndATextFileNamedMgdIsNotInTheFormat)
{
    ASSERT_TRUE(app->InitInstance());
    Write("run.MGD", std::string(19604, '\0'));
    Write("notes.MGD", "Sample GA9B1, nitrogen at 77 K\r\nP/Po;Quantity\r\n0.1;12.5\r\n");
    Write("table.CSV", "P/Po;Quantity\r\n0.1;12.5\r\n");
    Write("GA9B1.SMP", std::string(4000, '\7'));
    Write("old.HIsh", "HiHe");
    std::vector<std::u16string> types, listed, listedHish;
    int typeIndex = -1;
    bool csvTaken = true, sampleTaken = true;
    size_t boxesAfterCsv = 0, boxesAfterSample = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        types = d.ShownTypeNames();
        typeIndex = d.GetTypeIndex();
        d.EnterFolder(CStr::FromUtf8(tmp.Path("import")).Text());
        listed = d.ListedNames();
        d.TypeFileName(u"table.CSV");
        csvTaken = d.TryAccept();
        boxesAfterCsv = boxes.size();
        d.TypeFileName(u"GA9B1.SMP");
        sampleTaken = d.TryAccept();
        boxesAfterSample = boxes.size();
        d.ChooseType(1);
        listedHish = d.ListedNames();
        d.ChooseType(0);
        d.WaitForListing();
        d.SelectNames({u"notes.MGD", u"run.MGD"});
        d.PressOk();
    });
    app->GetMainFrame()->OnCommand(1017, 0, nullptr);
    plat::Application::ProcessPending();

    ASSERT_EQ(types.size(), 4u); // and the older records, then every kind together
    EXPECT_EQ(types[0].find(CStr(1366).Text()), 0u) << CStr(types[0]).ToUtf8();
    EXPECT_NE(types[0].find(u"*.MGD"), std::u16string::npos) << CStr(types[0]).ToUtf8();
    EXPECT_EQ(types[1].find(CStr(1381).Text()), 0u) << CStr(types[1]).ToUtf8();
    EXPECT_NE(types[1].find(u"*.HIsh"), std::u16string::npos) << CStr(types[1]).ToUtf8();
    EXPECT_EQ(typeIndex, 0);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"notes.MGD", u"run.MGD"}));
    EXPECT_EQ(listedHish, (std::vector<std::u16string>{u"old.HIsh"}));
    // A CSV and a sample are refused by the listed types, one box each.
    EXPECT_FALSE(csvTaken);
    EXPECT_FALSE(sampleTaken);
    EXPECT_EQ(boxesAfterCsv, 1u);
    EXPECT_EQ(boxesAfterSample, 2u);
    EXPECT_TRUE(SawBox(CStr(1423).Text()));

    const std::vector<CMMPostErrorDlg*> shown = ResultWindows();
    ASSERT_EQ(shown.size(), 1u);
    const std::u16string text = shown.front()->GetMessageText().Text();
    EXPECT_NE(text.find(Refused("notes.MGD", CStr(wformat(CStr(6639)) % Source("notes.MGD").GetCompactPath(54)))),
              std::u16string::npos)
        << CStr(text).ToUtf8();
    EXPECT_EQ(text.find(CStr(wformat(CStr(6638)) % Source("notes.MGD").GetCompactPath(54)).Text()),
              std::u16string::npos)
        << CStr(text).ToUtf8();
    EXPECT_NE(text.find(CStr(wformat(CStr(1790)) % Source("run.MGD").GetCompactPath(54)).Text().substr(0, 20)),
              std::u16string::npos)
        << CStr(text).ToUtf8();
}

// The SI, SK and SM records are known by their names' first letters, with
// any extension or none: the dialog offers them as a type of their own and,
// with the .MGD and .HIsh files, as "All importable files". Each is chosen
// and imported; a short file named like a record is told it is not one.
TEST_F(GasAdsImport, RecordsNamedByTheirFirstLettersAreChosenByTheirOwnTypeAndWithEveryImportableKind)
{
    ASSERT_TRUE(app->InitInstance());
    std::string record(3072, '\0');
    record[0] = 3; // a finished analysis
    Write("SI0001.dat", record);
    Write("sk0002", record);
    Write("SM0003.REC", record);
    Write("SI0009.txt", "Sample notes\r\nnitrogen at 77 K\r\n");
    Write("run.MGD", std::string(19604, '\0'));
    Write("notes.txt", "P/Po;Quantity\r\n");
    std::vector<std::u16string> types, records, importable;
    bool textTaken = true;
    size_t boxesAfterText = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        types = d.ShownTypeNames();
        d.EnterFolder(CStr::FromUtf8(tmp.Path("import")).Text());
        d.WaitForListing();
        d.ChooseType(2);
        d.WaitForListing();
        records = d.ListedNames();
        d.ChooseType(3);
        d.WaitForListing();
        importable = d.ListedNames();
        d.TypeFileName(u"notes.txt");
        textTaken = d.TryAccept();
        boxesAfterText = boxes.size();
        d.SelectNames({u"SI0001.dat", u"SM0003.REC", u"SI0009.txt", u"run.MGD"});
        d.PressOk();
    });
    app->GetMainFrame()->OnCommand(1017, 0, nullptr);
    plat::Application::ProcessPending();
    // A record's name typed under the first type, as it is (no extension).
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.EnterFolder(CStr::FromUtf8(tmp.Path("import")).Text());
        d.WaitForListing();
        d.TypeFileName(u"sk0002");
        d.PressOk();
    });
    app->GetMainFrame()->OnCommand(1017, 0, nullptr);
    plat::Application::ProcessPending();
    EXPECT_EQ(boxes.size(), 1u); // no question whether to make the typed file

    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[2], CStr(1386).Text() + u" (SI* SK* SM*)");
    EXPECT_EQ(types[3], CStr(1387).Text() + u" (*.MGD *.HIsh SI* SK* SM*)");
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, (std::vector<std::u16string>{u"SI0001.dat", u"SI0009.txt", u"SM0003.REC", u"sk0002"}));
    std::sort(importable.begin(), importable.end());
    EXPECT_EQ(importable,
              (std::vector<std::u16string>{u"SI0001.dat", u"SI0009.txt", u"SM0003.REC", u"run.MGD", u"sk0002"}));
    // A file of no importable kind is still refused by the listed types.
    EXPECT_FALSE(textTaken);
    EXPECT_EQ(boxesAfterText, 1u);
    EXPECT_TRUE(SawBox(CStr(1423).Text()));

    const std::vector<CMMPostErrorDlg*> shown = ResultWindows();
    ASSERT_EQ(shown.size(), 2u);
    const std::u16string text = shown[0]->GetMessageText().Text() + shown[1]->GetMessageText().Text();
    const CStr folder = CFileSubsystem::GetDirectoryInfo(1).GetBrowseFolder();
    for (const char* name : {"SI0001.dat", "sk0002", "SM0003.REC", "run.MGD"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(text.find(Source(name).GetCompactPath(54).Text() + u" imported as "), std::u16string::npos)
            << CStr(text).ToUtf8();
        CFileSpec target;
        target.SetFolder(folder);
        target.SetFileName(CStr(Source(name).GetName().Text() + u".SMP"));
        EXPECT_TRUE(target.FileExists()) << target.GetFullPath().ToUtf8();
    }
    EXPECT_NE(text.find(Refused("SI0009.txt", CStr(wformat(CStr(6640)) % Source("SI0009.txt").GetCompactPath(54)))),
              std::u16string::npos)
        << CStr(text).ToUtf8();
}

// A gas-adsorption sample made from an .MGD says in the file lists and in
// its settings report what it is and that it was imported, not only the
// program's type name; the file keeps that type name, so every list that
// filters by it still takes the file.
TEST_F(GasAdsImport, AnImportedSampleIsListedAndReportedAsAnImportedGasAdsorptionSample)
{
    ASSERT_TRUE(app->InitInstance());
    Write("GA9B1.MGD", std::string(19604, '\0'));
    ASSERT_EQ(Import({u"GA9B1.MGD"}).size(), 1u);
    const CStr folder = CFileSubsystem::GetDirectoryInfo(1).GetBrowseFolder();
    CFileSpec target;
    target.SetFolder(folder);
    target.SetFileName(CStr(u"GA9B1.SMP"));
    ASSERT_TRUE(target.FileExists()) << target.GetFullPath().ToUtf8();
    CFileManager* manager = CFileSubsystem::AppFileManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetFileAttribute(target, 0).ToUtf8(), "7310Chemi");

    // File > Open: the Type column.
    std::u16string type;
    bool hasColumn = false;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.SetFolder(folder.Text());
        d.WaitForListing();
        const std::vector<plat::FileDialog::Column> columns = d.GetColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].key == CDialogEventHandler::ColumnTypeName) {
                hasColumn = true;
                type = d.CellText(u"GA9B1.SMP", int(i));
            }
        d.Cancel();
    });
    app->GetMainFrame()->OnCommand(1035, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_TRUE(hasColumn);
    EXPECT_EQ(CStr(type).ToUtf8(), "Gas adsorption (imported)");

    // The settings report's rows: the data are imported, the file type is the sample's kind.
    std::unique_ptr<CCoordSubset> subset(CreateSubsetById(300, target, 4, true));
    auto* sample = dynamic_cast<CSampleBase*>(subset.get());
    ASSERT_NE(sample, nullptr);
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    ASSERT_NE(sample->GetSampleInformation()->AddInfoReport(report, model, true, nullptr), nullptr);
    const auto& columns = model.GetColumns();
    ASSERT_GE(columns.size(), 2u);
    const std::vector<CStr> labels = columns[columns.size() - 2]->GetTexts();
    const std::vector<CStr> values = columns[columns.size() - 1]->GetTexts();
    auto valueOf = [&](int label) {
        for (size_t i = 0; i < labels.size() && i < values.size(); ++i)
            if (labels[i] == CStr(label))
                return values[i].ToUtf8();
        return std::string("(no row)");
    };
    EXPECT_EQ(valueOf(1824), "Imported from a file of another program");
    EXPECT_EQ(valueOf(1831), "Gas adsorption (imported)");
}

// File > Import of a record named like a sample there (the shipped demo
// sample, a finished run): the question's Enter keeps the sample byte for
// byte; Yes puts the imported sample in its place whole, the file then being
// what the import makes under a new name (nothing of the old sample kept in
// it) and nothing of the import left beside it.
TEST_F(GasAdsImport, AnImportOverASampleKeepsItOnEnterAndOnYesReplacesItWhole)
{
    namespace fs = std::filesystem;
    ASSERT_TRUE(app->InitInstance());
    const fs::path folder = CFileSubsystem::GetDirectoryInfo(1).GetBrowseFolder().ToUtf8();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // The same record imported under a name that is free.
    Write("DEMO-H1.MGD", std::string(19604, '\0'));
    ASSERT_EQ(Import({u"DEMO-H1.MGD"}).size(), 1u);
    // The parts a sample file holds.
    const auto partsOf = [](const fs::path& file) {
        std::unique_ptr<CCoordSubset> sample(CreateSubsetById(300, CFileSpec(CStr::FromUtf8(file.string())), 3, true));
        return sample && sample->GetRootFile() ? sample->GetRootFile()->GetSubsetIds() : std::set<uint16_t>();
    };
    const std::set<uint16_t> fresh = partsOf(folder / "DEMO-H1.SMP");
    ASSERT_FALSE(fresh.empty());

    fs::copy_file(fs::path(PALISOR_PROGRAM_DIR) / "data" / "DEMO-H2.SMP", folder / "DEMO-H2.SMP");
    const std::string old = tmp.Read((folder / "DEMO-H2.SMP").string());
    ASSERT_NE(partsOf(folder / "DEMO-H2.SMP"), fresh);
    Write("DEMO-H2.MGD", std::string(19604, '\0'));
    const std::u16string question = CStr(wformat(CStr(1502)) % CStr::FromUtf8((folder / "DEMO-H2.SMP").string())).Text();
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Yes");
        boxes.clear();
        plat::SetMessageBoxHook([this, enter](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            if (!enter)
                return plat::MsgAnswer::Yes;
            return r.defaultButton == plat::MsgAnswer::Ok ? plat::MsgAnswer::Yes : r.defaultButton;
        });
        Import({u"DEMO-H2.MGD"});
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), question), 1) << CStr(boxes.empty() ? u"" : boxes.front()).ToUtf8();
        if (enter) {
            EXPECT_TRUE(tmp.Read((folder / "DEMO-H2.SMP").string()) == old);
        } else {
            EXPECT_FALSE(tmp.Read((folder / "DEMO-H2.SMP").string()) == old);
            EXPECT_EQ(partsOf(folder / "DEMO-H2.SMP"), fresh);
        }
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

} // namespace
} // namespace gasads_import_startup_test
