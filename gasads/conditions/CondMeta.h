#pragma once
// A record as an element of a described array: an array keeps the members
// of its elements (each named by its index in front of its own name), so
// the record's members are handed up instead of the record node.

#include "foundation/NMeta.h"

inline NMeta::VisitFunction RecordElementVisit(NMeta::VisitFunction inner)
{
    return [inner](const NMeta::SMemberDesc& d, NMeta::STypeValue& parent) -> NMeta::STypeValue& {
        NMeta::STypeValue scratch;
        inner(d, scratch);
        for (NMeta::STypeValue& m : scratch.members)
            parent.members.push_back(std::move(m));
        for (NMeta::STypeValue& record : scratch.nested)
            for (NMeta::STypeValue& m : record.members)
                parent.members.push_back(std::move(m));
        return parent;
    };
}
