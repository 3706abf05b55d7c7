#pragma once
// The recording selection of the record-start and store-recording steps: a
// set name and one flag per channel the step kind offers. The channel codes
// belong to the step kind; 0xFFFF marks a channel this kind cannot record.

#include <cstdint>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

class CMMBaseView;
class CScrScriptBase;
class CScrRecordingSets;

class CScrAnlRecordData : public CDataContainer {
public:
    CScrAnlRecordData(uint32_t family, uint32_t channelCount, const uint16_t* codes, const CStr& defaultName);
    CScrAnlRecordData(const CScrAnlRecordData&) = default;
    CScrAnlRecordData& operator=(const CScrAnlRecordData&) = default;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(m_name.GetStreamSize()) + 2 * m_channelCount + 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    bool HasChannels() const;
    CStr GetChannelList() const;
    // A text field for the name (no length limit) and, for each channel
    // below n (all offered channels when n is 0) that this kind can record,
    // a check field on control firstCheck + i. The fields keep pointers into
    // this selection.
    void AddEditorFields(CMMBaseView& editor, uint32_t nameControl, uint32_t firstCheck, uint32_t n);
    void AssignSelection(const CScrAnlRecordData& other);
    void Register(CScrRecordingSets& sets) const;
    void Unregister(CScrRecordingSets& sets) const;
    bool IsConsistent(const CScrRecordingSets& sets) const;
    void EmitStoreRecording(CScrScriptBase& program, CScrRecordingSets& sets) const;
    void EmitStartRecording(CScrScriptBase& program, CScrRecordingSets& sets, double intervalSeconds) const;

    // The indices of the selected channels, ascending.
    std::vector<uint16_t> GetSelectedChannels() const;
    uint32_t GetChannelCount() const { return m_channelCount; }
    uint16_t GetCode(uint32_t channel) const { return channel < m_channelCount ? m_codes[channel] : 0xFFFF; }

    uint32_t m_family;
    CStr m_defaultName;
    CStr m_name;
    std::vector<uint16_t> m_selection;

private:
    // Which codes of the selected channels the unit receives.
    std::vector<uint16_t> SelectedCodes() const;
    uint32_t m_channelCount;
    const uint16_t* m_codes;
};
