#pragma once
// The script chooser of one configuration (2565 to 2569): "no script"
// (text 2841) and every script of the library by name, the item data the
// script's id.

#include <memory>

#include "forms/CMMListBoxBase.h"

class CUDRScripts;
struct SUDRConfigBase;

class CUDRScriptsCombo : public CMMComboBoxField {
public:
    CUDRScriptsCombo(uint32_t controlId, std::shared_ptr<CUDRScripts> library, std::shared_ptr<SUDRConfigBase> config);

    // Makes the configuration consistent with the library (a script that
    // is not there, or a has-script flag that does not match, leaves it
    // without a script), then lists the scripts and selects its script.
    void Fill();
    // Takes the selection into the configuration; true when its script id
    // changed. An empty list, or one longer than the library can be, counts
    // as "no script".
    bool Read();

private:
    std::shared_ptr<CUDRScripts> m_library;
    std::shared_ptr<SUDRConfigBase> m_config;
};
