/*
 * Holds the values of a report destination and moves them through a versioned binary record. Read
 * takes the version byte and lets ReadBody pick the layout for it, while WriteBody knows just the
 * newest layout. When a read fails, SetDefaults replaces whatever was partly loaded, so a caller
 * finds a usable destination either way.
 */
#include "files/CReportDest.h"

#include "foundation/BinaryIO.h"
#include "files/CReportDestSubEditor.h"

CReportDest::CReportDest(uint16_t kind, const CFileSpec& file, int16_t output, uint16_t copies, uint16_t fileType,
                         int16_t exportFlag)
    : m_output(output), m_export(exportFlag), m_kind(kind), m_file(file), m_copies(copies), m_fileType(fileType)
{
    // Gives an unnamed spec a "*" pattern, so the file name is not left empty.
    if (m_file.GetFileName().IsEmpty())
        m_file.SetFileName(CStr(u"*.rep"));
}

CReportDest::CReportDest(const CReportDest& other) : CDataContainer(other) { Assign(other); }

// m_readVersion is left out on purpose of the copy's meaning: it belongs to the last Read, which
// sets it before ReadBody looks at it.
CReportDest& CReportDest::Assign(const CReportDest& other)
{
    if (this == &other)
        return *this;
    m_output = other.m_output;
    m_export = other.m_export;
    m_kind = other.m_kind;
    m_file = other.m_file;
    m_copies = other.m_copies;
    m_fileType = other.m_fileType;
    m_exportChoice = other.m_exportChoice;
    return *this;
}

void CReportDest::SetDefaults()
{
    m_output = 0;
    m_export = 0;
    m_kind = DestScreen;
    m_file.Clear();
    m_file.SetFileName(CStr(u"*.RPT"));
    m_copies = 1;
    m_fileType = ExportReportFile;
    m_exportChoice = 0;
}

bool CReportDest::Read(std::istream& in)
{
    char byte = 0;
    in.read(&byte, 1);
    m_readVersion = uint8_t(byte);
    // The stream is tested first because a failed read leaves byte at 0, which would pass as
    // version 0. A version above 6, such as 7, is refused without reading its body.
    if (in && m_readVersion <= GetVersion() && ReadBody(in))
        return true;
    SetDefaults();
    return false;
}

bool CReportDest::ReadBody(std::istream& in)
{
    const uint8_t v = m_readVersion;
    if (v < 2) {
        NBinary::Get<uint8_t>(in);
        m_output = 0;
        m_copies = 1;
        m_kind = NBinary::Get<uint16_t>(in);
    } else {
        m_output = NBinary::Get<int16_t>(in);
        m_kind = NBinary::Get<uint16_t>(in);
        m_copies = NBinary::Get<uint16_t>(in);
    }
    m_file.Read(in);
    // Only version 3 carries this text. It is read to leave the stream at the end of the record.
    if (v == 3) {
        CStr dropped;
        dropped.Read(in);
    }
    // Fields that an older record lacks keep the values they had before the read; they are not
    // reset here.
    if (v >= 5) {
        m_export = NBinary::Get<int16_t>(in);
        m_fileType = NBinary::Get<uint16_t>(in);
    }
    if (v >= 6)
        m_exportChoice = NBinary::Get<int16_t>(in);
    return bool(in);
}

// The order and widths must match the newest branches of ReadBody. The six 2-byte fields make 12
// bytes; with the version byte that is the 13 GetStreamSize adds to the file record.
bool CReportDest::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_output);
    NBinary::Put<uint16_t>(out, m_kind);
    NBinary::Put<uint16_t>(out, m_copies);
    m_file.Write(out);
    NBinary::Put<int16_t>(out, m_export);
    NBinary::Put<uint16_t>(out, m_fileType);
    NBinary::Put<int16_t>(out, m_exportChoice);
    return bool(out);
}

CExportDestSubEditor* CReportDest::CreateSubEditor(CMMBaseView* view) { return new CExportDestSubEditor(view, this); }

// ExportEcd (6) has no pattern and falls to the default, which OnFileTypeChanged takes as "keep
// the current extension".
CStr CReportDest::FileTypePattern(uint16_t type)
{
    switch (type) {
    case ExportReportFile: return CStr(u"*.rep");
    case ExportExcel: return CStr(u"*.xls");
    case ExportXml: return CStr(u"*.xml");
    case ExportPdf: return CStr(u"*.pdf");
    case ExportText: return CStr(u"*.txt");
    default: return CStr();
    }
}
