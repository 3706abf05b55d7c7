/*
 * Keeps the record of a chemisorption run: it loads and saves it, takes in new points, events and
 * leak tests, and exports it as XML. Both constructors end in Construct, which resets the members
 * and then loads; ReadBody decodes a record by its stored version and ends with ApplyReadFixUps,
 * while WriteBody knows the newest layout only. The methods that add run data end in Changed,
 * which tells the listeners unless an update bracket is open. Other holders of the same file are
 * kept in step through write requests on the hub, answered by MergeFromFile, where the file state
 * decides which half of the data is taken over.
 */
#include "chemisorption/documents/CollectedData.h"

#include <algorithm>
#include <sstream>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/ChemiOptionSets.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "foundation/ParamXml.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "samples/CSampleBase.h"

namespace collected_data_cpp {
constexpr int kTextPointsWithoutTemperatures = 13990;
// First byte of the optional gas block in records of versions 3 to 5; ReadOldGasPropertyData looks
// for it to tell whether the block is there.
constexpr uint8_t kRecordMarker = 0xE0;
constexpr int16_t kAnalysisEventKind = 5;
constexpr int32_t kStandAloneState = 3;

// A hub notification carries its request as a pointer cast to an integer. Zero is accepted and
// answers false, but any other value must point to a live CBaseRequest.
bool IsWriteRequest(intptr_t argument)
{
    const auto* request = reinterpret_cast<const CBaseRequest*>(argument);
    return request && request->m_code == CollectedDataBase::WriteRequestKind;
}
} // namespace collected_data_cpp
using namespace collected_data_cpp;

CollectedData::CollectedData(CCoordSubset* parent, CAnalysisConditions* conditions)
    : CollectedDataBase(parent), m_first(ChemisorptionReportList()), m_repeat(ChemisorptionReportList()),
      m_conditions(conditions), m_freeSpace(IsOptionSet(NChemiOption::SecondFreeSpace))
{
    Construct();
}

// This form leaves m_conditions null, so values that old records borrow from the conditions keep
// their defaults in a stand-alone copy, such as the analysis temperature of version 3.
CollectedData::CollectedData(Hub* hub, const CFileSpec& file, int mode)
    : CollectedDataBase(hub, file, mode), m_first(ChemisorptionReportList()), m_repeat(ChemisorptionReportList()),
      m_freeSpace(IsOptionSet(NChemiOption::SecondFreeSpace))
{
    Construct();
}

CollectedData::~CollectedData() = default;

// Runs from this class's constructors and not from the base's, because a virtual call made while
// the base is being built would not reach the overrides here.
void CollectedData::Construct()
{
    m_first.RemoveAll();
    m_repeat.RemoveAll();
    SetDefaults();
    AttachAndRead();
    // Without a point in either isotherm there is no finished run, so an end time that came with
    // the record is dropped.
    if (m_first.GetCount() == 0 && m_repeat.GetCount() == 0)
        ClearEndTime();
}

bool CollectedData::IsOptionSet(int32_t key) const { return GetSubsetOptions().GetOption(key) != 0; }

// Answers 0 as well when the parent is missing or is not a sample.
uint16_t CollectedData::GetSampleStatus() const
{
    const auto* sample = dynamic_cast<const CSampleBase*>(GetParent());
    return sample ? sample->GetStatus() : 0;
}

// ---- data face ---------------------------------------------------------------------

void CollectedData::SetDefaults()
{
    CollectedDataBase::SetDefaults();
    m_leaks.RemoveAll();
    m_events.RemoveAll();
    m_freeSpace.SetDefaults();
    m_analysisTemperature = 0;
    m_gasPropertyFile.Empty();
    m_compressibility.SetDefaults();
    m_first.RemoveAll();
    m_repeat.RemoveAll();
}

// Has to add up exactly what WriteBody puts out, in step with every change there. The 8 is the
// analysis temperature, written as one double.
uint32_t CollectedData::GetStreamSize() const
{
    return CollectedDataBase::GetStreamSize() + m_freeSpace.GetStreamSize() + 8 + m_leaks.GetStreamSize() +
           m_events.GetStreamSize() + m_first.GetStreamSize() + m_repeat.GetStreamSize() + m_gas.GetStreamSize() +
           uint32_t(m_gasPropertyFile.GetStreamSize()) + m_compressibility.GetStreamSize();
}

