#pragma once
// The collected data of a script sample (subset 1054): what the run fetched
// from the unit, recording set by recording set, as tables of rows (a 32-bit
// time, then one 32-bit float per channel of the set), with the instrument
// text, the start and end time of the run and the results of the script's
// conditions. Each table is split into blocks of about 55 KB, each stored
// as a subset of its own (ids 2000 to 2999); one block per table is held in
// memory at a time.
//
// Every length and count that comes from the unit or from a file is checked
// against the bytes that are there before it is used; rows that cannot be
// kept are logged and the user is warned once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CTimeStamp.h"
#include "samples/CollectedDataBase.h"

class CScrCollectedData;

class CScrCollDataNotify {
public:
    virtual ~CScrCollDataNotify() = default;
    virtual void OnDataChanged() = 0;
};

class CScrCollTableDataNotify {
public:
    virtual ~CScrCollTableDataNotify() = default;
    virtual void OnDataChanged() = 0;
};

// One stored block of a table.
class CScrCollDataBlock : public CCoordSubset {
public:
    static constexpr uint32_t FullBytes = 56320;
    static constexpr uint32_t GrowBytes = 1024;
    static constexpr uint32_t PieceBytes = 4096;

    // Attaches to the file and reads the block; with rows 0 it starts empty
    // whatever the file held under its id.
    CScrCollDataBlock(uint16_t blockId, uint16_t rows, CScrCollectedData* owner);
    ~CScrCollDataBlock() override;

    void OnNotify(const HubKey& key, intptr_t argument) override;
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    uint16_t GetSubsetId() const override { return m_blockId; }
    int WriteToFile(CSubsetFile* file) override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(m_data.size()) + 5; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // False when the block is full (the row is dropped).
    bool AppendRow(const uint8_t* row, uint16_t valuesPerRow);
    const uint8_t* GetData() const { return m_data.data(); }
    uint16_t GetLength() const { return uint16_t(m_data.size()); }
    uint16_t GetRows() const { return m_rows; }
    uint16_t GetValuesPerRow() const { return m_valuesPerRow; }
    uint32_t GetCapacity() const { return m_capacity; }

private:
    // The stored block again; the rows appended here beyond it follow.
    void ReloadKeepingAppended();

    std::vector<uint8_t> m_data;
    uint32_t m_capacity = 0;
    uint16_t m_valuesPerRow = 0;
    uint16_t m_rows = 0;
    uint16_t m_blockId;
};

// One recording set's table.
class CScrCollTableData : public CDataContainer {
public:
    static constexpr int MaxObservers = 10;
    struct SBlock {
        uint16_t id = 0;
        uint16_t rows = 0;
    };

    explicit CScrCollTableData(CScrCollectedData* owner) : m_owner(owner) {}
    ~CScrCollTableData() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 9 + 4 * uint32_t(m_blocks.size()); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // False when the row was dropped.
    bool AddRow(const uint8_t* row, uint16_t valuesPerRow);
    const uint8_t* GetRow(uint32_t index);
    uint32_t FindRow(uint32_t time);
    void AddObserver(CScrCollTableDataNotify* observer);
    void RemoveObserver(CScrCollTableDataNotify* observer);
    void NotifyObservers();

    uint32_t GetTotalRows() const { return m_totalRows; }
    // The collected data that holds the table.
    CScrCollectedData* GetOwner() const { return m_owner; }
    uint16_t GetValuesPerRow() const { return m_valuesPerRow; }
    const std::vector<SBlock>& GetBlocks() const { return m_blocks; }
    CScrCollDataBlock* GetLoadedBlock() const { return m_loaded.get(); }
    // Writes the loaded block into the file (no block counts as success).
    bool WriteLoadedBlock(CSubsetFile* file);

private:
    bool LoadBlock(uint16_t index);

