#pragma once
// The status views of manual control: CGasAdsStatusView shows, per port, three
// text lines, the state, the step, the pressure, the adsorbed volume and the
// elapsed time; each display operation stores its values and redraws the
// view. CChemStatusView is the chemisorption form (one port). Values are
// formatted when drawn, so a change of units re-formats on the next paint.

#include <array>
#include <cstdint>
#include <vector>

#include "forms/CMMDrawView.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CStr.h"

class CGasAdsStatusView : public CMMDrawView, public CBaseUnitsNotify {
public:
    // The displays of a port, in drawing order.
    enum EDisplay { Text1 = 0, State, Step, Pressure, Volume, Time, Text2, Text3, DisplayCount };
    static constexpr int AbsolutePressureFormat = -1;

    struct SPortStatus {
        CStr text1, text2, text3;
        int stateKind = 0, stateA = 0, stateB = 0;
        int stepFlag = 0, stepA = 0, stepB = 0;
        int pressureFlag = 0;
        double pressure = 0;
        int pressureFormat = 0;
        int volumeFlag = 0;
        double volume = 0;
        int timeFlag = 0;
        uint32_t seconds = 0;
        std::array<int, DisplayCount> updates{};
    };

    CGasAdsStatusView(CMMViewFrame* frame, const plat::Rect& rect, int ports);
    ~CGasAdsStatusView() override;

    void SetText1(int port, const CStr& text, double value);
    void SetText2(int port, const CStr& text);
    void SetText3(int port, const CStr& text);
    // Kinds 0 to 5.
    void SetState(int port, int kind, int a, int b);
    void SetStep(int port, int flag, int a, int b);
    void SetPressure(int port, int flag, double value, int format);
    void SetVolume(int port, int flag, double value);
    void SetTime(int port, int flag, uint32_t seconds);

    const SPortStatus& GetPort(int port) const { return m_ports[ClampPort(port)]; }
    int GetPortCount() const { return static_cast<int>(m_ports.size()); }
    // The lines of a port as they are drawn.
    std::vector<CStr> GetDisplayLines(int port) const;
    // Where the status text starts below the top of the view.
    virtual int GetTopMargin() const { return 0; }
    int GetRedrawCount() const { return m_redraws; }
    static CStr FormatMinutesSeconds(uint32_t seconds);

    void Draw(plat::DC& dc) override;
    void OnUnitsChanged() override;

private:
    size_t ClampPort(int port) const { return port < 0 || size_t(port) >= m_ports.size() ? 0 : size_t(port); }
    SPortStatus& Port(int port, EDisplay display);
    void Redraw();

    std::vector<SPortStatus> m_ports;
    int m_redraws = 0;
};

// The chemisorption form: one row per port in six cells (state, point,
// pressure, quantity adsorbed over two sevenths, elapsed time, gas) under a
// heading row; the relative and saturation pressures are left out.
class CChemStatusView : public CGasAdsStatusView {
public:
    static constexpr int TextState = 8210, TextPoint = 8211, TextPressure = 8212, TextQuantity = 8213,
                         TextTime = 8216, TextGas = 8217;
    // One cell of a row: where it lies and what it shows.
    struct SCell {
        int left = 0;
        int right = 0;
        CStr text;
    };

    // The two tables are the unit configuration's descriptions of what the
    // view shows; the mode value selects the chemisorption layout.
    CChemStatusView(CMMViewFrame* frame, const plat::Rect& rect, int mode, const void* firstTable,
                    const void* secondTable);
    int GetMode() const { return m_mode; }

    // The cell edges of a row in sevenths: left, boundaries 1, 2, 3, 5, 6, right.
    static std::array<int, 7> CellEdges(int left, int right);
    std::vector<SCell> HeadingCells(int left, int right) const;
    std::vector<SCell> PortCells(int port, int left, int right) const;
    plat::Rect DrawHeadingRow(plat::DC& dc, const plat::Rect& row);
    plat::Rect DrawPortRow(plat::DC& dc, int port, const plat::Rect& row);
    void Draw(plat::DC& dc) override;

private:
    int m_mode;
    const void* m_firstTable;
    const void* m_secondTable;
};
