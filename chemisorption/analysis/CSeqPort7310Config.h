#pragma once
// CSeqPort7310Config: the port-sequence policy of the chemisorption unit.
// A sequence may mix chemisorption samples (family group 1) and
// gas-adsorption samples (group 2); the policy makes the entry lists,
// carries the masses and free-space values of a fresh sample to the fresh
// samples that follow it, describes a chemisorption sample in the sequence
// list and checks whether one sample may follow another. It holds no data.

#include <memory>

#include "samples/CSeqPortConfig.h"
#include "foundation/CStr.h"

class CChemStatSample;
class CSampleBase;

class CSeqPort7310Config : public CSeqPortConfig {
public:
    static constexpr int TextName = 13522;
    static constexpr int MaxDescribedTasks = 20;

    CSeqPort7310Config() = default;
    ~CSeqPort7310Config() override = default;

    std::shared_ptr<CAnalysisSamplesData> CreateGasSampleList(uint32_t portCount, uint32_t dataStatusMask,
                                                              uint32_t acceptedStatusMask);
    std::shared_ptr<CAnalysisSamplesData> CreateChemiSampleList(uint32_t portCount);
    void TakeSettingsFromGasSample(const std::shared_ptr<CAnalysisSamplesData>& entry, uint32_t port);
    void TakeSettingsFromChemiSample(const std::shared_ptr<CAnalysisSamplesData>& entry, uint32_t port);
    CStr GetName() const;
    void DescribeSample(const std::shared_ptr<CAnalysisSamplesData>& entry, uint32_t port, CMMListBoxField* list);
    int ApplySettingsToSequence(CPortSequence& sequence, uint32_t port);
    // True when it wrote a text: a warning about the pair (appended to the
    // warning text) or the error of the next sample.
    bool CompareSequenceEntries(const std::shared_ptr<CAnalysisSamplesData>& previous,
                                const std::shared_ptr<CAnalysisSamplesData>& next, CStr& warning, CStr& error);

    // CSeqPortConfig, as the sequence editor calls it.
    std::shared_ptr<CAnalysisSamplesData> MakeGasList(uint32_t portCount, uint32_t dataStatusMask,
                                                      uint32_t acceptedStatusMask) override
    {
        return CreateGasSampleList(portCount, dataStatusMask, acceptedStatusMask);
    }
    std::shared_ptr<CAnalysisSamplesData> MakeChemiList(uint32_t portCount) override
    {
        return CreateChemiSampleList(portCount);
    }
    bool PrepareGasSequence(CPortSequence& sequence, uint32_t port) override;
    bool PrepareChemiSequence(CPortSequence& sequence, uint32_t port) override;
    void ListChemiEntryDetails(const CPortSequence& sequence, size_t index, uint32_t port,
                               CMMListBoxField* list) override;
    void ApplyStartValues(CPortSequence& sequence, uint32_t port) override { ApplySettingsToSequence(sequence, port); }
    bool CheckEntry(const std::shared_ptr<CAnalysisSamplesData>& entry,
                    const std::shared_ptr<CAnalysisSamplesData>& previous, CStr& first, CStr& second) override
    {
        return !CompareSequenceEntries(previous, entry, first, second);
    }

    // The entry's sample on the port (its selected port when the entry is
    // in single-port mode), and the family group of its file.
    static std::shared_ptr<CSampleBase> SampleOf(const std::shared_ptr<CAnalysisSamplesData>& entry, uint32_t port);
    static bool IsGroup(const std::shared_ptr<CAnalysisSamplesData>& entry, int group);
};
