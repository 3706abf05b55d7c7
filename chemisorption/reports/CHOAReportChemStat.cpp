/*
 * Builds a heat-of-adsorption report in which a sample may feed two isostere tables, one for the
 * first isotherm and one for the repeat. The constructor prepares the repeat table, and
 * GatherIsotherms then reads the samples, adds their points, fits both tables and answers whether
 * either has a usable isostere. The table and graph builders only read the fitted tables, so
 * gathering has to come before them. The set-up's choice of isotherms steers both gathering and
 * output. A remake runs the same path on a copied set-up.
 */
#include "chemisorption/reports/CHOAReportChemStat.h"
#include "chemisorption/reports/CHOASetupCopy.h"

#include <memory>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileSubsystem.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "reports/CReportGraphData.h"

namespace {
constexpr int kHoaChemChemiOpenMode = 3;
constexpr int32_t kHoaChemXAxis = 1, kHoaChemYAxis = 2;

// The text of a code of the analysis data's fill.
int HoaChemFillErrorText(int code)
{
    // Codes other than 1 to 3 give 0, which the caller takes as "no message to show".
    switch (code) {
    case 1: return 6452;
    case 2: return 1931;
    case 3: return 6454;
    default: return 0;
    }
}
} // namespace

CHOAReportChemStat::CHOAReportChemStat(const CHOAChemSetup& dialog) : CHOAReport(dialog), m_dialog(dialog)
{
    // The repeat table needs its quantities in place before GatherIsotherms adds points to it.
    NHOA::MakeIsosteres(dialog, m_repeat);
}

namespace {
// The chemisorption set-up copied: the common part and the isotherm choice.
class CHOAChemSetupCopy : public THOASetupCopy<CHOAChemSetup> {
public:
    // The three answers are read once here, so later changes in the dialog do not reach a remade
    // report.
    explicit CHOAChemSetupCopy(const CHOAChemSetup& s)
        : THOASetupCopy<CHOAChemSetup>(s), m_first(s.UseFirstIsotherm()), m_repeat(s.UseRepeatIsotherm()),
          m_choiceShown(s.IsIsothermChoiceShown())
    {
    }
    bool UseFirstIsotherm() const override { return m_first; }
    bool UseRepeatIsotherm() const override { return m_repeat; }
    bool IsIsothermChoiceShown() const override { return m_choiceShown; }

private:
    bool m_first, m_repeat, m_choiceShown;
};
} // namespace

// The returned function owns the copied set-up through the shared pointer. That matters because a
// report keeps only a reference to its set-up, so the copy has to outlive the local report. A new
// report is made at each call, and null comes back when its Compute fails.
std::function<std::shared_ptr<CReportModel>()> CHOAReportChemStat::MakeRemake() const
{
    auto setup = std::make_shared<const CHOAChemSetupCopy>(m_dialog);
    return [setup]() -> std::shared_ptr<CReportModel> {
        CHOAReportChemStat again(*setup);
        return again.Compute() ? again.BuildModel() : nullptr;
    };
}

bool CHOAReportChemStat::IsChemisorptionFile(const CFileSpec& file)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files && !file.IsEmpty() && files->IsFamilyGroup1File(file);
}

// False also for an empty file or when there is no file subsystem; GatherIsotherms then takes the
// file down the chemisorption path.
bool CHOAReportChemStat::IsGasAdsorptionFile(const CFileSpec& file)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files && !file.IsEmpty() && files->IsFamilyGroup2File(file);
}

