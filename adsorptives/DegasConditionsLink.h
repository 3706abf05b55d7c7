#pragma once
// The degas conditions (subset 725, "*.DEG" files) that a chemisorption
// sample carries are gas adsorption's: gas adsorption registers how they are
// made at start-up (InstallGasAdsLinks), and chemisorption reaches them as a
// subset through this link. The program's start-up stops with the link's
// name when it is left unset.

#include <cstdint>
#include <functional>
#include <memory>

class CCoordSubset;
class CFileSpec;
class CMMBaseView;
class Hub;

struct SDegasConditionsLink {
    static constexpr uint16_t SubsetId = 725;
    static constexpr const char* Name = "degas conditions of the chemisorption samples";

    // The conditions as a child of a sample or method document.
    std::function<std::unique_ptr<CCoordSubset>(CCoordSubset* parent)> makeChild;
    // The subset factory's creator: the root of a degas-conditions file.
    std::function<CCoordSubset*(Hub* hub, const CFileSpec& file, int mode)> openFile;
    // The compact degas picker of the sample set-up pages, on the combo
    // control with its label on the static control; the view owns it.
    std::function<void(CCoordSubset* conditions, CMMBaseView* view, uint32_t comboId, uint32_t staticId)> addPicker;

    bool IsSet() const { return makeChild && openFile && addPicker; }
};

void SetDegasConditionsLink(SDegasConditionsLink link);
const SDegasConditionsLink& GetDegasConditionsLink();

// Through the registered link; an unset link throws std::logic_error naming
// it (the program's start-up has refused to run without it).
std::unique_ptr<CCoordSubset> NewDegasConditions(CCoordSubset* parent);
CCoordSubset* OpenDegasConditions(Hub* hub, const CFileSpec& file, int mode);
void AddDegasConditionsPicker(CCoordSubset* conditions, CMMBaseView* view, uint32_t comboId, uint32_t staticId);
