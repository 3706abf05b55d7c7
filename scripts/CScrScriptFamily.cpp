#include "scripts/CScrScriptFamily.h"

void SScrScriptFamily::RegisterCondition(uint32_t condition, int textId)
{
    if (conditionNames.find(condition) == conditionNames.end())
        conditionOrder.push_back(condition);
    conditionNames[condition] = textId;
}

SScrScriptFamily& GetScriptFamily(int index)
{
    static SScrScriptFamily families[2] = {
        {0, {CStr(u"*.SVT"), CStr(u"*.SAC"), CStr(u"*.SRO")}, {}, {}},
        {1, {CStr(u"*.SVV"), CStr(u"*.SAV"), CStr(u"*.SRV")}, {}, {}},
    };
    return families[index == 1 ? 1 : 0];
}

CStr GetScriptSampleFilter(const SScrScriptFamily& family)
{
    return family.sampleMasks.empty() ? CStr() : family.sampleMasks.front();
}