// Answers 0 on success, otherwise the id of a message text worded for the first isotherm; the
// caller shifts it for the repeat one.
int CHOAReportChemStat::AddChemiIsotherm(CHOAIsostereTable& isosteres, const CPressureTableBase& isotherm,
                                         int sampleIndex)
{
    const int n = isotherm.GetCount();
    if (n < 2)
        return TextFirstFewPoints;
    std::vector<double> P, V;
    for (uint16_t k = 0; k < n; ++k) {
        P.push_back(isotherm.GetAt(k).m_values[3]);
        V.push_back(isotherm.GetAt(k).m_values[4]);
    }
    const bool hasQuantities =
        size_t(sampleIndex) < m_samples.size() && !m_samples[size_t(sampleIndex)].GetQuantities().empty();
    // The pressures enter in the user's pressure unit, as the gas-adsorption
    // samples' do, so that an isostere mixing both kinds has one unit.
    const int handled = AddIsotherm(isosteres, P, V, sampleIndex);
    // Having no quantities is not an error. A sample with two quantities of which none is handled
    // gives TextFirstAbove; if one of them is handled the result is 0.
    return handled == 0 && hasQuantities ? TextFirstAbove : 0;
}

// Messages about single samples are collected and shown together after the loop, while a failed
// data fill ends the gathering at once.
bool CHOAReportChemStat::GatherIsotherms()
{
    if (!m_dialog.GetReportFlag(CHOASetup::ResultsTable) && !m_dialog.GetReportFlag(CHOASetup::IsostereGraph) &&
        !m_dialog.GetReportFlag(CHOASetup::HeatGraph)) {
        CUserMessage().ErrorById(TextNoPart, Owner());
        return false;
    }
    if (!SaysWhenNoSample())
        return false;
    const bool shown = m_dialog.IsIsothermChoiceShown();
    bool firstData = false, repeatData = false;
    std::vector<CStr> messages;
    CFileSubsystem* files = CFileSubsystem::Get();
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const CFileSpec& file = m_samples[i].GetFile();
        const CStr path = file.GetFullPath();
        if (IsGasAdsorptionFile(file)) {
            // One gas-adsorption file can serve both tables, so it is read once for each table in
            // use, with the same sample index.
            if (FirstUsed() && ReadSample(file, m_isosteres, int(i), messages))
                firstData = true;
            if (RepeatUsed() && ReadSample(file, m_repeat, int(i), messages))
                repeatData = true;
            continue;
        }
        auto sample = std::make_unique<CChemStatSample>(files ? &files->GetFileManager() : nullptr, file,
                                                        kHoaChemChemiOpenMode);
        sample->FinishConstruction(true);
        if (!sample->IsOpen() || !sample->GetData())
            continue;
        // The sample is declared before the analysis data built on it, and so is destroyed after
        // it.
        CAD cad(sample.get());
        // Any nonzero code gives up the whole report, not just this sample, even when the code has
        // no text.
        if (const int code = sample->GetData()->FillCAD(cad)) {
            if (const int text = HoaChemFillErrorText(code))
                CUserMessage().ErrorById(text, Owner());
            return false;
        }
        if (FirstUsed()) {
            if (const int r = AddChemiIsotherm(m_isosteres, cad.GetTable(CAD::FirstTable), int(i)))
                messages.emplace_back(wformat(CStr(r)) % path);
            else
                firstData = true;
        }
        if (m_dialog.UseRepeatIsotherm()) {
            // The repeat isotherm's texts follow the first one's by one id, hence r + 1; new texts
            // must keep that pairing.
            if (const int r = AddChemiIsotherm(m_repeat, cad.GetTable(CAD::RepeatTable), int(i)))
                messages.emplace_back(wformat(CStr(r + 1)) % path);
            else
                repeatData = true;
        }
    }
    ShowErrors(messages);
    // A lone isostere is fitted too, or dropped without points: no table
    // shows a heat of 0 for a quantity it could not compute.
    if (!shown || firstData) {
        NHOA::FitIsosteres(m_isosteres);
        NHOA::FitLoneIsostere(m_isosteres);
    }
    if (repeatData) {
        NHOA::FitIsosteres(m_repeat);
        NHOA::FitLoneIsostere(m_repeat);
    }
    std::vector<CStr> empty;
    // Counted only after fitting, since fitting can drop isosteres. A table left empty loses its
    // flag: if the first is empty and the repeat is not, the message appears but the report still
    // goes ahead.
    if (FirstUsed() && m_isosteres.GetCount() == 0) {
        empty.emplace_back(TextNoFirstIsostere);
        firstData = false;
    }
    if (RepeatUsed() && m_repeat.GetCount() == 0) {
        empty.emplace_back(TextNoRepeatIsostere);
        repeatData = false;
    }
    ShowErrors(empty);
    if (firstData || repeatData)
        return true;
    // Said only when the user was offered the choice and picked neither isotherm.
    if (shown && !m_dialog.UseFirstIsotherm() && !m_dialog.UseRepeatIsotherm())
        CUserMessage().ErrorById(TextNoIsothermChosen, Owner());
    return false;
}

