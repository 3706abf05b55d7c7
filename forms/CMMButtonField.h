/*
 * Fields here reach the program's variables through the int interface of CMMFieldData, whose typed
 * form casts to and from the caller's variable. A push button or check box is both a platform
 * window and a view field, while a radio group is only a field and keeps pointers to its separate
 * button windows. Box and group both own their enable rules through shared pointers in m_rules,
 * while the records in m_records pair a target with a weak pointer to its rule. A rule carries a
 * share of the binder and no pointer to the control, so what it can test is the bound value.
 */
#pragma once
// Push-button, check-box and radio-group fields, the typed binders of the
// variables they keep in step with their controls, and the enable rules by
// which a box or group enables other fields of its view.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "forms/CMMField.h"
#include "platform/window/Controls.h"

// --- binders -----------------------------------------------------------------

class CMMFieldData {
public:
    virtual ~CMMFieldData() = default;
    virtual void Set(int value) = 0;
    virtual int Get() = 0;
};

template <class T>
class CTypedFieldData : public CMMFieldData {
public:
    // The pointer is borrowed, so the variable must outlive the binder and whatever shares it,
    // enable rules included. Null is accepted: Set then does nothing and Get returns 0.
    explicit CTypedFieldData(T* data) : m_data(data) {}
    void Set(int value) override
    {
        if (m_data)
            *m_data = static_cast<T>(value);
    }
    int Get() override { return m_data ? static_cast<int>(*m_data) : 0; }

private:
    T* m_data;
};

// --- enable rules --------------------------------------------------------------

namespace NMMActionField {
// Answers 0 (enable, condition holds), 1 (disable, it does not), 2 (inverse
// rule, condition holds: disable) or 3 (inverse rule, it does not: enable).
struct SEnableIf {
    virtual ~SEnableIf() = default;
    virtual int Test() = 0;
};
} // namespace NMMActionField

// --- push button -----------------------------------------------------------------

// Window styles the in-code button constructors understand.
constexpr uint32_t BS_ICON_STYLE = 0x00000040;
// The styles are separate bits meant to be combined with |. A visible child that is a tab stop is
// 0x40000000 | 0x10000000 | 0x00010000 = 0x50010000.
constexpr uint32_t WS_TABSTOP_STYLE = 0x00010000;
constexpr uint32_t WS_DISABLED_STYLE = 0x08000000;
constexpr uint32_t WS_VISIBLE_STYLE = 0x10000000;
constexpr uint32_t WS_CHILD_STYLE = 0x40000000;

class CMMButtonField : public plat::Button, public CMMField {
public:
    explicit CMMButtonField(uint32_t controlId);
    CMMButtonField(CMMBaseView* view, uint32_t controlId);
    // Replaces the view's control with a new button of the same text, place
    // and id that shows the icon.
    CMMButtonField(CMMBaseView* view, uint32_t controlId, int iconId, uint32_t style);
    // Creates a new button in the view's window (style 0: a visible tab stop).
    CMMButtonField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, const CStr& text,
                   uint32_t controlId, int iconId);
    ~CMMButtonField() override;

    MMFIELD_WINDOW_OPERATIONS

    bool Attach(CMMBaseView* view) override;
    // Null until the control exists, so callers can use the result as the test for a live window.
    // GetWindowObject returns the same object in either state, for code that needs it before
    // creation.
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }
    int GetSizeExtraWidth() const override { return 18; }

    virtual void OnClicked();

    bool OnReflect(int code) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;

private:
    void CreateButton(CMMBaseView* view, const plat::Rect& rect, uint32_t style, const CStr& text, int iconId);
};

// --- check box ---------------------------------------------------------------------

struct CMMEnableRuleRecord {
    CMMField* target = nullptr;
    // Weak, so a record does not keep its rule alive. Lock it before use: the result is null once
    // the last shared owner has let the rule go.
    std::weak_ptr<NMMActionField::SEnableIf> rule;
    int32_t disableWithMe = 0;
};

class CMMCheckField : public CMMButtonField {
public:
    struct SEnableWhenChecked : NMMActionField::SEnableIf {
        SEnableWhenChecked(std::shared_ptr<CTypedFieldData<short>> data, uint8_t mode) : data(std::move(data)), mode(mode) {}
        int Test() override;
        // Shared with the field, so the binder stays valid for as long as the rule does. This does
        // not extend the life of the variable behind the binder.
        std::shared_ptr<CTypedFieldData<short>> data;
        uint8_t mode; // 1: enable while checked, 0: the inverse
    };

    CMMCheckField(uint32_t controlId, short* flag);

