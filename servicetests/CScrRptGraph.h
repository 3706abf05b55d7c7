/*
 * Declares two report items that store their settings as versioned records, and two windows that
 * redraw while a recording grows. An item first builds its frame (axes and curves, or headings)
 * and then fills it from a row source, as two separate steps. The column pointers or resolved
 * columns from the first step are handed to the second, so both must come from the same settings.
 * The graph view receives the two steps as callbacks and can therefore serve other items too; the
 * table view holds its item directly. Neither view owns the recording it follows.
 */
#pragma once
// The graph and table items of a data report and the window of recorded
// rows they share (first or last points, start and end time, every n-th
// row), with the live views that follow the recording.

#include <cstdint>
#include <vector>

#include "foundation/CBaseUnits.h"
#include "foundation/CStr.h"
#include "platform/window/Window.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrRptItem.h"

class CDataSetColumn;
class CReportGraphData;
class CReportGraphWin;
class CReportColumnTable;
class CReportTypeWin;

// The stored settings of a record window.
struct SScrRecordWindowSettings {
    // Both time bounds start switched off and the mode starts at last points, so a new item asks
    // for the last 2000 rows at step 1.
    uint16_t pointStep = 1;
    uint16_t startOn = 0;
    uint16_t endOn = 0;
    double startMinutes = 0;
    double endMinutes = 10000;
    uint16_t mode = 1; // 0 first points, 1 last points
    uint16_t firstCount = 2000;
    uint16_t lastCount = 2000;
    uint16_t relative = 1;
};

// Rows start, start + step, ... below end.
struct SScrRecordWindow {
    // The end is exclusive: start 10, end 20 and step 4 give rows 10, 14 and 18. A default window
    // has start equal to end and so covers no row. The step must stay at 1 or more, since a loop
    // adding 0 would not advance.
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t step = 1;
};
SScrRecordWindow ComputeRecordWindow(const SScrRecordWindowSettings& settings, CScrRowSource& rows);
// "h:mm:ss.hh" of a time in milliseconds (hours are not wrapped), with the
// shown decimal sign before the hundredths.
CStr FormatRowTime(uint32_t ms);

class CScrRptGraph : public CScrRptItem, public CScrShowIfBase {
public:
    // Reported by GetVersion as the number of the record layout. GetStreamSize, ReadBody and
    // WriteBody describe one and the same layout, so a change to one of them has to be made in the
    // others, with a new number here.
    static constexpr uint8_t CurrentVersion = 6;
    // Slot 0 is the X axis and slots 1 to 6 are the curves. The same index is used for the
    // per-slot arrays below and for the columns that BuildGraph answers.
    static constexpr int Slots = 7;
    // The marker sits at the top of the 16-bit range because 0 is an ordinary channel number; a
    // zeroed slot therefore does not mean that it has no channel.
    static constexpr uint16_t NoChannel = 0xFFFF;
    enum EXMode : uint16_t { AbsoluteTime = 0, RelativeTime = 1, ChannelX = 2 };

    explicit CScrRptGraph(uint32_t family);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    CStr GetName() const override { return m_name; }
    uint16_t GetItemKind() const override { return Graph; }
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

    // Axes and curves into a graph; answers the seven columns (X, curves
    // 1 to 6).
    std::vector<CDataSetColumn*> BuildGraph(CReportGraphData& graph, CReportModel& model) const;
    // The plotted rows; the columns stay empty when a needed channel is not
    // recorded.
    void FillGraph(const std::vector<CDataSetColumn*>& columns, const CScrRecordingSet* definition,
                   CScrRowSource& rows) const;
    uint32_t GetFamily() const { return m_family; }

    uint32_t m_family;
    CStr m_name;
    SScrRecordWindowSettings m_window;
    uint16_t m_markers = 0;
    uint16_t m_lines = 1;
    // The per-slot arrays run in parallel: entry i of each belongs to slot i, so a slot that is
    // moved or swapped has to be changed in every one of them.
    uint16_t m_channel[Slots] = {};
    uint16_t m_scale[Slots] = {};
    uint16_t m_autoRange[Slots] = {};
    double m_min[Slots] = {};
    double m_max[Slots] = {};
    uint16_t m_inUse[Slots] = {};
    // Holds an EXMode value, kept as a plain 16-bit number for the record.
    uint16_t m_xMode = RelativeTime;
};

