/*
 * Carries sample masses and free-space values along a port's queue of samples and judges whether
 * one queued sample suits the one before it. The two prepare methods copy values from the first
 * entry's sample into the shared port sample settings; ApplySettingsToSequence later puts those
 * settings into the queued samples, so a prepare call has to come first for the values to belong
 * to this sequence. SampleOf and IsGroup serve the other methods: they find the sample behind a
 * list entry and tell chemisorption from gas adsorption. DescribeSample and CompareSequenceEntries
 * turn what they find into text.
 */
#include "chemisorption/analysis/CSeqPort7310Config.h"

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/conditions/CTerminationOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/Format.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"

namespace seq_port_7310 {
constexpr int kTextAnalysisGas = 13520, kTextPretreatmentGas = 13516, kTextBackfillGas = 13521,
              kTextTaskHeading = 13518, kTextTaskLine = 13517, kTextGasThenChemi = 13523,
              kTextChemiThenGas = 13524, kTextHeatedThenTasks = 13540, kTextHeatedThenAmbient = 13541,
              kTextAmbientThenHeated = 13542, kTextTasksWithMode = 13544, kTextSummary = 13545;
// A sample gives or takes settings only in this status; one in another status is skipped on both
// sides, so its stored mass and free space stay as they are.
constexpr uint16_t kStatusNoData = 8;
const char16_t* const kLineEnd = u"\r\n";

CStr Format1(int id, const CStr& a) { return CStr(wformat(CStr(id)) % a); }

// Missing conditions count as no task list.
bool HasTaskList(CChemStatSample& sample)
{
    return sample.GetConditions() && sample.GetConditions()->GetPreparation().TaskListSwitch() != 0;
}
// Mode 0 stands for ambient in the sequence check, and a sample without conditions is treated the
// same way.
int16_t TemperatureMode(CChemStatSample& sample)
{
    return sample.GetConditions() ? sample.GetConditions()->GetTemperature().GetControlMode() : int16_t(0);
}
} // namespace seq_port_7310


// The shared pointer is locked from the list's weak one, so the sample stays alive while the
// caller holds the result. Null when there is no entry or no sample on the port.
std::shared_ptr<CSampleBase> CSeqPort7310Config::SampleOf(const std::shared_ptr<CAnalysisSamplesData>& entry,
                                                          uint32_t port)
{
    if (!entry)
        return nullptr;
    // In single-port mode the port asked for is ignored: with port 0 asked and port 2 selected,
    // the sample of port 2 is returned.
    if (entry->IsSinglePortMode())
        port = entry->GetSelectedPort();
    return entry->GetSampleAt(port).lock();
}

// The list's family attributes decide first; the class of the sample is asked just when neither
// attribute is set. A group other than 1 or 2 gives false.
bool CSeqPort7310Config::IsGroup(const std::shared_ptr<CAnalysisSamplesData>& entry, int group)
{
    if (!entry)
        return false;
    if (group == 1 && entry->IsSelectedFamilyGroup1())
        return true;
    if (group == 2 && entry->IsSelectedFamilyGroup2())
        return true;
    // A list whose attributes do not tell: the kind of document it holds.
    const uint32_t port = entry->IsSinglePortMode() ? entry->GetSelectedPort() : 0;
    // Outside single-port mode the sample on port 0 speaks for the whole list.
    std::shared_ptr<CSampleBase> sample = entry->GetSampleAt(port).lock();
    // A list marked as the other group ends here, so the class of its sample cannot overrule the
    // mark. With no mark and no sample, both groups are denied.
    if (!sample || entry->IsSelectedFamilyGroup1() || entry->IsSelectedFamilyGroup2())
        return false;
    const bool chemi = dynamic_cast<CChemStatSample*>(sample.get()) != nullptr;
    return group == 1 ? chemi : group == 2 ? !chemi : false;
}

std::shared_ptr<CAnalysisSamplesData> CSeqPort7310Config::CreateGasSampleList(uint32_t portCount,
                                                                              uint32_t dataStatusMask,
                                                                              uint32_t acceptedStatusMask)
{
    return std::make_shared<CGasAnalysisSamplesData>(portCount, dataStatusMask, acceptedStatusMask);
}

std::shared_ptr<CAnalysisSamplesData> CSeqPort7310Config::CreateChemiSampleList(uint32_t portCount)
{
    return std::make_shared<CChemStatAnalysisSamplesData>(portCount);
}

// Takes over the mass alone; free-space values set earlier from a chemisorption sample stay in the
// settings.
void CSeqPort7310Config::TakeSettingsFromGasSample(const std::shared_ptr<CAnalysisSamplesData>& entry, uint32_t port)
{
    std::shared_ptr<CSampleBase> sample = SampleOf(entry, port);
    if (!sample || dynamic_cast<CChemStatSample*>(sample.get()) || sample->GetStatus() != seq_port_7310::kStatusNoData)
        return;
    if (CSampleInformationBase* info = sample->GetSampleInformation())
        GetPortSampleSettings().mass = info->GetSampleMass();
}

