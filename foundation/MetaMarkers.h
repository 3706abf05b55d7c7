#pragma once
// Marker bases by which the meta descriptions recognise data containers and
// iterable tables.

namespace NMeta {
struct IsDataContainer {};
struct IsIterable {};
} // namespace NMeta
