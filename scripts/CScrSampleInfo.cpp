#include "scripts/CScrSampleInfo.h"

#include "foundation/BinaryIO.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "samples/CSampleLog.h"

namespace scr_sample_info {
// The first base version that carries the marker, confirm flag and number.
constexpr uint8_t kFirstOwnFieldsVersion = 16;
} // namespace scr_sample_info

CScrSampleInfo::CScrSampleInfo(uint32_t family, CCoordSubset* document)
    : CSampleInformationBase(document), m_family(family)
{
    SetDefaults();
    AttachAndRead();
}

CScrSampleInfo::~CScrSampleInfo() = default;

void CScrSampleInfo::SetDefaults()
{
    CSampleInformationBase::SetDefaults();
    SetPrompt(1, CStr(u"Test"));
    SetPrompt(2, CStr(u"Operator"));
    for (int i = 1; i <= 3; ++i)
        SetDescriptionAt(i, CStr());
    SetPromptOff(2, false);
    SetPromptOff(3, true);
    m_confirm = 0;
    m_number = DefaultNumber;
}

uint32_t CScrSampleInfo::GetStreamSize() const { return CSampleInformationBase::GetStreamSize() + 5; }

bool CScrSampleInfo::ReadBody(std::istream& in)
{
    if (!CSampleInformationBase::ReadBody(in))
        return false;
    if (GetStoredVersion() < scr_sample_info::kFirstOwnFieldsVersion) {
        m_confirm = 0;
        m_number = DefaultNumber;
        return true;
    }
    NBinary::Get<uint8_t>(in); // marker
    m_confirm = NBinary::Get<uint16_t>(in);
    m_number = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrSampleInfo::WriteBody(std::ostream& out) const
{
    if (!CSampleInformationBase::WriteBody(out))
        return false;
    NBinary::Put<uint8_t>(out, 1);
    NBinary::Put<uint16_t>(out, m_confirm);
    NBinary::Put<uint16_t>(out, m_number);
    return bool(out);
}

CReportDataItemBase* CScrSampleInfo::AddInfoTable(CReportTypeData* report, CReportDataItemBase* previous,
                                                  CReportModel& model)
{
    CReportParamTable table;
    CreateChainedParamTable(table, report, previous, CStr(TextInfoTitle), 75, 775, model);
    table.SetSplit(0.5);
    table.AddRow(GetPrompt(1), GetDescriptionAt(1));
    if (IsPromptOff(2) == 0)
        table.AddRow(GetPrompt(2), GetDescriptionAt(2));
    CReportDataItemBase* last = table.GetTable();
    table.Release();
    return last;
}
