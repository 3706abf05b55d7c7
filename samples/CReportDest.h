#pragma once
// Where a generated report goes: the screen, the printer (a number of
// copies) or a file (a file spec and a file type). An empty extension of the
// file spec becomes ".rep".

#include <cstdint>

#include "foundation/CFileSpec.h"

class CReportDest {
public:
    enum Kind : uint16_t { Screen = 0, Printer = 1, File = 2 };
    enum FileType : uint16_t { Rep = 0, Xls = 1, Xml = 2, Pdf = 3, Txt = 4, Ecd = 6 };

    CReportDest(uint16_t kind = Screen, const CFileSpec& spec = CFileSpec(), uint32_t option1 = 0,
                uint16_t copies = 1, uint16_t fileType = Rep, uint32_t option2 = 0)
        : m_kind(kind), m_option1(option1), m_copies(copies), m_fileType(fileType), m_option2(option2)
    {
        SetFileSpec(spec);
    }

    void SetFileSpec(const CFileSpec& spec)
    {
        m_fileSpec = spec;
        if (m_fileSpec.GetExtension().IsEmpty() && !m_fileSpec.IsEmpty())
            m_fileSpec.SetExtension(CStr(u".rep"));
    }

    uint16_t GetKind() const { return m_kind; }
    const CFileSpec& GetFileSpec() const { return m_fileSpec; }
    uint32_t GetOption1() const { return m_option1; }
    uint32_t GetOption2() const { return m_option2; }
    uint16_t GetCopies() const { return m_copies; }
    uint16_t GetFileType() const { return m_fileType; }

private:
    uint16_t m_kind;
    CFileSpec m_fileSpec;
    uint32_t m_option1;
    uint16_t m_copies;
    uint16_t m_fileType;
    uint32_t m_option2;
};