void CSeqPort7310Config::TakeSettingsFromChemiSample(const std::shared_ptr<CAnalysisSamplesData>& entry,
                                                     uint32_t port)
{
    auto* sample = dynamic_cast<CChemStatSample*>(SampleOf(entry, port).get());
    if (!sample || sample->GetStatus() != seq_port_7310::kStatusNoData)
        return;
    SPortSampleSettings& settings = GetPortSampleSettings();
    if (CSampleInformationBase* info = sample->GetSampleInformation())
        settings.mass = info->GetSampleMass();
    // Mass and free space are taken independently: a sample without sample information still hands
    // on its free-space values, and the reverse.
    if (CAnalysisConditions* conditions = sample->GetConditions()) {
        settings.firstFreeSpace = conditions->GetFreeSpace().GetFirstCurrent();
        settings.secondFreeSpace = conditions->GetFreeSpace().GetSecondCurrent();
    }
}

// The first entry is the source of the values. The result is true even when the sequence is empty
// or its sample gave nothing, so it does not tell whether the settings changed.
bool CSeqPort7310Config::PrepareGasSequence(CPortSequence& sequence, uint32_t port)
{
    if (!sequence.empty())
        TakeSettingsFromGasSample(sequence.front(), port);
    return true;
}

bool CSeqPort7310Config::PrepareChemiSequence(CPortSequence& sequence, uint32_t port)
{
    if (!sequence.empty())
        TakeSettingsFromChemiSample(sequence.front(), port);
    return true;
}

CStr CSeqPort7310Config::GetName() const { return CStr(TextName); }

// Adds nothing unless the entry holds a chemisorption sample with conditions. The rows come in a
// fixed order: three gases, the task heading, then the tasks.
void CSeqPort7310Config::DescribeSample(const std::shared_ptr<CAnalysisSamplesData>& entry, uint32_t port,
                                        CMMListBoxField* list)
{
    auto* sample = dynamic_cast<CChemStatSample*>(SampleOf(entry, port).get());
    CAnalysisConditions* conditions = sample ? sample->GetConditions() : nullptr;
    if (!conditions || !list)
        return;
    CPreparationOptions& preparation = conditions->GetPreparation();
    list->AddString(seq_port_7310::Format1(seq_port_7310::kTextAnalysisGas, conditions->GetAnalysisGas().GetAdsorptiveName()));
    list->AddString(seq_port_7310::Format1(seq_port_7310::kTextPretreatmentGas, preparation.GetGas().GetAdsorptiveName()));
    list->AddString(seq_port_7310::Format1(seq_port_7310::kTextBackfillGas, conditions->GetTermination().GetGas().GetAdsorptiveName()));
    list->AddString(CStr(seq_port_7310::kTextTaskHeading));
    CTaskList& tasks = preparation.GetTaskList();
    // The limit counts positions, not rows: of 25 tasks the first 20 are looked at, and if two of
    // those have no text, 18 rows appear.
    for (uint16_t i = 0; i < tasks.GetCount() && i < MaxDescribedTasks; ++i) {
        CTaskBase* task = tasks.GetAt(i);
        if (!task)
            continue;
        const CStr rowText = task->GetListRowText();
        if (rowText.IsEmpty())
            continue;
        const uint16_t kind = task->GetTaskKind();
        // Evacuation and leak tasks show an empty gas; the argument is still passed, so that the
        // temperature keeps its place as the third one.
        const CStr gas = kind == TaskEvacuation || kind == TaskLeak ? CStr() : task->Gas().GetMnemonic();
        list->AddString(CStr(wformat(CStr(seq_port_7310::kTextTaskLine)) % rowText % gas % task->GetTemperature().GetValueText()));
    }
}

void CSeqPort7310Config::ListChemiEntryDetails(const CPortSequence& sequence, size_t index, uint32_t port,
                                               CMMListBoxField* list)
{
    if (index < sequence.size())
        DescribeSample(sequence[index], port, list);
}

