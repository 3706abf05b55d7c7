#pragma once
// Report generation of a chemisorption sample: the CADs of the sample and
// of the overlay samples its report options name, and, given a report
// model, every selected chemisorption report type run over them, each
// sub-report one report with a filled header, after a message report when
// loading or selecting went wrong. Without a model it only builds the
// list (the shared list of the interactive editors).

#include <array>
#include <memory>
#include <vector>

#include "chemisorption/reports/CAD.h"
#include "foundation/CStr.h"

class CChemStatSample;
class CReportModel;
class CReportHeaderData;

class CChemStatReportGen : public CADList {
public:
    static constexpr int Overlays = 25;
    static constexpr int32_t MessageColumn = 48000;
    // Message kinds.
    enum : int { MissingOverlay = 0, NoContent = 1, LoadResult = 2 };

    CChemStatReportGen(CChemStatSample* sample, CReportModel* model);
    ~CChemStatReportGen();

    CChemStatSample* GetSample() const { return m_sample; }
    const std::vector<CStr>& GetMessages() const { return m_messages; }
    void FillHeader(CReportHeaderData& header) const;

private:
    void AddMessage(int kind, const CChemStatSample* overlay, const CStr& text, int code);
    void Generate(CReportModel& model);
    void AddMessageReport(CReportModel& model, bool& stop);

    CChemStatSample* m_sample;
    std::array<std::unique_ptr<CChemStatSample>, Overlays> m_overlays;
    std::vector<CStr> m_messages;
};
