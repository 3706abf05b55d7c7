#include "adsorptives/CGasAdsAdsorptiveData.h"

#include <cstring>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "forms/CMMBaseView.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CGasAdsAdsorptiveDataEditor.h"
#include "adsorptives/CAdsorptiveDataEditor.h"

namespace {
constexpr int kAdsTextDefaultName = 3202;
constexpr int kAdsTextUnknownGas = 8235;
constexpr int kAdsTextOtherGas = 6597;
constexpr int kAdsTextNotInLibrary = 6600;
constexpr int kAdsTextPsatType = 8684;
const char16_t kAdsUnknownAdsorptive[] = u"??";

struct SAdsLegacyGas {
    const char16_t* name;
    const char16_t* adsorptive;
};
// The gas codes of the "SI" records, then of the "SM" records.
const SAdsLegacyGas kAdsFirstTable[] = {
    {u"Nitrogen", u"N2"}, {u"Other", u"OTH"}, {u"Argon", u"Ar"}, {u"Oxygen", u"O2"}, {u"Krypton", u"Kr"}};
const SAdsLegacyGas kAdsSecondTable[] = {
    {u"Other", u"OTH"}, {u"Argon", u"Ar"}, {u"Carbon Dioxide", u"CO2"}, {u"Nitrogen", u"N2"}};

template <size_t N>
SAdsLegacyGas AdsLegacyGas(const SAdsLegacyGas (&table)[N], int code)
{
    return code >= 0 && size_t(code) < N ? table[code] : SAdsLegacyGas{u"", u""};
}

double AdsFloatAt(const uint8_t* record, size_t size, size_t offset)
{
    if (!record || offset + 4 > size)
        return 0;
    const uint32_t bits = uint32_t(record[offset]) | uint32_t(record[offset + 1]) << 8 |
                          uint32_t(record[offset + 2]) << 16 | uint32_t(record[offset + 3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool IsAdsorptiveFileOf(const CSubsetFile* file)
{
    return file && file->GetFileSpec().HasExtensionOf(CStr(u"*.ADP"));
}
} // namespace

CGasAdsAdsorptiveData::CGasAdsAdsorptiveData(CCoordSubset* parent, uint16_t subsetId, const CStr& defaultName)
    : CAdsorptiveDataSubset(parent, subsetId, defaultName)
{
}

CGasAdsAdsorptiveData::CGasAdsAdsorptiveData(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId,
                                             const CStr& defaultName)
    : CAdsorptiveDataSubset(hub, file, mode, subsetId, defaultName)
{
}

CGasAdsAdsorptiveData::CGasAdsAdsorptiveData(Hub* hub, const CFileSpec& file, int mode, LibraryEntry)
    : CAdsorptiveDataSubset(hub, file, mode, AdsorptiveFileId, LibraryLoadOff{})
{
}

int CGasAdsAdsorptiveData::GetEditorTemplateId() const
{
    static const struct {
        int32_t option;
        int templateId;
    } choices[] = {{1029, 5369}, {7169, 5177}, {7172, 5176}, {7175, 5177}, {1053, 5181}};
    for (const auto& c : choices)
        if (IsOptionOn(c.option))
            return c.templateId;
    return 5178;
}

CAdsorptiveDataEditor* CGasAdsAdsorptiveData::CreateEditor(CContainer* container)
{
    const int templateId = GetEditorTemplateId();
    if (!MeasureDialogTemplate(templateId).ok)
        return nullptr;
    return new CGasAdsAdsorptiveDataEditor(templateId, this, container, 0);
}

bool CGasAdsAdsorptiveData::CopyFromLibrary(bool ignoreCase)
{
    const CStr wanted = GetAdsorptiveName();
    for (const auto& entry : ListAdsorptiveLibrary(CFileManager::GetApp(), ImportOpenMode)) {
        const CStr& name = entry->GetAdsorptiveName();
        if (ignoreCase ? name.CompareNoCase(wanted) == 0 : name.Equals(wanted)) {
            Assign(*entry);
            return true;
        }
    }
    return false;
}

void CGasAdsAdsorptiveData::NotFound(CStr& messages)
{
    messages.Append(CStr(wformat(CStr(kAdsTextNotInLibrary)) % GetAdsorptiveName()));
    SetName(CStr(kAdsTextUnknownGas));
    SetAdsorptiveName(CStr(kAdsUnknownAdsorptive));
}

void CGasAdsAdsorptiveData::OtherGas(CStr& messages)
{
    SetName(CStr(kAdsTextUnknownGas));
    SetAdsorptiveName(CStr(kAdsUnknownAdsorptive));
    messages.Append(CStr(kAdsTextOtherGas));
}

void CGasAdsAdsorptiveData::SetFromLegacyRecord(CStr&, const uint8_t* record, size_t size)
{
    SetDefaults();
    SData& d = Data();
    d.NonIdealityFactor = AdsFloatAt(record, size, NonIdealityOffset) / 76000.0;
    d.CrossSectionalArea = DAdsorbateCSArea(AdsFloatAt(record, size, CrossSectionOffset));
    d.DensityConversionFactor = AdsFloatAt(record, size, DensityOffset);
}

CCompressibilityDataContainer& CGasAdsAdsorptiveData::SetFromImportedGas(CStr&, const SImportedGas& gas)
{
    SetDefaults();
    SetAdsorptiveName(gas.name);
    LoadFromLibrary(gas.name);
    if (GetName().CompareNoCase(CStr(kAdsTextDefaultName)) == 0) {
        SetAdsorptiveName(gas.name);
        SetName(gas.name);
        SetMolecularWeight(gas.molecularWeight);
        Data().NonCondensing = gas.flag == 0 ? 1 : 0;
    }
    SData& d = Data();
    d.Compressibility.record = CGasCompressibilityTable();
    d.CompressibilityCorrection = 0;
    d.Compressibility.flag = 1;
    return d.Compressibility;
}

void CGasAdsAdsorptiveData::SetFromLegacyGasCode(CStr& messages, int code)
{
    SetDefaults();
    const SAdsLegacyGas gas = AdsLegacyGas(kAdsFirstTable, code);
    SetName(CStr(gas.name));
    SetAdsorptiveName(CStr(gas.adsorptive));
    if (code == 1) {
        OtherGas(messages);
        return;
    }
    if (!CopyFromLibrary(false))
        NotFound(messages);
}

void CGasAdsAdsorptiveData::SetFromLibraryByName(CStr& messages, const CStr& name)
{
    SetDefaults();
    SetName(name);
    SetAdsorptiveName(name);
    if (!CopyFromLibrary(true))
        NotFound(messages);
}

void CGasAdsAdsorptiveData::SetFromLegacyGasCodeWithDiameter(CStr& messages, int code, double diameter)
{
    SetDefaults();
    const SAdsLegacyGas gas = AdsLegacyGas(kAdsSecondTable, code);
    SetName(CStr(gas.name));
    SetAdsorptiveName(CStr(gas.adsorptive));
    if (code == 0) {
        OtherGas(messages);
        Data().HardSphereDiameter = diameter;
    }
    if (!CopyFromLibrary(true) && code != 0)
        NotFound(messages);
    Data().HardSphereDiameter = diameter;
}

uint16_t CPsatAdsorptiveData::GetSubsetId() const
{
    return m_adsorptiveFile ? AdsorptiveFileId : CGasAdsAdsorptiveData::GetSubsetId();
}

uint16_t CPsatAdsorptiveData::ReadFromFile(CSubsetFile* file)
{
    m_adsorptiveFile = IsAdsorptiveFileOf(file);
    const uint16_t ok = CGasAdsAdsorptiveData::ReadFromFile(file);
    m_adsorptiveFile = false;
    return ok;
}

int CPsatAdsorptiveData::WriteToFile(CSubsetFile* file)
{
    m_adsorptiveFile = IsAdsorptiveFileOf(file);
    const int ok = CGasAdsAdsorptiveData::WriteToFile(file);
    m_adsorptiveFile = false;
    return ok;
}

CAdsorptiveDataSubset* CreateAdsorptiveFileSubset(const CFileSpec& file, int mode)
{
    return new CGasAdsAdsorptiveData(CFileManager::GetApp(), file, mode, CGasAdsAdsorptiveData::AdsorptiveFileId,
                                     CStr(u"N2"));
}

std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> ListAdsorptiveLibrary(Hub* hub, int mode)
{
    std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> library;
    for (const SFolderFileRow& row : ListFolderFileRows(GetAdsorptiveDirectoryInfo().folder)) {
        if (!row.file.HasExtensionOf(CStr(u"*.ADP")))
            continue;
        // Each file is read as it is: its own record replaces the defaults.
        auto entry = std::shared_ptr<CGasAdsAdsorptiveData>(
            new CGasAdsAdsorptiveData(hub, row.file, mode, CGasAdsAdsorptiveData::LibraryEntry{}));
        CSubsetFile* file = entry->GetRootFile();
        if (entry->IsOpen() && file && file->GetSubsetIds().count(CGasAdsAdsorptiveData::AdsorptiveFileId))
            library.push_back(std::move(entry));
    }
    return library;
}

void CGasAdsAdsorptiveData::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CAdsorptiveDataSubset::RegisterMeta();
    using namespace NMeta;
    RegisterMetaType<CGasAdsAdsorptiveData>(
        LabelFunction(), {MakeMemberEntry(NestedVisit<CAdsorptiveDataSubset>(), LabelFunction(), 0)});
}

void CPsatAdsorptiveData::RegisterMeta()
{
    CGasAdsAdsorptiveData::RegisterMeta();
    using namespace NMeta;
    RegisterMetaType<CPsatAdsorptiveData>(
        LabelFunctionFromTextId(kAdsTextPsatType),
        {MakeMemberEntry(NestedVisit<CAdsorptiveDataSubset>(), LabelFunction(), 0)});
}
