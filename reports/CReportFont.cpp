#include "reports/CReportFont.h"

#include <fstream>

#include "foundation/BinaryIO.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

namespace {

using Table = std::array<SReportFontStyle, CReportFontTable::Count>;

Table StartTable()
{
    const CStr face(u"Microsoft Sans Serif");
    Table t;
    t[0] = {CStr(), 0, 0, 0, 0, 0, 0, 0x20};
    t[1] = {face, 13, 0, 0, 0, 0, 0, 0x20};
    t[2] = {face, 13, 0, 0, 0, 0, 0, 0x21};
    t[3] = {face, 13, 0, 0, 0, 0, 0, 0x20};
    t[4] = {face, 13, 0, 0, 0, 0, 0, 0x20};
    t[5] = {face, 16, 0, 0, 0, 0, 0, 0x21};
    t[6] = {face, 14, 0, 0, 0, 0, 0, 0x20};
    t[7] = {face, 13, 0, 0, 0, 0, 0, 0x20};
    t[8] = {face, 14, 0, 0, 0, 0, 0, 0x20};
    t[9] = {face, 13, 0, 0, 0, 0, 0, 0x20};
    return t;
}

struct TableState {
    Table table = StartTable();
    bool loaded = false;
    std::string path;
};

TableState& State()
{
    static TableState state;
    return state;
}

std::u16string FaceForPlatform(const CStr& face)
{
    std::u16string f = face.Text();
    if (f.size() > 32)
        f.resize(32);
    return f;
}

} // namespace

void SReportFontStyle::WriteBlock(std::ostream& out) const
{
    std::string narrow = plat::Utf16ToCp1252(face.Text());
    if (narrow.size() > size_t(CReportFont::FaceBytes - 1))
        narrow.resize(size_t(CReportFont::FaceBytes - 1));
    narrow.resize(size_t(CReportFont::FaceBytes), '\0');
    out.write(narrow.data(), CReportFont::FaceBytes);
    NBinary::Put<int32_t>(out, size);
    NBinary::Put<int32_t>(out, width);
    NBinary::Put<int32_t>(out, escapement);
    NBinary::Put<uint8_t>(out, red);
    NBinary::Put<uint8_t>(out, green);
    NBinary::Put<uint8_t>(out, blue);
    NBinary::Put<uint8_t>(out, style);
}

void SReportFontStyle::ReadBlock(std::istream& in)
{
    char bytes[CReportFont::FaceBytes] = {};
    if (!in.read(bytes, CReportFont::FaceBytes))
        return;
    size_t n = 0;
    while (n < sizeof bytes && bytes[n] != '\0')
        ++n;
    face = CStr(plat::Cp1252ToUtf16(std::string_view(bytes, n)));
    size = NBinary::Get<int32_t>(in);
    width = NBinary::Get<int32_t>(in);
    escapement = NBinary::Get<int32_t>(in);
    red = NBinary::Get<uint8_t>(in);
    green = NBinary::Get<uint8_t>(in);
    blue = NBinary::Get<uint8_t>(in);
    style = NBinary::Get<uint8_t>(in);
}

// --- CReportFont ---------------------------------------------------------------

CReportFont::CReportFont() = default;

CReportFont::CReportFont(const CReportFont& other) : m_own(other.m_own), m_shared(other.m_shared), m_index(other.m_index)
{
}

CReportFont& CReportFont::operator=(const CReportFont& other)
{
    if (this != &other) {
        m_own = other.m_own;
        m_shared = other.m_shared;
        m_index = other.m_index;
    }
    return *this;
}

CReportFont::~CReportFont() = default;

void CReportFont::CopyFont(const CReportFont& other)
{
    m_own.face = other.m_own.face;
    m_own.size = other.m_own.size;
    m_own.width = other.m_own.width;
    m_own.escapement = other.m_own.escapement;
    m_own.red = other.m_own.red;
    m_own.green = other.m_own.green;
    m_own.blue = other.m_own.blue;
    m_own.style = uint8_t((m_own.style & ~0x3F) | (other.m_own.style & 0x3F));
}

void CReportFont::SetFace(const CStr& face, int32_t size, int32_t width)
{
    m_own.face = face;
    m_own.size = size;
    m_own.width = width;
    m_own.style |= AutoColor;
}

void CReportFont::SetShared(uint16_t index)
{
    m_shared = 1;
    m_index = index;
}

const SReportFontStyle& CReportFont::GetEffective() const
{
    // An index beyond the table (from a damaged record) falls back to the
    // record's own values.
    if (m_shared == 1 && m_index < CReportFontTable::Count)
        return CReportFontTable::Get(m_index);
    return m_own;
}

uint32_t CReportFont::GetColor() const
{
    const SReportFontStyle& s = GetEffective();
    return uint32_t(s.red) | (uint32_t(s.green) << 8) | (uint32_t(s.blue) << 16);
}

