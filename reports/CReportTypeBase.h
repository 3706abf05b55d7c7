#pragma once
// The base of every report type of a sample document, and CReport, which
// collects the error texts of one report generation and turns them into an
// error table at the end of the report. Beside them the small operations
// that report types share: default curve colours and markers, the number
// format of a table column, skipping an old plot record, reading number
// pairs from text, and the labels of report ids.

#include <cstdint>
#include <functional>
#include <istream>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CStr.h"

class CReportModel;
class CReportTypeData;
class CReportTableData;
class CReportDataItemBase;
struct STableColumnInfo;
struct SNumberFormat;

class CDataSetColumn;

// The table of an error report: one column of texts, without headings, 500
// wide and left-aligned, at the report's margins, below `previous` by
// `spacing` (none: at the report's top). Null when the report takes no table.
CReportTableData* AddMessageTable(CReportTypeData& report, const CStr& title, CDataSetColumn& column,
                                  CReportDataItemBase* previous = nullptr, int32_t spacing = 0);

class CReport {
public:
    // Spacing of the error table below the previous item.
    static constexpr int32_t ErrorTableSpacing = 6;

    explicit CReport(int32_t programSwitch);
    virtual ~CReport();

    // The text that names the report in error 1001.
    virtual CStr GetReportClassText() const = 0;
    virtual CStr GetErrorTitle() const = 0;
    virtual int IsReportKind() const { return 1; }
    virtual int GetReportCount() const = 0;
    virtual CStr GetName() const { return CStr(); }
    virtual int IsSpecialReport() const { return 0; }
    virtual void OnReportHook() {}

    // 1 when the text was kept, 0 while errors are not collected.
    int AddError(const CStr& text);
    int AddErrorId(int textId);
    int AddErrorNoData();
    int AddErrorMemory();
    // Adds the error table to the report, below the previous item when one
    // is given, and answers it.
    CReportTableData* DoError(CReportTypeData& report, CReportModel& model, CReportDataItemBase* previous);

    const std::vector<CStr>& GetErrors() const { return m_errors; }
    void ClearErrors() { m_errors.clear(); }
    bool IsCollectingErrors() const { return m_collectErrors != 0; }
    void SetCollectErrors(bool on) { m_collectErrors = on ? 1 : 0; }
    int32_t GetProgramSwitch() const { return m_programSwitch; }
    // Set by the interactive report on the report type it shows, while it
    // is open; off when made.
    bool IsInteractive() const { return m_interactive != 0; }
    void SetInteractive(bool on) { m_interactive = on ? 1 : 0; }

private:
    uint8_t m_reserved = 0;
    uint8_t m_collectErrors = 1;
    uint8_t m_interactive = 0;
    std::vector<CStr> m_errors;
    int32_t m_programSwitch;
};

class CReportTypeBase : public CCoordSubset, public CReport {
public:
    CReportTypeBase(CCoordSubset* parent, int32_t programSwitch);
    // A root report type on its own file, opened in the given mode (3: to
    // read a prototype).
    CReportTypeBase(Hub* hub, const CFileSpec& file, uint16_t subsetId, int32_t programSwitch, int mode = 3);
    ~CReportTypeBase() override;

    virtual int GetTypeTextId() const = 0;
    virtual uint16_t GetReportId() const = 0;
    virtual void GetName(CStr& out) const = 0;
    CStr GetName() const override
    {
        CStr name;
        GetName(name);
        return name;
    }
    virtual int IsReportQuery() const { return 0; }
    // Whether points of a table can be assigned to the type (the fit types).
    virtual bool IsPointAssignable() const { return false; }
    virtual CReportTypeBase* CreateNew(CCoordSubset* parent) const = 0;
    // The report id by which report options select the type.
    uint16_t GetKindCode() const { return GetReportId(); }
    // The dialog template of the type's options editor; 0 for none.
    virtual int GetOptionsTemplateId() const { return 0; }
    virtual bool HasOptions() const { return GetOptionsTemplateId() != 0; }
    virtual void OnReportTypeHook() {}

    // Offered only while its program switch is set.
    bool IsEnabled() const;
    uint16_t GetCreatedSubsetId() const { return m_subsetId; }

    static uint32_t GetDefaultCurveColor(int index);
    static int GetDefaultCurveMarker(uint16_t index);
    static void SetTableColumnFormat(STableColumnInfo& info, const SNumberFormat& format);
    static void SkipLegacyPlotRecord(std::istream& in);
    static bool ReadNumberPairs(std::istream& in, std::vector<double>& xs, std::vector<double>& ys, size_t maximum,
                                int64_t stop);
    static CStr ReportIdText(int reportId);
    static CStr ScaleEnumText(int value);

    // Where the program switches are asked (the shell's option keys); the
    // default answers every switch as set.
    using OptionQuery = std::function<bool(int programSwitch)>;
    static void SetOptionQuery(OptionQuery query);
    static bool HasOptionQuery();

private:
    uint16_t m_subsetId = 0;
};
