#pragma once
// The units system, part two: the current unit of every unit type that has
// a choice, conversion and labels in the current units, the stored choice in
// the profile, and the observers of unit changes.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CUnitsType.h"
#include "foundation/MetaMarkers.h"
#include "foundation/TDynamicTable.h"

class CFileSpec;

class CActiveUnit {
public:
    CActiveUnit() : type(InvalidUnits_T::Instance()) {}
    CActiveUnit(const CUnitsType& t, uint16_t c, int16_t first, int16_t next)
        : type(t), code(c), firstDerived(first), nextDerived(next) {}
    virtual ~CActiveUnit() = default;

    CUnitsType type;
    uint16_t code = uint16_t(NUnitCodes::None);
    int16_t firstDerived = -1;
    int16_t nextDerived = -1;
};

class CActiveUnitsArray : public TDynamicTableBase<CActiveUnit, 0> {
public:
    CActiveUnitsArray();
    // Fixed type or none: the default entry (code 32767).
    CActiveUnit& Find(const CUnitsType& type);
    const CActiveUnit& Find(const CUnitsType& type) const;
    // The entry count for a fixed type or when there is none.
    uint16_t IndexOf(const CUnitsType& type) const;
    void AddOwnChoice(const CUnitsType& type, uint16_t code);
    void Tie(const CUnitsType& follower, const CUnitsType& base);
    void Propagate(uint16_t index);
};

// Observers of unit changes. The newest observer is called first. An
// observer may be created or destroyed while the list is walked: a new one
// is not called by that walk, a destroyed one is skipped.
class CBaseUnitsNotify {
public:
    CBaseUnitsNotify();
    CBaseUnitsNotify(const CBaseUnitsNotify&) = delete;
    CBaseUnitsNotify& operator=(const CBaseUnitsNotify&) = delete;
    virtual ~CBaseUnitsNotify();
    virtual void OnUnitChanged(CUnitsType type, uint16_t code);
    virtual void OnUnitsChanged();

    // Calls OnUnitChanged (resp. OnUnitsChanged) of every observer from the head.
    static void NotifyUnitChanged(const CUnitsType& type, uint16_t code);
    static void NotifyUnitsChanged();

private:
    CBaseUnitsNotify* m_next = nullptr;
};

// One radio-button group of the unit dialog.
struct SUnitChoiceGroup {
    const CUnitsType* type = nullptr;
    uint16_t firstControlId = 0;
    uint16_t count = 0;
    uint16_t codes[8] = {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767};
};

namespace plat { class Window; }

class CBaseUnits {
public:
    CBaseUnits();
    CBaseUnits(const CBaseUnits&) = delete;
    CBaseUnits& operator=(const CBaseUnits&) = delete;
    virtual ~CBaseUnits();

    uint16_t GetCurrentUnit(const CUnitsType& type) const;
    int SetCurrentUnit(const CUnitsType& type, uint16_t code);
    double FromInternal(double value, const CUnitsList& list) const;
    double ToInternal(double value, const CUnitsList& list) const;
    double GetCompoundFactor(const CUnitsList& list) const;
    CStr BuildUnitsLabel(const CUnitsList& list, bool abbreviation) const;
    CStr GetUnitsLabel(const CUnitsList& list, bool abbreviation) const { return BuildUnitsLabel(list, abbreviation); }

    void ReadFromProfile(const CFileSpec& profileFile);
    void WriteToProfile(const CFileSpec& profileFile) const;

    // Sets the unit dialog's template and groups. Binding menu command 1100
    // to OnUnitsCommand is done by whoever owns the main menu.
    void InitUnitChoice(uint16_t dialogTemplateId, uint16_t count, const SUnitChoiceGroup* groups);
    // Menu command 1100: opens a new, modeless unit dialog under parent.
    int OnUnitsCommand(plat::Window* parent);

    uint16_t GetDialogTemplateId() const { return m_dialogTemplateId; }
    const std::vector<SUnitChoiceGroup>& GetGroups() const { return m_groups; }
    const CActiveUnitsArray& GetActive() const { return *m_active; }

    // The four groups the program offers, for template 0x7530.
    static std::vector<SUnitChoiceGroup> StandardGroups();
    static constexpr uint16_t UnitDialogTemplate = 0x7530;
    static constexpr int UnitsCommand = 1100;

private:
    CActiveUnitsArray* m_active;
    uint16_t m_dialogTemplateId = 0;
    std::vector<SUnitChoiceGroup> m_groups;
};

// The one CBaseUnits, built on first call.
CBaseUnits& GetBaseUnits();

// Makes AbsAnlTemp_T follow AbsTemp_T: K for K, °C for °C.
class CTieUnits7310Chemi : public CBaseUnitsNotify {
public:
    CTieUnits7310Chemi();
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
};
