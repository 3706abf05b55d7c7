/*
 * Keeps form fields with their lock masks and enables or disables them by a mask, which
 * QueryLockMask can fetch from the hub. The fields are bare pointers and must outlive the list's
 * use.
 */
#include "samples/FormLockMasks.h"

#include "forms/CMMField.h"
#include "files/CCoordSubset.h"
#include "foundation/Hub.h"

void CFormLockMasks::Add(CMMField* field, uint16_t mask)
{
    if (!field)
        return;
    for (Entry& e : m_entries)
        if (e.field == field) {
            // A field added again keeps one entry, with the newer mask.
            e.mask = mask;
            return;
        }
    m_entries.push_back({field, mask});
}

int CFormLockMasks::Apply(uint16_t mask, bool leaveOthers)
{
    for (const Entry& e : m_entries) {
        // Mask 6 disables a field registered with 2 but not one with 1; a field registered with 0
        // is never disabled.
        if (mask & e.mask)
            e.field->Disable();
        else if (!leaveOthers)
            e.field->Enable(true);
    }
    return int(m_entries.size());
}

uint16_t CFormLockMasks::MaskOf(const CMMField* field) const
{
    for (const Entry& e : m_entries)
        if (e.field == field)
            return e.mask;
    return 0;
}

bool CFormLockMasks::QueryLockMask(CCoordSubset& subset, uint16_t& mask)
{
    Hub* hub = subset.GetHub();
    if (!hub)
        return false;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    if (hub->Ask(&subset, subset.GetRootFileKey(), &request) != 1)
        return false;
    mask = request.m_value;
    return true;
}
