/*
 * Splits an edited sample ID into a pattern and a counter, and checks a file-name template for its
 * placeholder. CommitChange first lets the base field store the text in the template's work text,
 * then splits that text and hands both parts to the template. UpdateControl goes the other way and
 * formats the example from the template.
 */
#include "samples/CSampleSeqEditField.h"

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "samples/NewSampleIDControl.h"

namespace {
constexpr int kSampleIdLimit = 25;
constexpr int kFileNameTemplateLimit = 51;
constexpr uint32_t kTemplateEditStyle = 0x10400;
constexpr int kTextTooFewDigits = 1811;
constexpr int kTextNoPlaceholder = 1813;
constexpr int kTextCounterClamped = 1814;

// Counts the digits '0' to '9' wherever they stand, so "A1-02" has three.
int CountSampleIdDigits(const CStr& text)
{
    int n = 0;
    for (char16_t c : text.Text())
        if (c >= u'0' && c <= u'9')
            ++n;
    return n;
}
} // namespace

CSampleSeqEditField::CSampleSeqEditField(uint32_t controlId, NewSampleIDControl* idTemplate)
    : CMMTextEditField(controlId, &idTemplate->GetWorkText(), kSampleIdLimit, kTemplateEditStyle, 0, 0),
      m_template(idTemplate)
{
}

// All digits join into one number even when other characters part them: "S1-07" gives the pattern
// "S~-~~" and the counter 107. Leading zeros survive only as places in the pattern, and a text
// without digits gives counter 0.
bool CSampleSeqEditField::SplitSampleId(const CStr& text, CStr& pattern, uint32_t& counter)
{
    pattern.Empty();
    uint64_t value = 0;
    bool clamped = false;
    for (char16_t c : text.Text()) {
        if (c >= u'0' && c <= u'9') {
            pattern.AppendChar(u'~');
            value = value * 10 + uint64_t(c - u'0');
            if (value > MaxCounter) {
                // Setting the value back to the limit keeps the 64-bit product from overflowing,
                // however many digits follow; the flag remembers the clamp. The pattern still gets
                // a '~' for each further digit.
                clamped = true;
                value = MaxCounter;
            }
        } else {
            pattern.AppendChar(c);
        }
    }
    counter = clamped ? MaxCounter : uint32_t(value);
    return !clamped;
}

int CSampleSeqEditField::Validate()
{
    // An error of the base field comes first and keeps its own kind.
    if (const int base = CMMTextEditField::Validate())
        return base;
    return CountSampleIdDigits(GetText()) < 3 ? TooFewDigits : 0;
}

int CSampleSeqEditField::CommitChange()
{
    // A text that fails the check leaves the work text, pattern and counter untouched.
    if (Validate() != 0)
        return 0;
    const int result = CMMTextEditField::CommitChange();
    if (!result)
        return result;
    CStr pattern;
    uint32_t counter = 0;
    if (!SplitSampleId(m_template->GetWorkText(), pattern, counter))
        CUserMessage().Warning(CStr(wformat(CStr(kTextCounterClamped)) % m_template->GetWorkText() % counter));
    // The template's own counter is set directly.
    m_template->SetCounter(counter);
    m_template->SetIdTemplate(pattern);
    return result;
}

void CSampleSeqEditField::UpdateControl()
{
    if (!GetWnd())
        return;
    // The field is bound to this same work text, so the stored text and the shown one are renewed
    // together.
    m_template->GetWorkText() = m_template->FormatSampleId();
    SetText(m_template->GetWorkText());
    const int kind = Validate();
    SetError(kind == 0, kind, false);
}

void CSampleSeqEditField::SetErrorMessage(int kind)
{
    if (kind == TooFewDigits)
        m_message = CStr(kTextTooFewDigits);
    else if (kind == 0)
        m_message.Empty();
    else
        CMMTextEditField::SetErrorMessage(kind);
}

CFileNameTemplateEditField::CFileNameTemplateEditField(uint32_t controlId, CStr* fileNameTemplate)
    : CMMTextEditField(controlId, fileNameTemplate, kFileNameTemplateLimit, kTemplateEditStyle, 0, 0)
{
}

int CFileNameTemplateEditField::Validate()
{
    if (const int base = CMMTextEditField::Validate())
        return base;
    // A '$' in first place has index 0 and passes; only a negative index means there is none.
    return GetText().FindChar(u'$') < 0 ? NoPlaceholder : 0;
}

void CFileNameTemplateEditField::SetErrorMessage(int kind)
{
    if (kind == NoPlaceholder)
        m_message = CStr(kTextNoPlaceholder);
    else if (kind == 0)
        m_message.Empty();
    else
        CMMTextEditField::SetErrorMessage(kind);
}
