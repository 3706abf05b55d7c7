#pragma once
// Script report items: tables, graphs, statistics and histograms over the
// recorded channels of a script. Each is a persistent object with a show-if
// pattern; a report stores a mixed list of them as (kind, record). The
// items' contents, editors and views belong to the script reports of the
// service screens; the kinds other than the histogram come from there
// through SetScriptReportItemMaker.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "scripts/CScrShowIfData.h"

namespace plat {
class Window;
struct Rect;
} // namespace plat
class CScrRecordingSet;
class CScrCollTableData;
class CScrCollectedData;
class CReportTypeData;
class CReportModel;
class CReportDataItemBase;
class CSampleLog;

// One element of a report's limit check (the outcome of one item): a name
// and four flags: passed, failed, warned, no data.
struct SScrCheckElement {
    CStr name;
    uint8_t passed = 0;
    uint8_t failed1 = 0;
    uint8_t failed2 = 0;
    uint8_t noValue = 0;
    bool HasAnyFlag() const { return passed || failed1 || failed2 || noValue; }
};
using NamedFlagSet = SScrCheckElement;

// The recorded rows of one recording: each row a 32-bit time in ms, then one
// 32-bit float per value. Rows are read one at a time; a row pointer stays
// valid until the next call.
class CScrRowSource {
public:
    virtual ~CScrRowSource() = default;
    virtual uint32_t GetRowCount() = 0;
    virtual uint16_t GetValuesPerRow() = 0;
    virtual const uint8_t* GetRow(uint32_t index) = 0;

    static uint32_t RowTime(const uint8_t* row)
    {
        return uint32_t(row[0]) | uint32_t(row[1]) << 8 | uint32_t(row[2]) << 16 | uint32_t(row[3]) << 24;
    }
    static float RowValue(const uint8_t* row, uint16_t column)
    {
        float v;
        std::memcpy(&v, row + 4 + 4 * size_t(column), 4);
        return v;
    }
};

// The rows of a recorded table of the collected data.
class CScrTableRows : public CScrRowSource {
public:
    explicit CScrTableRows(CScrCollTableData& table) : m_table(table) {}
    uint32_t GetRowCount() override;
    uint16_t GetValuesPerRow() override;
    const uint8_t* GetRow(uint32_t index) override;
    CScrCollTableData& GetTable() { return m_table; }

private:
    CScrCollTableData& m_table;
};

// Rows kept in memory (copies of recordings, tests, benchmarks).
class CScrMemoryRows : public CScrRowSource {
public:
    explicit CScrMemoryRows(uint16_t valuesPerRow) : m_values(valuesPerRow) {}
    void AddRow(uint32_t time, const std::vector<float>& values);
    uint32_t GetRowCount() override { return m_rows; }
    uint16_t GetValuesPerRow() override { return m_values; }
    const uint8_t* GetRow(uint32_t index) override
    {
        return index < m_rows ? m_bytes.data() + size_t(index) * RowBytes() : nullptr;
    }

private:
    size_t RowBytes() const { return 4 + 4 * size_t(m_values); }
    uint16_t m_values;
    uint32_t m_rows = 0;
    std::vector<uint8_t> m_bytes;
};

class CScrRptItem : public CDataContainer {
public:
    enum EKind : uint16_t { Table = 0, Graph = 1, Stat1D = 2, Stat2D = 3, Histogram = 4, SummarySubReport = 5 };

    virtual CStr GetName() const = 0;
    virtual uint16_t GetItemKind() const = 0;
    // The item's part of a report after the previous report item; answers
    // the new last item (the previous one when it adds nothing).
    virtual CReportDataItemBase* Generate(CReportTypeData* parent, CReportModel& model,
                                          CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                          CScrRowSource& recording, std::shared_ptr<CSampleLog> log,
                                          const CStr& reportTitle);
    // The show-if condition over the run's condition results.
    virtual bool IsShown(const CScrCollectedData* data) const = 0;
    // A live view over a recording; none by default.
    virtual plat::Window* CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                                     const CScrRecordingSet* definition, CScrCollTableData* recording,
                                     std::shared_ptr<CSampleLog> log);
    // By default an element with an empty name and no flags.
    virtual void EvaluateOutcome(NamedFlagSet& out, const CScrRecordingSet* definition,
                                 CScrRowSource& recording) const;
    // The item's modal editor; true when it closed with OK.
    virtual bool Edit(plat::Window* parent, const CScrRecordingSet* definition) = 0;
    // The item's settings into the settings report; by default nothing.
    virtual CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                     CReportDataItemBase* previous);
};