plat::LogFont CReportFont::ToLogFont(int dpiY) const
{
    CReportFontTable::LoadStyleFile();
    const SReportFontStyle& s = GetEffective();
    plat::LogFont lf;
    lf.height = int32_t(-(int64_t(dpiY) * s.size) / 100);
    lf.width = 0;
    lf.escapement = m_own.escapement;
    lf.orientation = m_own.escapement;
    lf.weight = (s.style & Bold) ? 700 : 0;
    lf.italic = (s.style & Italic) ? 1 : 0;
    lf.underline = (s.style & Underline) ? 1 : 0;
    lf.strikeOut = (s.style & StrikeOut) ? 1 : 0;
    lf.face = FaceForPlatform(s.face);
    return lf;
}

plat::CharFormat CReportFont::ToCharFormat() const
{
    using CF = plat::CharFormat;
    CReportFontTable::LoadStyleFile();
    const SReportFontStyle& s = GetEffective();
    CF cf;
    cf.mask = CF::MaskBold | CF::MaskItalic | CF::MaskUnderline | CF::MaskStrikeOut | CF::MaskProtected |
              CF::MaskFace | CF::MaskSize;
    if (!(s.style & AutoColor))
        cf.mask |= CF::MaskColor;
    if (s.style & Bold)
        cf.effects |= CF::EffectBold;
    if (s.style & Italic)
        cf.effects |= CF::EffectItalic;
    if (s.style & Underline)
        cf.effects |= CF::EffectUnderline;
    if (s.style & StrikeOut)
        cf.effects |= CF::EffectStrikeOut;
    if (s.style & Protected)
        cf.effects |= CF::EffectProtected;
    if (s.style & AutoColor)
        cf.effects |= CF::EffectAutoColor;
    else
        cf.color = GetColor();
    cf.heightTwips = int32_t(int64_t(s.size) * 1440 / 100);
    cf.face = FaceForPlatform(s.face);
    return cf;
}

void CReportFont::SelectInto(plat::DC& dc)
{
    plat::Font font = plat::FontFromLogFont(ToLogFont(dc));
    m_previousFont = std::make_unique<plat::Font>(dc.GetFont());
    m_previousColor = dc.GetTextColor();
    m_selected = true;
    dc.SetFont(font);
    dc.SetTextColor(GetColor());
}

void CReportFont::RestoreFrom(plat::DC& dc)
{
    if (!m_selected)
        return;
    dc.SetTextColor(m_previousColor);
    if (m_previousFont)
        dc.SetFont(*m_previousFont);
    m_previousFont.reset();
    m_selected = false;
}

void CReportFont::WriteFont(std::ostream& out) const
{
    m_own.WriteBlock(out);
    NBinary::Put<uint8_t>(out, m_shared);
    NBinary::Put<uint16_t>(out, m_index);
}

void CReportFont::ReadFont(std::istream& in)
{
    m_own.ReadBlock(in);
    uint8_t shared = NBinary::Get<uint8_t>(in);
    uint16_t index = NBinary::Get<uint16_t>(in);
    if (in) {
        m_shared = shared;
        m_index = index;
    }
}

// --- CReportFontTable ------------------------------------------------------------

const SReportFontStyle& CReportFontTable::Get(int n)
{
    return State().table[size_t(n >= 0 && n < Count ? n : 0)];
}

SReportFontStyle& CReportFontTable::GetForEdit(int n)
{
    LoadStyleFile();
    return State().table[size_t(n >= 0 && n < Count ? n : 0)];
}

void CReportFontTable::LoadStyleFile()
{
    TableState& s = State();
    if (s.loaded)
        return;
    s.loaded = true;
    std::ifstream in(GetStyleFilePath(), std::ios::binary);
    if (in)
        ReadStyleStream(in);
}

bool CReportFontTable::ReadStyleStream(std::istream& in)
{
    uint16_t tag = NBinary::Get<uint16_t>(in);
    uint16_t entries = NBinary::Get<uint16_t>(in);
    int32_t bytes = NBinary::Get<int32_t>(in);
    char reserved[8];
    in.read(reserved, sizeof reserved);
    if (!in || tag != FileTag || entries != Count || bytes != EntryBytes)
        return false;
    Table read;
    for (SReportFontStyle& entry : read)
        entry.ReadBlock(in);
    if (!in)
        return false;
    State().table = read;
    return true;
}

bool CReportFontTable::WriteStyleStream(std::ostream& out)
{
    NBinary::Put<uint16_t>(out, FileTag);
    NBinary::Put<uint16_t>(out, uint16_t(Count));
    NBinary::Put<int32_t>(out, EntryBytes);
    const char reserved[8] = {};
    out.write(reserved, sizeof reserved);
    for (const SReportFontStyle& entry : State().table)
        entry.WriteBlock(out);
    out.flush();
    return bool(out);
}

bool CReportFontTable::SaveStyleFile()
{
    LoadStyleFile();
    std::ofstream out(GetStyleFilePath(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    return WriteStyleStream(out);
}

std::string CReportFontTable::GetStyleFilePath()
{
    const std::string& p = State().path;
    return p.empty() ? plat::ProgramFolder() + "font.dta" : p;
}

void CReportFontTable::SetStyleFilePath(const std::string& path) { State().path = path; }

void CReportFontTable::ReloadStyleFile()
{
    State().table = StartTable();
    State().loaded = false;
    LoadStyleFile();
}

void CReportFontTable::ResetForTesting()
{
    State().table = StartTable();
    State().loaded = false;
}
