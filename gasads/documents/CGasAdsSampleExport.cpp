// What a gas-adsorption sample hands to the outside: its XML export, the
// dictionary of sample values a script-defined report receives, the
// alpha-s reference file "*.ALS" and the hand-over of thickness files
// "*.THK", and the proposal of the next sample file name and ID.

#include <pugixml.hpp>

#include <iomanip>
#include <locale>
#include <sstream>

#include "services/IMainFrame.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/ParamXml.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/GAD.h"
#include "gasads/reports/SurfaceAreaSelector.h"
#include "numeric/CAkima.h"
#include "platform/os/Files.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "userreports/ScriptDictionary.h"

namespace gasads_export_cpp {
// These type numbers are the keys under which RegisterDerivedFileTypes enters the masks, and
// MakeDerivedFile compares against them to choose how a file is made.
constexpr int32_t kThicknessFileType = 10;
constexpr int32_t kAlphaSFileType = 9;
constexpr int kTextNoIsotherm = 7361;
constexpr int kTextCannotWrite = 2647;
// The relative pressure at which alpha-s is 1 by definition; WriteAlphaSFile divides each adsorbed
// quantity by the isotherm's value here.
constexpr double kReferencePressure = 0.4;

bool HasExtension(const CFileSpec& file, const char16_t* mask) { return file.HasExtensionOf(CStr(mask)); }

// The point set of the sample: 0 when it was built without error.
int BuildPointSet(CGasAdsSample& sample, GAD& points)
{
    // Missing collected data counts as an error (1), so callers need to test only for 0.
    CGasAdsCollectedData* data = sample.GetCollectedData();
    return data ? data->FillIsotherm(points) : 1;
}

// Writes the bytes in place of the file; a failure is shown with the path.
bool WriteReplacing(const CFileSpec& target, const std::string& bytes)
{
    if (plat::WriteFileReplacing(target.GetFullPath().ToUtf8(), bytes))
        return true;
    CUserMessage().Error(CStr(wformat(CStr(kTextCannotWrite)) % target.GetFullPath()));
    return false;
}

// Null when there is no file manager or when its default document of type 0 is not a CSampleBase.
CSampleBase* DefaultSampleOfType0()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? dynamic_cast<CSampleBase*>(files->GetDefaultDocument(0)) : nullptr;
}

CGasAdsSample* ActiveGasAdsSample()
{
    IMainFrame* frame = IMainFrame::Get();
    CContainer* active = frame ? frame->GetActiveContainer(0, true) : nullptr;
    CCoordSubset* subset = active ? active->GetSubset() : nullptr;
    // The ID test keeps methods out: CGasAdsMethod derives from CGasAdsSample, so the cast below
    // would accept one, but its GetSubsetId answers 338 instead of 300.
    if (!subset || subset->GetSubsetId() != CGasAdsSample::SampleId)
        return nullptr;
    return dynamic_cast<CGasAdsSample*>(subset);
}
} // namespace gasads_export_cpp
using namespace gasads_export_cpp;

void InstallGasAdsSurfaceAreaLoader()
{
    // The selector reads a second copy of the active sample from its file.
    SurfaceAreaSelector::SetSampleLoader([]() -> std::unique_ptr<SurfaceAreaSelector::SSample> {
        CGasAdsSample* active = ActiveGasAdsSample();
        if (!active)
            return nullptr;
        // Held as a shared_ptr so that the returned SSample can take a share in the copy; see the
        // owner below.
        std::shared_ptr<CGasAdsSample> copy = CreateGasAdsSample(active->GetFileSpec(), 9);
        // A document whose file did not open is still returned as an object, so it has to be asked
        // whether it is open before its members are used.
        if (!copy->IsOpen() || !copy->GetCollectedData() || !copy->GetReportOptions())
            return nullptr;
        auto sample = std::make_unique<SurfaceAreaSelector::SSample>();
        sample->file = copy->GetFileSpec();
        sample->status = copy->GetStatus();
        sample->pointCount = copy->GetPointCount();
        // This points into the copy, not to a list of its own, and is valid only as long as the
        // copy lives.
        sample->reports = &copy->GetReportOptions()->GetReportList();
        CGasAdsSample* reader = copy.get();
        sample->fillReportData = [reader](GAD& data) { return BuildPointSet(*reader, data) == 0; };
        // Keeps the copy alive as long as the SSample. Both the report list pointer and the raw
        // pointer captured by fillReportData depend on it.
        sample->owner = copy;
        return sample;
    });
}

// ---- XML ---------------------------------------------------------------------------

