#pragma once
// The default curve style: three program-wide defaults of report graphs,
// kept in the curve style file ("curve.dta" beside the program).
// File: uint16 magic 0x3456, uint16 0, uint32 body length 8, 8 bytes 0,
// then the record: uint16 line width, int32 fill pattern, uint16 frame
// width (little-endian).

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

struct SDefaultCurveStyle {
    uint16_t lineWidth = 2;
    int32_t fillPattern = 0;  // -1 solid, 0 to 5 hatch styles
    uint16_t frameWidth = 1;
    bool operator==(const SDefaultCurveStyle&) const = default;
};

constexpr uint16_t CurveStyleMagic = 0x3456;

// The record; the first call reads the file (later calls never read again).
void GetDefaultCurveStyle(SDefaultCurveStyle& out);
// The record the default-style dialog changes before saving.
SDefaultCurveStyle& DefaultCurveStyleForEdit();
// Reads the file into the record; true when the stream stayed good.
bool LoadDefaultCurveStyle();
// Writes the file; true when the stream stayed good.
bool SaveDefaultCurveStyle();
bool ReadCurveStyleStream(std::istream& in, SDefaultCurveStyle& out);
bool WriteCurveStyleStream(std::ostream& out, const SDefaultCurveStyle& style);

std::string GetCurveStyleFilePath();
// Tests: another file, and the built-in record read again on next use.
void SetCurveStyleFilePath(const std::string& path);
void ResetDefaultCurveStyleForTesting();
