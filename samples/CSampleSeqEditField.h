#pragma once
// The sample ID shown as an example (at least 3 digits, else text 1811):
// committing it makes its digits the counter and '~' places the pattern,
// "AB-123" giving "AB-~~~" and 123. Digits beyond 32 bits give the largest
// counter, 4 294 967 295, with a warning. CFileNameTemplateEditField: the
// file-name template, which must hold "$" (text 1813).

#include <cstdint>

#include "forms/CMMEditField.h"
class NewSampleIDControl;

class CSampleSeqEditField : public CMMTextEditField {
public:
    static constexpr int TooFewDigits = 2;
    static constexpr uint32_t MaxCounter = 4294967295u;

    CSampleSeqEditField(uint32_t controlId, NewSampleIDControl* idTemplate);

    int CommitChange() override;
    int Validate() override;
    void UpdateControl() override;
    void SetErrorMessage(int kind) override;

    // The pattern and counter of a typed ID; false when the counter was clamped.
    static bool SplitSampleId(const CStr& text, CStr& pattern, uint32_t& counter);

private:
    NewSampleIDControl* m_template;
};

class CFileNameTemplateEditField : public CMMTextEditField {
public:
    static constexpr int NoPlaceholder = 7;

    CFileNameTemplateEditField(uint32_t controlId, CStr* fileNameTemplate);
    int Validate() override;
    void SetErrorMessage(int kind) override;
};
