#pragma once
// The heat-of-adsorption set-up dialog of the chemisorption program (menu
// command 1179): the base dialog that also takes chemisorption samples,
// with their temperature from the collected data, and two check boxes (145
// first isotherm, 146 repeat isotherm) shown while such a sample is listed.
// The two flags are the state file's last line.

#include "chemisorption/reports/CHOAReportChemStat.h"
#include "chemisorption/editors/CHOAReportEditor.h"

class zMenu;

class CHOAReportEditorChemStat : public CHOAReportEditor, public CHOAChemSetup {
public:
    static constexpr uint32_t MenuCommand = 1179;
    // 273.15 as a single-precision number.
    static constexpr double CelsiusOffset = double(273.15f);

    explicit CHOAReportEditorChemStat(plat::Window* parent);

    // Binds menu command 1179 of the main window's menu (once).
    static void SetupMenuProcessing();
    static void SetupMenuProcessing(zMenu& menu);
    // The menu command: the dialog built, prepared and run modally.
    static int OpenDialog();

    void UpdateIsothermChoice();

    // CHOAReportEditor
    bool AttachFields() override;
    void ReadState(CHOAStateReader& reader) override;
    void AddSample(const CFileSpec& file, double temperature, const CStr& marks, const CStr& name) override;
    void SetupFields() override;
    double ReadSampleTemperature(const CFileSpec& file) override;
    void WriteState(std::string& out) override;
    void ClearSamples() override;
    void RemoveSelectedSample() override;

    // CHOAChemSetup (the base answers the set-up's questions)
    int GetSampleCount() const override { return CHOAReportEditor::GetSampleCount(); }
    CFileSpec GetSampleFile(int i) const override { return CHOAReportEditor::GetSampleFile(i); }
    double GetSampleTemperature(int i) const override { return CHOAReportEditor::GetSampleTemperature(i); }
    int GetQuantityCount() const override { return CHOAReportEditor::GetQuantityCount(); }
    double GetQuantity(int j) const override { return CHOAReportEditor::GetQuantity(j); }
    bool UsesQuantity(int i, int j) const override { return CHOAReportEditor::UsesQuantity(i, j); }
    bool IsQuantitySelected(int j) const override { return CHOAReportEditor::IsQuantitySelected(j); }
    bool GetReportFlag(int kind) const override { return CHOAReportEditor::GetReportFlag(kind); }
    CHOAHeaderInfo GetHeaderInfo() const override { return CHOAReportEditor::GetHeaderInfo(); }
    const CReportDest& GetReportDest() const override { return CHOAReportEditor::GetReportDest(); }
    plat::Window* GetOwnerWindow() const override { return CHOAReportEditor::GetOwnerWindow(); }
    bool UseFirstIsotherm() const override { return m_useFirst != 0; }
    bool UseRepeatIsotherm() const override { return m_useRepeat != 0; }
    bool IsIsothermChoiceShown() const override;

    int16_t& UseFirstFlag() { return m_useFirst; }
    int16_t& UseRepeatFlag() { return m_useRepeat; }

protected:
    bool RunReport() override;

private:
    bool HasChemisorptionSample() const;

    int16_t m_useFirst = 0;
    int16_t m_useRepeat = 0;
    // Whether the two boxes are shown (a chemisorption sample is listed).
    bool m_choiceShown = false;
};
