#pragma once
// The editors of the script reports: the statistics items' dialogs and
// their limits dialog, the variable sub-editors, the data report's dialog,
// the report list field and its sub-editor, the report options editor and
// the report selection dialog.

#include <cstdint>
#include <vector>

#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "forms/Editor.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

class CScrRptData;
class CScrRptList;
class CScrReportOpt;
class CScrRecordingSets;
class CScrShowIfButton;
struct zEvent;

namespace NScrEditorIds {
enum : int {
    LimitsTemplate = 1226,
    OneVarTemplate = 1134,
    TwoVarTemplate = 1135,
    DataTemplate = 1125,
    OptionsTemplate = 1124,
    SelectTemplate = 1254,
};
}

// The limits of one statistic (template 1226); the messages are stored only
// on OK.
class CScrStatLimitsDlg : public CMessageFormDlg {
public:
    CScrStatLimitsDlg(plat::Window* parent, SScrStatLimits& limits, int width, int precision);
    bool Run();

private:
    SScrStatLimits& m_limits;
    CStr m_messages[4];
};

// The variable of a one-variable statistic: channel, unit and window.
class CNoviceRpt1DStatSubEditor : public CSubEditor {
public:
    CNoviceRpt1DStatSubEditor(uint32_t family, CMMBaseView* form, const CScrRecordingSet* definition,
                              CScr1DComboBoxData& variable, uint16_t* selectedStat, bool showSelector);
    ~CNoviceRpt1DStatSubEditor() override;
    void EnableAll() override;
    void FillVariables();
    void FillUnits();
    // Another recording: the channel and statistic choices start again.
    void SetDefinition(const CScrRecordingSet* definition);
    // The channel id of a variable entry.
    uint16_t ChannelOfEntry(int entry);
    int OnVariableChosen(zEvent* event);
    int OnUnitChosen(zEvent* event);
    int OnStatChosen(zEvent* event);

private:
    uint32_t m_family;
    const CScrRecordingSet* m_definition;
    CScr1DComboBoxData& m_variable;
    uint16_t* m_selectedStat;
    CMMComboBoxField* m_variables = nullptr;
    CMMComboBoxField* m_units = nullptr;
    CMMNumericEditField<unsigned short>* m_window = nullptr;
    CMMComboBoxField* m_stats = nullptr;
};

// The X/Y selection of a two-variable statistic.
class CNoviceRpt2DStatSubEditor : public CSubEditor {
public:
    CNoviceRpt2DStatSubEditor(uint32_t family, CMMBaseView* form, const CScrRecordingSet* definition,
                              CScr2DComboBoxData& pair, uint16_t* selectedStat, bool showSelector);
    ~CNoviceRpt2DStatSubEditor() override;
    void FillChannels();
    void FillUnits(CMMComboBoxField* combo, bool timeX, uint16_t channel, uint16_t choice);
    // Another recording: the channel and statistic choices start again.
    void SetDefinition(const CScrRecordingSet* definition);
    uint16_t ChannelOfData(uint32_t data) const;
    int OnXChosen(zEvent* event);
    int OnYChosen(zEvent* event);
    int OnUnitChosen(zEvent* event);
    int OnStatChosen(zEvent* event);

private:
    uint32_t m_family;
    const CScrRecordingSet* m_definition;
    CScr2DComboBoxData& m_pair;
    uint16_t* m_selectedStat;
    CMMComboBoxField* m_stats = nullptr;
    CMMComboBoxField* m_x = nullptr;
    CMMComboBoxField* m_y = nullptr;
    CMMComboBoxField* m_xUnits = nullptr;
    CMMComboBoxField* m_yUnits = nullptr;
};

class CScrRpt1DStatEditor : public CMessageFormDlg {
public:
    CScrRpt1DStatEditor(plat::Window* parent, CScrRpt1DStat& item, const CScrRecordingSet* definition);
    ~CScrRpt1DStatEditor() override;
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    int OnLimits(zEvent* event);

private:
    CScrRpt1DStat& m_item;
    const CScrRecordingSet* m_definition;
    CStr m_definitionName;
    CNoviceRpt1DStatSubEditor* m_variable = nullptr; // owned by the form
};

class CScrRpt2DStatEditor : public CMessageFormDlg {
public:
    CScrRpt2DStatEditor(plat::Window* parent, CScrRpt2DStat& item, const CScrRecordingSet* definition);
    ~CScrRpt2DStatEditor() override;
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    int OnLimits(zEvent* event);

private:
    CScrRpt2DStat& m_item;
    const CScrRecordingSet* m_definition;
    CStr m_definitionName;
    CNoviceRpt2DStatSubEditor* m_pair = nullptr; // owned by the form
};

