/*
 * Draws the live graph of a chemisorption run and keeps its two display options. The graph
 * registers as a listener on the collected data of the ports' samples; a change there, a new
 * pressure or amount unit, or accepted options lead to Refresh, which recomputes the isotherms and
 * sets the curves again. The options pass through the profile section named by the unit title. The
 * outer view owns the graph, fits it to the client area and destroys it before calling its own
 * destroyed hook.
 */
#include "chemisorption/analysis/CChemStatAnalysisStateView.h"

#include "services/CDefaults.h"
#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "foundation/CIniFile.h"
#include "foundation/Format.h"
#include "samples/CAnalysisSamplesData.h"

namespace chem_state_view_cpp {
const char16_t* const kThermTransKey = u"LiveGraphThermTrans";
const char16_t* const kScaleKey = u"LiveGraphPressScale";
// At most this many characters of the scale text are read.
constexpr int kScaleTextLength = 16;

// Folds only A to Z, so "LINEAR" matches, while "Lin" fails on its length. LoadSettings takes
// whatever fails here as logarithmic.
bool IsLinearText(const std::u16string& text)
{
    const std::u16string linear = u"linear";
    if (text.size() != linear.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != linear[i])
            return false;
    }
    return true;
}
} // namespace chem_state_view_cpp
using namespace chem_state_view_cpp;

// ---- the graph ---------------------------------------------------------------------

CChemStatAnalysisStateGraphView::CChemStatAnalysisStateGraphView(CMMViewFrame* frame, plat::Window* parent,
                                                                 std::shared_ptr<CAnalysisSamplesData> samples,
                                                                 const plat::Rect& rect)
    : CLiveGraphBase(frame, parent, uint16_t(samples ? samples->GetPortCount() : 0), rect),
      m_samples(std::move(samples))
{
    AddPaleTwins();
    if (m_samples)
        for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port) {
            // The lock gives null when the port's sample is gone, and the cast gives null for
            // another sample type; such a port is skipped.
            auto sample = std::dynamic_pointer_cast<CChemStatSample>(m_samples->GetSampleAt(port).lock());
            if (CollectedData* data = sample ? sample->GetData() : nullptr) {
                // The data holds a plain pointer to this view, so the destructor has to take it
                // off the list again.
                data->AddListener(this);
                m_monitored.push_back(data);
            }
        }
    // Virtual calls in a constructor stop at this class, so its own Refresh runs here, with a
    // linear axis and no correction until LoadSettings is called.
    Refresh();
}

CChemStatAnalysisStateGraphView::~CChemStatAnalysisStateGraphView()
{
    // An open dialog means EditOptions is still waiting in RunModal further down the stack. Ending
    // it with EndedByView tells that call to return without touching this object.
    if (m_dialog) {
        CMMFormDialog* dialog = m_dialog;
        m_dialog = nullptr;
        dialog->EndDialog(EndedByView);
    }
    StopMonitoring();
}

void CChemStatAnalysisStateGraphView::StopMonitoring()
{
    // Only the collected data of samples still open: a port's sample that
    // went took its collected data and listener list with it.
    if (m_samples)
        for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port) {
            auto sample = std::dynamic_pointer_cast<CChemStatSample>(m_samples->GetSampleAt(port).lock());
            if (CollectedData* data = sample ? sample->GetData() : nullptr)
                data->RemoveListener(this);
        }
    m_monitored.clear();
}

const CIniFile*& CChemStatAnalysisStateGraphView::ProfileRef()
{
    // One pointer shared by all graph views; SetProfile assigns through the returned reference.
    // Null means that the program's own profile applies.
    static const CIniFile* profile = nullptr;
    return profile;
}

const CIniFile* CChemStatAnalysisStateGraphView::Profile()
{
    // A profile that was set wins over the program's. The result can be null, and then
    // LoadSettings keeps its defaults and SaveSettings writes nothing.
    if (ProfileRef())
        return ProfileRef();
    const CDefaults* defaults = CDefaults::Get();
    return defaults ? defaults->GetProfile() : nullptr;
}

void CChemStatAnalysisStateGraphView::LoadSettings()
{
    // Reset first, so that without a profile the options end as linear and uncorrected, whatever
    // they were before.
    m_thermTrans = false;
    m_scale = Linear;
    if (const CIniFile* profile = Profile()) {
        int thermTrans = 0;
        profile->GetInt(GetUnitTitle(), CStr(kThermTransKey), thermTrans, 0);
        CStr scale;
        // A missing key reads as "Linear". A stored "Logarithmic" has 11 characters, fits the
        // limit of 16, fails IsLinearText and so gives Logarithmic.
        profile->GetString(GetUnitTitle(), CStr(kScaleKey), scale, kScaleTextLength, CStr(u"Linear"));
        m_thermTrans = thermTrans != 0;
        m_scale = IsLinearText(scale.Text()) ? Linear : Logarithmic;
    }
    Refresh();
}

void CChemStatAnalysisStateGraphView::SaveSettings()
{
    if (const CIniFile* profile = Profile()) {
        profile->WriteInt(GetUnitTitle(), CStr(kThermTransKey), m_thermTrans ? 1 : 0);
        profile->WriteString(GetUnitTitle(), CStr(kScaleKey), CStr(m_scale == Linear ? u"Linear" : u"Logarithmic"));
    }
}

