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

// One row of the all-readings table: a 32-bit float at an offset of the
// unit's manifold status record, shown with a formatter.
struct SAllReadingsRow {
    uint32_t labelTextId;
    uint32_t unitTextId;
    uint32_t offset;
    TFormatter<double>* formatter;
    uint32_t thirdTextId;
};

class CAllReadingsView7310 : public CMMDrawView, public CManualSnk {
public:
    CAllReadingsView7310(const SAllReadingsRow* rows, int count, CMMViewFrame* frame, CManualSrc* source,
                         std::shared_ptr<CInstConfig7310> config);
    ~CAllReadingsView7310() override;
    void Draw(plat::DC& dc) override;
    void OnRecord(const SManualStatus* record) override;
    int GetPreferredWidth() override;
    int GetPreferredHeight() override;
    // The value text of a row from the last record.
    CStr GetRowText(int row) const;
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<SAllReadingsRow> m_rows;
    CManualSrc* m_source;
    std::shared_ptr<CInstConfig7310> m_config;
    uint8_t m_record[SManualStatus::kSize] = {};
};