// For versions 3 to 5, where the gas block may be absent. The marker is only peeked at, so without
// a block the stream still stands at the next field. peek gives the byte as 0 to 255, which is why
// it can be compared with the unsigned marker.
bool CollectedData::ReadOldGasPropertyData(std::istream& in)
{
    if (in.peek() == kRecordMarker) {
        // Skips the marker and the one byte after it; the path starts behind them.
        in.get();
        in.get();
        CStr path;
        path.Read(in);
        if (!in)
            return false;
        m_gasPropertyFile = path;
        if (!m_compressibility.record.Read(in))
            return false;
    }
    m_compressibility.flag = 0;
    return bool(in);
}

// Fields have no tags, so each version's branch must consume just the bytes that version stored,
// even those it has no use for; one field too many or too few shifts all that follow. A false
// answer can leave the object partly filled.
bool CollectedData::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    if (!CollectedDataBase::ReadBody(in))
        return false;
    if (v == 1) {
        const int16_t present = NBinary::Get<int16_t>(in);
        const int16_t code = NBinary::Get<int16_t>(in);
        const double value = NBinary::GetDouble(in);
        if (!in)
            return false;
        if (present != 0)
            m_freeSpace.SetMeasuredFreeSpace(value, code);
        if (m_conditions)
            m_freeSpace.CopyFromConditions(m_conditions->GetFreeSpace());
    } else if (!m_freeSpace.Read(in)) {
        return false;
    }
    if (v <= 3) {
        // Read for version 3 too, although its value is then ignored in favour of the conditions'
        // temperature: the two bytes must be passed. Versions 1 and 2 use the whole number as it
        // stands.
        const int16_t temperature = NBinary::Get<int16_t>(in);
        if (v == 3 && m_conditions)
            m_analysisTemperature = m_conditions->GetTemperature().GetAnalysisTemperature().GetValue();
        else if (v < 3)
            m_analysisTemperature = temperature;
    } else {
        m_analysisTemperature = NBinary::GetDouble(in);
    }
    if (!in || !m_leaks.Read(in) || !m_events.Read(in) || !m_first.Read(in) || !m_repeat.Read(in))
        return false;
    if (v <= 2) {
        // Versions 1 and 2 have no gas record. Version 2 takes the name and mnemonic from the
        // conditions; for version 1 the description stays as it was.
        if (v == 2 && m_conditions) {
            CAnalysisCondAdsorptiveData& gas = m_conditions->GetAnalysisGas();
            m_gas.SetDescription(gas.GetName());
            m_gas.SetMnemonic(gas.GetAdsorptiveName());
        }
    } else {
        if (!m_gas.Read(in))
            return false;
        if (v <= 5) {
            if (!ReadOldGasPropertyData(in))
                return false;
        } else {
            m_gasPropertyFile.Read(in);
            if (!in || !m_compressibility.Read(in))
                return false;
        }
        // Versions 3 to 6 hold these three fields at the tail. They must be set before
        // ApplyReadFixUps, which asks whether the application name is empty.
        if (v <= 6) {
            CStr model, application;
            model.Read(in);
            application.Read(in);
            const int16_t port = NBinary::Get<int16_t>(in);
            if (!in)
                return false;
            SetModelId(model);
            SetApplicationName(application);
            SetPortNumber(uint16_t(port));
        }
    }
    ApplyReadFixUps(v);
    return bool(in);
}

// Brings old records to the present units. Each conversion is tied to the stored version, so a
// record saved again with the current version is not converted a second time.
void CollectedData::ApplyReadFixUps(uint8_t version)
{
    // The index moves on only when nothing was removed, since the next event slides into the freed
    // place. With kinds 5, 5, 2 it stays at 0 for two removals and then passes the third.
    for (uint16_t i = 0; i < m_events.GetCount();) {
        if (m_events.GetAt(i).GetKind() == kAnalysisEventKind)
            m_events.RemoveAt(i);
        else
            ++i;
    }
    // Event temperatures before version 8 are converted, with two exceptions: the option is set,
    // or the root file's first attribute is 7460 and the record names an application.
    if (version < 8 && !IsOptionSet(NChemiOption::EventTemperatures)) {
        CSubsetFile* root = GetRootFile();
        const bool older7460 = root && root->GetAttributeText(0).EqualsText(u"7460") && !GetApplicationName().IsEmpty();
        if (!older7460)
            for (uint16_t i = 0; i < m_events.GetCount(); ++i)
                m_events.GetAt(i).ConvertTemperaturesToCelsius();
    }
    // From version 9 on the rates are stored already scaled, because AddLeakTestResult scales them
    // under the same option before appending.
    if (version < 9 && IsOptionSet(NChemiOption::LeakValueScaled))
        for (uint16_t i = 0; i < m_leaks.GetCount(); ++i)
            m_leaks.GetAt(i).ScaleRates();
}