// Makes the item of a stored kind for a family (kinds 0 to 3).
using ScrReportItemMaker = std::function<std::unique_ptr<CScrRptItem>(uint32_t family)>;
void SetScriptReportItemMaker(uint16_t kind, ScrReportItemMaker maker);
bool HasScriptReportItemMaker(uint16_t kind);
// A new item of a kind (0 to 4); none for another kind or a kind without a maker.
std::unique_ptr<CScrRptItem> MakeScriptReportItem(uint16_t kind, uint32_t family);

// Reads one stored item; the caller owns what out receives, also on
// failure. An unknown kind answers false and makes nothing.
bool ReadScriptReportItem(uint32_t family, std::istream& in, std::unique_ptr<CScrRptItem>& out);
bool WriteScriptReportItem(std::ostream& out, const CScrRptItem* item);
uint32_t ScriptReportItemSize(const CScrRptItem& item);

// The condition results of a run as the show-if patterns read them.
ScrConditionResults ScriptConditionResults(const CScrCollectedData* data, size_t conditions);
// Whether an item's pattern holds for a run's collected data (every
// pattern holds without data).
bool IsScriptItemShown(const CScrShowIfBase& item, const CScrCollectedData* data);
// The legacy show-if number of older item records: the pattern goes back to
// its defaults; n from 1 to the family's condition count makes condition
// n - 1 a must-be-true condition of a pattern that is not always shown; a
// larger n is ignored.
void ApplyLegacyShowIfNumber(CScrShowIfData& showIf, int32_t n);

// The position of a channel in the set's channel list; the list's length
// when it is not there.
uint16_t FindChannelInSet(uint16_t channel, const CScrRecordingSet& set);
uint16_t FindChannelInSet(uint16_t channel, const std::vector<uint16_t>& channels);

// The histogram item: how often the values of up to six channels fall into
// equal bins. Its record is read here; its report part, live view and
// editor come with the service screens (servicetests/CScrRptHistogram.cpp).
class CDataSetColumn;
class CReportGraphData;
class CScrRptHistogram : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr uint8_t CurrentVersion = 4;
    static constexpr int Slots = 6;

    explicit CScrRptHistogram(uint32_t family);
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    CStr GetName() const override { return m_title; }
    uint16_t GetItemKind() const override { return Histogram; }
    bool IsShown(const CScrCollectedData* data) const override { return IsScriptItemShown(*this, data); }
    CReportDataItemBase* Generate(CReportTypeData* parent, CReportModel& model, CReportDataItemBase* previous,
                                  const CScrRecordingSet* definition, CScrRowSource& recording,
                                  std::shared_ptr<CSampleLog> log, const CStr& reportTitle) override;
    plat::Window* CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                             const CScrRecordingSet* definition, CScrCollTableData* recording,
                             std::shared_ptr<CSampleLog> log) override;
    bool Edit(plat::Window* parent, const CScrRecordingSet* definition) override;
    CReportDataItemBase* AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                             CReportDataItemBase* previous) override;

    // The axes and bars into a graph; answers the columns (bins, slots 0 to 5).
    std::vector<CDataSetColumn*> BuildGraph(CReportGraphData& graph, CReportModel& model) const;
    // Counts the rows into the columns; they stay empty when a used channel
    // is not recorded.
    void Count(const std::vector<CDataSetColumn*>& columns, const CScrRecordingSet* definition,
               CScrRowSource& rows) const;

    uint32_t m_family;
    CStr m_title;
    uint16_t m_channels[Slots] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    uint16_t m_inUse[Slots] = {};
    uint16_t m_scale = 1;
    double m_lower = 0;
    double m_upper = 1.0;
    uint16_t m_binCount = 128;
};