// The data report's dialog (template 1125).
class CScrRptDataEdit : public CMessageFormDlg {
public:
    enum : uint32_t {
        NameId = 1551,
        RecordingId = 1550,
        ItemListId = 1560,
        AddOneVarId = 1554,
        AddTwoVarId = 1555,
        AddGraphId = 1553,
        AddHistogramId = 1558,
        AddTableId = 1552,
        EditId = 1556,
        DeleteId = 1557,
        UpId = 1526,
        DownId = 1527,
    };
    CScrRptDataEdit(plat::Window* parent, CScrRptData& report, const CScrRecordingSets* definitions);
    bool OnInitDialog() override;

    void AddItem(uint16_t kind);
    void EditSelected();
    void DeleteSelected();
    void MoveSelected(int direction);
    void UpdateButtons();
    void FillItemList(int selection);
    CMMListBoxField* GetItemList() const { return m_list; }

private:
    const CScrRecordingSet* CurrentDefinition() const;
    int OnAdd(zEvent* event);
    int OnEdit(zEvent* event);
    int OnDelete(zEvent* event);
    int OnMoveItem(zEvent* event);
    int OnListChanged(zEvent* event);
    int OnRecordingChosen(zEvent* event);

    CScrRptData& m_report;
    const CScrRecordingSets* m_definitions;
    CMMListBoxField* m_list = nullptr;
    CMMComboBoxField* m_recordings = nullptr;
};

// The report list as a check list: one row per report (checked when
// selected), optionally a trailing empty row.
class CScrRptListField : public CMMCheckListBoxField {
public:
    CScrRptListField(uint32_t controlId, CScrRptList& list, bool trailingRow);
    bool Attach(CMMBaseView* view) override;
    void Fill();
    // Refills; keeps the top row (when still inside) and the selection (row
    // 0 when there was none).
    void UpdateControl() override;
    // The report of the current row; none for no row or the empty row.
    int CurrentReport();
    int OnToggled(zEvent* event);

private:
    CScrRptList& m_list;
    bool m_trailingRow;
};

class CScrRptListSubEdit : public CSubEditor {
public:
    enum : uint32_t {
        ListId = 1521,
        AddDataId = 1514,
        AddSummaryId = 1664,
        AddLogId = 1515,
        EditId = 1516,
        DeleteId = 1517,
        ClearId = 1520,
        UpId = 1524,
        DownId = 1525,
    };
    CScrRptListSubEdit(uint32_t family, CMMBaseView* form, CScrRptList& list);
    ~CScrRptListSubEdit() override;

    void AddReport(uint16_t kind);
    void EditSelected();
    void DeleteSelected();
    void ClearAll();
    void Move(int direction);
    void UpdateButtons();
    // The list as it was when the sub-editor was made (the enclosing
    // editor's Cancel).
    void RestoreList();
    bool CanRestoreList() const;
    CScrRptListField* GetListField() const { return m_field; }

private:
    int OnButton(zEvent* event);
    int OnSelection(zEvent* event);
    plat::Window* Window() const;

    uint32_t m_family;
    CScrRptList& m_list;
    CScrRptListField* m_field = nullptr;
};

// The report options editor of the editor frame (template 1124).
class CScrReportOptEditor : public CMMIEditor {
public:
    enum : uint32_t { NameId = 1512, LoadId = 1661, InsertId = 1662, SaveAsId = 1663 };
    CScrReportOptEditor(CScrReportOpt* options, CContainer* container);
    ~CScrReportOptEditor() override;

    bool LoadFrom(const CFileSpec& file);
    bool InsertFrom(const CFileSpec& file);
    bool SaveAs(const CFileSpec& file);
    // The options and their report list (kept in a segment of its own, so
    // outside the options' snapshot) come back as they were.
    void RevertChanges() override;
    bool CanRevert() override;
    CScrRptListSubEdit* GetListEditor() const { return m_listEdit; }

private:
    int OnLoad(zEvent* event);
    int OnInsert(zEvent* event);
    int OnSaveAs(zEvent* event);

    CScrReportOpt* m_options;
    CScrRptListSubEdit* m_listEdit = nullptr; // owned by the form
};

// The report selection of a script sample (template 1254).
class CScrReportSelectDlg : public CMMFormDialog {
public:
    CScrReportSelectDlg(plat::Window* parent, CScrRptList& list);
    CScrRptListField* GetListField() const { return m_field; }

private:
    CScrRptListField* m_field;
};

// The report options part of a script sample's simple editor.
class CScrReportOptNoviceSubEditor : public CSubEditor {
public:
    enum : uint32_t { FileComboId = 1513 };
    CScrReportOptNoviceSubEditor(CScrReportOpt& options, CMMBaseView* form);
    ~CScrReportOptNoviceSubEditor() override;
    bool LoadFrom(const CFileSpec& file);

private:
    int OnFileChosen(zEvent* event);
    CScrReportOpt& m_options;
    CScrRptListSubEdit* m_listEdit = nullptr; // owned by the form
};
