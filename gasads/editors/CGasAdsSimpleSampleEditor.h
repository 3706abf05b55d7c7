#pragma once
// The one-page forms of a gas-adsorption sample (5431) and method (5541):
// the first answers and the mass, the method chooser (1169, when the form
// has it), the one-line choosers of the tube (10001, with subset option
// 1036), the degas conditions (10003, while the program shows them), the
// analysis conditions (10005), the adsorptive (10007, when the form has
// it) and the report options (10009), and the log-comment (501) and
// settings (500) buttons. The method's form adds the sample-ID template of
// the samples made from it. A change of the analysis conditions written by
// another holder of the file refreshes the page once the posted refresh
// arrives.

#include <cstdint>

#include "forms/Editor.h"
#include "foundation/Hub.h"

class CGasAdsMethod;
class CGasAdsSample;
class CMethodCombo;
class CSampleBase;
class CSubEditor;
class NewSampleIDControl;
struct zEvent;

class CGasAdsSimpleSampleEditor : public CMMIEditor {
public:
    static constexpr int SampleFormId = 5431;
    enum : uint32_t {
        MethodChooser = 1169, FirstCaption = 1000, SecondCaption = 1031, TubeLabel = 10000, TubeList = 10001,
        DegasLabel = 10002, DegasList = 10003, ConditionsList = 10005, AdsorptiveList = 10007,
        ReportsList = 10009, SettingsButton = 500, CommentButton = 501
    };
    static constexpr uint16_t SettingsLockMask = 7;
    static constexpr int32_t TubeOption = 1036;
    static constexpr uint16_t ConditionsSubsetId = 302;
    // The kind of the notification a holder sends after writing its part.
    static constexpr int32_t PartWrittenCode = 7;
    // The program's refresh message; its parameter names the page.
    static constexpr unsigned RefreshMessage = 0xC000 + 0x105;

    CGasAdsSimpleSampleEditor(int formId, CGasAdsSample& document, CContainer* container);
    ~CGasAdsSimpleSampleEditor() override;

    void OnDataNotify(const HubKey& key, intptr_t request) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

    int OnLogComment(zEvent*);
    int OnTakeSettings(zEvent*);
    // The chosen method's settings go to the sample; its prompts become
    // the captions of the first answers.
    int OnMethodChosen(zEvent*);

    CSubEditor* GetInfoSubEditor() const { return m_pInfoSubEditor; }
    CMethodCombo* GetMethodCombo() const { return m_pMethodCombo; }
    const HubKey& GetConditionsKey() const { return m_condKey; }
    uint32_t GetLockMask() const { return m_lockMask; }

protected:
    // The method's form: the sample-ID template's fields join the page
    // before its fields are attached.
    CGasAdsSimpleSampleEditor(int formId, CGasAdsSample& document, CContainer* container,
                              NewSampleIDControl* idTemplate);

private:
    void Build(NewSampleIDControl* idTemplate);

    CSampleBase& m_document;
    CGasAdsSample& m_sample;
    CSubEditor* m_pInfoSubEditor = nullptr;
    CMethodCombo* m_pMethodCombo = nullptr;
    HubKey m_condKey;
    uint32_t m_lockMask = 0;
};

class CGasAdsSimpleMethodEditor : public CGasAdsSimpleSampleEditor {
public:
    static constexpr int MethodFormId = 5541;
    CGasAdsSimpleMethodEditor(CGasAdsMethod& method, CContainer* container);
};

// Start-up: the documents open these forms, their information pages and
// the report page of program switch 14.
void InstallGasAdsSampleEditors();
