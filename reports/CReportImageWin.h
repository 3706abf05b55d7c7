#pragma once
// The window of an image item (kind 3): a bitmap (held in the item or read
// from a bitmap file) or a picture file named by path ("metafiles"; any
// format the platform reads). Picture files are shared: a process-wide cache
// keeps each one open once however many windows show it.

#include <string>

#include "platform/draw/DC.h"
#include "platform/window/Window.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportImageData.h"

class CReportImageWin : public plat::Window, public CReportDataItemViewBase {
public:
    CReportImageWin();
    ~CReportImageWin() override;

    plat::Window* GetItemWindow() override { return this; }
    void AttachTo(CReportDataItemBase* item) override;
    void OnUnlinked() override;
    void OnLinkNotify(unsigned long hint) override;
    bool CreateItemWindow(CReportDataItemBase* item, plat::Window* parent) override;
    plat::Rect PrintPage(plat::DC& dc, int page, const plat::Rect& bodyArea) override;
    void WriteText(std::u16string&) override {}
    void WriteTabbedData(std::u16string&) override {}

    // Draws the picture into the rectangle; false when there is none.
    bool DrawPicture(plat::DC& dc, const plat::Rect& rect);
    CReportImageData* GetImageItem() const { return m_image; }
    bool HoldsMetafile() const { return m_holdsMetafile != 0; }

    // Picks a new picture file for the item (right button, Shift+F9).
    void ChoosePictureFile();
    // The picture file chooser (the file subsystem's; tests replace it).
    static bool (*s_browseForPictureFile)(plat::Window* parent, CStr& path);

    // --- the metafile cache ---------------------------------------------------
    static void AcquireMetafile(const CStr& path);
    static const plat::Image* FindMetafile(const CStr& path);
    static void ReleaseMetafile(const CStr& path);
    static int GetMetafileCount(const CStr& path);
    static int GetMetafileEntries();
    // How many times picture files were opened (tests).
    static int GetMetafileOpens();

    void OnPaint(plat::DC& dc) override;
    void OnSize(int cx, int cy) override;
    void OnSetFocus(plat::Window* previous) override;
    void OnKillFocus(plat::Window* next) override;
    bool OnKeyDown(int vk, bool shift, bool control, bool alt) override;
    bool OnMouseUp(plat::Point p, int button) override;
    bool OnMouseMove(plat::Point p) override;

private:
    void ReleaseHeld();

    CReportImageData* m_image = nullptr;
    uint8_t m_holdsMetafile = 0;
    CStr m_heldPath;
    int m_clientWidth = 0, m_clientHeight = 0;
};
