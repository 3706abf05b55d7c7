#pragma once
// The default sample information page of a gas-adsorption method (template
// 5540): the sample-ID template, the texts and prompts the method's
// samples get, the mass, the collected-data selector, the log-comment (501)
// and settings (500) buttons, the user parameters and, with subset option
// 1036, the tube list with the button that opens the tube's page.

#include <cstdint>

#include "gasads/editors/CGasAdsSmpInfoEditor.h"
#include "samples/SmpInfoEditorBase.h"

class CGasAdsSmpInfo;
class CMMRadioField;
class CSampleBase;
class CSampleInformationBase;
class NewSampleIDControl;
struct zEvent;

class CGasAdsDefSmpInfoEditor : public SampleIDEditor {
public:
    static constexpr int TemplateId = 5540;
    static constexpr uint16_t SelectorLockMask = 3, SettingsLockMask = 103;
    static constexpr int TextChangeRefused = 1810;

    // With `fixedSelector` (the method's own defaults) the selector is 0
    // and cannot be changed.
    CGasAdsDefSmpInfoEditor(int templateId, CGasAdsSmpInfo* info, NewSampleIDControl* idTemplate,
                            CContainer* container, CSampleBase* method, bool fixedSelector);
    ~CGasAdsDefSmpInfoEditor() override;

    // The selector's change: the file's holders are asked to take the
    // status that goes with it; when they refuse, the selector goes back to
    // the value they know.
    int OnSelectorRequest(zEvent*);
    int OnLogComment(zEvent*);
    int OnTakeSettings(zEvent*);

    // RequestCollectedDataSelectorChange (adsorptives/), which the
    // chemisorption default pages ask too.
    static bool RequestSelectorChange(CSampleInformationBase& info, uint16_t selector, plat::Window* owner);

    CMMRadioField* GetSelectorField() const { return m_selector; }
    CInfoTubeEditors& Tube() { return m_tube; }

private:
    CGasAdsSmpInfo* m_pInfo;
    CSampleBase* m_pMethod;
    CInfoTubeEditors m_tube;
    CMMRadioField* m_selector = nullptr;
    // The selector value the file's holders last took.
    uint16_t m_acceptedSelector = 0;
};
