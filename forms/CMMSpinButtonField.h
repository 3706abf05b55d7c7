#pragma once
// A number field with spin arrows: the value lives in the buddy number edit
// and stays inside a range (below the minimum or above the maximum becomes
// the nearer bound; at attach time a value outside the range becomes the
// minimum). A number typed into the edit is committed 500 ms after the
// last keystroke; a commit raises the value-committed event.

#include <cstdint>

#include "forms/CMMNumericEditField.h"
#include "foundation/CTimeOneShot.h"

template <class T>
class CMMSpinButtonField : public CMMNumericEditField<T>, public CTimeOneShotEvH {
public:
    static constexpr int TypingDelayMs = 500;

    CMMSpinButtonField(uint32_t spinId, uint32_t editId, T* value);
    ~CMMSpinButtonField() override;

    void SetSpinRange(T minValue, T maxValue);
    bool Attach(CMMBaseView* view) override;
    int CommitChange() override;
    // One step up (positive) or down from the spin arrows.
    void Step(int delta);
    void OnTimeOut() override;

    uint32_t GetSpinId() const { return m_spinId; }
    bool IsCommitPending() const { return m_typing.IsRunning(); }
    // A keystroke in the edit: the commit waits for the pause after it.
    int OnTyped(zEvent* event);

private:

    uint32_t m_spinId;
    T* m_value;
    T m_low = 1;
    T m_high = 10;
    CTimeOneShot m_typing;
};

extern template class CMMSpinButtonField<unsigned short>;
