#pragma once
// What every item window shares: the binding to its report item, the
// conversion between the item's geometry (hundredths of an inch, right and
// bottom inclusive) and screen or device pixels (exclusive), placement
// relations between items, cutting into page slices, the hover and focus
// frame, keyboard moves between items and the focus ring. Window classes
// derive from a platform window first and from this second, and hand their
// window messages to the On...Item hooks.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/nonclient/NonClientFrame.h"
#include "platform/pointer/Pointer.h"
#include "platform/window/Window.h"
#include "reports/CFocusItem.h"
#include "reports/CLinkBase.h"
#include "reports/CReportDataItemBase.h"

class CReportTypeWin;

// One page on which an item is printed (device pixels).
struct SPageSlice {
    int32_t page = 0;
    int32_t firstRow = 0;
    int32_t rowCount = 0;
    plat::Rect rect;
    uint8_t first = 0;
};

class CReportDataItemViewBase;

struct SItemPlacement {
    CReportDataItemViewBase* left = nullptr;       // placed to the right of it
    CReportDataItemViewBase* rightBack = nullptr;  // placed to the right of this
    CReportDataItemViewBase* upper = nullptr;      // placed below it
    CReportDataItemViewBase* belowBack = nullptr;  // placed below this
    CReportDataItemViewBase* self = nullptr;
    uint8_t needsPlacing = 1;
    int32_t horz = 4; // 1 right of the left neighbour, 4 none
    int32_t vert = 4; // 3 below the upper neighbour, 4 none
};

class CReportDataItemViewBase : public CLinkView<CReportDataItemBase>, public CFocusItem, public CNamedObject {
public:
    enum class Frame { None, Hover, Focus };
    // Scroll codes sent to the type window.
    enum ScrollCode { LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, Top = 6, Bottom = 7 };

    CReportDataItemViewBase();
    ~CReportDataItemViewBase() override;

    // The window of the view (the window class itself).
    virtual plat::Window* GetItemWindow() = 0;

    // --- item view operations ----------------------------------------------
    void AttachTo(CReportDataItemBase* item) override;
    void Detach() override;
    virtual void OnGraphChanged() {}
    virtual void OnRectChanged();
    virtual void OnMoved();
    virtual void OnResized();
    virtual bool CreateItemWindow(CReportDataItemBase* item, plat::Window* parent) = 0;
    virtual void FitToContent() {}
    virtual plat::Size GetPixelSize(plat::Size available) const;
    virtual void SetVisibleArea(int hiddenAbove, int visibleHeight, int hiddenLeft, int visibleWidth);
    virtual void InitScreenResolution(plat::Window* parent);
    virtual void SetVerticalOffset(int32_t offset);
    virtual void SetDeviceOrigin(int32_t x, int32_t y);
    virtual int Paginate(plat::DC& dc, const plat::Rect& pageArea, const plat::Rect& bodyArea);
    virtual int PaginateShrinkToPage(plat::DC& dc, const plat::Rect& pageArea, const plat::Rect& bodyArea);
    virtual plat::Rect PrintPage(plat::DC& dc, int page, const plat::Rect& bodyArea) = 0;
    virtual void WriteText(std::u16string& out) = 0;
    virtual void WriteTabbedData(std::u16string& out) = 0;

    // --- the factory by item kind --------------------------------------------
    using Factory = std::function<std::unique_ptr<CReportDataItemViewBase>()>;
    // Kinds without a window class of this module (graph, image, header)
    // register theirs here.
    static void RegisterFactory(int32_t kind, Factory factory);
    static std::unique_ptr<CReportDataItemViewBase> CreateItemView(int32_t kind, const CStr& name);

