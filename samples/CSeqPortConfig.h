#pragma once
// CSeqPortConfig: how a unit model builds port sequences: it makes the
// entry lists by the kind of sample (chemisorption, gas adsorption, a third
// family it does not support), checks each entry against the one before
// it, lists an entry's details and prepares a run from the first entry.
// The unit model's configuration derives from it; the defaults here make
// the lists and accept every entry.

#include <memory>
#include <vector>

#include "foundation/CStr.h"

class CAnalysisSamplesData;
class CMMListBoxField;

using CPortSequence = std::vector<std::shared_ptr<CAnalysisSamplesData>>;

class CSeqPortConfig {
public:
    virtual ~CSeqPortConfig() = default;

    virtual std::shared_ptr<CAnalysisSamplesData> MakeGasList(uint32_t portCount, uint32_t dataStatusMask,
                                                              uint32_t acceptedStatusMask);
    virtual std::shared_ptr<CAnalysisSamplesData> MakeChemiList(uint32_t portCount);
    virtual std::shared_ptr<CAnalysisSamplesData> MakeGroup5List(uint32_t /*portCount*/) { return nullptr; }

    virtual bool PrepareGasSequence(CPortSequence& /*sequence*/, uint32_t /*port*/) { return true; }
    virtual bool PrepareChemiSequence(CPortSequence& /*sequence*/, uint32_t /*port*/) { return true; }
    virtual bool PrepareGroup5Sequence(CPortSequence& /*sequence*/, uint32_t /*port*/) { return true; }

    virtual CStr GetGasEntryDetails(const CPortSequence& /*sequence*/, size_t /*index*/, uint32_t /*port*/)
    {
        return CStr();
    }
    virtual void ListChemiEntryDetails(const CPortSequence& /*sequence*/, size_t /*index*/, uint32_t /*port*/,
                                       CMMListBoxField* /*list*/)
    {
    }
    virtual void ListGroup5EntryDetails(const CPortSequence& /*sequence*/, size_t /*index*/, uint32_t /*port*/,
                                        CMMListBoxField* /*list*/)
    {
    }
    // Applies the run's starting values to every entry.
    virtual void ApplyStartValues(CPortSequence& /*sequence*/, uint32_t /*port*/) {}
    // Whether the entry may follow the previous one (none for the first);
    // the two texts say why not.
    virtual bool CheckEntry(const std::shared_ptr<CAnalysisSamplesData>& /*entry*/,
                            const std::shared_ptr<CAnalysisSamplesData>& /*previous*/, CStr& /*first*/,
                            CStr& /*second*/)
    {
        return true;
    }
};