bool CGasAdsSample::WriteXml(std::ostream& out)
{
    // Members are null while the document is not open; m_info and m_reportOptions are used below
    // without a further test, relying on this one.
    if (!IsOpen() || !m_data)
        return false;
    ParamXmlDocument xml("GasAdsSample", "1.0");
    pugi::xml_node root = xml.Root();
    // The three sections are made first, each with its type as first child, because the code below
    // finds them again by name with root.child().
    for (const auto& [name, type] : {std::pair<const char*, const char*>{"sampleInformation", "GasAdsSampleInformation"},
                                     {"collectedData", "GasAdsCollectedData"},
                                     {"reportOptions", "GasAdsReportOptions"}})
        root.append_child(name).append_child("type").text().set(type);
    pugi::xml_node info = root.child("sampleInformation");
    const uint64_t sampleId = m_data->GetSampleIdentifier();
    // An identifier of 0 is written as an empty element, not as "0".
    info.append_child("sampleId").text().set(sampleId ? std::to_string(sampleId).c_str() : "");
    CTimeStamp start = m_data->GetStartTime();
    CStr startText = start.FormatLocaleDate();
    startText.Append(CStr(u" "));
    startText.Append(start.FormatLocaleTime());
    AddXmlStringParam(info, "startTime", startText);
    AddXmlStringParam(info, "endTime", GetEndTimeText());
    m_info->WriteXml(root);
    if (m_adsorptive)
        m_adsorptive->WriteXml(root);
    m_data->WriteXml(root);
    m_reportOptions->WriteXml(xml.Document(), 0);
    GAD points(m_reportOptions.get());
    // Without a point set the document is still written and counts as a success; it only lacks the
    // conversion factor and the branch data.
    if (BuildPointSet(*this, points) == 0) {
        WriteXmlTypedDouble(info, "densityConversionFactor", points.liquidMolarVolumeRatio);
        pugi::xml_node collected = root.child("collectedData");
        // Writes one branch as point nodes. Start and end are row indexes into the kept points
        // with the end excluded, so a start of 10 and an end of 12 give rows 10 and 11.
        const auto branch = [&](bool adsorption, const char* id) {
            pugi::xml_node node = AddXmlDataNode(collected, id);
            const CPressureTable& table = points.KeptPoints();
            for (uint16_t i = points.GetBranchStart(adsorption); i < points.GetBranchEnd(adsorption); ++i) {
                const CPressureData& row = table.GetAt(i);
                pugi::xml_node point = node.append_child("point");
                WriteXmlDouble(point, "volumeAdsorbed", row.m_values[4]);
                WriteXmlDouble(point, "quantityDosed", row.m_values[2]);
                WriteXmlDouble(point, "relativePressure", row.m_values[1]);
                WriteXmlDouble(point, "measuredPressure", row.m_values[0]);
                point.append_child("elapsedTime").text().set(unsigned(uint16_t(row.m_kind)));
            }
        };
        branch(true, "AdsorptionData");
        // Desorption is written only with at least two points: with a start of 10, an end of 11
        // leaves the node out and an end of 12 writes it.
        if (points.GetBranchEnd(false) >= points.GetBranchStart(false) + 2)
            branch(false, "DesorptionData");
    }
    xml.Document().save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return bool(out);
}

void CGasAdsSample::WriteXml(void* stream)
{
    // The cast undoes a plain void pointer, so the caller must pass the address of a std::ostream,
    // converted to that base before it becomes void*. A null stream is ignored, and the result of
    // the export is dropped.
    if (stream)
        WriteXml(*static_cast<std::ostream*>(stream));
}

bool CGasAdsSample::ExportXml(const CFileSpec& target)
{
    // The text is built in memory first, so a document that cannot be exported leaves an existing
    // target untouched. That case answers false without a message; only a failed file write shows
    // one.
    std::ostringstream text;
    if (!WriteXml(text))
        return false;
    return WriteReplacing(target, text.str());
}

// ---- script dictionary -------------------------------------------------------------

void CGasAdsSample::BuildScriptDictionary(void* dictionary)
{
    // A closed document leaves the dictionary as it was.
    if (!dictionary || !IsOpen() || !m_data)
        return;
    ScriptDictionary d(dictionary);
    d.SetText("sample description", m_info->GetDescriptionAt(1));
    d.SetFloat("sample mass", m_info->GetSampleMass().mass.GetValue());
    d.SetText("analysis gas", m_adsorptive ? m_adsorptive->GetAdsorptiveName() : CStr());
    d.SetFloat("average temperature", m_data->GetTemperature());
    d.SetText("model id", m_data->GetModelId());
    d.SetText("serial number", m_data->GetSerialNumber());
    d.SetInteger("port number", m_data->GetPortNumber());
    GAD points(m_reportOptions.get());
    // The single values are already set at this point; without a point set only the three lists
    // are missing from the dictionary.
    if (BuildPointSet(*this, points) != 0)
        return;
    // The lists run in parallel: the same index in each belongs to the same adsorption point.
    // Desorption points are not included.
    std::vector<double> relative, absolute, adsorbed;
    for (uint16_t i = points.GetBranchStart(true); i < points.GetBranchEnd(true); ++i) {
        const CPressureData& row = points.KeptPoints().GetAt(i);
        relative.push_back(row.m_values[1]);
        absolute.push_back(row.m_values[0]);
        adsorbed.push_back(row.m_values[4]);
    }
    d.SetFloatList("relative pressure", relative);
    d.SetFloatList("absolute pressure", absolute);
    d.SetFloatList("quantity adsorbed", adsorbed);
}

