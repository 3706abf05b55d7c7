#pragma once
// The pages of the gas-adsorption analysis conditions. The general page
// (CGasAdsAnalysisCondEditor) offers the collection type and one button per
// part; the second page (CPTAnalysisCondEditor) is the target-pressure page
// with the conditions' own fields and part buttons. Both list the stored
// conditions files, lock their fields by the sample's status, pass the
// high-pressure switch on to the open part pages and close them when the
// status changes. The simple sample form embeds CAnlCondNoviceSubEditor,
// which only offers the list of conditions files.

#include <cstdint>
#include <functional>

#include "forms/CContainer.h"
#include "forms/Editor.h"
#include "foundation/CBaseUnits.h"
#include "gasads/editors/CGasAdsPressTableEditor.h"

class CFileSelectComboField;
class CGasAdsAnalysisCond;
class CGasAdsAnalysisEquilEditor;
class CGasAdsDoseOptEditor;
class CGasAdsPressureOptEditor;
class CLocalAdsorptiveCombo;
class CMMCheckField;
class CMMRadioField;
class CPoAndTEditor;

// Reads a conditions file into a conditions object of its own and copies it
// in only when the read succeeds (the adsorptives too when the file's record
// holds them); a file that cannot be read shows its file error and changes
// nothing.
bool LoadGasAdsConditionsFromFile(CGasAdsAnalysisCond& conditions, const CFileSpec& file);

// What both main pages share: the part pages they open in the frame, the
// adsorptive page, the file list and the adsorptive list.
class CGasAdsCondPages : public CContainer::CObserver {
public:
    enum : uint32_t {
        AdsorptiveList = 130, AdsorptiveButton = 12672, HighPressureBox = 11515, AuxiliaryBox = 11500,
        PreparationButton = 11510, FreeSpaceButton = 11511, PoAndTButton = 11512, EquilibrationButton = 11513,
        BackfillButton = 11514, DosingButton = 11507
    };
    static constexpr int TextAdsorptiveTitle = 8248;
    static constexpr int TextPoAndTCaption = 6803;

    explicit CGasAdsCondPages(CMMIEditor& page, CGasAdsAnalysisCond& conditions);
    ~CGasAdsCondPages() override;

    // Shows the frame's child built from the template, or opens one and lets
    // `build` make the part's page in it; the page made (null when the child
    // was shown again or nothing could be made).
    Editor* OpenPart(int templateId, const std::function<Editor*(CContainer*)>& build);
    // The page of the analysis adsorptive.
    int OpenAdsorptivePage();
    void OnContainerDestroyed(CContainer* container) override;
    // Loads the chosen conditions file; the frame shows it.
    void LoadChosenFile();
    // Closes the frame's children whose page is the editor.
    void ClosePage(Editor* editor);
    // The caption of the Po and T button.
    void RefreshPoAndTCaption();
    bool IsOption(int32_t key) const;

    CFileSelectComboField* m_fileList = nullptr;
    CLocalAdsorptiveCombo* m_adsorptiveList = nullptr;
    CContainer* m_adsorptivePage = nullptr;
    Editor* m_adsorptiveEditor = nullptr;
    bool m_adsorptiveListEnabled = true;

protected:
    CMMIEditor& m_page;
    CGasAdsAnalysisCond& m_cond;
};

class CGasAdsAnalysisCondEditor : public CMMIEditor, public CBaseUnitsNotify, public CGasAdsCondPages {
public:
    enum : uint32_t { CollectByTable = 11503, CollectByDosing = 11504, TableButton = 11505, OptionsButton = 11506,
                      FileList = 11502 };
    static constexpr int TableTemplate = 5182;
    static constexpr int TextDiscardQuestion = 6806;

    CGasAdsAnalysisCondEditor(int templateId, CGasAdsAnalysisCond& conditions, CContainer* container);
    ~CGasAdsAnalysisCondEditor() override;

    int OnTable(zEvent*);
    int OnPressureOptions(zEvent*);
    int OnDosing(zEvent*);
    int OnPreparation(zEvent*);
    int OnFreeSpace(zEvent*);
    int OnPoAndT(zEvent*);
    int OnEquilibration(zEvent*);
    int OnBackfill(zEvent*);
    int OnAdsorptiveEditClicked(zEvent*);
    int OnCollectTypeClicked(zEvent*);
    int OnHighPressureClicked(zEvent*);
    int OnConditionsFileChosen(zEvent*);
    int OnPartEditorClosed(zEvent*);
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    void OnDataNotify(const HubKey& key, intptr_t request) override;

