/*
 * Stores and describes a comment step's text: version 1 bodies are read through ReadNarrow and
 * later ones through Read, while WriteBody writes the newer form alone, whatever version was read.
 */
#include "scripts/CScrAnlCommentStep.h"

#include "foundation/Format.h"

bool CScrAnlCommentStep::ReadBody(std::istream& in)
{
    if (GetStoredVersion() == 1)
        m_text.ReadNarrow(in, 64);
    else
        m_text.Read(in);
    return bool(in);
}

bool CScrAnlCommentStep::WriteBody(std::ostream& out) const
{
    m_text.Write(out);
    return bool(out);
}

const CStr& CScrAnlCommentStep::GetKindName() const
{
    static const CStr name(32574);
    return name;
}

const CStr& CScrAnlCommentStep::GetDescription() const
{
    CStr& text = ScrWaitGroupText();
    text = CStr(wformat(CStr(32575)) % m_text);
    return text;
}