    // --- geometry --------------------------------------------------------------
    void PrepareCreate(CReportDataItemBase* item, plat::Window* parent);
    CReportDataItemBase* GetItem() const { return GetObject(); }
    SReportRect GetItemRect() const;
    plat::Rect GetPixelRect() const;
    plat::Rect GetDeviceRect(const plat::DC& dc);
    void SetRectFromDevice(const plat::DC& dc, const plat::Rect& deviceRect);
    plat::Rect ToTwips(const plat::Rect& deviceRect) const;
    void MoveTo(int32_t x, int32_t y, bool notify);
    void SetRect(const SReportRect& rect, bool notify);
    void SetSize(int32_t width, int32_t height, bool notify);
    void MoveToPixels(int x, int y, bool notify);
    void SetRectPixels(const plat::Rect& rect, bool notify);
    void SetSizePixels(int width, int height, bool notify);
    void SetHeightPixels(int height, bool notify);
    void StoreItemRect();
    bool IsFrozen() const { return m_frozen != 0; }
    bool IsInteractive() const;
    int32_t GetVerticalOffset() const { return m_verticalOffset; }
    int ScreenDpiX() const { return m_screenX; }
    int ScreenDpiY() const { return m_screenY; }
    int DeviceDpiX() const { return m_deviceX; }
    int DeviceDpiY() const { return m_deviceY; }
    void SetScreenResolution(int x, int y) { m_screenX = x; m_screenY = y; }
    CReportTypeWin* GetOwningTypeWin() const { return m_typeWin; }

    // --- pages -----------------------------------------------------------------
    const std::vector<SPageSlice>& GetSlices() const { return m_slices; }
    bool HasSliceOnPage(int page) const;
    plat::Rect GetSliceRect(int page) const;

    // --- hints -----------------------------------------------------------------
    void HandleLinkHint(unsigned long hint);
    void QueueHint(int32_t hint);
    void SetHintsSuspended(bool suspended);
    bool HintsSuspended() const { return m_hintsSuspended != 0; }

    // --- placement -------------------------------------------------------------
    void ResetPlacement();
    void PlaceBelow(CReportDataItemViewBase* upper);
    void PlaceRightOf(CReportDataItemViewBase* left);
    const SItemPlacement& GetPlacement() const { return m_placement; }
    int32_t BottomOfRow(int direction);
    CReportDataItemViewBase* LatestEndingView(int direction);

    // --- focus -----------------------------------------------------------------
    bool CanTakeFocus() const override { return IsInteractive(); }
    void TakeFocus() override;

    // --- window message hooks (answer true when the message ends here) ---------
    void OnItemCreate();
    void OnItemSetFocus();
    void OnItemKillFocus(plat::Window* next);
    bool OnItemKeyDown(int vk, bool shift, bool control);
    void OnItemMouseMove();
    void OnItemMouseDown();
    void OnItemMouseLeave();
    // The mouse moved over the frame around the client area.
    void OnItemBorderHit();
    Frame GetFrame() const;
    bool IsHover() const { return m_hover != 0; }
    bool IsOnBorder() const { return m_onBorder != 0; }
    bool IsFocused() const { return m_focused != 0; }
    // The frame margin on each side (the edge width while interactive).
    int FrameMargin() const;
    // The client area of the item window (inside the frame margin).
    plat::Rect ItemClientRect();
    // Paints the frame of the present state into the window rectangle
    // (0, 0, width, height), around the client rectangle.
    void DrawFrame(plat::DC& dc, const plat::Rect& windowRect, const plat::Rect& clientRect) const;
    // The frame is painted in a margin outside the client area; this sizes
    // the margin for the present state and repaints it.
    void UpdateFrameMargin();
    plat::NonClientFrame& GetNonClientFrame() { return m_nonClient; }

protected:
    // Places the window at the pixel rectangle less the parent's scroll
    // positions; what to do: 0 rectangle, 1 move, 2 size.
    void PlaceWindow(int what);

    // Pagination steps 1 to 3: the first page and the top on it.
    void PageStart(plat::DC& dc, const plat::Rect& pageArea, const plat::Rect& bodyArea, int& page, int& top);

    int32_t ToPixels(int32_t hundredths, int dpi) const;
    int32_t ToHundredths(int32_t pixels, int dpi) const;

    int m_screenX = 0, m_screenY = 0;
    int m_deviceX = 96, m_deviceY = 96;
    int32_t m_originX = 0, m_originY = 0;
    CReportTypeWin* m_typeWin = nullptr;
    std::vector<SPageSlice> m_slices;
    uint8_t m_hintsSuspended = 0;
    std::deque<int32_t> m_hintQueue;
    uint8_t m_frozen = 0;
    plat::Rect m_frozenRect; // inclusive right and bottom as the item's
    int32_t m_verticalOffset = 0;
    plat::Color m_frameColor = 1;
    int m_edgeX = 2, m_edgeY = 2;
    uint8_t m_hover = 0, m_onBorder = 0, m_focused = 0;
    SItemPlacement m_placement;
    plat::NonClientFrame m_nonClient;
    plat::PointerWatch m_pointerWatch;
};
