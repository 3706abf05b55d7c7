/*
 * Gives tests a complete sample document without a real instrument kind behind it, and a fixture
 * that sets up the global services it relies on. The sample builds its information, data and log,
 * counts the writes that reach it, and lets a test steer its pages, options and reports through
 * public fields. The fixture installs its own file manager and answers message boxes by itself, so
 * messages are read back from the logger's queue. Global state is set before each test and put
 * back after it.
 */
#pragma once
// Shared pieces of the sample-object tests: a temporary folder with the
// application's file manager, recorded message boxes, and a small sample
// kind (information, collected data, log) over the sample document base.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/COptionKeyNotify.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/CLogger.h"
#include "foundation/TFormatter.h"
#include "foundation/tests/EnglishNumbers.h"
#include "platform/os/TestFolder.h"
#include "platform/window/MessageBox.h"
#include "reports/CReportModel.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"
#include "samples/CSampleLog.h"
#include "samples/CollectedDataBase.h"

class CContainer;

namespace sampletest {

class TestInfo : public CSampleInformationBase {
public:
    using CSampleInformationBase::CSampleInformationBase;
    uint16_t GetSubsetId() const override { return 1051; }
};

class TestData : public CollectedDataBase {
public:
    using CollectedDataBase::CollectedDataBase;
    uint16_t GetSubsetId() const override { return 1052; }
    int WriteMergedToFile(CSubsetFile* file) override
    {
        // Counted before the write, so an attempt that fails is counted too.
        ++mergedWrites;
        return file->WriteSubset(this);
    }
    int mergedWrites = 0;
};

class TestSample : public CSampleBase {
public:
    static constexpr uint16_t SubsetId = 1050;
    // The information and then the data are made and read before the log is created, and the
    // document is opened last, when the parts that the overrides below use are in place.
    TestSample(Hub* hub, const CFileSpec& fspec, int mode, bool* deleted = nullptr)
        : CSampleBase(hub, fspec, mode), m_deleted(deleted)
    {
        m_info = std::make_unique<TestInfo>(this);
        m_info->AttachAndRead();
        m_data = std::make_unique<TestData>(this);
        m_data->AttachAndRead();
        CreateSampleLog();
        OpenDocument();
    }
    // The flag belongs to the caller and must outlive the sample, since it is written during
    // destruction; null means nobody is watching.
    ~TestSample() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override
    {
        // The null tests cover a call made while the constructor is still at work: m_data is null
        // until m_info has been read.
        if (m_info)
            m_info->SetDefaults();
        if (m_data)
            m_data->SetDefaults();
        CSampleBase::SetDefaults();
    }
    uint16_t ReadFromFile(CSubsetFile* file) override
    {
        // The first part that fails ends the chain and the later ones are not read; the answer is
        // 1 only when information, data and log all succeed.
        return m_info->ReadFromFile(file) && m_data->ReadFromFile(file) && GetSampleLog()->ReadFromFile(file) ? 1 : 0;
    }
    int WriteToFile(CSubsetFile* file) override
    {
        // Counts full writes only; WriteCollectedData has its own counter, so a test can tell
        // which of the two paths was taken. The base part is written last and its result is the
        // answer.
        ++writes;
        m_info->WriteToFile(file);
        m_data->WriteToFile(file);
        GetIdTemplate().WriteToFile(file);
        GetSampleLog()->WriteToFile(file);
        return CSampleBase::WriteToFile(file);
    }
    int WriteCollectedData(CSubsetFile* file) override
    {
        ++collectedWrites;
        // The data's result is kept as the answer while the log is written after it.
        const int wrote = m_data->WriteToFile(file);
        GetSampleLog()->WriteToFile(file);
        return wrote;
    }
    CSampleInformationBase* GetSampleInformation() override { return m_info.get(); }
    const CSampleInformationBase* GetSampleInformation() const override { return m_info.get(); }
    CollectedDataBase* GetCollectedData() override { return m_data.get(); }
    const CollectedDataBase* GetCollectedData() const override { return m_data.get(); }
    void BuildScriptDictionary(void*) override {}
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec&, const CFileSpec&) override
    {
        return std::make_unique<NewSampleIDControl>(GetHub());
    }
    // The pages of the sample's editor frame.
    uint16_t Edit(void* container) override { return editPages ? editPages(static_cast<CContainer*>(container)) : 0; }
    bool EditReportOptions() override { return optionsAnswer; }
    int CountSelectedReports() override { return selectedReports; }
    void GenerateReports(CReportModel& model) override
    {
        // Names run on from the letter A: with reportsMade = 3 the model gets Report A, Report B
        // and Report C.
        for (int i = 0; i < reportsMade; ++i)
            model.AddReport(CStr(std::u16string(u"Report ") + char16_t(u'A' + i)));
    }

