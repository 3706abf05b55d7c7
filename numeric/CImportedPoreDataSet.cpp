/*
 * Reads and writes named pore distributions, singly and as a list. Edges, values and the two outer
 * amounts travel in one order shared by reader and writer, and version 1 records are converted
 * while being read, so callers see a single layout. Apart from the limit on the list's length,
 * success is judged by the state of the stream.
 */
#include "numeric/CImportedPoreDataSet.h"

#include "foundation/BinaryIO.h"

bool CImportedPoreDataSet::ReadData(std::istream& in)
{
    Name.Read(in);
    BinEdges.Resize(0);
    BinValues.Resize(0);
    if (in)
        BinEdges.Read(in);
    if (in)
        BinValues.Read(in);
    LeadingAmount = 0;
    TrailingAmount = 0;
    if (GetStoredVersion() >= 2) {
        LeadingAmount = NBinary::GetDouble(in);
        TrailingAmount = NBinary::GetDouble(in);
    } else {
        // Version 1 kept the leading amount as the first value.
        const uint32_t values = BinValues.GetCount(), edges = BinEdges.GetCount();
        // Equal counts mark the old layout: 3 edges with values {7, 1, 2} become leading amount 7
        // and values {1, 2}, one fewer than the edges. Two empty arrays pass unchanged; any other
        // pair of counts empties both.
        if (values != 0 && values == edges) {
            LeadingAmount = BinValues[0];
            for (uint32_t i = 1; i < values; ++i)
                BinValues[i - 1] = BinValues[i];
            BinValues.Resize(values - 1);
        } else if (values != 0 || edges != 0) {
            BinEdges.Resize(0);
            BinValues.Resize(0);
        }
    }
    return bool(in);
}

bool CImportedPoreDataSet::WriteBody(std::ostream& out) const
{
    Name.Write(out);
    BinEdges.Write(out);
    BinValues.Write(out);
    NBinary::PutDouble(out, LeadingAmount);
    NBinary::PutDouble(out, TrailingAmount);
    return bool(out);
}

uint32_t CImportedPoreDataSet::GetStreamSize() const
{
    return uint32_t(Name.GetStreamSize()) + 8 * (BinEdges.GetCount() + BinValues.GetCount()) + 25;
}

bool CImportedPoreDataSetList::ReadData(std::istream& in)
{
    m_sets.clear();
    const uint32_t count = NBinary::Get<uint32_t>(in);
    // Tested before the resize, so a damaged count cannot ask for a huge allocation; the list then
    // stays empty.
    if (!in || count > MaxSets)
        return false;
    m_sets.resize(count);
    for (CImportedPoreDataSet& set : m_sets)
        set.Read(in);
    return bool(in);
}

bool CImportedPoreDataSetList::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint32_t>(out, uint32_t(m_sets.size()));
    for (const CImportedPoreDataSet& set : m_sets)
        set.Write(out);
    return bool(out);
}

uint32_t CImportedPoreDataSetList::GetStreamSize() const
{
    uint32_t size = 5;
    for (const CImportedPoreDataSet& set : m_sets)
        size += set.GetStreamSize();
    return size;
}
