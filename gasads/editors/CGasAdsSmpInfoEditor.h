#pragma once
// The sample information page of a gas-adsorption sample (template 5364) in
// the editor frame of its document: the information's texts, mass and
// comment, the collected-data selector, the log-comment button (501), the
// button that takes the settings of another sample file (500), the user
// parameters and, with subset option 1036, the tube list (10001) with a
// button (12707) that opens the tube's own page.
//
// CInfoTubeEditors is the tube part that this page and the default
// information page of a method share.

#include <cstdint>
#include <memory>

#include "samples/SmpInfoEditorBase.h"

class CCoordSubset;
class CGasAdsSmpInfo;
class CMMRadioField;
class CNoviceSampleTubeEditor;
class CSampleBase;
class CSampleLog;
class CUserParameterList;
class CSampleTube;
class CSampleTubeEditor;
struct zEvent;

class CInfoTubeEditors {
public:
    static constexpr int32_t TubeOption = 1036;
    enum : uint32_t { TubeLabel = 10000, TubeList = 10001, TubeButton = 12707 };

    CInfoTubeEditors(CMMIEditor& page, CSampleTube* tube);
    ~CInfoTubeEditors();
    CInfoTubeEditors(const CInfoTubeEditors&) = delete;
    CInfoTubeEditors& operator=(const CInfoTubeEditors&) = delete;

    // With option 1036 of the subset's document and a tube: the tube list on 10001 and
    // the button 12707; otherwise 10000, 10001 and 12707 are hidden.
    void Build(const CCoordSubset& subset);
    // Whether the tube list is usable now decides whether closing the tube
    // page makes it usable again (without this, it always does).
    void RememberListState();
    // Button 12707: brings the open tube page to the front, or opens one
    // in a child of the page's frame (10001 disabled while it is open).
    int OnOpenTubeEditor(zEvent*);
    // The tube page's close: 10001 back (when it was usable) with the
    // tube's current name.
    int OnTubeEditorClosed(zEvent* event);

    CNoviceSampleTubeEditor* GetTubeSubEditor() const { return m_pTubeSubEditor; }
    CSampleTubeEditor* GetTubeEditor() const { return m_pTubeEditor; }

private:
    CMMIEditor& m_page;
    CSampleTube* m_tube;
    CNoviceSampleTubeEditor* m_pTubeSubEditor = nullptr;
    CSampleTubeEditor* m_pTubeEditor = nullptr;
    bool m_bTubeButtonEnabled = true;
};

// Button 500 of the information pages and of the simple forms: a sample
// file chosen in the program's file selector gives its settings to the
// owner (not forced); the frame's pages then show them and the page is
// modified. A file the owner cannot use shows the file error of
// `errorSource` (the owner's when it has none) for the chosen file.
void TakeSettingsFromSampleFile(CSampleBase& owner, CMMIEditor& page, const CCoordSubset& errorSource);

// Button 501: the sample log's comment prompt; a comment added marks the
// page modified.
void AddLogCommentFromPage(const std::shared_ptr<CSampleLog>& log, CMMIEditor& page);
// The user parameters of an information page: the display layout shows
// only the parameters in use (and 2193 while any is).
void AddUserParameterFields(CUserParameterList& parameters, CMMIEditor& page);

class CGasAdsSmpInfoEditor : public SmpInfoEditorBase {
public:
    static constexpr int TemplateId = 5364;
    enum : uint32_t { SelectorFirst = 1074, SelectorLast = 1075, SettingsButton = 500, CommentButton = 501 };
    static constexpr uint16_t SelectorLockMask = 3, SettingsLockMask = 39;
    static constexpr int UserAccountsSwitch = 8;

    CGasAdsSmpInfoEditor(int templateId, CGasAdsSmpInfo* info, CContainer* container, CSampleBase* sample);
    ~CGasAdsSmpInfoEditor() override;

    int OnMethodChanged(zEvent* event) override;

    // The selector's change, asked of the file's holders (the base's
    // handling); answers 0.
    int OnSelectorClicked(zEvent*);
    int OnLogComment(zEvent*);
    int OnTakeSettings(zEvent*);

    CMMRadioField* GetSelectorField() const { return m_selector; }
    CInfoTubeEditors& Tube() { return m_tube; }

private:
    CGasAdsSmpInfo* m_pInfo;
    CSampleBase* m_pSample;
    CInfoTubeEditors m_tube;
    CMMRadioField* m_selector = nullptr;
};
