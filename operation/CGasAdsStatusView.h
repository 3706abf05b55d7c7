#pragma once
// The status view of an analyzer's ports: per port a number, four progress
// bars for the phases of the run, the sample line, a table of the current
// values (run state, counters, pressures, quantity, Po, elapsed time) and
// the step line. It is fed one update per kind of status item; each update
// stores the port's text and repaints the view without erasing. A change of
// units reloads the headers and formats the stored values anew.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "forms/CMMDrawView.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CStr.h"

class CGasAdsStatusView : public CMMDrawView, public CBaseUnitsNotify {
public:
    enum ETextId {
        TextSampleLabel = 8205, TextHeader1 = 8210, TextHeader2 = 8211, TextPressureHeader = 8212,
        TextQuantityHeader = 8213, TextPoHeader = 8215, TextTimeHeader = 8216, TextGasHeader = 8217,
        TextStepLabel = 8218, TextFirstBar = 8219, TextRunAbnormal = 8224, TextStepAbnormal = 8225,
        TextRunDone = 8226, TextFirstRunState = 8227, TextCounters2 = 8236, TextCounters1 = 8237
    };
    // The updates of a port, counted for tests of what a feed told.
    enum EUpdate { USample, URunState, UCounters, UPressure, UPressure2, UQuantity, UPo, UTime, UGas, UStep, UpdateKinds };
    static constexpr plat::Color kAbnormalBar = 0x0000C0;
    static constexpr plat::Color kBarColours[4] = {0x008000, 0x800000, 0x14E6E6, 0x5A5A5A};

    struct SPortData {
        CStr sampleText, runStateText, gasText, countersText, pressureText, pressure2Text, quantityText, poText,
            timeText, stepText;
        uint8_t runFlag = 0;
        int32_t phase = 0;
        uint16_t progress = 0;
        uint8_t pressureShown = 0;
        double pressure = 0;
        int32_t pressurePrecision = -1;
        uint8_t pressure2Shown = 0;
        double pressure2 = 0;
        int32_t pressure2Precision = -1;
        uint8_t quantityShown = 0;
        double quantity = 0;
        uint8_t poShown = 0;
        double po = 0;
        uint8_t fiveColumnBars = 0;
        uint8_t portIndex = 0;
        std::array<int, UpdateKinds> updates{};
    };

    struct SLabels {
        CStr sample, header1, header2, pressure, pressure2, quantity, po, time, gas, step;
        CStr bars[4];
    };

    CGasAdsStatusView(CMMViewFrame* frame, const plat::Rect& rect, int portCount, plat::Color textColor = 0,
                      plat::Color background = 0xFFFFFF);
    ~CGasAdsStatusView() override;

    virtual void SetSampleText(uint8_t p, const CStr& text);
    virtual void SetRunState(uint8_t p, int code, bool flag, uint16_t progress);
    virtual void SetCounters(uint8_t p, bool shown, int count1, int count2);
    virtual void SetPressure(uint8_t p, bool shown, double value, int precision);
    virtual void SetPressure2(uint8_t p, bool shown, double value, int precision);
    virtual void SetQuantity(uint8_t p, bool shown, double value);
    virtual void SetPo(uint8_t p, bool shown, double value);
    virtual void SetTime(uint8_t p, bool shown, uint16_t seconds);
    virtual void SetGasText(uint8_t p, const CStr& text);
    virtual void SetStepText(uint8_t p, const CStr& text);
    virtual void SetFiveColumnBars(uint8_t p, bool flag);

    // The port's data; an index beyond the ports answers port 0.
    const SPortData& GetPortData(int p) const;
    int GetPortCount() const { return static_cast<int>(m_ports.size()); }
    const SLabels& GetLabels() const { return m_labels; }
    // How many times an update asked for a repaint.
    int GetRedrawCount() const { return m_redraws; }
    // Percent bar k (1 to 4) of a port shows, and its colour.
    static int BarPercent(const SPortData& port, int bar);
    static plat::Color BarColor(const SPortData& port, int bar);
    static CStr FormatMinutesSeconds(uint16_t seconds);

    // Where the port blocks start below the top of the view.
    virtual int GetTopMargin() const;
    virtual int GetContentHeight() const;

    void Draw(plat::DC& dc) override;
    // Everything is painted by Draw; nothing is erased first.
    void EraseBackground(plat::DC&) override {}
    int GetPreferredWidth() override;
    int GetPreferredHeight() override;
    void OnUnitsChanged() override;

protected:
    struct SBarColumns {
        int x0 = 0, x1 = 0, x2 = 0, x3 = 0, x4 = 0;
    };
    virtual void DrawPortNumber(plat::DC& dc, const SPortData& port, int left, int top);
    virtual void DrawBars(plat::DC& dc, const SPortData& port, const SBarColumns& columns, int top);
    virtual int DrawSampleLine(plat::DC& dc, const SPortData& port, const plat::Rect& area, int top);
    virtual int DrawStepLine(plat::DC& dc, const SPortData& port, const SBarColumns& columns, int left, int top);
    // Draws one port into the area; answers the block's height.
    virtual int DrawPortBlock(plat::DC& dc, const SPortData& port, const plat::Rect& area);
    virtual void DrawTableHeader(plat::DC& dc, const plat::Rect& row);
    virtual void DrawTableRow(plat::DC& dc, const SPortData& port, const plat::Rect& row);
    static SBarColumns BarColumns(const SPortData& port, int cw, int left, int right);
    void LoadLabels();
    SPortData* Port(uint8_t p, EUpdate update);
    void Repaint();

    std::vector<std::shared_ptr<SPortData>> m_ports;
    SLabels m_labels;
    plat::Color m_textColor;
    int m_redraws = 0;
};
