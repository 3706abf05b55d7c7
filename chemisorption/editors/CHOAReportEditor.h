#pragma once
// The heat-of-adsorption set-up dialog (template 5262): the sample files
// with their bath temperatures and, per quantity adsorbed, a mark whether
// the sample takes part; the quantities (their own dialog), the report
// parts, the header text and picture and the report destination. The set-up
// lives from one use to the next in the text file "hoastate" of the program
// folder and can be saved to and loaded from "*.HOA" files of the same form.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chemisorption/editors/CHOAGrid.h"
#include "chemisorption/reports/CHOAReport.h"
#include "samples/DBitmapSize.h"
#include "forms/CMMFormDialog.h"
#include "foundation/CBaseUnits.h"
#include "files/CReportDest.h"

class CReportDestSubEditor;

// Reads the state and set-up text: numbers as the C library's formatted
// input in the classic locale (blanks and line breaks before a number are
// skipped), and whole lines whatever their length.
class CHOAStateReader {
public:
    explicit CHOAStateReader(std::string text) : m_text(std::move(text)) {}
    bool ReadUnsigned(uint32_t& value);
    bool ReadShort(int16_t& value);
    bool ReadDouble(double& value);
    // The rest of the current line when only blanks are left on it is
    // passed over; then one line without its line break.
    bool ReadLine(std::string& line);
    // Passes one character (the line break after a sample's marks).
    bool SkipChar();
    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool Failed() const { return m_failed; }

private:
    void SkipSpace();
    bool ReadNumberText(std::string& token);
    std::string m_text;
    size_t m_pos = 0;
    bool m_failed = false;
};

class CHOAReportEditor : public CMessageFormDlg, public CHOASetup, public CBaseUnitsNotify {
public:
    static constexpr int TemplateId = 5262;
    static constexpr const char* StateFileName = "hoastate";
    static constexpr const char16_t* DefaultGraphic = u"zedovad.eda";
    // Sample paths longer than the platform takes are refused.
    static constexpr size_t LongestPath = 4095;
    enum Control : uint32_t {
        UnitsStatic = 99, Grid = 120, AddButton = 121, RemoveButton = 122, ClearButton = 123,
        QuantitiesButton = 124, TableCheck = 125, IsostereCheck = 126, HeatCheck = 127, RunButton = 130,
        GraphicCheck = 132, GraphicEdit = 133, BrowseButton = 134, HeightLabel = 135, HeightEdit = 136,
        HeightUnits = 137, WidthLabel = 140, WidthEdit = 141, WidthUnits = 142, HeaderCheck = 143,
        HeaderEdit = 144, FirstIsothermCheck = 145, RepeatIsothermCheck = 146, SaveButton = 152,
        LoadButton = 153, FileStatic = 1457, DestinationRadio = 1360
    };
    enum : int {
        TextSelectSamples = 7152, TextUnits = 7155, TextClear = 7166, TextCannotOpen = 7192, TextReadError = 7194,
        TextLoadSetup = 7203, TextSaveSetup = 7204, TextPathTooLong = 7206
    };
    // What the file chooser is asked for.
    enum Purpose { ChooseSamples, SaveSetup, LoadSetup, SaveQuantities, LoadQuantities, ChooseGraphic };
    // Tests and unattended runs choose files here instead of the file dialog
    // (null: the dialog); false when nothing was chosen.
    using FileChooser = std::function<bool(Purpose purpose, std::vector<CStr>& chosen)>;
    static void SetFileChooser(FileChooser chooser);
    static bool ChooseFiles(Purpose purpose, std::vector<CStr>& chosen, plat::Window* owner);

    CHOAReportEditor(plat::Window* parent, int templateId = TemplateId);
    ~CHOAReportEditor() override;

    // Reads the state file, or sets the defaults; makes the samples grid.
    void LoadStateOrDefaults();
    // The state file in the program folder.
    static CFileSpec StateFile();

