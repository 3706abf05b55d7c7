#pragma once
// Numeric edit fields bound to a number through a formatter: they parse,
// check the range as the numbers are shown, report the range in their
// messages and follow unit changes.

#include <memory>

#include "forms/CMMEditField.h"
#include "foundation/TFormatter.h"

template <class T>
class CMMNumericEditField : public CMMEditField, public CBaseUnitsNotify {
public:
    // Over a formatted number: shares its formatter (and never changes its limits).
    CMMNumericEditField(uint32_t controlId, TFormattedNumeric<T>* number, uint32_t labelId = 0, uint32_t unitsId = 0);
    // Over a variable, with an own formatter of the type's whole range.
    CMMNumericEditField(uint32_t controlId, T* variable, int width, int precision, uint32_t labelId = 0,
                        uint32_t unitsId = 0, const CUnitsList& units = CUnitsList());
    // As above with both formats in the given mode (real numbers only).
    CMMNumericEditField(uint32_t controlId, T* variable, int width, int precision, int formatMode, uint32_t labelId,
                        uint32_t unitsId, const CUnitsList& units);
    ~CMMNumericEditField() override;

    bool Attach(CMMBaseView* view) override;
    int CommitChange() override;
    int Validate() override;
    void UpdateControl() override;
    void SetErrorMessage(int kind) override;
    void CommitTyping() override;

    virtual void SetRange(T minValue, T maxValue);
    virtual void SetValue(T value);
    // Reads the control text: 0 (value written), 1 empty, 2 outside the
    // limits (value written) or not in the type's range, 4 not a number.
    virtual int GetValue(T& out);

    bool IsInRange(T value) const;
    void ClampToRange();
    T GetMin() const;
    T GetMax() const;
    const TFormatter<T>* GetFormatter() const { return m_number->GetFormatter(); }
    const TFormattedNumeric<T>& GetNumber() const { return *m_number; }
    bool OwnsFormatter() const { return m_ownsFormatter; }
    // The value the field is bound to (not what is typed).
    T GetBoundValue() const { return BoundValue(); }

    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    void OnUnitsChanged() override;

private:
    T BoundValue() const { return m_variable ? *m_variable : m_number->GetValue(); }
    void StoreBound(T value);
    // 4 when the text stops at a character that is no part of a number, else 2.
    static int ParseFailureKind(const CStr& text);

    bool m_ownsFormatter = false;
    T* m_variable = nullptr;
    TFormattedNumeric<T>* m_number = nullptr;
    std::unique_ptr<TFormatter<T>> m_formatter;
    std::unique_ptr<TFormattedNumeric<T>> m_ownNumber;
    T m_overrideMin{};
    T m_overrideMax{};
    bool m_overrideSet = false;
};

extern template class CMMNumericEditField<double>;
extern template class CMMNumericEditField<unsigned short>;
extern template class CMMNumericEditField<short>;
