/*
 * Holds the cells of one column as either texts or numbers, with a kind that tells which of the
 * two vectors counts, and streams the column as a binary record. The add methods set the kind but
 * leave the other vector alone, so a change of kind goes through Clear first. Read takes the
 * fields in the order in which Write puts them.
 */
#include "reports/CDataSetColumn.h"

#include <cmath>
#include <limits>

#include "foundation/BinaryIO.h"
#include "reports/ReportStream.h"

CDataSetColumn::CDataSetColumn(int32_t id)
    : CReportVersionCtrl(NReportTag::DataSetColumn, NReportTag::DataSetColumnVersion), m_id(id)
{
}

CDataSetColumn::~CDataSetColumn() = default;

void CDataSetColumn::Clear()
{
    // The id and the name stay, so items that refer to the column by id still find it.
    m_kind = KindEmpty;
    m_texts.clear();
    m_numbers.clear();
}

void CDataSetColumn::AddEmptyCell()
{
    if (m_kind == KindNumbers) {
        m_numbers.push_back(std::numeric_limits<double>::quiet_NaN());
        return;
    }
    m_kind = KindText;
    m_texts.emplace_back(u" ");
}

void CDataSetColumn::AddText(const CStr& text)
{
    m_kind = KindText;
    m_texts.push_back(text);
}

void CDataSetColumn::AddNumbers(const double* values, int n)
{
    // The kind changes even when no values come in: a null pointer or an n of 0 still makes this a
    // number column.
    m_kind = KindNumbers;
    if (values && n > 0)
        m_numbers.insert(m_numbers.end(), values, values + n);
}

void CDataSetColumn::SetNumbers(const double* values, int n)
{
    Clear();
    AddNumbers(values, n);
}

int CDataSetColumn::GetCount() const
{
    return m_kind == KindText ? int(m_texts.size()) : int(m_numbers.size());
}

double CDataSetColumn::GetMax() const
{
    // 0 also stands for "no numbers", so a caller that must tell the two apart checks the kind and
    // the count.
    if (m_kind != KindNumbers || m_numbers.empty())
        return 0;
    double best = m_numbers.front();
    for (double v : m_numbers)
        if (v > best)
            best = v;
    return best;
}

double CDataSetColumn::GetMin() const
{
    if (m_kind != KindNumbers || m_numbers.empty())
        return 0;
    double best = m_numbers.front();
    for (double v : m_numbers)
        if (v < best)
            best = v;
    return best;
}

void CDataSetColumn::Write(std::ostream& out) const
{
    WriteVersion(out);
    NBinary::Put<int32_t>(out, m_id);
    m_name.Write(out);
    NBinary::Put<int32_t>(out, m_kind);
    if (m_kind == KindText) {
        NBinary::Put<int32_t>(out, int32_t(m_texts.size()));
        for (const CStr& t : m_texts)
            t.Write(out);
    } else if (m_kind == KindNumbers) {
        NBinary::Put<int32_t>(out, int32_t(m_numbers.size()));
        for (double v : m_numbers)
            NBinary::PutDouble(out, v);
    } else {
        // An empty column still writes a count, which lets Read take kind and count before it
        // looks at either.
        NBinary::Put<int32_t>(out, 0);
    }
}

void CDataSetColumn::Read(std::istream& in)
{
    ReadVersion(in);
    int32_t id = NBinary::Get<int32_t>(in);
    if (in)
        m_id = id;
    m_name.Read(in);
    int32_t kind = NBinary::Get<int32_t>(in);
    int32_t count = NBinary::Get<int32_t>(in);
    if (!in)
        return;
    if (kind == KindText) {
        // A string record takes at least 7 bytes.
        if (!NReportStream::CheckCount(in, count, 7))
            return;
        m_kind = KindText;
        for (int32_t i = 0; i < count && in; ++i) {
            CStr text;
            text.Read(in);
            if (!in)
                break;
            m_texts.push_back(std::move(text));
        }
    } else if (kind == KindNumbers) {
        // A number cell takes 8 bytes. The check comes before the resize, so a refused count
        // allocates nothing.
        if (!NReportStream::CheckCount(in, count, 8))
            return;
        m_kind = KindNumbers;
        m_numbers.resize(size_t(count), 0.0);
        for (int32_t i = 0; i < count && in; ++i)
            m_numbers[size_t(i)] = NBinary::GetDouble(in);
    } else if (kind == KindEmpty) {
        m_kind = KindEmpty;
    }
}