// The order must match the newest branches of ReadBody. A new field needs a higher version, a
// branch there for older records and its share in GetStreamSize. One check at the end is enough,
// as a failed stream stays failed.
bool CollectedData::WriteBody(std::ostream& out) const
{
    CollectedDataBase::WriteBody(out);
    m_freeSpace.Write(out);
    NBinary::PutDouble(out, m_analysisTemperature);
    m_leaks.Write(out);
    m_events.Write(out);
    m_first.Write(out);
    m_repeat.Write(out);
    m_gas.Write(out);
    m_gasPropertyFile.Write(out);
    m_compressibility.Write(out);
    return bool(out);
}

// ---- links and run data ------------------------------------------------------------

void CollectedData::InitialiseFromConditions(double correctionBase, double correctionAmount,
                                             double correctionLimit,
                                             const CCompressibilityDataContainer& compressibility)
{
    // Without conditions nothing is set, not even the corrections and the compressibility passed
    // in.
    if (!m_conditions)
        return;
    m_freeSpace.SetDefaults();
    m_freeSpace.CopyFromConditions(m_conditions->GetFreeSpace());
    // Both isotherms get the same correction; RecalculateTable reads it back from the table when
    // it computes from the cold free space alone.
    for (CChemStatPressureTable* table : {&m_first, &m_repeat}) {
        table->SetCorrectionBase(correctionBase);
        table->SetCorrectionAmountAndLimit(correctionAmount, correctionLimit);
    }
    // Copied as of now: later edits of the conditions do not alter the temperature or file name
    // kept with the run.
    m_analysisTemperature = m_conditions->GetTemperature().GetAnalysisTemperature().GetValue();
    m_gasPropertyFile = m_conditions->GetAnalysisGas().GetFpiFileName();
    m_compressibility = compressibility;
}

// Slot 0 of a row is the measured pressure and slot 2 the dosed amount; slots 3 and 4 are filled
// later by RecalculateTable. False has two meanings: the table refused the row, and then no
// listener is told, or the row was kept without temperatures.
bool CollectedData::AddPoint(CChemStatPressureTable& table, double pressure, double dosed, int16_t time, double t1,
                             double t2)
{
    CPressureData row;
    row.m_values[0] = pressure;
    row.m_values[2] = dosed;
    row.m_kind = time;
    // Taken before the append, so it is the index of the new row.
    const int index = table.GetCount();
    if (!table.Append(row))
        return false;
    bool withTemperatures = index < TemperaturePoints;
    if (withTemperatures) {
        table.SetFirstTemperature(index, t1);
        table.SetSecondTemperature(index, t2);
    } else if (!m_reportedFullArrays) {
        // One flag serves both isotherms, so the log gets a single line per object. The number
        // logged is the first point without temperatures, counted from 1.
        m_reportedFullArrays = true;
        CLogger::Get().WriteLine(CStr(wformat(CStr(kTextPointsWithoutTemperatures)) % GetFileSpec().GetFullPath() %
                                      (TemperaturePoints + 1)));
    }
    Changed();
    return withTemperatures;
}

bool CollectedData::AddFirstIsothermPoint(double pressure, double quantityDosed, int16_t elapsedTime,
                                          double firstTemperature, double secondTemperature)
{
    return AddPoint(m_first, pressure, quantityDosed, elapsedTime, firstTemperature, secondTemperature);
}

bool CollectedData::AddRepeatIsothermPoint(double pressure, double quantityDosed, int16_t elapsedTime,
                                           double firstTemperature, double secondTemperature)
{
    return AddPoint(m_repeat, pressure, quantityDosed, elapsedTime, firstTemperature, secondTemperature);
}

void CollectedData::AddExperimentEvent(const CExperimentEvent& event)
{
    m_events.Append(event);
    Changed();
}

void CollectedData::AddLeakTestResult(int16_t elapsedTime, double rate1, double rate2, int16_t result)
{
    CLeakTestEntry entry(elapsedTime, rate1, rate2, result);
    if (IsOptionSet(NChemiOption::LeakValueScaled))
        entry.ScaleRates();
    m_leaks.Append(entry);
    Changed();
}