void CChemStatAnalysisStateGraphView::OnUnitChanged(CUnitsType type, uint16_t)
{
    // Only these two quantities are plotted; a change of another unit leaves the graph as it is.
    if (type.IsSameType(GasPressure_T::Instance()) || type.IsSameType(GasAmountAdsorbed_T::Instance()))
        Refresh();
}

void CChemStatAnalysisStateGraphView::Refresh()
{
    SetXAxisLinear(m_scale == Linear);
    // The titles contain the unit text, so they are rebuilt on each refresh along with the points.
    SetXAxisTitle(CStr(wformat(CStr(8121)) % DPressureAbs().GetUnitsText()));
    SetYAxisTitle(CStr(wformat(CStr(5502)) % DVolumeAds().GetUnitsText()));
    if (m_samples)
        for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port) {
            auto sample = std::dynamic_pointer_cast<CChemStatSample>(m_samples->GetSampleAt(port).lock());
            CollectedData* data = sample ? sample->GetData() : nullptr;
            if (!data)
                continue;
            CChemStatPressureTable first(data->GetFirstIsotherm());
            CChemStatPressureTable repeat(data->GetRepeatIsotherm());
            // Zero is passed on as the rod diameter when the sample has no report options.
            double diameter = 0;
            if (CChemStatReportOptions* options = sample->GetReportOptions())
                diameter = options->FillerRodDiameter().GetValue();
            data->ComputeQuantities(first, repeat, m_thermTrans, diameter);
            // An isotherm without rows sets no curve, so a port with no repeat measurement gets no
            // twin points.
            if (first.GetCount() > 0)
                AddPortCurve(int(port), first, true);
            if (repeat.GetCount() > 0)
                AddPortCurve(int(port), repeat, false);
        }
    // The class name is needed: a plain Refresh() would call this method again without end.
    CLiveGraphBase::Refresh();
}

void CChemStatAnalysisStateGraphView::AddPortCurve(int port, CChemStatPressureTable& table, bool first)
{
    std::vector<double> x, y;
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const CPressureData* row = table.RowAt(i);
        if (!row)
            continue;
        // Value 3 of a row is plotted as pressure and value 4 as amount adsorbed, both converted
        // from internal to display units. A null row is skipped for both, so x and y stay equally
        // long.
        x.push_back(DPressureAbs().GetFormatter()->FromInternal(row->m_values[3]));
        y.push_back(DVolumeAds().GetFormatter()->FromInternal(row->m_values[4]));
    }
    if (first) {
        SetCurvePoints(port, int(x.size()), x.data(), y.data(), false);
        const bool single = m_samples && m_samples->IsSinglePortMode();
        // Ports count from 0 but are titled from 1: port 0 is shown as 1.
        SetCurveTitle(port, single ? CStr(u"Sample") : CStr(wformat(CStr(8207)) % (port + 1)));
    } else {
        SetTwinPoints(port, int(x.size()), x.data(), y.data(), false);
    }
    SetXAxisLinear(m_scale == Linear);
}

void CChemStatAnalysisStateGraphView::EditOptions()
{
    // The dialog is already running, and a second one would overwrite m_dialog.
    if (m_dialog)
        return;
    // The fields edit these locals, not the members: a cancel changes nothing, and the dialog
    // holds no pointer into a view that may go while it runs.
    int16_t thermTrans = m_thermTrans ? 1 : 0;
    int16_t scale = m_scale;
    if (scale != Linear && scale != Logarithmic)
        scale = Linear;
    // Owned by the view's top window, so that the view can go while it runs.
    plat::Window* owner = this;
    while (owner->GetParent())
        owner = owner->GetParent();
    auto dialog = std::make_unique<CMMFormDialog>(owner, OptionsTemplate);
    dialog->AddField(new CMMCheckField(12801, &thermTrans));
    dialog->AddField(new CMMRadioField(12804, 12805, &scale));
    m_dialog = dialog.get();
    const bool accepted = dialog->RunModal();
    // The dialog belongs to this call, not to the view, so its result can be read even when the
    // view is gone. This test must stay ahead of the first use of a member.
    if (dialog->Result() == EndedByView)
        return;  // this view is going: nothing of it may be touched
    m_dialog = nullptr;
    if (accepted) {
        m_thermTrans = thermTrans != 0;
        m_scale = scale == Logarithmic ? Logarithmic : Linear;
        Refresh();
        SaveSettings();
    }
}

// ---- the view ----------------------------------------------------------------------

CChemStatAnalysisStateView::CChemStatAnalysisStateView(CMMViewFrame* frame, const plat::Rect& rect,
                                                       std::shared_ptr<CAnalysisSamplesData> samples)
    : CMMDrawView(frame, rect, plat::Rgb(255, 255, 255))
{
    const plat::Rect client = GetClientRect();
    m_graph = std::make_unique<CChemStatAnalysisStateGraphView>(frame, this, std::move(samples), client);
    OnSized(0, client.right - client.left, client.bottom - client.top);
}

CChemStatAnalysisStateView::~CChemStatAnalysisStateView()
{
    // Reset by hand so that the graph has ended its dialog and left its listener lists before the
    // hook runs; as a member it would otherwise go only after this body.
    m_graph.reset();
    if (m_onDestroyed)
        m_onDestroyed();
}

void CChemStatAnalysisStateView::OnSized(int, int width, int height)
{
    if (m_graph && m_graph->IsCreated())
        m_graph->Move({0, 0, width, height});
}

void CChemStatAnalysisStateView::RefreshGraph()
{
    if (m_graph)
        m_graph->Refresh();
}