class CScrRptTable : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr uint8_t CurrentVersion = 5;
    static constexpr int Columns = 8;
    // NoColumn is 0, so the zeroed m_mode array of a new table describes a table without columns.
    enum EMode : uint16_t { NoColumn = 0, RowTime = 1, ChannelValue = 2, SinceFirstRow = 3 };
    struct SOutput {
        uint16_t mode;
        uint16_t channel;
        uint16_t position;
    };

    explicit CScrRptTable(uint32_t family);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    CStr GetName() const override { return m_name; }
    uint16_t GetItemKind() const override { return Table; }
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

    // Turns the column settings into a list of outputs for one definition. SetHeadings and
    // FillRows take the same list, which keeps headings and cells in step; a list made for another
    // definition may carry positions that do not fit the rows.
    std::vector<SOutput> ResolveColumns(const CScrRecordingSet* definition) const;
    void SetHeadings(CReportColumnTable& table, const std::vector<SOutput>& columns) const;
    void FillRows(CReportColumnTable& table, const std::vector<SOutput>& columns, CScrRowSource& rows) const;
    uint32_t GetFamily() const { return m_family; }

    uint32_t m_family;
    CStr m_name;
    SScrRecordWindowSettings m_window;
    uint16_t m_mode[Columns] = {};
    uint16_t m_channel[Columns] = {};
};

// The live graph of a graph or histogram item: its own model and graph,
// refilled whenever the recording gets rows, and made anew whenever
// Options > Units changes.
class CScrRptGraphView : public plat::Window, public CScrCollTableDataNotify, public CBaseUnitsNotify {
public:
    using Builder = std::function<std::vector<CDataSetColumn*>(CReportGraphData& graph, CReportModel& model)>;
    using Filler = std::function<void(const std::vector<CDataSetColumn*>& columns, CScrRowSource& rows)>;
    // The recording is held as a plain pointer. The callbacks are stored and run again on later
    // refreshes, so whatever they capture has to live at least as long as the view; the histogram,
    // for one, captures itself and its definition.
    CScrRptGraphView(const CStr& modelName, const CStr& itemName, CScrCollTableData* recording, Builder build,
                     Filler fill);
    ~CScrRptGraphView() override;

    // Callers must check the answer: on false the histogram drops the view and returns a null
    // window.
    bool Create(plat::Window* parent, plat::Window* frame, const plat::Rect& rect);
    void OnDataChanged() override;
    void OnUnitsChanged() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

    CReportModel& GetModel() { return *m_model; }
    CReportGraphData* GetGraph() const { return m_graph; }
    CReportGraphWin* GetGraphWindow() const { return m_window.get(); }
    const std::vector<CDataSetColumn*>& GetColumns() const { return m_columns; }
    int GetRefreshCount() const { return m_refreshes; }

private:
    void MakeGraph(const CStr& modelName, const CStr& itemName);
    void MakeGraphWindow();
    void Refill();

    Builder m_build;
    std::unique_ptr<CReportModel> m_model;
    CReportGraphData* m_graph = nullptr;
    // Plain pointers to columns the builder takes from the model. They belong to one build, so a
    // new model needs a new list before the next fill.
    std::vector<CDataSetColumn*> m_columns;
    // Declared after m_model, and members are destroyed in reverse order, so the graph window goes
    // while the model still exists.
    std::unique_ptr<CReportGraphWin> m_window;
    CScrCollTableData* m_recording;
    Filler m_fill;
    int m_refreshes = 0;
    bool m_observing = false;
};

// The live table of a table item; its headings and numbers follow
// Options > Units.
class CScrRptTableView : public plat::Window, public CScrCollTableDataNotify, public CBaseUnitsNotify {
public:
    CScrRptTableView(CScrRptTable& item, const CScrRecordingSet* definition, CScrCollTableData* recording);
    ~CScrRptTableView() override;

    bool Create(plat::Window* parent, plat::Window* frame, const plat::Rect& rect);
    void OnDataChanged() override;
    void OnUnitsChanged() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

    CReportModel& GetModel() { return *m_model; }
    CReportColumnTable& GetTable() { return *m_table; }
    int GetRefreshCount() const { return m_refreshes; }

private:
    void Refill();

    // Held by reference, so the item must outlive the view; edits to the item are seen by later
    // refills, while m_columns keeps what was resolved before.
    CScrRptTable& m_item;
    const CScrRecordingSet* m_definition;
    std::vector<CScrRptTable::SOutput> m_columns;
    std::unique_ptr<CReportModel> m_model;
    CReportTypeData* m_type = nullptr;
    std::unique_ptr<CReportColumnTable> m_table;
    // Declared last of the three owners, so window, table and model are destroyed in that order,
    // each before what it was built on.
    std::unique_ptr<CReportTypeWin> m_window;
    CScrCollTableData* m_recording;
    int m_refreshes = 0;
    bool m_observing = false;
};