int16_t CollectedData::SetMeasuredFreeSpace(double value, int16_t code)
{
    const int16_t answer = m_freeSpace.SetMeasuredFreeSpace(value, code);
    Changed();
    return answer;
}

// ---- listeners ---------------------------------------------------------------------

void CollectedData::AddListener(CollectedDataListener* listener)
{
    if (!listener)
        return;
    // Removing it first means a listener added twice is still called once; it moves to the end of
    // the order.
    std::erase(m_listeners, listener);
    m_listeners.push_back(listener);
}

void CollectedData::RemoveListener(CollectedDataListener* listener)
{
    if (listener)
        std::erase(m_listeners, listener);
}

// Only the outermost bracket notifies: going from 2 to 1 is silent, from 1 to 0 calls the
// listeners, whether or not anything changed in between. An extra call at depth 0 does nothing.
void CollectedData::EndUpdate()
{
    const int16_t before = m_updateDepth;
    if (m_updateDepth > 0)
        --m_updateDepth;
    // Walks a copy of the list, so that a listener may add or remove listeners during the call
    // without upsetting the loop. One removed meanwhile is still called in this round.
    if (before == 1)
        for (CollectedDataListener* listener : std::vector<CollectedDataListener*>(m_listeners))
            listener->CollectedDataChanged(*this);
}

void CollectedData::Changed()
{
    if (m_updateDepth != 0)
        return;
    for (CollectedDataListener* listener : std::vector<CollectedDataListener*>(m_listeners))
        listener->CollectedDataChanged(*this);
}

// ---- hub ---------------------------------------------------------------------------

int CollectedData::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    // The base sees every request first, also those for other keys; its answer counts only for our
    // own key and when the free space is not being asked for.
    const int base = CollectedDataBase::HandleRequest(key, request);
    if (key != GetOwnKey())
        return 2;
    // 1 means a measured free space is there, 0 that it is still missing.
    if (request && request->m_code == FreeSpaceRequest)
        return m_freeSpace.IsMeasurementMissing() ? 0 : 1;
    return base;
}

void CollectedData::OnNotify(const HubKey& key, intptr_t argument)
{
    if (key != GetOwnKey() || !IsWriteRequest(argument))
        return;
    const int32_t state = GetFileState();
    if (state == 4 || state == 8 || state == 5 || state == 10)
        MergeFromFile(GetRootFile());
}

// Merging comes first so that data another holder has written is not replaced by our older state,
// and the notice comes last so that receivers read the finished file. The file must not be null
// here.
int CollectedData::WriteMergedToFile(CSubsetFile* file)
{
    MergeFromFile(file);
    const int written = file->WriteSubset(this);
    if (!GetOwnKey().IsNull() && m_hub) {
        // Lives on the stack, so receivers may use the pointer only during the call.
        CBaseRequest request(WriteRequestKind, WriteRequestKind, CBaseRequest::CarrierPlain);
        m_hub->Notify(this, GetOwnKey(), reinterpret_cast<intptr_t>(&request));
    }
    return written;
}

