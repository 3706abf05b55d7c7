#pragma once
// Font sizes of the report font dialogs: character heights in hundredths of
// an inch against platform font heights (negative pixels) at a resolution.

#include <cstdint>
#include <string>

// -(v x size) / 100.
int32_t HeightFromSize(int32_t size, int v);
// The size whose height at v is h (so that it converts back to h).
int32_t SizeFromHeight(int32_t h, int v);
// "Bold Italic", "Bold", "Italic" or "Regular".
std::u16string StyleNameOf(int32_t weight, bool italic);
