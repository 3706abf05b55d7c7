#include "chemisorption/CMassSpecList.h"

#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"

namespace {
constexpr int kTextMassSpecList = 3476;
constexpr uint16_t kMassSpecMaxEntries = 1000;
} // namespace

CMassSpecList& CMassSpecList::operator=(const CMassSpecList& other)
{
    CDataContainer::operator=(other);
    m_entries = other.m_entries;
    return *this;
}

uint32_t CMassSpecList::GetStreamSize() const
{
    uint32_t size = 1 + 2;
    for (const SEntry& e : m_entries)
        size += uint32_t(e.name.GetStreamSize()) + 8;
    return size;
}

bool CMassSpecList::ReadBody(std::istream& in)
{
    m_entries.clear();
    uint16_t n = NBinary::Get<uint16_t>(in);
    if (!in || n > kMassSpecMaxEntries) {
        in.setstate(std::ios::failbit);
        return false;
    }
    for (uint16_t i = 0; i < n && in; ++i) {
        SEntry e;
        e.name.Read(in);
        e.mass = NBinary::GetDouble(in);
        if (in)
            m_entries.push_back(e);
    }
    return bool(in);
}

bool CMassSpecList::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, uint16_t(m_entries.size()));
    for (const SEntry& e : m_entries) {
        e.name.Write(out);
        NBinary::PutDouble(out, e.mass);
    }
    return bool(out);
}

void CMassSpecList::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    VisitFunction entries = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& list = *static_cast<const std::vector<SEntry>*>(d.address);
        for (size_t i = 0; i < list.size(); ++i) {
            const CStr v = ClassicNumberText(list[i].mass, 6, true);
            parent.members.emplace_back(v, CStr(list[i].name, CStr(u" ")) + v,
                                        LabelFunctionFromText(CStr(std::to_string(i + 1))));
        }
        return parent;
    };
    RegisterMetaType<CMassSpecList>(LabelFunctionFromTextId(kTextMassSpecList),
                                    {MakeMemberEntry(entries, LabelFunction(),
                                                     OffsetOf<CMassSpecList, std::vector<SEntry>>(&CMassSpecList::m_entries))});
}
