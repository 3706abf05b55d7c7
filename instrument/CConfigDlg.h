#pragma once
// The modeless window with a unit's configuration: its versions, key name,
// serial number, hardware letter and installed options, plus what the
// configuration's dependents add (the gas-port button). OK and Cancel are
// passed on to the dependents first. The options list follows unit changes.

#include <memory>

#include "forms/CMMFormDialog.h"
#include "foundation/CBaseUnits.h"

class CInstConfig7310;
class CMMListBoxField;
class CMMStaticField;

class CConfigDlg : public CMMFormDialog, public CBaseUnitsNotify {
public:
    static constexpr int TemplateId = 32000;
    static constexpr int TitleTextId = 2666;
    enum EControl : uint32_t {
        BootVersionControl = 100,
        ApplicationVersionControl = 101,
        KeyNameControl = 102,
        SerialControl = 104,
        OptionsControl = 120,
        HardwareControl = 121,
        GasButtonControl = 105,
    };

    // Builds the dialog for the configuration, tells the dependents and
    // creates the modeless window under the parent.
    CConfigDlg(plat::Window* parent, CInstConfig7310* config);
    ~CConfigDlg() override;

    // "A" plus the hardware level: E, G, H or J.
    static CStr HardwareLetter(int level);
    // The lines of the options list for the configuration's flags.
    static std::vector<CStr> OptionLines(const CInstConfig7310& config);
    CMMListBoxField* GetOptionsField() const { return m_options; }
    CInstConfig7310* GetConfig() const { return m_config; }
    // The text a static field shows.
    CStr GetShownText(uint32_t controlId) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnUnitsChanged() override;

private:
    void FillOptions();

    CInstConfig7310* m_config;
    CMMListBoxField* m_options = nullptr;
    std::vector<std::pair<CMMStaticField*, CStr>> m_statics;
};
