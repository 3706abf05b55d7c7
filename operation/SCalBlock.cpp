/*
 * Fills a calibration block with its default words, writing by byte offset through the block's
 * little-endian setters. All bytes are cleared first, so those that no later step writes are 0.
 */
#include "operation/SCalBlock.h"

void SCalBlock::SetDefaults()
{
    bytes.fill(0);
    struct SWord {
        uint32_t offset;
        float value;
    };
    static const SWord kFloats[] = {
        {0, 60.0f},      {4, 45.0f},      {8, 0.0f},       {12, 10.0f},      {16, 10.0f},     {20, 10.0f},
        {32, 0.01f},     {36, 0.01f},     {40, 0.001f},    {44, 0.001f},     {48, 10.0f},     {52, 10.0f},
        {56, 0.01f},     {60, 0.001f},    {64, 0.05f},     {68, 1e-4f},      {72, 1e-5f},     {76, 1e-5f},
        {80, 1e-6f},     {84, 1e-6f},     {88, 1e-7f},     {92, 0.01f},      {96, 0.001f},    {100, 0.0f},
        {104, 5e-5f},    {108, 0.0f},     {112, 1.5f},     {116, 1.5f},      {120, 1.4843e-4f}, {124, -0.1636f},
        {132, -200.0f},  {140, 1245.0f},  {144, 1.4843e-4f}, {148, -0.1636f}, {152, 6.5f},     {156, 48.0f}};
    for (const SWord& w : kFloats)
        SetF32(w.offset, w.value);
    // These words need the exact bits of Zero10Bias, not 0.1f, so that subtracting the same bias
    // for display gives exactly 0.
    SetF32(24, Zero10Bias());
    SetF32(28, Zero10Bias());
    SetU32(128, 1884u);
    SetU32(136, 381564u);
    SetRevision(0);
}