    using CSampleBase::OpenDocument;
    TestData& Data() { return *m_data; }
    TestInfo& Info() { return *m_info; }

    // Set by a test to add its pages to the container it is handed; while it is empty, Edit
    // answers 0.
    std::function<uint16_t(CContainer*)> editPages;
    bool optionsAnswer = true;
    int selectedReports = 1;
    int reportsMade = 1;
    int writes = 0;
    int collectedWrites = 0;

private:
    // Members go in reverse order, so the data is destroyed before the information, and both
    // before the base they were built on.
    std::unique_ptr<TestInfo> m_info;
    std::unique_ptr<TestData> m_data;
    bool* m_deleted;
};

// A participant that holds a file key (or any key) and answers every
// request with a fixed answer.
class Holder : public CBaseMMI {
public:
    Holder(Hub* hub, int answer = 2) : CBaseMMI(hub), answer(answer) {}
    int OnRequest(const HubKey&, CBaseRequest* request) override
    {
        // Stays -1 until a request arrives; a null request also leaves -1, so the code alone does
        // not tell the two apart.
        lastCode = request ? request->m_code : -1;
        return answer;
    }
    int answer;
    int lastCode = -1;
};

struct SampleFixture : ::testing::Test {
    // Declared before the manager, so the folder is still there when the manager is destroyed.
    OsTempFolder tmp;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    // The tests type and read numbers as an English user does; the user's
    // number format comes back when the test ends.
    EnglishNumbers numbers;

    void SetUp() override
    {
        // Installed first, so that the steps after it and the test body find this manager as the
        // application's.
        CFileManager::SetApp(&manager);
        COptionKeyNotify::ResetAllForTesting();
        RegisterSampleMetaTypes();
        CLogger::Get().Reset();
        // Answers Ok at once, so no test waits for a user.
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        CLogger::Get().Reset();
        COptionKeyNotify::ResetAllForTesting();
        // The manager is a member and dies after TearDown, so the global pointer to it is cleared
        // here.
        CFileManager::SetApp(nullptr);
    }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr::FromUtf8(tmp.Path(name))); }
    // The messages shown to the user (the logger queues them in tests).
    static std::vector<std::u16string> Boxes()
    {
        // Entries of kind 0 are passed over; the rest are copied, so the result stays valid after
        // the queue is reset.
        std::vector<std::u16string> shown;
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.kind != 0)
                shown.push_back(m.text.Text());
        return shown;
    }
    static void ClearBoxes() { CLogger::Get().Reset(); }
    // Messages made from the text of the id: its literal pieces, in order.
    static int CountBoxes(int textId)
    {
        // Splits the text at each placeholder, taken as a percent sign and the one character after
        // it: "File %1 not found" gives "File " and " not found". A percent sign at the very end
        // stays literal.
        const std::u16string text = CStr(textId).Text();
        std::vector<std::u16string> pieces(1);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'%' && i + 1 < text.size()) {
                ++i;
                pieces.emplace_back();
            } else {
                pieces.back() += text[i];
            }
        }
        int n = 0;
        for (const auto& b : Boxes()) {
            // Each piece is searched for from the end of the one before, so the pieces must appear
            // in order without overlapping, with anything between them. An empty piece, as from a
            // leading placeholder, matches where the search stands.
            size_t at = 0;
            bool all = true;
            for (const auto& p : pieces) {
                const size_t found = b.find(p, at);
                if (found == std::u16string::npos) {
                    all = false;
                    break;
                }
                at = found + p.size();
            }
            // An empty text consists of one empty piece that would match every box, so it is never
            // counted.
            if (all && !text.empty())
                ++n;
        }
        return n;
    }
};

} // namespace sampletest
