#pragma once
// "View Mixing Parameters" (MixingParameters): the mixing rule and binary
// parameters the library uses for a pair of the current mixture's
// components, with each rule's description from the mixing-parameter
// file; another rule or other values are applied to the pair (and recorded
// in the modified-pair tables), or the pair is reset to the file's values.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Dialog;
}

namespace praxol {

namespace MixingParameterIds {
enum : int {
    Window = 2600, BinaryPair = 2601, MixingRule = 2602, PairFrame = 2603, RuleFrame = 2604, ApplyButton = 2605,
    ResetButton = 2606, MixingInfo = 2607, CopyButton = 2608,
    FirstBox = 2610,   /* parameter box b = 0..5: FirstBox + b */
    FirstLabel = 2620, /* its label: FirstLabel + b */
};
}

// The buffers exchanged with the library for one pair or rule.
extern std::string RuleCode;                  // the rule's code (3 characters)
extern std::array<double, 6> RuleParameters;  // the rule's binary parameters
extern std::string ParameterNames;            // 8 characters per parameter; "not used" for none
extern std::string PairInfoText;              // where the pair's parameters come from
extern std::string RuleTitle;                 // the rule's title, its code first
// The rule sections of the mixing-parameter file: titles and descriptions.
extern std::vector<std::string> RuleTitles;
extern std::vector<std::string> RuleDescriptions;

// The Substance menu's "View Mi&xing Parameters".
void ViewMixingParameters();
plat::Dialog& MixingParametersWindow();

// The "#MIX" rule sections of a mixing-parameter file's text (at most 21):
// each section's title line and its description.
void ReadMixingRules(const std::string& text, std::vector<std::string>& titles, std::vector<std::string>& descriptions);
// The parameter a box shows: box b holds parameter b, except that for a rule
// whose first parameter is BetaT the left column (boxes 0..2) holds 0, 1, 4
// and the right column (3..5) holds 2, 3, 5.
int ParameterOfBox(int box, const std::string& names);
// A pair's information text as shown: blanks before the first "/", "+" and
// ")" that follow a blank are removed.
std::string TidyPairInfo(std::string text);

} // namespace praxol