    bool Attach(CMMBaseView* view) override;
    void Enable(bool on) override;
    void Disable() override;
    int CommitChange() override;
    void UpdateControl() override;
    void OnClicked() override;

    void SetCheck(bool on);
    bool IsChecked();
    void EnableWhenChecked(CMMField* target, bool disableWithMe = false);
    void DisableWhenChecked(CMMField* target, bool disableWithMe = false);
    void ApplyRules();

    // Returns a reference to the field's own pointer. Copy the shared_ptr to keep the binder
    // beyond the life of the field.
    const std::shared_ptr<CTypedFieldData<short>>& Binder() const { return m_data; }

private:
    std::shared_ptr<CTypedFieldData<short>> m_data;
    std::vector<CMMEnableRuleRecord> m_records;
    // The owning side of the rules. Removing an entry lets the weak pointer in its record expire,
    // unless someone else still shares the rule.
    std::list<std::shared_ptr<SEnableWhenChecked>> m_rules;
};

// --- radio group ---------------------------------------------------------------------

class CMMRadioField;

class CMMRadioButton : public CMMButtonField {
public:
    CMMRadioButton(uint32_t controlId, CMMRadioField* group);
    void OnClicked() override;
    void OnSetFocus(plat::Window* previous) override;
    void OnKillFocus(plat::Window* next) override;
    CMMRadioField* Group() const { return m_group; }

private:
    // Back pointer, not owned. The group must stay valid for as long as the button's handlers use
    // it.
    CMMRadioField* m_group;
};

struct CMMRadioButtonState {
    uint8_t enabled = 1;
    uint8_t visible = 1;
    int32_t controlId = 0;
};

class CMMRadioField : public CMMField {
public:
    struct SEnableWhenChecked : NMMActionField::SEnableIf {
        SEnableWhenChecked(std::shared_ptr<CMMFieldData> data, int index, uint8_t mode)
            : data(std::move(data)), index(index), mode(mode) {}
        int Test() override;
        // Held as the untyped base because a group may be bound to a variable of another type than
        // short, unlike the check box, whose rule names CTypedFieldData<short>.
        std::shared_ptr<CMMFieldData> data;
        // An index, whereas EnableWhenSelected and DisableWhenSelected take a control id. Both are
        // plain ints, so the compiler does not notice if they are mixed up.
        int index;
        uint8_t mode;
    };

    CMMRadioField(int firstId, int lastId, std::shared_ptr<CMMFieldData> binder);
    // Deduces T from the pointer and wraps it, so a short* gives a CTypedFieldData<short>. A
    // ready-made binder, or a literal nullptr, from which no T can be deduced, goes to the
    // constructor above instead.
    template <class T>
    CMMRadioField(int firstId, int lastId, T* value)
        : CMMRadioField(firstId, lastId, std::make_shared<CTypedFieldData<T>>(value)) {}
    ~CMMRadioField() override;

    bool Attach(CMMBaseView* view) override;
    plat::Window* GetWnd() override;
    plat::Window* GetWindowObject() override;
    std::list<plat::Window*> GetWindows() override;
    void Enable(bool on) override;
    void Show(bool on) override;
    bool IsEnabled() override;
    bool HasFocus() override;
    void SetFocus() override;
    int CommitChange() override;
    void UpdateControl() override;
    void OnKillFocus(plat::Window* next) override;
    int GetSizeExtraWidth() const override { return 2; }

    void EnableWhenSelected(CMMField* target, int buttonId);
    void DisableWhenSelected(CMMField* target, int buttonId);
    void EnableButton(int controlId, bool on);
    void ShowButton(int controlId, bool on);
    void ApplyRules();

    int FirstId() const { return m_firstId; }
    int LastId() const { return m_lastId; }
    // A result of 0 has three possible causes: there is no binder, the binder has no variable, or
    // the variable holds 0.
    int GetValue() const { return m_data ? m_data->Get() : 0; }
    CMMRadioButton* Button(int controlId) const;
    const std::list<CMMRadioButton*>& Buttons() const { return m_buttons; }
    // The group has no window of its own to ask, so having at least one button counts as being
    // attached.
    bool IsAttached() const { return !m_buttons.empty(); }

private:
    std::list<CMMRadioButton*> m_buttons;
    std::vector<CMMRadioButtonState> m_states;
    std::vector<CMMEnableRuleRecord> m_records;
    std::list<std::shared_ptr<SEnableWhenChecked>> m_rules;
    int m_firstId;
    int m_lastId;
    // Declared last and therefore released first on destruction. The rules hold their own shares,
    // so their binder is still there when m_rules is destroyed afterwards.
    std::shared_ptr<CMMFieldData> m_data;
};
