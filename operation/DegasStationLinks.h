#pragma once
// The degas conditions that the degas accessory runs (CDegasCond) are gas
// adsorption's: gas adsorption registers at start-up (InstallGasAdsLinks)
// how the accessory makes, writes, reads, copies and edits them and reads
// their values. A call through one that is not set throws std::logic_error
// naming it; the program's start-up has refused to run without it.

#include <cstdint>
#include <functional>
#include <memory>

class CDegasCond;
class CFileSpec;
class CMMBaseView;
class CSubEditor;
class Hub;
struct SDegasValues;

// The conditions of a port's degas file.
std::shared_ptr<CDegasCond> MakeStationDegasConditions(Hub* hub, const CFileSpec& file, int mode);
// Writes the conditions back to their own file.
void SaveStationDegasConditions(CDegasCond& conditions);
// Reads the conditions of another document's file (a sample's) in a mode.
void ReadStationDegasConditions(CDegasCond& conditions, const CFileSpec& file, int mode);
void CopyStationDegasConditions(CDegasCond& to, const CDegasCond& from);
// The degas values of the conditions (the start record's entry), internal units.
SDegasValues ReadStationDegasValues(const CDegasCond& conditions);
// The compact conditions picker of a port on the combo control; the view owns it.
CSubEditor* AddStationDegasEditor(CDegasCond* conditions, CMMBaseView* view, uint32_t comboId);

void SetStationDegasConditionsMaker(std::function<std::shared_ptr<CDegasCond>(Hub*, const CFileSpec&, int)> make);
void SetStationDegasConditionsSaver(std::function<void(CDegasCond&)> save);
void SetStationDegasConditionsReader(std::function<void(CDegasCond&, const CFileSpec&, int)> read);
void SetStationDegasConditionsCopier(std::function<void(CDegasCond&, const CDegasCond&)> copy);
void SetStationDegasValuesReader(std::function<SDegasValues(const CDegasCond&)> read);
void SetStationDegasEditorMaker(std::function<CSubEditor*(CDegasCond*, CMMBaseView*, uint32_t)> make);
