/*
 * Collects the report data of a sample and its overlays and turns it into the reports of a model,
 * all within the constructor. Records go into the inherited list, opened overlay samples into
 * m_overlays and problems into m_errors, so that a failure seldom stops the run. The selected
 * report types are then asked whether they accept the data, the error report is made if there are
 * messages, and the reports follow. The overlay opener has to be installed before a run that
 * should load overlays.
 */
#include "gasads/reports/CGasAdsReportGen.h"

#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "samples/CReportOptionsBase.h"

namespace gas_report_gen_cpp {
constexpr int kTextSampleFile = 2183, kTextOverlayMissing = 2629, kTextMessages = 5072;
constexpr int kTextNothing = 6456, kTextNoReport = 6458, kTextProvisionalTitle = 8822;
constexpr int kOverlayOpenMode = 9;

// A static inside the function is built on first use, so the opener can be set during start-up
// whatever the order in which other statics are built.
CGasAdsReportGen::OverlayOpener& TheOverlayOpener()
{
    static CGasAdsReportGen::OverlayOpener opener;
    return opener;
}
} // namespace gas_report_gen_cpp
using namespace gas_report_gen_cpp;

void CGasAdsReportGen::SetOverlayOpener(OverlayOpener opener) { TheOverlayOpener() = std::move(opener); }

CGasAdsReportGen::CGasAdsReportGen(IGasAdsReportSample* sample, CReportModel* model) : m_sample(sample)
{
    m_header.SetSample(sample);
    if (!sample)
        return;
    CReportOptionsBase* options = sample->GetReportOptions();
    auto own = std::make_unique<GAD>();
    // A failure is noted but the record still goes in, so index 0 stays the sample's own and
    // overlays start at 1.
    if (const int code = sample->FillReportData(*own))
        AddError(NoReportData, sample, CStr(), code);
    InsertAt(0, own.release());
    int position = 1;
    for (int i = 0; i < MaxOverlays && options; ++i) {
        const CStr name = options->GetOverlayFile(uint16_t(i));
        if (name.IsEmpty())
            continue;
        CFileSpec file(name);
        // A name not found as it stands is tried again relative to the sample's file.
        if (!file.FileExists())
            file.MakeAbsolute(sample->GetFileSpec());
        if (!file.FileExists()) {
            AddError(OverlayMissing, sample, file.GetFullPath(), 0);
            continue;
        }
        if (TheOverlayOpener())
            m_overlays[size_t(i)] = TheOverlayOpener()(file);
        IGasAdsReportSample* overlay = m_overlays[size_t(i)].get();
        if (!overlay)
            continue;
        auto data = std::make_unique<GAD>();
        if (const int code = overlay->FillReportData(*data))
            AddError(NoReportData, overlay, file.GetFullPath(), code);
        // Slots may have gaps, the list has none: overlays opened from slots 0 and 3 land at list
        // positions 1 and 2, while GetOverlay still finds them under 0 and 3.
        if (position <= GetCount()) {
            InsertAt(position, data.release());
            ++position;
        }
    }
    // Without a model the run ends here, with the data and errors gathered.
    if (!model || !options)
        return;
    // Which selected report types accept this data.
    const int active = options->CountActiveSelectedReports();
    // A negative count would become a huge size, so it is held at 0.
    std::vector<CReportType*> types(size_t(std::max(active, 0)), nullptr);
    std::vector<bool> accepted(types.size(), false);
    for (int n = 0; n < active; ++n) {
        CReportTypeBase* base = options->GetSelectedReport(n);
        auto* type = dynamic_cast<CReportType*>(base);
        types[size_t(n)] = type;
        // InitGenerator runs first, as its result is an argument of AcceptsData.
        if (type)
            accepted[size_t(n)] = type->AcceptsData(*this, type->InitGenerator(*this));
    }
    for (int n = 0; n < active; ++n) {
        auto* report = dynamic_cast<CReport*>(options->GetSelectedReport(n));
        if (types[size_t(n)] && report && report->GetReportCount() == 0)
            AddError(NoReports, sample, report->GetName(), 0);
    }
    // Made before the other reports so that it leads them; messages added later would not be in
    // it.
    if (!m_errors.empty())
        MakeErrorReport(*model, options);
    plat::Application::BeginWaitCursor();
    for (int n = 0; n < active; ++n) {
        CReportType* type = types[size_t(n)];
        auto* report = dynamic_cast<CReport*>(options->GetSelectedReport(n));
        if (!type || !report)
            continue;
        // A type that refuses the data still gets one report, with a header and no content. An
        // accepted type with no sub-reports gets none.
        const int count = accepted[size_t(n)] ? report->GetReportCount() : 1;
        for (int k = 0; k < count; ++k) {
            const CStr name = accepted[size_t(n)] ? type->GetSubReportName(k) : report->GetName();
            CReportTypeData* made = model->AddReport(name);
            // If the model gives no report or no header item, the whole run stops.
            CReportHeaderData* header = made ? made->AddHeaderItem() : nullptr;
            if (!header)
                return;
            FillHeader(*header, options, model->IsProvisional());
            if (accepted[size_t(n)])
                type->GenerateSubReport(*model, made, *this, k, 0);
        }
    }
}

CGasAdsReportGen::~CGasAdsReportGen() = default;

void CGasAdsReportGen::FillHeader(CReportHeaderData& header, CReportOptionsBase* options, bool alternateTitle)
{
    // Fill also sets the title from the options, so the lines below must come after it. A
    // provisional report shows its title even when the options hide it.
    m_header.Fill(&header);
    if (alternateTitle) {
        header.SetTopTextShown(true);
        header.SetHeaderText(CStr(wformat(CStr(kTextProvisionalTitle)) % options->GetTitleText()));
    } else {
        header.SetTopTextShown(options->IsTitleShown());
        header.SetHeaderText(options->GetTitleText());
    }
}

void CGasAdsReportGen::MakeErrorReport(CReportModel& model, CReportOptionsBase* options)
{
    CReportTypeData* report = model.AddReport(CStr(u"Error Report"));
    if (!report)
        return;
    if (CReportHeaderData* header = report->AddHeaderItem()) {
        m_header.Fill(header);
        header->SetTopTextShown(options->IsTitleShown());
        header->SetHeaderText(options->GetTitleText());
    }
    CDataSetColumn* column = model.FindOrAddColumn(MessageColumn);
    // The messages are added even if the report got no header.
    for (const CStr& message : m_errors)
        column->AddText(message);
    AddMessageTable(*report, CStr(kTextMessages), *column);
}

void CGasAdsReportGen::AddError(int kind, IGasAdsReportSample* sample, const CStr& name, int code)
{
    CStr text;
    switch (kind) {
    case OverlayMissing: text = CStr(wformat(CStr(kTextOverlayMissing)) % name); break;
    case NoReports:
        text = CStr(kTextNothing);
        text.Append(CStr(u"  "));
        text.Append(CStr(wformat(CStr(kTextNoReport)) % name));
        break;
    // The file is named for an overlay only: line break, text 2183, path, line break, then the
    // error text. For the run's own sample the error text stands alone.
    case NoReportData:
        if (sample && sample != m_sample) {
            text = CStr(u"\n");
            text.Append(CStr(kTextSampleFile));
            text.Append(CStr(u" "));
            text.Append(name);
            text.Append(CStr(u"\n"));
        }
        if (sample)
            text.Append(sample->GetDataErrorText(code));
        text.Append(CStr(u"\n"));
        break;
    default: break;
    }
    // An unknown kind leaves the text empty and adds no message.
    if (!text.IsEmpty())
        m_errors.push_back(text);
}