// ---- reference files ---------------------------------------------------------------

void CGasAdsSample::RegisterDerivedFileTypes()
{
    AddDerivedFileType(kThicknessFileType, CStr(u"*.THK"));
    AddDerivedFileType(kAlphaSFileType, CStr(u"*.ALS"));
}

bool CGasAdsSample::MakeDerivedFile(const CFileSpec& target)
{
    // The first registered mask that fits the target decides the type; a target that fits none
    // answers false.
    for (const auto& [type, mask] : GetDerivedFileTypes()) {
        if (!target.HasExtensionOf(mask))
            continue;
        // The data comes from the sample in the active window, which need not be this object.
        // Without an active sample nothing is made.
        CGasAdsSample* active = ActiveGasAdsSample();
        if (!active)
            return false;
        if (type == kThicknessFileType) {
            IMainFrame* frame = IMainFrame::Get();
            SurfaceAreaSelector selector(frame, target);
            return selector.RunModal();
        }
        // Every type other than the thickness one ends here, so a further registered type needs
        // its own branch above.
        return active->WriteAlphaSFile(target);
    }
    return false;
}

bool CGasAdsSample::WriteAlphaSFile(const CFileSpec& target)
{
    // The user is told here and the answer is still true, so a caller must not take true as proof
    // that the target exists.
    if (!m_data || m_data->GetAdsorptionPointCount() == 0 || m_data->GetPointCount() == 0) {
        CUserMessage().Error(CStr(wformat(CStr(kTextNoIsotherm)) % target.GetFullPath()));
        return true;
    }
    GAD points(m_reportOptions.get());
    BuildPointSet(*this, points);
    PointTable pairs;
    for (uint16_t i = points.GetBranchStart(true); i < points.GetBranchEnd(true); ++i) {
        const CPressureData& row = points.KeptPoints().GetAt(i);
        // x is the relative pressure and y the quantity adsorbed, the same columns that the XML
        // export writes under those names.
        pairs.Append(CMMPoint(row.m_values[1], row.m_values[4]));
    }
    CAkima spline;
    spline.Build(pairs, pairs.GetCount(), 0, 0, false, false, CAkima::DefaultMaxNodes);
    // The curve is interpolated because the isotherm need not have a measured point at exactly
    // 0.4.
    const double reference = spline.Evaluate(kReferencePressure);
    std::ostringstream text;
    // The classic locale keeps the decimal point and leaves out digit grouping, whatever locale
    // the program has set globally.
    text.imbue(std::locale::classic());
    for (uint16_t i = 0; i < pairs.GetCount(); ++i) {
        const CMMPoint& p = pairs.ItemAt(i);
        // Precision stays set on a stream, so both values need their own on every row: 9
        // significant digits for the pressure, 4 for the ratio. With 50 adsorbed at the reference,
        // a point of 75 at 0.6 gives 0.6, a tab and 1.5.
        text << std::setprecision(9) << p.x << '\t' << std::setprecision(4) << p.y / reference << '\n';
    }
    return WriteReplacing(target, text.str());
}

// ---- new sample names --------------------------------------------------------------

std::unique_ptr<NewSampleIDControl> CGasAdsSample::MakeNewSampleIdTemplate(CFileSpec& newFile,
                                                                           const CFileSpec& source)
{
    // A method as its open window holds it, else as it is stored.
    CGasAdsMethod* method = nullptr;
    // Owns a method read from its file. It is declared at this level because method points into it
    // and must stay valid until the call at the end returns.
    std::unique_ptr<CGasAdsMethod> read;
    // For a source with another extension, method stays null and the proposal is made without one.
    if (HasExtension(source, u"*.MTH")) {
        if (IMainFrame* frame = IMainFrame::Get())
            if (CContainer* shown = frame->FindContainerForFile(source))
                method = dynamic_cast<CGasAdsMethod*>(shown->GetSubset());
        // Also reached when the file is shown in a window whose document is not a gas-adsorption
        // method, since the cast then gives null.
        if (!method) {
            read = CreateGasAdsMethod(source, 4, true);
            method = read.get();
        }
    }
    return ProposeNewSampleId(GetHub(), newFile, source, method, DefaultSampleOfType0());
}
