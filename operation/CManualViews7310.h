#pragma once
// The two views of the analyzer unit that manual control draws: the
// manual-control schematic and the all-readings table. Both listen to the
// unit's manual source; the schematic's drawing and commands belong to
// manual control, here they show the gas names and the readings as text.

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/CMMDrawView.h"
#include "foundation/TFormatter.h"
#include "operation/CAllReadingsView.h"
#include "operation/CManualSrc.h"

class CInstConfig7310;

class CManualControlView7310 : public CMMDrawView, public CManualSnk {
public:
    CManualControlView7310(CMMViewFrame* frame, CManualSrc* source, std::shared_ptr<CInstConfig7310> config,
                           const plat::Rect& rect);
    ~CManualControlView7310() override;
    void Draw(plat::DC& dc) override;
    void OnGasNameA(uint16_t index, const CStr& name) override;
    void OnGasNameB(uint16_t index, const CStr& name) override;
    void OnRecordDone() override;
    const CStr& GetShownGas(int port) const { return m_gases[port < 0 || port > 11 ? 0 : port]; }

private:
    CManualSrc* m_source;
    std::shared_ptr<CInstConfig7310> m_config;
    CStr m_gases[12];
};

// The all-readings window of the unit: every reading of the manifold status
// in the current display units, kept current while the window is open. Rows
// of transducers the unit lacks, and the furnace block of units without it,
// are hidden (and still updated).
class CAllReadingsView7310 : public CAllReadingsView, public CManualSnk {
public:
    static constexpr int kTemplate = 32102;
    // The window is this many average character widths and line heights of
    // the dialog font.
    static constexpr int kWidthChars = 53, kHeightLines = 29;

    CAllReadingsView7310(const std::vector<SAllReadingsRow>& rows, CMMViewFrame* frame, CManualSrc* source,
                         std::shared_ptr<CInstConfig7310> config);
    ~CAllReadingsView7310() override;
    void OnRecord(const SManualStatus* record) override;
    int GetPreferredWidth() override;
    int GetPreferredHeight() override;
    int GetRowCount() const { return static_cast<int>(m_table.size()); }
    // The unit's row table.
    static const std::vector<SAllReadingsRow>& UnitRows();

private:
    void ApplyVisibility(const SManualStatus& status);

    std::vector<SAllReadingsRow> m_table;
    std::shared_ptr<CInstConfig7310> m_config;
};
