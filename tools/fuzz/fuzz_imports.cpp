// The foreign files a gas-adsorption sample imports, from outside bytes:
// the first byte chooses the kind (an ".MGD" record, an SI, SK or SM
// record, or an ".HIsh" isotherm with its helium companion made of the same
// bytes); the rest is the file. The sample imports it through
// ImportForeignFile, as the program does. An import that is taken holds
// numbers only: no NaN or infinite pressure, amount, Po or temperature.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "files/CFileManager.h"
#include "foundation/CStr.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "platform/res/Resources.h"
#include "platform/window/MessageBox.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {
CFileManager* g_manager = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    g_manager = new CFileManager(CStr(u"7310Chemi"), 1);
    CFileManager::SetApp(g_manager);
    RegisterGasAdsSampleParts();
    RegisterGasAdsConditions();
    RegisterGasAdsSampleDocuments();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const names[] = {"run.MGD", "SI0001.dat", "SK0001.dat", "SM0001.dat", "run.HIsh"};
    const std::string name = names[data[0] % 5];
    fuzz::WriteFile(name, data + 1, size - 1);
    if (name == "run.HIsh")
        fuzz::WriteFile("run.HiHe", data + 1, size - 1);
    const std::string samplePath = fuzz::Folder() + "import.SMP";
    std::remove(samplePath.c_str());
    std::unique_ptr<CGasAdsSample> sample = CreateGasAdsSample(CFileSpec(CStr::FromUtf8(samplePath)), 4);
    if (!sample || !sample->IsOpen())
        __builtin_trap();
    CStr messages;
    const CFileSpec file(CStr::FromUtf8(fuzz::Folder() + name));
    if (sample->ImportForeignFile(messages, file) == 0)
        return 0;
    const CGasAdsCollectedData* collected = sample->GetCollectedData();
    if (!collected || !collected->HasOnlyFinitePoints())
        __builtin_trap();
    return 0;
}
