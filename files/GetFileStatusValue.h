#pragma once
// The status value of a sample file from its attributes: 256 or 512 for a
// file whose attribute 0 begins with "9" and whose attribute 3 is "16" or
// "32"; otherwise attribute 3 read as a decimal number (its leading digits).

#include <cstdint>

#include "foundation/CStr.h"

class CFileSpec;

uint32_t FileStatusValueFromAttributes(const CStr& typeName, const CStr& status);
// From the attribute cache of the file's folder.
uint32_t GetFileStatusValue(const CFileSpec& fileSpec);
// The leading decimal digits of a text; 0 when there are none.
uint32_t LeadingDecimalValue(const CStr& text);
