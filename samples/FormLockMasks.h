#pragma once
// The lockable fields of a sample-object form that is a dialog rather than
// a document editor: each field with the lock mask it was registered with.
// A lock mask from the document's holders disables the fields whose mask
// shares a bit with it.

#include <cstdint>
#include <vector>

class CCoordSubset;
class CMMField;

class CFormLockMasks {
public:
    void Add(CMMField* field, uint16_t mask);
    // Disables the fields whose mask shares a bit with `mask`; the others are
    // enabled unless leaveOthers. Answers the number of fields.
    int Apply(uint16_t mask, bool leaveOthers);
    // The mask a field was registered with; 0 when it is not lockable.
    uint16_t MaskOf(const CMMField* field) const;
    // Asks the subset's hub for the current lock mask (a code request of
    // kind 4 under the subset's file key); false when no holder answered.
    static bool QueryLockMask(CCoordSubset& subset, uint16_t& mask);

private:
    struct Entry {
        CMMField* field;
        uint16_t mask;
    };
    std::vector<Entry> m_entries;
};