CReportDataItemBase* CHOAReportChemStat::GenerateSubReport(int kind, CReportModel* model, CReportTypeData* report,
                                                           CReportDataItemBase* previous)
{
    switch (kind) {
    case CHOASetup::ResultsTable: {
        // Without the choice there is a single table, so it gets title id 0 instead of the first
        // or repeat title.
        if (!m_dialog.IsIsothermChoiceShown())
            return BuildResultsTable(model, report, previous, m_isosteres, 0);
        CReportDataItemBase* last = previous;
        // The last item is passed along so that the repeat table follows the first one, or follows
        // the previous item when the first is not chosen.
        if (m_dialog.UseFirstIsotherm())
            last = BuildResultsTable(model, report, last, m_isosteres, TextFirst);
        if (RepeatUsed())
            last = BuildResultsTable(model, report, last, m_repeat, TextRepeat);
        return last;
    }
    case CHOASetup::IsostereGraph: return BuildIsostereGraph(model, report, previous);
    case CHOASetup::HeatGraph: return BuildHeatGraph(model, report, previous);
    default: return previous;
    }
}

CReportDataItemBase* CHOAReportChemStat::BuildIsostereGraph(CReportModel* model, CReportTypeData* report,
                                                            CReportDataItemBase* previous)
{
    CReportGraphData* graph =
        model ? AddGraph(report, previous, TextIsostereGraph, CStr(TextInverseTemperature),
                         CStr(wformat(CStr(TextLnPressure)) % NHOA::UnitsLabelOfPressure()))
              : nullptr;
    if (!graph)
        return previous;
    // A table's curves share one colour and only its first carries the title: three isosteres of
    // the first isotherm get TextFirst, 0, 0.
    auto family = [&](const CHOAIsostereTable& isosteres, int colour, int title) {
        for (uint16_t i = 0; i < isosteres.GetCount(); ++i)
            AddIsostereCurve(isosteres[i], *model, *graph, kHoaChemXAxis, kHoaChemYAxis, colour, i == 0 ? title : 0);
    };
    if (FirstUsed())
        family(m_isosteres, 0, TextFirst);
    if (RepeatUsed())
        family(m_repeat, 1, TextRepeat);
    return graph;
}

// Draws one curve per table rather than one per isostere, with the same colour numbers as the
// isostere graph. Without a model or graph, the previous item is returned so the chain of items
// stays intact.
CReportDataItemBase* CHOAReportChemStat::BuildHeatGraph(CReportModel* model, CReportTypeData* report,
                                                        CReportDataItemBase* previous)
{
    CReportGraphData* graph =
        model ? AddGraph(report, previous, TextHeatGraph,
                         CStr(wformat(CStr(TextQuantityAxis)) % NHOA::UnitsLabelOfQuantity()),
                         CStr(wformat(CStr(TextHeatAxis)) % NHOA::UnitsLabelOfHeat()))
              : nullptr;
    if (!graph)
        return previous;
    if (FirstUsed())
        AddHeatCurve(m_isosteres, *model, *graph, kHoaChemXAxis, kHoaChemYAxis, 0, TextFirst);
    if (RepeatUsed())
        AddHeatCurve(m_repeat, *model, *graph, kHoaChemXAxis, kHoaChemYAxis, 1, TextRepeat);
    return graph;
}