    std::vector<SBlock> m_blocks;
    uint32_t m_totalRows = 0;
    uint16_t m_valuesPerRow = 0;
    uint16_t m_loadedIndex = 0;
    std::unique_ptr<CScrCollDataBlock> m_loaded;
    CScrCollectedData* m_owner;
    CScrCollTableDataNotify* m_observers[MaxObservers] = {};
    int32_t m_observerCount = 0;
};

class CScrCollectedData : public CollectedDataBase {
public:
    static constexpr uint16_t SubsetId = 1054;
    static constexpr uint8_t RecordVersion = 4;
    static constexpr int SetCount = 128;
    static constexpr uint32_t ReplyHeaderBytes = 12;
    static constexpr uint16_t FirstBlockId = 2000;
    static constexpr uint16_t EndBlockId = 3000;
    // A row must fit one growth step of a block.
    static constexpr uint16_t MaxValuesPerRow = 255;
    enum DropCause { DropNoBlockId = 0, DropBlockFull = 1, DropBadReply = 2 };

    explicit CScrCollectedData(CCoordSubset* sample);
    ~CScrCollectedData() override;

    void OnNotify(const HubKey& key, intptr_t argument) override;
    uint16_t GetSubsetId() const override { return SubsetId; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    int WriteMergedToFile(CSubsetFile* file) override;
    virtual CTimeStamp& GetRunStartTime() { return m_runStart; }
    virtual CTimeStamp& GetRunEndTime() { return m_runEnd; }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return RecordVersion; }
    void* AddReportSection(void* context, void* model, void* previous) override;

    // One data reply of the script channel (message 13); false when it was
    // rejected (shorter than its header or its rows, or more values per row
    // than its set has channels).
    bool AddDataRecord(const uint8_t* reply, size_t length);
    CScrCollTableData& GetTable(uint32_t set);
    void AddObserver(CScrCollDataNotify* observer) { m_observers.push_back(observer); }
    void RemoveObserver(CScrCollDataNotify* observer);
    void SetStartTime(const CTimeStamp& time) { m_runStart = time; }
    void SetEndTime(const CTimeStamp& time) { m_runEnd = time; }
    void SetInstrumentText(const CStr& text) { m_instrumentText = text; }
    const CStr& GetInstrumentText() const { return m_instrumentText; }
    uint16_t NextBlockId() const;
    uint16_t GetConditionResult(uint32_t index) const;
    void SetConditionResults(std::map<uint32_t, uint16_t> results) { m_conditions = std::move(results); }
    uint16_t GetExpectedBlock(uint32_t set) const { return set < SetCount ? m_expectedBlock[set] : 0; }
    uint16_t GetRowsTaken(uint32_t set) const { return set < SetCount ? m_rowsTaken[set] : 0; }
    uint16_t GetSetValuesPerRow(uint32_t set) const { return set < SetCount ? m_valuesPerRow[set] : 0; }

    // The number of channels of a recording set (the run's registry); a
    // reply with more values per row is rejected. Without it any count up
    // to MaxValuesPerRow is taken.
    void SetChannelCountSource(std::function<int(uint16_t set)> source) { m_channelCount = std::move(source); }
    // A row that could not be kept: logged, the user warned once per cause.
    void ReportDroppedRows(uint16_t set, DropCause cause);
    uint32_t GetDroppedRows() const { return m_droppedRows; }
    // Writes the whole sample document into its own file when it is held
    // for writing (before a loaded block is replaced).
    void SaveDocumentForBlockSwap();

private:
    friend class CScrCollTableData;
    std::vector<CScrCollDataNotify*> m_observers;
    std::vector<std::unique_ptr<CScrCollTableData>> m_tables;
    uint16_t m_valuesPerRow[SetCount] = {};
    uint16_t m_expectedBlock[SetCount] = {};
    uint16_t m_rowsTaken[SetCount] = {};
    CStr m_instrumentText;
    CTimeStamp m_runStart;
    CTimeStamp m_runEnd;
    std::map<uint32_t, uint16_t> m_conditions;
    std::function<int(uint16_t)> m_channelCount;
    uint32_t m_droppedRows = 0;
    bool m_warned[3] = {false, false, false};
};