// Works on newly loaded samples and releases them again, so sample pointers taken from the entries
// before the call must not be relied on afterwards. The first entry, where the values came from,
// is treated like the rest. The result is 1 in every case and does not count the samples changed.
int CSeqPort7310Config::ApplySettingsToSequence(CPortSequence& sequence, uint32_t port)
{
    const SPortSampleSettings& settings = GetPortSampleSettings();
    for (const std::shared_ptr<CAnalysisSamplesData>& entry : sequence) {
        if (!entry)
            continue;
        // Samples still loaded are dropped first, so the values go into a new load and not into
        // one held since earlier.
        entry->ReleaseAllSamples();
        entry->LoadSamples(4);
        if (entry->GetSamplesLoaded() == 0) {
            entry->ReleaseAllSamples();
            continue;
        }
        std::shared_ptr<CSampleBase> sample = SampleOf(entry, port);
        if (sample && sample->GetStatus() == seq_port_7310::kStatusNoData) {
            if (auto* chemi = dynamic_cast<CChemStatSample*>(sample.get())) {
                // The class of the document and the group of the list have to agree before
                // anything is written; a chemisorption sample in a list marked as group 2 alone
                // stays untouched.
                if (IsGroup(entry, 1)) {
                    if (CSampleInformationBase* info = chemi->GetSampleInformation())
                        info->GetSampleMass() = settings.mass;
                    if (CAnalysisConditions* conditions = chemi->GetConditions()) {
                        conditions->GetFreeSpace().SetFirstCurrent(settings.firstFreeSpace);
                        conditions->GetFreeSpace().SetSecondCurrent(settings.secondFreeSpace);
                    }
                    // Written before the release at the end of the loop, which would otherwise
                    // drop the new values together with the loaded sample.
                    sample->WriteTo(CFileSpec());
                }
            } else if (IsGroup(entry, 2)) {
                if (CSampleInformationBase* info = sample->GetSampleInformation())
                    info->GetSampleMass() = settings.mass;
                sample->WriteTo(CFileSpec());
            }
        }
        entry->ReleaseAllSamples();
    }
    return 1;
}

bool CSeqPort7310Config::CompareSequenceEntries(const std::shared_ptr<CAnalysisSamplesData>& previous,
                                                const std::shared_ptr<CAnalysisSamplesData>& next, CStr& warning,
                                                CStr& error)
{
    if (!next)
        return false;
    // Adds one line to the warning. The summary goes into the error text only while that is empty,
    // so an error already set for the next sample is kept.
    auto warn = [&](int id) {
        warning = warning + CStr(id) + CStr(seq_port_7310::kLineEnd);
        if (error.IsEmpty())
            error = CStr(seq_port_7310::kTextSummary) + CStr(seq_port_7310::kLineEnd);
    };
    CChemStatSample* nextChemi = nullptr;
    // Holds the sample for as long as nextChemi points to it.
    std::shared_ptr<CSampleBase> nextSample;
    if (IsGroup(next, 1)) {
        nextSample = SampleOf(next, 0);
        nextChemi = dynamic_cast<CChemStatSample*>(nextSample.get());
        if (!nextChemi)
            return false;
        // A task list together with a control mode other than 0 is an error of the next sample
        // itself, whatever comes before it in the sequence.
        if (seq_port_7310::HasTaskList(*nextChemi) && seq_port_7310::TemperatureMode(*nextChemi) != 0)
            error = CStr(seq_port_7310::kTextTasksWithMode) + CStr(seq_port_7310::kLineEnd);
    }
    // Without a predecessor, or with one that has no samples loaded, there is no pair to compare
    // and just the check above counts.
    if (previous && previous->CountLoadedSamples() > 0) {
        if (IsGroup(previous, 2) && IsGroup(next, 1)) {
            warn(seq_port_7310::kTextGasThenChemi);
        } else if (IsGroup(previous, 1) && IsGroup(next, 2)) {
            warn(seq_port_7310::kTextChemiThenGas);
        } else if (IsGroup(previous, 1) && IsGroup(next, 1)) {
            std::shared_ptr<CSampleBase> previousSample = SampleOf(previous, 0);
            auto* previousChemi = dynamic_cast<CChemStatSample*>(previousSample.get());
            if (!previousChemi || !nextChemi)
                return false;
            // From mode 0, a change to another mode is reported if the next sample has no task
            // list. From another mode, a task list is reported first, else a return to mode 0;
            // mode 1 followed by mode 1 without tasks gives no warning.
            if (seq_port_7310::TemperatureMode(*previousChemi) == 0) {
                if (!seq_port_7310::HasTaskList(*nextChemi) && seq_port_7310::TemperatureMode(*nextChemi) != 0)
                    warn(seq_port_7310::kTextAmbientThenHeated);
            } else if (seq_port_7310::HasTaskList(*nextChemi)) {
                warn(seq_port_7310::kTextHeatedThenTasks);
            } else if (seq_port_7310::TemperatureMode(*nextChemi) == 0) {
                warn(seq_port_7310::kTextHeatedThenAmbient);
            }
        }
    }
    // Judged by the texts themselves, so both must come in empty for the result to speak of this
    // pair alone.
    return !warning.IsEmpty() || !error.IsEmpty();
}
