#include "chemisorption/documents/CChemStatSampleInfo.h"

#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/ParamXml.h"
#include "reports/CReportTypeData.h"

CChemStatSampleInfo::CChemStatSampleInfo(CCoordSubset* parent) : CSampleInformationBase(parent)
{
    SetDefaults(); // the metal table's too
    AttachAndRead();
}

void CChemStatSampleInfo::SetDefaults()
{
    CSampleInformationBase::SetDefaults();
    m_metals.SetDefaults();
}

uint32_t CChemStatSampleInfo::GetStreamSize() const
{
    return CSampleInformationBase::GetStreamSize() + 1 + m_metals.GetStreamSize();
}

bool CChemStatSampleInfo::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    bool ok = CSampleInformationBase::ReadBody(in);
    if (version < 15)
        return ok && bool(in);
    const uint8_t level = NBinary::Get<uint8_t>(in);
    ok = ok && bool(in);
    if (version >= 15 && version <= 17) {
        const int32_t mode = NBinary::Get<int32_t>(in);
        double first = 0, second = 0;
        if (ok) {
            first = NBinary::GetDouble(in);
            second = NBinary::GetDouble(in);
            NBinary::GetDouble(in);
            ok = bool(in);
        }
        GetSampleMass() = CSampleMass(mode, first, second, 1.0);
        GetSampleMass().total = DSampleMass(first + second);
    }
    if (level > 1 && ok)
        ok = m_metals.Read(in);
    return ok && bool(in);
}

bool CChemStatSampleInfo::WriteBody(std::ostream& out) const
{
    CSampleInformationBase::WriteBody(out);
    NBinary::Put<uint8_t>(out, GetExtensionLevel());
    m_metals.Write(out);
    return bool(out);
}

void* CChemStatSampleInfo::AddReportSection(void* context, void* model, void* previous)
{
    void* last = CSampleInformationBase::AddReportSection(context, model, previous);
    if (!context || !model)
        return last;
    return AddMetalTableReport(m_metals, static_cast<CReportTypeData*>(context), *static_cast<CReportModel*>(model),
                               static_cast<CReportDataItemBase*>(last));
}

void CChemStatSampleInfo::ExportXml(pugi::xml_node root) const
{
    pugi::xml_node info = root.child("sampleInformation");
    if (!info)
        info = root.append_child("sampleInformation");
    for (int i = 1; i <= 4; ++i) {
        if (i > 1 && IsPromptOff(i))
            continue;
        const std::string n = std::to_string(i);
        AddXmlStringParam(info, ("prompt" + n).c_str(), GetPrompt(i));
        AddXmlStringParam(info, ("description" + n).c_str(), GetDescriptionAt(i));
    }
    AddXmlStringParam(info, "comment", GetComment());
    WriteXmlTypedDouble(info, "mass", GetSampleMass().mass.GetValue());
}
