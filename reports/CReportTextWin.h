#pragma once
// The window of a text item (kind 0): the report rich edit bound to the
// item. Plain item text shows in the item's font as a whole; the first edit
// turns the item's text into rich text (RTF).

#include "platform/menu/PopupMenu.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportTextData.h"
#include "reports/CRptRichEditCtrl.h"

class CReportTextWin : public CRptRichEditCtrl, public CReportDataItemViewBase {
public:
    CReportTextWin();
    ~CReportTextWin() override;

    plat::Window* GetItemWindow() override { return this; }
    void OnLinkNotify(unsigned long hint) override;
    bool CreateItemWindow(CReportDataItemBase* item, plat::Window* parent) override;
    void FitToContent() override;
    plat::Rect PrintPage(plat::DC& dc, int page, const plat::Rect& bodyArea) override;
    void WriteText(std::u16string& out) override;
    void WriteTabbedData(std::u16string&) override {}

    void ApplyText();
    void ApplyFont();
    void ApplyAlignment();
    void ApplyOptions();

    // The context menu (menu resource 207 by default).
    void SetContextMenu(std::unique_ptr<plat::PopupMenu> menu) { m_menu = std::move(menu); }
    plat::PopupMenu* GetContextMenu() const { return m_menu.get(); }
    void OpenContextMenu(plat::Point screen);

    CReportTextData* GetTextItem() const { return dynamic_cast<CReportTextData*>(GetItem()); }

    void OnContentChanged() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    bool OnKeyDown(int vk, bool shift, bool control, bool alt) override;
    void OnSetFocus(plat::Window* previous) override;
    void OnKillFocus(plat::Window* next) override;
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    bool OnMouseMove(plat::Point p) override;
    bool OnContextMenu(plat::Point screen) override;

    // Editing the item font (the report font dialog by default).
    static bool (*s_editFont)(CReportFont& font, plat::Window* parent);

private:
    std::unique_ptr<plat::PopupMenu> m_menu;
    bool m_applying = false;
};
