#pragma once
// The graph window of interactive reports: an x range shown as two blue
// vertical lines that the user drags along the bottom axis, and point flags
// of the first curve toggled with Ctrl and a click. Listeners hear of every
// change (from and to always in increasing order).

#include <cstdint>
#include <vector>

#include "reports/graph/CReportGraphWin.h"

class CReportGraphRangeWinNotify {
public:
    virtual ~CReportGraphRangeWinNotify() = default;
    virtual void OnRangeChanged(int32_t context, bool final, double from, double to)
    {
        (void)context, (void)final, (void)from, (void)to;
    }
    virtual void OnPointFlagsChanged(int32_t context, const std::vector<uint16_t>& flags) { (void)context, (void)flags; }
    virtual void OnRangeAndFlagsChanged(int32_t context, bool final, double from, double to,
                                        const std::vector<uint16_t>& flags)
    {
        (void)context, (void)final, (void)from, (void)to, (void)flags;
    }
};

class CReportGraphRangeWin : public CReportGraphWin {
public:
    enum DragState { Idle = 0, OverLine1 = 1, OverLine2 = 2, DraggingLine1 = 3, DraggingLine2 = 4 };
    struct SHit {
        bool line1 = false, line2 = false, leftEdge = false, rightEdge = false;
    };

    CReportGraphRangeWin() = default;

    void SetRange(double from, double to);
    void SetRangeListener(double from, double to, CReportGraphRangeWinNotify* listener, int32_t context);
    void SetRangeAndFlags(double from, double to, const std::vector<uint16_t>& flags,
                          CReportGraphRangeWinNotify* listener, int32_t context);
    void SetFlagListener(CReportGraphRangeWinNotify* listener, int32_t context);

    bool GetSelectedRange(CRSGraphAxisView* axis, double& from, double& to) override;
    void Draw(plat::DC& dc) override;

    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    bool OnMouseUp(plat::Point p, int button) override;
    bool OnMouseMove(plat::Point p) override;

    SHit HitTest(int x, int y) const;
    double RangeFrom() const { return m_from; }
    double RangeTo() const { return m_to; }
    int DragStateNow() const { return m_dragState; }
    const std::vector<uint16_t>& PointFlags() const { return m_flags; }
    void SetShowRange(bool on) { m_showRange = on ? 1 : 0; }
    CRSGraphAxisView* BottomAxis() const;
    CRSGraphAxisView* LeftAxis() const;

private:
    void Notify(bool final);
    void MoveHandling(plat::Point p);
    void TogglePointFlag(plat::Point p);

    double m_from = 0, m_to = 0;
    std::vector<uint16_t> m_flags;
    CReportGraphRangeWinNotify* m_rangeListener = nullptr;
    int32_t m_rangeContext = 0;
    CReportGraphRangeWinNotify* m_flagListener = nullptr;
    int32_t m_flagContext = 0;
    CReportGraphRangeWinNotify* m_fullListener = nullptr;
    int32_t m_fullContext = 0;
    int m_dragState = Idle;
    uint8_t m_showRange = 1;
    // Where the mouse last was over the window (the edge lines of ends
    // outside the plot show only while it rests near that edge).
    plat::Point m_mouse{-10000, -10000};
};
