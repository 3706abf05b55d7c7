#pragma once
// The report run of a gas-adsorption sample: the report data of the sample
// and of its overlay samples (GADList, the sample's own record first), the
// problems met on the way as error texts, the selected report types'
// reports, and an "Error Report" in front of them when there were problems.
// Every report starts with the sample's report header.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/TDynamicTable.h"
#include "gasads/reports/CGasAdsReportHeader.h"
#include "gasads/documents/GAD.h"

class CReportHeaderData;
class CReportModel;
class CReportOptionsBase;

// The report data of a run, owned: the sample's own record, then its
// overlays'.
class GADList : public PtrTable<GAD> {
public:
    GADList() : PtrTable<GAD>(true) {}
    GAD* GetAt(int index) const { return index >= 0 && index < GetCount() ? this->m_items[size_t(index)] : nullptr; }
    void InsertAt(int index, GAD* item) { this->m_items.insert(this->m_items.begin() + index, item); }
};

// What the run needs of a gas-adsorption sample beyond what its header
// reads; the sample document gives it (its own sample and the overlay
// samples it opens).
class IGasAdsReportSample : public IGasAdsHeaderSample {
public:
    // Fills the record from the collected data; 0, or the error code.
    virtual int FillReportData(GAD& data) = 0;
    // The collected data's text of an error code.
    virtual CStr GetDataErrorText(int code) = 0;
};

class CGasAdsReportGen : public GADList {
public:
    static constexpr int MaxOverlays = 25;
    static constexpr int32_t MessageColumn = 48000;
    enum EErrorKind { OverlayMissing = 0, NoReports = 1, NoReportData = 2 };

    // Opens an overlay sample (open mode 9); null when it does not open.
    using OverlayOpener = std::function<std::unique_ptr<IGasAdsReportSample>(const CFileSpec&)>;
    static void SetOverlayOpener(OverlayOpener opener);

    // Gathers the report data; with a model, also makes the reports.
    CGasAdsReportGen(IGasAdsReportSample* sample, CReportModel* model);
    ~CGasAdsReportGen();

    void AddError(int kind, IGasAdsReportSample* sample, const CStr& name, int code);
    const std::vector<CStr>& GetErrors() const { return m_errors; }
    IGasAdsReportSample* GetOverlay(int index) const
    {
        return index >= 0 && index < MaxOverlays ? m_overlays[size_t(index)].get() : nullptr;
    }

private:
    void MakeErrorReport(CReportModel& model, CReportOptionsBase* options);
    // Fills a header with the sample's header and the options' title.
    void FillHeader(CReportHeaderData& header, CReportOptionsBase* options, bool alternateTitle);

    IGasAdsReportSample* m_sample;
    CGasAdsReportHeader m_header;
    std::unique_ptr<IGasAdsReportSample> m_overlays[MaxOverlays];
    std::vector<CStr> m_errors;
};
