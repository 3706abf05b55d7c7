/*
 * Forwards each degas operation to a callable registered at run time, so this code does not depend
 * on the code that supplies it. A Set function moves a callable into one of the static
 * registrations, and the matching free function calls through that registration. The setter must
 * therefore have run before its operation is first used.
 */
#include "operation/DegasStationLinks.h"

#include <utility>

#include "operation/CCommQuellon.h"
#include "services/Registration.h"

namespace degas_station_links_cpp {
// Each text is the name of the setter that fills the registration, so the error for an unset link
// tells which setter was not run. Keep the two in step when renaming.
CRegistration<std::shared_ptr<CDegasCond>(Hub*, const CFileSpec&, int)> g_make("SetStationDegasConditionsMaker");
CRegistration<void(CDegasCond&)> g_save("SetStationDegasConditionsSaver");
CRegistration<void(CDegasCond&, const CFileSpec&, int)> g_readFile("SetStationDegasConditionsReader");
CRegistration<void(CDegasCond&, const CDegasCond&)> g_copy("SetStationDegasConditionsCopier");
CRegistration<SDegasValues(const CDegasCond&)> g_read("SetStationDegasValuesReader");
CRegistration<CSubEditor*(CDegasCond*, CMMBaseView*, uint32_t)> g_editor("SetStationDegasEditorMaker");
} // namespace degas_station_links_cpp
using namespace degas_station_links_cpp;

std::shared_ptr<CDegasCond> MakeStationDegasConditions(Hub* hub, const CFileSpec& file, int mode)
{
    return g_make(hub, file, mode);
}

void SaveStationDegasConditions(CDegasCond& conditions) { g_save(conditions); }

void ReadStationDegasConditions(CDegasCond& conditions, const CFileSpec& file, int mode)
{
    g_readFile(conditions, file, mode);
}

void CopyStationDegasConditions(CDegasCond& to, const CDegasCond& from) { g_copy(to, from); }

// The values are returned by value, so the full definition of SDegasValues must be included here;
// the header only declares it.
SDegasValues ReadStationDegasValues(const CDegasCond& conditions) { return g_read(conditions); }

CSubEditor* AddStationDegasEditor(CDegasCond* conditions, CMMBaseView* view, uint32_t comboId)
{
    return g_editor(conditions, view, comboId);
}

// The callable is taken by value and moved on, so a temporary lambda will do, but whatever it
// captures by reference must outlive later calls.
void SetStationDegasConditionsMaker(std::function<std::shared_ptr<CDegasCond>(Hub*, const CFileSpec&, int)> make)
{
    g_make.Set(std::move(make));
}

void SetStationDegasConditionsSaver(std::function<void(CDegasCond&)> save) { g_save.Set(std::move(save)); }

void SetStationDegasConditionsReader(std::function<void(CDegasCond&, const CFileSpec&, int)> read)
{
    g_readFile.Set(std::move(read));
}

void SetStationDegasConditionsCopier(std::function<void(CDegasCond&, const CDegasCond&)> copy)
{
    g_copy.Set(std::move(copy));
}

void SetStationDegasValuesReader(std::function<SDegasValues(const CDegasCond&)> read) { g_read.Set(std::move(read)); }

void SetStationDegasEditorMaker(std::function<CSubEditor*(CDegasCond*, CMMBaseView*, uint32_t)> make)
{
    g_editor.Set(std::move(make));
}