    int PressureOptionsTemplate() const { return m_pressureOptionsTemplate; }
    int DosingTemplate() const { return m_dosingTemplate; }
    CMMRadioField* GetCollectGroup() const { return m_collectGroup; }
    CFileSelectComboField* GetFileList() const { return m_fileList; }
    CGasAdsPressTableEditor* GetTableEditor() const { return m_table; }
    CGasAdsAnalysisEquilEditor* GetEquilibrationEditor() const { return m_equilibration; }
    CPoAndTEditor* GetPoAndTEditor() const { return m_poAndT; }
    CGasAdsDoseOptEditor* GetDosingEditor() const { return m_dosing; }
    uint16_t GetStatus() const { return m_status; }

private:
    void Track(Editor* editor);

    int m_pressureOptionsTemplate;
    int m_dosingTemplate;
    CMMRadioField* m_collectGroup = nullptr;
    CMMCheckField* m_highPressure = nullptr;
    CGasAdsPressTableEditor* m_table = nullptr;
    CGasAdsAnalysisEquilEditor* m_equilibration = nullptr;
    CPoAndTEditor* m_poAndT = nullptr;
    CGasAdsDoseOptEditor* m_dosing = nullptr;
    uint16_t m_status = 0;
};

class CPTAnalysisCondEditor : public CGasAdsPressTableEditor, public CBaseUnitsNotify, public CGasAdsCondPages {
public:
    enum : uint32_t { FileList = 11478, StaticField = 11551, PoAndTUnitText = 11770 };
    static constexpr int TextPoAndTUnits = 8171;

    CPTAnalysisCondEditor(int templateId, CGasAdsAnalysisCond& conditions, CContainer* container);
    ~CPTAnalysisCondEditor() override;

    int OnPreparation(zEvent*);
    int OnFreeSpace(zEvent*);
    int OnPoAndT(zEvent*);
    int OnEquilibration(zEvent*);
    int OnBackfill(zEvent*);
    int OnOptions(zEvent*);
    int OnAdsorptiveEditClicked(zEvent*);
    int OnHighPressureClicked(zEvent*);
    int OnConditionsFileChosen(zEvent*);
    int OnPartEditorClosed(zEvent*);
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    void OnDataNotify(const HubKey& key, intptr_t request) override;

    // The template the Po and T button opens, and the one button 11507
    // opens.
    int PoAndTTemplate() const;
    int OptionsTemplate() const;
    CFileSelectComboField* GetFileList() const { return m_fileList; }
    CGasAdsAnalysisEquilEditor* GetEquilibrationEditor() const { return m_equilibration; }
    CPoAndTEditor* GetPoAndTEditor() const { return m_poAndT; }
    CGasAdsDoseOptEditor* GetDosingEditor() const { return m_dosing; }
    CGasAdsPressureOptEditor* GetPressureOptionsEditor() const { return m_pressureOptions; }

private:
    void Track(Editor* editor);

    CGasAdsAnalysisEquilEditor* m_equilibration = nullptr;
    CPoAndTEditor* m_poAndT = nullptr;
    CGasAdsDoseOptEditor* m_dosing = nullptr;
    CGasAdsPressureOptEditor* m_pressureOptions = nullptr;
};

// The conditions-file list of the simple sample form.
class CAnlCondNoviceSubEditor : public CSubEditor {
public:
    static constexpr uint16_t LockMask = 3;
    static constexpr uint32_t ControlId = 10005;

    CAnlCondNoviceSubEditor(CMMBaseView* view, CGasAdsAnalysisCond* conditions, uint32_t controlId = ControlId);
    int OnConditionsFileChosen(zEvent*);
    CFileSelectComboField* GetFileList() const { return m_fileList; }

private:
    CGasAdsAnalysisCond* m_cond;
    CFileSelectComboField* m_fileList = nullptr;
};

// The simple sample form's sub-editor on the conditions.
CAnlCondNoviceSubEditor* CreateNoviceSubEditor(CMMBaseView* view, CGasAdsAnalysisCond* conditions);

// Start-up: the conditions open these pages, the adsorptives their own.
void InstallGasAdsConditionEditors();
