#pragma once
// The pretreatment tasks of a chemisorption sample and their lists.
//
// A task (CTaskBase) runs under a gas at a temperature reached with a
// heating rate and carries a 16-bit number handed out by its list. Record:
// version byte 7, the gas record, temperature f64, heating rate f64, task
// number i16; every kind appends its own fields.
//
// A task list (CTaskList) owns its tasks in order. Record: version byte 2,
// u16 count, per task its u16 kind code and its record, u32 next number.
// Tasks read from a record are made from the prototypes of a catalogue
// list (one task of each kind).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "adsorptives/GasDescription.h"

class CMMListBoxBase;
class CReportDataItemBase;
class CReportModel;
class CReportParamTable;
class CReportTypeData;
namespace plat { class Window; }

// The task kinds.
enum ETaskKind : uint16_t { TaskEvacuation = 1, TaskLeak = 2, TaskFlow = 3, TaskSoak = 4, TaskAnalysis = 5 };

// What a task's dialog is told about its place in the list: the neighbours'
// gases (null at the ends) and kinds (5 at the ends).
struct STaskEditArgs {
    plat::Window* parent = nullptr;
    bool editable = true;
    double maxTemperature = 1100.0;
    CFileSpec sampleFile;
    const GasDescription* previousGas = nullptr;
    const GasDescription* nextGas = nullptr;
    uint16_t previousKind = TaskAnalysis;
    uint16_t nextKind = TaskAnalysis;
};

// One row of the task table of a report: cells 0 and 1 are the caller's,
// cell 2 a text, cells 3 to 7 numbers in display units (NaN: not used).
struct STaskTableRow {
    std::array<CStr, 8> texts;
    std::array<double, 8> numbers{};
};

class CTaskBase : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t Version = 7;

    explicit CTaskBase(CCoordSubset* owner);
    CTaskBase(const CTaskBase& other, CCoordSubset* owner);
    ~CTaskBase() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }

    virtual uint16_t GetTaskKind() const = 0;
    virtual void GetTaskName(CStr& out) const = 0;
    virtual void GetTaskAbbreviation(CStr& out) const = 0;
    virtual CTaskBase* Clone(CCoordSubset* owner) const = 0;
    virtual void FormatListRow(CMMListBoxBase& list, int index) const;
    virtual void Describe(CStr& out) const = 0;
    // Runs the kind's dialog; 0 when accepted, else the task is as before.
    virtual uint16_t Edit(const STaskEditArgs& args) = 0;
    virtual void FillTableRow(STaskTableRow& row) const = 0;
    virtual CReportDataItemBase* AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                                 CReportDataItemBase* previous, void* exportOptions) const = 0;
    virtual bool IsGasAcceptable(const CStr& gasText) const;
    virtual int16_t GetTaskNumber() const { return m_number; }
    // The text of the task's row in a list box.
    virtual CStr GetListRowText() const = 0;

    void SetTaskNumber(int16_t number) { m_number = number; }
    GasDescription& Gas() { return m_gas; }
    const GasDescription& Gas() const { return m_gas; }
    DTaskTemperature GetTemperature() const { return m_temperature; }
    DTaskHeatingRate GetHeatingRate() const { return m_heatingRate; }
    DTaskTemperature& Temperature() { return m_temperature; }
    DTaskHeatingRate& HeatingRate() { return m_heatingRate; }
    // The display value of a quantity, as the task table shows it.
    static double ToDisplay(const TFormattedNumeric<double>& value);

protected:
    // The base part of the defaults with the kind's gas texts.
    void SetBaseDefaults(int descriptionTextId, int nameTextId);
    // Cells 2 to 4 of a table row: the gas text, temperature, heating rate;
    // cells 5 to 7 NaN.
    void FillBaseTableRow(STaskTableRow& row, const CStr& gasText) const;

    GasDescription m_gas;
    DTaskTemperature m_temperature;
    DTaskHeatingRate m_heatingRate;
    int16_t m_number = 0;
};

class CTaskList : public CDataContainer {
public:
    static constexpr uint8_t Version = 2;
    static constexpr uint32_t FirstNumber = 20;
    static constexpr uint32_t LastNumber = 65521;

    CTaskList(bool owning, CTaskList* catalogue, CCoordSubset* owner);
    ~CTaskList() override;
    CTaskList(const CTaskList&) = delete;
    CTaskList& operator=(const CTaskList&) = delete;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }

    uint16_t GetCount() const { return uint16_t(m_tasks.size()); }
    CTaskBase* GetAt(uint16_t index) const { return index < m_tasks.size() ? m_tasks[index] : nullptr; }
    CTaskBase* FindByKind(uint16_t kind) const;
    bool Append(CTaskBase* task);
    bool InsertFront(CTaskBase* task);
    // Numbers the task, then inserts it before the index (the count appends);
    // false beyond the count: the caller keeps the task.
    bool InsertAt(CTaskBase* task, uint16_t index);
    bool RemoveAt(uint16_t index);
    void Renumber();
    void CopyTo(CTaskList& destination) const;

    uint32_t GetNextNumber() const { return m_nextNumber; }
    void SetNextNumber(uint32_t number) { m_nextNumber = number; }
    CTaskList* GetCatalogue() const { return m_catalogue; }
    CCoordSubset* GetOwner() const { return m_owner; }
    bool IsOwning() const { return m_owning; }

private:
    void Number(CTaskBase* task);
    void Clear();

    bool m_owning;
    CTaskList* m_catalogue;
    CCoordSubset* m_owner;
    std::vector<CTaskBase*> m_tasks;
    uint32_t m_nextNumber = FirstNumber;
};

// The process-wide catalogue of task prototypes (owning, no catalogue, no
// owner), made on first use; empty until the first preparation options fill it.
CTaskList& GetTaskCatalogue();
// The abbreviation of the catalogue's task of a kind; empty when it has none.
CStr GetTaskAbbreviationByKind(uint16_t kind);
// True (after error 13140) when the text is one of the restricted gases,
// texts 13149 and 13150, compared without regard to case.
bool IsRestrictedGas(const CStr& gasText);
// A text of the resource module loaded once and kept (the task kinds' names).
const CStr& CachedTaskText(int textId);

// Row texts of the task list.
CStr FormatLeakRow(const CStr& abbreviation, const CStr& temperature, const CStr& heatingRate);
CStr FormatTimedRow(const CStr& abbreviation, const CStr& gasName, const CStr& temperature, const CStr& heatingRate,
                    const CStr& duration);
CStr FormatSoakRow(const CStr& abbreviation, const CStr& gasName, const CStr& temperature, const CStr& heatingRate,
                   const CStr& duration, const CStr& pressure);

// The report section of one task: a parameter table headed by text 13126
// with the task's 1-based index and name, chained below the previous item.
class CTaskReportSection {
public:
    CTaskReportSection(const CTaskBase& task, int index, CReportTypeData* report, CReportModel& model,
                       CReportDataItemBase* previous);
    ~CTaskReportSection();
    CReportParamTable& Table() { return *m_table; }
    // Ends the section; answers its item.
    CReportDataItemBase* Close();

private:
    std::unique_ptr<CReportParamTable> m_table;
    CReportDataItemBase* m_item = nullptr;
};

// A report section of an option part: a parameter table with a title,
// spanning 75 to 775, chained below the previous item.
class COptionsReportSection {
public:
    COptionsReportSection(int titleId, CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous);
    ~COptionsReportSection();
    CReportParamTable& Table() { return *m_table; }
    CReportDataItemBase* Close();

private:
    std::unique_ptr<CReportParamTable> m_table;
    CReportDataItemBase* m_item = nullptr;
};
