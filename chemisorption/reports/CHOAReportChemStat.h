#pragma once
// The heat-of-adsorption report over chemisorption samples too: each
// chemisorption analysis holds a first and a repeat isotherm, and the user
// chooses which of the two enter the report, each with its own isostere
// table, results table, isostere curves and heat curve. Gas-adsorption
// samples in the list enter as in the base report.

#include "chemisorption/reports/CHOAReport.h"

class CPressureTableBase;

// What the report reads of the chemisorption set-up dialog besides the
// base's: the isotherm choice and whether its check boxes are shown.
class CHOAChemSetup : public CHOASetup {
public:
    virtual bool UseFirstIsotherm() const = 0;
    virtual bool UseRepeatIsotherm() const = 0;
    virtual bool IsIsothermChoiceShown() const = 0;
};

class CHOAReportChemStat : public CHOAReport {
public:
    enum : int {
        TextFirst = 13368, TextRepeat = 13369, TextNoFirstIsostere = 13389, TextNoRepeatIsostere = 13390,
        TextFirstFewPoints = 13391, TextFirstAbove = 13394, TextNoIsothermChosen = 13397, TextNoPart = 13398
    };

    explicit CHOAReportChemStat(const CHOAChemSetup& dialog);

    // Fills the isostere tables; whether the report can be made.
    bool GatherIsotherms();
    // The points of one chemisorption isotherm: 0, or the text id of what
    // went wrong (13391 fewer than two points, 13394 no quantity within).
    int AddChemiIsotherm(CHOAIsostereTable& isosteres, const CPressureTableBase& isotherm, int sampleIndex);

    // CHOAReport
    bool Compute() override { return GatherIsotherms(); }
    CReportDataItemBase* GenerateSubReport(int kind, CReportModel* model, CReportTypeData* report,
                                           CReportDataItemBase* previous) override;
    CReportDataItemBase* BuildIsostereGraph(CReportModel* model, CReportTypeData* report,
                                            CReportDataItemBase* previous) override;
    CReportDataItemBase* BuildHeatGraph(CReportModel* model, CReportTypeData* report,
                                        CReportDataItemBase* previous) override;
    std::function<std::shared_ptr<CReportModel>()> MakeRemake() const override;

    CHOAIsostereTable& GetRepeatIsosteres() { return m_repeat; }
    bool FirstUsed() const { return m_dialog.UseFirstIsotherm() || !m_dialog.IsIsothermChoiceShown(); }
    bool RepeatUsed() const { return m_dialog.IsIsothermChoiceShown() && m_dialog.UseRepeatIsotherm(); }

    // Whether a file is a sample of the chemisorption (group 1) or the
    // gas-adsorption (group 2) instrument families.
    static bool IsChemisorptionFile(const CFileSpec& file);
    static bool IsGasAdsorptionFile(const CFileSpec& file);

private:
    const CHOAChemSetup& m_dialog;
    CHOAIsostereTable m_repeat;
};