    // --- the operations derived dialogs extend ---------------------------------
    virtual void ReadState(CHOAStateReader& reader);
    virtual void AddSample(const CFileSpec& file, double temperature, const CStr& marks, const CStr& name);
    virtual void SetupFields();
    virtual double ReadSampleTemperature(const CFileSpec& file);
    virtual double ReadSampleTemperatureAndName(const CFileSpec& file, CStr& name);
    virtual void Generate();
    virtual void WriteState(std::string& out);
    virtual void ClearSamples();
    virtual void RemoveSelectedSample();

    // Writes the state into a file (through a temporary beside it); a file
    // that cannot be written is reported with its path: false.
    bool WriteStateTo(const CFileSpec& file);
    // Reads a state or set-up file into an emptied set-up; false (error
    // 7192) when it cannot be opened.
    bool LoadSetupFrom(const CFileSpec& file);
    // Adds the chosen sample files that are not listed yet.
    void AddSampleFiles(const std::vector<CFileSpec>& files);
    // The quantity dialog, then the marks follow the new quantity count.
    void EditQuantities();
    // The marks of every sample brought to the quantity count: new
    // positions set, removed ones cut off.
    void AlignMarks(size_t before);
    void EnableControls(bool on);

    // CHOASetup
    int GetSampleCount() const override { return int(m_tables.files.size()); }
    CFileSpec GetSampleFile(int i) const override;
    double GetSampleTemperature(int i) const override;
    int GetQuantityCount() const override;
    double GetQuantity(int j) const override;
    bool UsesQuantity(int i, int j) const override;
    bool GetReportFlag(int kind) const override { return kind >= 0 && kind < 3 && m_reportFlags[kind] != 0; }
    CHOAHeaderInfo GetHeaderInfo() const override;
    const CReportDest& GetReportDest() const override { return m_dest; }
    plat::Window* GetOwnerWindow() const override;

    // Dialog
    bool AttachFields() override;
    bool CanClose() override;
    void OnCancel() override;
    void OnUnitChanged(CUnitsType type, uint16_t code) override;

    // Button handlers (each answers 1).
    int OnAdd(zEvent*);
    int OnRemove(zEvent*);
    int OnClear(zEvent*);
    int OnQuantities(zEvent*);
    int OnRun(zEvent*);
    int OnBrowse(zEvent*);
    int OnSave(zEvent*);
    int OnLoad(zEvent*);

    CHOATables& Tables() { return m_tables; }
    CHOAGrid* GetGrid() const { return m_grid; }
    int16_t& ReportFlag(int kind) { return m_reportFlags[kind]; }
    int16_t& HeaderTextFlag() { return m_headerTextFlag; }
    CStr& HeaderText() { return m_headerText; }
    int16_t& GraphicFlag() { return m_graphicFlag; }
    CStr& GraphicFile() { return m_graphicFile; }
    DBitmapHeight& BitmapHeight() { return m_bitmapHeight; }
    DBitmapWidth& BitmapWidth() { return m_bitmapWidth; }
    CReportDest& Destination() { return m_dest; }
    bool IsStateUnreadable() const { return m_unreadable; }
    // Whether the last ReadState read every line of the base's content.
    bool IsStateReadWhole() const { return m_readWhole; }

protected:
    // Builds and runs the report; true when it was shown.
    virtual bool RunReport();
    // The state file written, then the dialog ends (after a report) or its
    // controls are enabled again.
    void FinishRun(bool reported);
    void RefreshUnitsStatic();
    void ClearTables();

    CHOATables m_tables;
    int16_t m_reportFlags[3] = {1, 1, 1};
    CReportDest m_dest;
    CReportDest m_savedDest;
    int16_t m_headerTextFlag = 1;
    CStr m_headerText;
    int16_t m_graphicFlag = 1;
    CStr m_graphicFile;
    DBitmapHeight m_bitmapHeight;
    DBitmapWidth m_bitmapWidth;
    uint32_t m_readQuantityCount = 0;
    uint32_t m_readSampleCount = 0;
    bool m_unreadable = false;
    bool m_readWhole = false;
    CHOAGrid* m_grid = nullptr;
    CReportDestSubEditor* m_destEditor = nullptr;
};
