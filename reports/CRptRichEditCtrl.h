#pragma once
// The rich edit under every text item window: whole-text alignment and
// character formats, the options the text item's flags switch, a height
// that follows the content, rich text streaming and the formatting keys.

#include <cstdint>

#include "foundation/CStr.h"
#include "platform/richedit/RichEdit.h"

// Control ids of report windows, from a counter.
int NextReportControlId();

class CRptRichEditCtrl : public plat::RichEdit {
public:
    CRptRichEditCtrl();
    ~CRptRichEditCtrl() override;

    int CreateControl(const plat::Rect& rect, plat::Window* parent);
    void SetAlignmentCentre() { SetAlignmentAll(plat::ParaAlign::Center); }
    void SetAlignmentLeft() { SetAlignmentAll(plat::ParaAlign::Left); }
    void SetAlignmentRight() { SetAlignmentAll(plat::ParaAlign::Right); }
    void SetCharFormatAll(const plat::CharFormat& format);
    void SetAutoVScroll(bool on);
    void SetAutoHScroll(bool on);
    void SetFollowsContent(bool on);
    void SetWholeTextFormatting(bool on);
    bool FollowsContent() const { return (m_flags & 2) != 0; }
    bool WholeTextFormatting() const { return (m_flags & 1) != 0; }
    int ContentHeight() const;
    void StreamOutRtf(CStr& text) const;
    void StreamInRtf(const CStr& text);

    void OnContentChanged() override;
    bool OnKeyDown(int vk, bool shift, bool control, bool alt) override;
    bool OnKeyUp(int vk, bool shift, bool control, bool alt) override;
    bool OnChar(char16_t ch) override;
    // The font dialog of Ctrl+F (tests replace it): answers false on cancel.
    static bool (*s_chooseFont)(plat::CharFormat& format);

    static constexpr int KeyAdd = 0x6B, KeySubtract = 0x6D;

protected:
    void SetAlignmentAll(plat::ParaAlign align);
    void KeepHeight();

    uint8_t m_flags = 0;
    int m_edgeX = 2, m_edgeY = 2;
    int m_controlId = 0;
    int m_keyDown = 0;
};
