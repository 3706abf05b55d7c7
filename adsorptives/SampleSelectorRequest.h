#pragma once
// The collected-data selector of a method's default sample information, as
// the default pages of gas adsorption and chemisorption change it: the
// holders of the information's file are asked to take the status that goes
// with the new selector.

#include <cstdint>

class CSampleInformationBase;
namespace plat {
class Window;
}

// Request 5 about the information's file, kind 4 for a non-zero selector and
// 8 for 0; error 1810 when the holders do not answer 1. Answers whether they
// took it.
bool RequestCollectedDataSelectorChange(CSampleInformationBase& info, uint16_t selector, plat::Window* owner);
