#pragma once
// Edit fields: the text entry with its optional label and units statics, a
// typed-character filter, coloured error backgrounds (red for errors,
// yellow for a warning) and the text field bound to a string.

#include <cstdint>
#include <memory>
#include <optional>

#include "forms/CMMStaticField.h"
#include "platform/window/Controls.h"

class CMMEditField : public plat::Edit, public CMMField {
public:
    // Bits of the input kind beside the character classes of the filter.
    static constexpr uint32_t EmptyAllowed = 0x10000;
    static constexpr uint32_t ForceUpper = 0x20000;
    static constexpr uint32_t ForceLower = 0x40000;

    CMMEditField(uint32_t controlId, uint32_t labelId = 0, uint32_t unitsId = 0);
    // Creates the control in the view's window (style 0: a visible,
    // bordered, horizontally scrolling tab stop) with the dialog font.
    CMMEditField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId, uint32_t labelId = 0,
                 uint32_t unitsId = 0);
    ~CMMEditField() override;

    MMFIELD_WINDOW_OPERATIONS

    bool Attach(CMMBaseView* view) override;
    void SetText(const CStr& text) override;
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }
    std::list<plat::Window*> GetWindows() override;
    void Enable(bool on) override;
    void Show(bool on) override;
    int CommitChange() override = 0;
    int Validate() override = 0;

    virtual void CommitTyping() {}
    virtual bool IsCharAllowed(char16_t ch);
    // The background the control is drawn with for its state.
    virtual plat::Color OnCtlColor();

    void SetLabelText(const CStr& text);
    void SetUnitsText(const CStr& text);
    CMMStaticField* GetLabelField() const { return m_label.get(); }
    CMMStaticField* GetUnitsField() const { return m_units.get(); }

    uint32_t inputKind = 0;
    bool notifyOnChange = true;
    bool liveCommit = false;
    void SetCustomBackground(plat::Color colour, bool opaque);

    // Pastes the clipboard, marking the field when it brings refused characters.
    void Paste();
    // Recolours the control after a change of its error state.
    void Repaint();

    bool OnChar(char16_t ch) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;
    bool OnKeyUp(int virtualKey, bool shift, bool control, bool alt) override;
    bool OnReflect(int code) override;

protected:
    bool HasRefusedChar(const CStr& text);
    // Marks kind 4 when the text has a refused character, else clears it.
    void MarkRefusedText(const CStr& text, bool clearOtherwise);
    void OnTextChanged();
    void ApplyCase();

    uint32_t m_labelId;
    uint32_t m_unitsId;
    std::unique_ptr<CMMStaticField> m_label;
    std::unique_ptr<CMMStaticField> m_units;
    std::optional<plat::Color> m_customBrush;
    bool m_customOpaque = false;
};

class CMMTextEditField : public CMMEditField {
public:
    CMMTextEditField(uint32_t controlId, CStr* text, int limit, uint32_t labelId = 0, uint32_t unitsId = 0);
    CMMTextEditField(uint32_t controlId, CStr* text, int limit, uint32_t inputKind, uint32_t labelId,
                     uint32_t unitsId);
    CMMTextEditField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId, uint32_t labelId,
                     uint32_t unitsId, CStr* text, int limit);

    bool Attach(CMMBaseView* view) override;
    int CommitChange() override;
    int Validate() override;
    void UpdateControl() override;

protected:
    CStr* m_bound;
    int m_limit;
};

// A text field that lets its owner go on even when the commit is refused.
class CMMTextEditFieldWndMsg : public CMMTextEditField {
public:
    using CMMTextEditField::CMMTextEditField;
    int CommitChange() override
    {
        CMMTextEditField::CommitChange();
        return 1;
    }
};
