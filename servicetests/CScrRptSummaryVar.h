#pragma once
// Summary variables: named statistics of recorded data (a one-variable
// statistic of a channel or a two-variable statistic of a channel pair) that
// the formulas of a summary report refer to by name, the formula context
// that resolves those names, and the node that computes a variable from the
// collected data of a run.

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"
#include "servicetests/CSymExpression.h"

class CScrRptSummary;
class CScrRecordingSets;
class CScrCollectedData;

class CScrRptSummaryVar : public CDataContainer, public C2DCommonDataInterface {
public:
    enum EStat : uint32_t { OneVariable = 0, TwoVariable = 1 };

    CScrRptSummaryVar(uint32_t family, CScrRptSummary* summary, const CScrRecordingSets* recordings);
    // Every member but the copy counter (0); name and label get the copy
    // suffix with the source's counter.
    CScrRptSummaryVar(const CScrRptSummaryVar& other);
    CScrRptSummaryVar& operator=(const CScrRptSummaryVar&) = delete;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    double GetXRangeHigh() const override { return m_pair.m_xHigh; }
    double GetXRangeLow() const override { return m_pair.m_xLow; }
    uint16_t GetXSource() const override { return m_pair.m_xSource; }
    const uint16_t* GetXChannelId() const override { return &m_pair.m_xChannel; }
    const uint16_t* GetYChannelId() const override { return &m_pair.m_yChannel; }
    uint16_t IsXRangeRestricted() const override { return m_pair.m_restrictX; }

    // Raises the copy counter, then answers a copy.
    std::unique_ptr<CScrRptSummaryVar> Clone();
    // The variable's editor; true when it closed with OK.
    bool Edit(plat::Window* parent, const CScrRecordingSets* recordings);
    CStr GetUnitsText() const;

    uint32_t m_family;
    uint32_t m_copyCounter = 0;
    CStr m_recordingName;
    CStr m_name;
    CStr m_label;
    int16_t m_decimals = 9;
    int16_t m_showInReport = 0;
    CScrRptSummary* m_summary;
    const CScrRecordingSets* m_recordings;
    CScr1DComboBoxData m_single;
    CScr2DComboBoxData m_pair;
    uint32_t m_statKind = OneVariable;
    uint16_t m_singleStat = 0;
    uint16_t m_pairStat = 0;
};

// The text followed by "-Copy" and the counter when it is above 0.
CStr MakeCopyName(const CStr& text, uint32_t counter);
// The value with a fixed number of decimals (0 to 9; else an empty text).
CStr FormatFixedDecimals(double value, int decimals);

// The context of a summary's formulas: the variables by name (a variable
// named pi hides the constant), the variables used by an evaluation with
// their values, and the errors of variables that could not be computed.
class CSymExpressionContextScrFormula : public CSymExpressionContext {
public:
    enum EError : int32_t { NoRecording = 0, NoRows = 1, NoPoints = 2, BadStatistic = 3 };
    struct SUsed {
        const CScrRptSummaryVar* variable;
        double value;
    };
    // The value of a variable that cannot be computed.
    static constexpr double ErrorValue = -1.7976931348623157e308;

    CSymExpressionContextScrFormula(uint32_t family, const std::vector<std::unique_ptr<CScrRptSummaryVar>>& variables,
                                    const CScrRecordingSets* recordings, CScrCollectedData* data);

    int FindVariable(const char* name) const;
    bool IsConstant(const char* name) override;
    CSymExpression GetConstant(const char* name) override;
    void AppendErrors(CStr& text) const;
    CStr DescribeUsedVariable(size_t index) const;

    void AddUsed(const CScrRptSummaryVar* variable, double value) { m_used.push_back({variable, value}); }
    // A later error of a kind already listed is dropped.
    void AddError(int32_t kind, const CStr& recordingName) { m_errors.emplace(kind, recordingName); }
    const std::vector<SUsed>& GetUsed() const { return m_used; }
    const std::map<int32_t, CStr>& GetErrors() const { return m_errors; }

    uint32_t m_family;
    const std::vector<std::unique_ptr<CScrRptSummaryVar>>& m_variables;
    CScrCollectedData* m_data;
    const CScrRecordingSets* m_recordings;

private:
    std::vector<SUsed> m_used;
    std::map<int32_t, CStr> m_errors;
};

// The node of a variable: its statistic over the collected data, 0 without
// data; problems go to the context's error list, never to the flag.
class CSymExpressionImpVar : public CSymExpressionImp {
public:
    CSymExpressionImpVar(uint32_t family, const CScrRptSummaryVar* variable, CScrCollectedData* data,
                         const CScrRecordingSets* recordings)
        : m_family(family), m_variable(variable), m_data(data), m_recordings(recordings)
    {
    }
    double Evaluate(CSymExpressionContext& context, uint8_t& error) const override;

private:
    double Compute(CSymExpressionContextScrFormula& context) const;

    uint32_t m_family;
    const CScrRptSummaryVar* m_variable;
    CScrCollectedData* m_data;
    const CScrRecordingSets* m_recordings;
};
