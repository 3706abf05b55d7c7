/*
 * Holds the entered and measured free-space values side by side and picks between them by type.
 * Measurements and analysis conditions feed the values, GetFirstValue and GetSecondValue apply the
 * choice, and BuildFreeSpaceSource passes the chosen pair to the reduction. The measured flags
 * also protect real measurements from being overwritten by values from the conditions.
 */
#include "chemisorption/documents/CChemStatCollFreespace.h"

#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "foundation/BinaryIO.h"
#include "foundation/ParamXml.h"
#include "numeric/CFreeSpace.h"

CChemStatCollFreespace::CChemStatCollFreespace(bool secondValueInUse) : m_secondInUse(secondValueInUse ? 1 : 0) {}

// The second-value flag is deliberately outside this reset: it keeps what the constructor or the
// last version 2 record gave it.
void CChemStatCollFreespace::SetDefaults()
{
    m_type = Entered;
    m_enteredFirst = DFreespaceVolume();
    m_enteredSecond = DFreespaceVolume();
    m_measuredFirst = DFreespaceVolume();
    m_measuredSecond = DFreespaceVolume();
    m_firstMeasured = m_secondMeasured = 0;
    m_firstCode = m_secondCode = 0;
}

bool CChemStatCollFreespace::ReadBody(std::istream& in)
{
    if (GetStoredVersion() < 2) {
        // The old record has no second value, so defaults clear those members first. It also
        // stores measured before entered, the reverse of version 2, so the two read sequences
        // can't be merged.
        SetDefaults();
        m_type = NBinary::Get<int16_t>(in);
        m_measuredFirst = DFreespaceVolume(NBinary::GetDouble(in));
        m_enteredFirst = DFreespaceVolume(NBinary::GetDouble(in));
        m_firstMeasured = NBinary::Get<int16_t>(in);
        m_firstCode = NBinary::Get<int16_t>(in);
        return bool(in);
    }
    m_type = NBinary::Get<int16_t>(in);
    m_secondInUse = NBinary::Get<uint8_t>(in);
    m_enteredFirst = DFreespaceVolume(NBinary::GetDouble(in));
    m_enteredSecond = DFreespaceVolume(NBinary::GetDouble(in));
    m_firstMeasured = NBinary::Get<int16_t>(in);
    m_measuredFirst = DFreespaceVolume(NBinary::GetDouble(in));
    m_firstCode = NBinary::Get<int16_t>(in);
    m_secondMeasured = NBinary::Get<int16_t>(in);
    m_measuredSecond = DFreespaceVolume(NBinary::GetDouble(in));
    m_secondCode = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CChemStatCollFreespace::WriteBody(std::ostream& out) const
{
    // Order and widths must match the version 2 branch of ReadBody field by field.
    NBinary::Put<int16_t>(out, m_type);
    NBinary::Put<uint8_t>(out, m_secondInUse);
    NBinary::PutDouble(out, m_enteredFirst.GetValue());
    NBinary::PutDouble(out, m_enteredSecond.GetValue());
    NBinary::Put<int16_t>(out, m_firstMeasured);
    NBinary::PutDouble(out, m_measuredFirst.GetValue());
    NBinary::Put<int16_t>(out, m_firstCode);
    NBinary::Put<int16_t>(out, m_secondMeasured);
    NBinary::PutDouble(out, m_measuredSecond.GetValue());
    NBinary::Put<int16_t>(out, m_secondCode);
    return bool(out);
}

DFreespaceVolume CChemStatCollFreespace::GetFirstValue() const
{
    // Any type other than Measured falls back to the entered value.
    return m_type == Measured ? m_measuredFirst : m_enteredFirst;
}

DFreespaceVolume CChemStatCollFreespace::GetSecondValue() const
{
    if (!m_secondInUse)
        return DFreespaceVolume(0.0);
    return m_type == Measured ? m_measuredSecond : m_enteredSecond;
}

bool CChemStatCollFreespace::IsMeasurementMissing() const
{
    // With a second value in use, first measured and second not, this is true; with no second
    // value in use, the same flags give false.
    return m_type == Measured && (!m_firstMeasured || (m_secondInUse && !m_secondMeasured));
}

int16_t CChemStatCollFreespace::SetMeasuredFreeSpace(double value, int16_t code)
{
    if (code != 0) {
        m_measuredFirst = DFreespaceVolume(value);
        m_firstCode = code;
        m_firstMeasured = 1;
        return 1;
    }
    m_enteredFirst = DFreespaceVolume(value);
    return 0;
}

void CChemStatCollFreespace::SetMeasuredSecond(double value, int16_t code)
{
    // Unlike the first value, a code of 0 still marks this one as measured.
    m_measuredSecond = DFreespaceVolume(value);
    m_secondCode = code;
    m_secondMeasured = 1;
}

void CChemStatCollFreespace::CopyFromConditions(const CFreeSpaceOptions& options)
{
    m_type = options.GetMode();
    m_enteredFirst = DFreespaceVolume(options.GetValue(3).GetValue());
    m_enteredSecond = DFreespaceVolume(options.GetValue(4).GetValue());
    // A value already measured wins over the conditions. If only the first is measured, it stays
    // and the second is taken from slot 2.
    if (!m_firstMeasured)
        m_measuredFirst = DFreespaceVolume(options.GetValue(1).GetValue());
    if (!m_secondMeasured)
        m_measuredSecond = DFreespaceVolume(options.GetValue(2).GetValue());
}

void CChemStatCollFreespace::CopyEnteredFrom(const CChemStatCollFreespace& other)
{
    // The type travels with the entered values, but the second-value flag and the measurements of
    // this object stay.
    m_type = other.m_type;
    m_enteredFirst = other.m_enteredFirst;
    m_enteredSecond = other.m_enteredSecond;
}

void CChemStatCollFreespace::CopyMeasuredFrom(const CChemStatCollFreespace& other)
{
    // Flags, values and codes are copied together so that each flag still describes its own value.
    // The type is not copied, so the choice between entered and measured is unaffected.
    m_firstMeasured = other.m_firstMeasured;
    m_secondMeasured = other.m_secondMeasured;
    m_measuredFirst = other.m_measuredFirst;
    m_measuredSecond = other.m_measuredSecond;
    m_firstCode = other.m_firstCode;
    m_secondCode = other.m_secondCode;
}

std::shared_ptr<CFreeSpace> CChemStatCollFreespace::BuildFreeSpaceSource() const
{
    // The source takes the second value before the first. A second value not in use arrives as 0,
    // and a type that is neither Measured nor Entered gives a source of four zeros.
    const double second = GetSecondValue().GetValue();
    const double first = GetFirstValue().GetValue();
    if (m_type == Measured)
        return std::make_shared<CMeasuredFreeSpace>(second, first, 0, 0);
    if (m_type == Entered)
        return std::make_shared<CEnteredFreeSpace>(second, first, 0, 0);
    return std::make_shared<CFreeSpace>(0, 0, 0, 0);
}

void CChemStatCollFreespace::ExportXml(pugi::xml_node sampleInformation) const
{
    pugi::xml_node list = AddXmlSelectList(sampleInformation, "freespaceType");
    AddXmlListItem(list, "measured", "Measured", m_type == Measured);
    AddXmlListItem(list, "entered", "Entered", m_type == Entered);
    WriteXmlTypedDouble(sampleInformation, "measuredreeSpace",
                        m_firstMeasured ? m_measuredFirst.GetValue() : m_enteredFirst.GetValue());
    WriteXmlTypedDouble(sampleInformation, "enteredFreeSpace", m_enteredFirst.GetValue());
}
