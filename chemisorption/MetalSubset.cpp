/*
 * Keeps a list of metal names that starts with ten built-in ones and is replaced as a whole by
 * reading. The size, the reader and the writer must agree on one layout, so a change to one of
 * them needs the other two changed as well.
 */
#include "chemisorption/MetalSubset.h"

#include "foundation/BinaryIO.h"

MetalSubset::MetalSubset(CCoordSubset* parent) : CCoordSubset(parent) { SetDefaults(); }

void MetalSubset::SetDefaults()
{
    m_metals = {CStr(u"Platinum"), CStr(u"Palladium"), CStr(u"Rhodium"), CStr(u"Ruthenium"), CStr(u"Iridium"),
                CStr(u"Nickel"),   CStr(u"Cobalt"),    CStr(u"Copper"),  CStr(u"Silver"),    CStr(u"Gold")};
}

uint32_t MetalSubset::GetStreamSize() const
{
    // One byte for the version and two for the count, so an empty list measures 3.
    uint32_t n = 1 + 2;
    for (const CStr& m : m_metals)
        n += uint32_t(m.GetStreamSize());
    return n;
}

bool MetalSubset::ReadBody(std::istream& in)
{
    uint16_t count = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    // Names collect in a local list, so a stream that breaks off halfway leaves the present names
    // untouched.
    std::vector<CStr> metals;
    for (uint16_t i = 0; i < count && in; ++i) {
        CStr name;
        name.Read(in);
        if (!in)
            return false;
        metals.push_back(name);
    }
    if (!in)
        return false;
    m_metals = std::move(metals);
    return true;
}

bool MetalSubset::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, uint16_t(m_metals.size()));
    for (const CStr& m : m_metals)
        m.Write(out);
    return bool(out);
}

plat::Window* MetalSubset::OpenWindow()
{
    ++m_openCalls;
    return nullptr;
}
