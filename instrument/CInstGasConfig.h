#pragma once
// The gases connected to a unit's inlet ports, kept in a small subset in the
// unit's hardware folder (the configuration's file 6) and pushed into the
// unit configuration and its manual-control source. On start-up a newer gas
// configuration left by another installation is taken over.

#include <memory>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CTimeStamp.h"
#include "instrument/CInstConfigBase.h"

class CGasMnemonicComboBox;
class CInstConfig7310;
class CManualSrc;
class CMMFormDialog;
struct zEvent;

class CInstGasConfig : public CCoordSubset, public CInstConfigData {
public:
    static constexpr uint16_t SubsetId = 1073;
    static constexpr int PortCount = 6;
    static constexpr uint32_t GasButtonControl = 105;
    static constexpr int EditTemplate = 32060;
    static constexpr int EditTemplateTwoSets = 32061;
    static constexpr int EditTitleTextId = 32425;
    static constexpr uint32_t FirstPickerControl = 1000;

    // Binds the subset to the configuration's file 6 through the hub.
    CInstGasConfig(Hub* hub, std::shared_ptr<CInstConfig7310> config);
    ~CInstGasConfig() override;

    // The start-up sequence: read the own file (defaults when it fails),
    // take over the candidate when its change time is later, warn, push the
    // names. An empty candidate means none was found.
    void Start(const CFileSpec& candidate);

    // The gas file another installation left for this unit: the own file's
    // name in the alternative settings folder, else the alternative
    // settings file itself; empty without one.
    static CFileSpec CandidateFile(const CInstConfig7310& config);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint8_t GetVersion() const override { return 2; }
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;

    // The configuration dialog gets the gas button (disabled while the unit
    // is busy), which opens the edit dialog.
    void AddToConfigDialog(CMMFormDialog* dialog) override;
    // The modal edit dialog of the gas names; answers 1.
    int EditGases();
    // What a start would refuse in these port gases (ports numbered from 2),
    // one line each; empty when nothing.
    static CStr GasProblems(const std::vector<CStr>& ports, bool needsHydrogen);
    int OnGasButton(zEvent* event);
    int OnPickerChanged(zEvent* event);

    void SetManualSource(CManualSrc* source);
    void PushGasNames();
    // The gases the pickers offer: an empty entry, then the distinct names
    // (ignoring case), with "He" for the second set of ports.
    std::vector<CStr> KnownGases() const;

    const CStr& GetFirstGas(int i) const { return m_first[i < 0 || i >= PortCount ? 0 : i]; }
    const CStr& GetSecondGas(int i) const { return m_second[i < 0 || i >= PortCount ? 0 : i]; }
    void SetFirstGas(int i, const CStr& name);
    void SetSecondGas(int i, const CStr& name);
    const CTimeStamp& GetChangeTime() const { return m_changedAt; }
    void SetChangeTime(const CTimeStamp& time) { m_changedAt = time; }
    bool IsFileAttached() const { return m_attached; }
    bool WasImported() const { return m_imported; }

private:
    CStr m_first[PortCount];
    CStr m_second[PortCount];
    CTimeStamp m_changedAt;
    CStr m_texts[3];
    std::shared_ptr<CInstConfig7310> m_config;
    CManualSrc* m_manual = nullptr;
    CMMFormDialog* m_configDialog = nullptr;
    CGasMnemonicComboBox* m_pickers[2 * PortCount] = {};
    bool m_attached = false;
    bool m_imported = false;
};
