/*
 * Holds the report types of one document kind in a pointer table and finds them by position or by
 * kind code. A prototype list becomes a working list through Instantiate, which asks its entries
 * for new objects with CreateNew. The table may hold null entries, and the loops here pass over
 * them or show them as empty. The description for the meta system is registered once per program
 * run.
 */
#include "samples/CReportListBase.h"

#include <string>

#include "foundation/NMeta.h"
#include "reports/CReportTypeBase.h"

namespace {
constexpr int kTextReportList = 3564;

// Each report type by the description of its own class, named by its
// 1-based position; a null entry gives an empty entry.
NMeta::VisitFunction ReportTypeTableVisit()
{
    return [](const NMeta::SMemberDesc& d, NMeta::STypeValue& parent) -> NMeta::STypeValue& {
        if (!d.address) {
            NMeta::AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& table = *static_cast<const PtrTable<CReportTypeBase>*>(d.address);
        NMeta::STypeValue node(CStr(), CStr(), d.label);
        NMeta::VisitFunction element = NMeta::PolymorphicVisit<CReportTypeBase>();
        for (uint16_t i = 0; i < table.GetCount(); ++i) {
            // The label is the table position, so a null second entry still shows as "2" and the
            // entries after it keep their numbers.
            NMeta::LabelFunction label = NMeta::LabelFunctionFromText(CStr(std::to_string(i + 1)));
            if (CReportTypeBase* type = table[i])
                element(NMeta::SMemberDesc{type, label}, node);
            else
                NMeta::AddEmptyChildValue(NMeta::SMemberDesc{nullptr, label}, node);
        }
        parent.nested.push_back(node);
        return parent;
    };
}
} // namespace

CReportListBase::CReportListBase() = default;
CReportListBase::~CReportListBase() = default;

CReportTypeBase* CReportListBase::GetAt(uint16_t index) const
{
    return index < m_types.GetCount() ? m_types[index] : nullptr;
}

int CReportListBase::FindIndex(uint16_t id) const
{
    // Null entries are passed over but still counted, so the answer is a valid index for GetAt and
    // RemoveAt.
    for (uint16_t i = 0; i < m_types.GetCount(); ++i)
        if (m_types[i] && m_types[i]->GetKindCode() == id)
            return i;
    return -1;
}

CReportTypeBase* CReportListBase::FindById(uint16_t id) const
{
    int i = FindIndex(id);
    return i < 0 ? nullptr : m_types[uint16_t(i)];
}

int CReportListBase::Add(CReportTypeBase* type)
{
    return m_types.Append(type) ? 1 : 0;
}

int CReportListBase::RemoveAt(uint16_t index)
{
    return m_types.RemoveAt(index) ? 1 : 0;
}

void CReportListBase::RemoveAll() { m_types.Clear(); }

CReportListBase* CReportListBase::CloneShallow() const
{
    auto* copy = new CReportListBase;
    // Positions can shift, as {A, null, B} becomes {A, B}. The pointers are shared with this list,
    // so an index taken from one list must not be used on the other.
    for (uint16_t i = 0; i < m_types.GetCount(); ++i)
        if (m_types[i])
            copy->Add(m_types[i]);
    return copy;
}

void CReportListBase::Instantiate(const CReportListBase& source, CCoordSubset* owner)
{
    // Clearing comes before the switch to owning, so the former entries go under the ownership
    // they were held with. The source must be a different list, since this one is empty from here
    // on.
    RemoveAll();
    m_types.SetOwnsItems(true);
    for (uint16_t i = 0; i < source.GetCount(); ++i) {
        CReportTypeBase* prototype = source.GetAt(i);
        if (!prototype)
            continue;
        if (CReportTypeBase* made = prototype->CreateNew(owner))
            Add(made);
    }
}

void CReportListBase::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    NMeta::RegisterMetaType<CReportListBase>(
        NMeta::LabelFunctionFromTextId(kTextReportList),
        {NMeta::MakeMemberEntry(ReportTypeTableVisit(), NMeta::LabelFunction(),
                                NMeta::OffsetOf<CReportListBase, PtrTable<CReportTypeBase>>(&CReportListBase::m_types))});
}