// States 4 and 10 take the run data from the file and keep their own report selections and entered
// free space; state 5 does the reverse. Other states take nothing. Listeners are not told from
// here.
void CollectedData::MergeFromFile(CSubsetFile* file)
{
    if (!file)
        return;
    auto copy = std::make_unique<CollectedData>(m_hub, file->GetFileSpec(), kStandAloneState);
    if (copy->GetFileState() != kStandAloneState)
        return;
    const int32_t state = GetFileState();
    if (state == 4 || state == 10) {
        copy->ReloadFromFile();
        const uint16_t n1 = m_first.GetCount(), n2 = m_repeat.GetCount();
        m_leaks = copy->m_leaks;
        m_events = copy->m_events;
        m_analysisTemperature = copy->m_analysisTemperature;
        SetInstrumentTypeCode(copy->GetInstrumentTypeCode());
        SetUnitNumber(copy->GetUnitNumber());
        SetSerialNumber(copy->GetSerialNumber());
        SetRecordFlag(copy->GetRecordFlag());
        SetStartTimeStamp(copy->GetStartTime());
        SetEndTimeStamp(copy->GetEndTime());
        // n is our row count before the merge. With 3 own rows and 5 in the file, rows 3 and 4 are
        // appended whole, while rows 0 to 2 get only pressure, dose and time, so that their report
        // selections survive.
        auto merge = [](CChemStatPressureTable& own, const CChemStatPressureTable& theirs, uint16_t n) {
            const uint16_t c = theirs.GetCount();
            for (uint16_t i = n; i < c; ++i)
                own.Append(theirs.GetAt(i));
            for (uint16_t i = 0; i < n && i < own.GetCount(); ++i) {
                const CPressureData& row = theirs.GetAt(i);
                CPressureData* mine = own.RowAt(i);
                mine->m_values[0] = row.m_values[0];
                mine->m_values[2] = row.m_values[2];
                mine->m_kind = row.m_kind;
            }
            // Temperatures are kept in the table beside the rows, so appending rows does not bring
            // them along.
            for (int i = 0; i < c && i < TemperaturePoints; ++i) {
                own.SetFirstTemperature(i, theirs.GetFirstTemperature(i));
                own.SetSecondTemperature(i, theirs.GetSecondTemperature(i));
            }
        };
        merge(m_first, copy->m_first, n1);
        merge(m_repeat, copy->m_repeat, n2);
        m_freeSpace.CopyMeasuredFrom(copy->m_freeSpace);
    } else if (state == 5) {
        // Only rows present on both sides are matched. Each bit is copied whether set or not, so a
        // selection cleared in the file is cleared here too.
        const uint16_t common = std::min(copy->m_first.GetCount(), m_first.GetCount());
        for (uint16_t i = 0; i < common; ++i) {
            CPressureData* mine = m_first.RowAt(i);
            const CPressureData& theirs = copy->m_first.GetAt(i);
            for (int bit = 0; bit < 30; ++bit)
                mine->SetReport(bit, theirs.HasReport(bit));
        }
        m_freeSpace.CopyEnteredFrom(copy->m_freeSpace);
    }
}

// ---- gas data ----------------------------------------------------------------------

CGasCompressibilityTable* CollectedData::GetCompressibilityTable()
{
    // A null answer makes RecalculateTable use the plain formula without compressibility.
    // Otherwise the pointer is to a member and lives no longer than this object.
    if (!IsOptionSet(NChemiOption::CollectedData4100) || m_compressibility.record.IsTableMissing())
        return nullptr;
    return &m_compressibility.record;
}

double CollectedData::GetNonIdealityValue() const
{
    return m_conditions ? m_conditions->GetAnalysisGas().GetNonIdealityFactor() : 0.0;
}

int CollectedData::LoadCompressibilityFromFile(const CFileSpec& file)
{
    // The name is stored before loading and stays whatever the load answers.
    m_gasPropertyFile = file.GetFullPath();
    return m_compressibility.record.LoadFromFile(file.GetFullPath());
}

int CollectedData::SaveCompressibilityToFile(const CFileSpec& file)
{
    return m_compressibility.record.SaveToFile(file.GetFullPath());
}

// ---- XML ---------------------------------------------------------------------------

void CollectedData::ExportXml(pugi::xml_node root) const
{
    pugi::xml_node info = root.child("sampleInformation");
    if (!info)
        info = root.append_child("sampleInformation");
    AddXmlStringParam(info, "modelID", GetModelId());
    AddXmlStringParam(info, "serialNumber", GetSerialNumber());
    pugi::xml_node port = AddXmlTypedElement(info, "portNumber", "int");
    port.append_child("value").text().set(unsigned(GetPortNumber()));
    m_freeSpace.ExportXml(info);
    {
        // The classic locale gives a decimal point under any user setting. The stream's default of
        // six significant digits applies: 35.123456 is exported as 35.1235.
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << m_analysisTemperature;
        info.append_child("analysistemperature").text().set(text.str().c_str());
    }
    pugi::xml_node data = root.child("collectedData");
    if (!data)
        data = root.append_child("collectedData");
    AddXmlDataNode(data, "ExperimentLog");
    for (uint16_t i = 0; i < m_events.GetCount(); ++i) {
        const CExperimentEvent& e = m_events.GetAt(i);
        pugi::xml_node n = data.append_child("staticchemiexperimentevent");
        AddXmlTypedElement(n, "task", "int").append_child("value").text().set(int(e.GetTask()));
        AddXmlStringParam(n, "name", e.GetName());
        AddXmlStringParam(n, "time", e.GetTimeText());
        AddXmlStringParam(n, "gassymbol", e.GetGasSymbolText());
        WriteXmlTypedDouble(n, "temperature", e.GetTemperature());
        AddXmlTypedElement(n, "duration", "int").append_child("value").text().set(int(e.GetDuration()));
        WriteXmlTypedDouble(n, "pressure", e.GetPressure());
    }
}
