/*
 * Takes the run's data replies apart into rows, keeps them in tables split into separately stored
 * blocks, and saves, reloads and reports them. A reply enters at AddDataRecord, passes AddRow of
 * its set's table and ends in AppendRow of the one block that table has loaded. Reaching a row in
 * another block swaps the loaded block; in a writing file state the document is saved first, so
 * that appended rows reach the file. How a write proceeds depends on the file state and on hub
 * requests with code 7, which make a receiver reload or write again.
 */
#include "scripts/CScrCollectedData.h"

#include <algorithm>
#include <cstring>

#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace {
constexpr int32_t kCollWriteRequest = 7;
// First of three consecutive texts picked by DropCause: DropBadReply (2) uses 3992, so the enum
// order and the text ids must stay in step.
constexpr int kTextDroppedNoBlockId = 3990;
constexpr int kTextCollReportTitle = 2160;
constexpr int kTextCollInstrument = 2161;
constexpr int kTextCollStart = 2162;
constexpr int kTextCollEnd = 2163;
constexpr int kOldSetCount = 32;
constexpr int kOldInstrumentTextBytes = 64;

bool IsCollWriteRequest(intptr_t argument)
{
    const auto* request = reinterpret_cast<const CBaseRequest*>(argument);
    return request && request->m_code == kCollWriteRequest;
}

bool IsCollWritingState(int32_t state) { return state == 4 || state == 5 || state == 8 || state == 10; }

// Low byte first: 0x34 then 0x12 gives 0x1234. The caller must have checked that at + 1 lies
// within the reply.
uint16_t ReplyWord(const uint8_t* reply, size_t at) { return uint16_t(reply[at] | (reply[at + 1] << 8)); }
} // namespace

// ---- CScrCollDataBlock -----------------------------------------------------

CScrCollDataBlock::CScrCollDataBlock(uint16_t blockId, uint16_t rows, CScrCollectedData* owner)
    : CCoordSubset(owner), m_blockId(blockId)
{
    AttachAndRead();
    // Block ids start again at 2000 once the tables are emptied, so the file may still hold an
    // older block under this id, whose rows must not appear in the new one.
    if (rows == 0)
        SetDefaults();
}

CScrCollDataBlock::~CScrCollDataBlock() = default;

void CScrCollDataBlock::SetDefaults()
{
    m_data.clear();
    m_capacity = 0;
    m_valuesPerRow = 0;
    m_rows = 0;
}

bool CScrCollDataBlock::ReadBody(std::istream& in)
{
    const uint16_t rows = NBinary::Get<uint16_t>(in);
    const uint16_t values = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    // The bytes must fit the 16-bit length; they are read in pieces, so
    // nothing is reserved beyond what the stream holds.
    const uint64_t bytes = uint64_t(rows) * (uint64_t(values) + 1) * 4;
    if (bytes > 0xFFFF)
        return false;
    std::vector<uint8_t> data;
    char piece[PieceBytes];
    uint64_t left = bytes;
    while (left > 0) {
        const std::streamsize n = std::streamsize(std::min<uint64_t>(left, PieceBytes));
        if (!in.read(piece, n))
            return false;
        data.insert(data.end(), piece, piece + n);
        left -= uint64_t(n);
    }
    // The members change only after the last piece was read, so a short or refused record leaves
    // the previous rows as they were.
    m_data = std::move(data);
    m_capacity = uint32_t(m_data.size());
    m_rows = rows;
    m_valuesPerRow = values;
    return true;
}

bool CScrCollDataBlock::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_rows);
    NBinary::Put<uint16_t>(out, m_valuesPerRow);
    for (size_t at = 0; at < m_data.size(); at += PieceBytes) {
        const size_t n = std::min<size_t>(PieceBytes, m_data.size() - at);
        out.write(reinterpret_cast<const char*>(m_data.data() + at), std::streamsize(n));
    }
    return bool(out);
}

// The counted capacity grows by 1024 bytes, or by one row if that is larger, and no further once
// it is past 56320. The last step can start at exactly 56320 and end at 57344, so with rows of up
// to 1024 bytes (255 values) the block stays within the 16-bit length that ReadBody accepts. The
// row must not point into m_data, which may move while growing.
bool CScrCollDataBlock::AppendRow(const uint8_t* row, uint16_t valuesPerRow)
{
    m_valuesPerRow = valuesPerRow;
    const uint32_t rowBytes = 4u * (uint32_t(valuesPerRow) + 1);
    if (m_capacity < m_data.size() + rowBytes) {
        if (m_capacity > FullBytes)
            return false;
        m_capacity += std::max(GrowBytes, rowBytes);
        m_data.reserve(m_capacity);
    }
    m_data.insert(m_data.end(), row, row + rowBytes);
    ++m_rows;
    return true;
}

// Reads the stored block over this one, then puts back the rows only memory had. With 100 rows
// held and 80 stored, rows 80 to 99 are appended again; with 100 or more stored, the stored rows
// stand alone.
void CScrCollDataBlock::ReloadKeepingAppended()
{
    std::vector<uint8_t> held = m_data;
    const uint16_t heldRows = m_rows;
    const uint16_t heldValues = m_valuesPerRow;
    CSubsetFile* file = GetRootFile();
    if (!file || !file->ReadSubset(this, false)) {
        m_data = std::move(held);
        m_capacity = uint32_t(m_data.size());
        m_rows = heldRows;
        m_valuesPerRow = heldValues;
        return;
    }
    // Rows are only ever appended: what this block held beyond the stored
    // rows follows them.
    if (m_rows < heldRows && (m_rows == 0 || m_valuesPerRow == heldValues)) {
        // The held bytes are cut by the held row size, hence the condition above: the stored block
        // is empty or has rows of the same size.
        const uint32_t rowBytes = 4u * (uint32_t(heldValues) + 1);
        for (uint16_t r = m_rows; r < heldRows; ++r)
            AppendRow(held.data() + size_t(r) * rowBytes, heldValues);
    }
}

void CScrCollDataBlock::OnNotify(const HubKey& key, intptr_t argument)
{
    if (key == GetOwnKey() && IsCollWriteRequest(argument)) {
        const int32_t state = GetFileState();
        if (state == 4 || state == 8)
            ReloadKeepingAppended();
    }
}

// A base answer other than 2 stands. For a code 7 request on the own key, 0 means this holder is
// in a writing state and 1 that it is not.
int CScrCollDataBlock::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    const int base = CCoordSubset::HandleRequest(key, request);
    if (base != 2)
        return base;
    if (key != GetOwnKey() || !request || request->m_code != kCollWriteRequest)
        return 2;
    return IsCollWritingState(GetFileState()) ? 0 : 1;
}

// Asks under a key made of the block id and the target path before writing. Unless the answer is
// 0, the block is written as it stands. On 0 the file state decides: 4, 8 and 10 merge with the
// stored rows first, while 5 writes and then notifies the own key so that receivers in state 4 or
// 8 reload.
int CScrCollDataBlock::WriteToFile(CSubsetFile* file)
{
    if (!file || !m_hub)
        return 0;
    const HubKey key = m_hub->Register(this, m_blockId, file->GetFileSpec().GetFullPath(), 1);
    if (key.IsNull())
        return 0;
    CBaseRequest request(kCollWriteRequest, kCollWriteRequest, CBaseRequest::CarrierPlain);
    if (m_hub->Ask(this, key, &request) != 0) {
        file->WriteSubset(this);
    } else {
        const int32_t state = GetFileState();
        if (state == 4 || state == 8 || state == 10) {
            ReloadKeepingAppended();
            file->WriteSubset(this);
        } else if (state == 5) {
            file->WriteSubset(this);
            if (!GetOwnKey().IsNull()) {
                CBaseRequest reread(kCollWriteRequest, 0, CBaseRequest::CarrierPlain);
                m_hub->Notify(this, GetOwnKey(), reinterpret_cast<intptr_t>(&reread));
            }
        }
    }
    // The own key stays registered because OnNotify and HandleRequest still compare against it;
    // only a key for another target is given back.
    if (key != GetOwnKey())
        m_hub->Unregister(this, key);
    return 1;
}

// ---- CScrCollTableData -----------------------------------------------------

CScrCollTableData::~CScrCollTableData() = default;

void CScrCollTableData::SetDefaults()
{
    m_blocks.clear();
    m_loaded.reset();
    m_totalRows = 0;
    m_valuesPerRow = 0;
    m_loadedIndex = 0;
}

// Reads the block list and the counters; the rows come later through LoadBlock. The loaded block
// is dropped because its index belongs to the old list, so rows appended to it must have been
// written before, as WriteMergedToFile does.
bool CScrCollTableData::ReadBody(std::istream& in)
{
    m_loaded.reset();
    m_blocks.clear();
    m_loadedIndex = 0;
    const uint16_t count = NBinary::Get<uint16_t>(in);
    for (uint16_t i = 0; i < count && in; ++i) {
        SBlock block;
        block.id = NBinary::Get<uint16_t>(in);
        block.rows = NBinary::Get<uint16_t>(in);
        if (in)
            m_blocks.push_back(block);
    }
    m_totalRows = NBinary::Get<uint32_t>(in);
    m_valuesPerRow = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrCollTableData::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, uint16_t(m_blocks.size()));
    for (const SBlock& b : m_blocks) {
        NBinary::Put<uint16_t>(out, b.id);
        NBinary::Put<uint16_t>(out, b.rows);
    }
    NBinary::Put<uint32_t>(out, m_totalRows);
    NBinary::Put<uint16_t>(out, m_valuesPerRow);
    return bool(out);
}

bool CScrCollTableData::LoadBlock(uint16_t index)
{
    if (index >= m_blocks.size())
        return false;
    if (m_loaded) {
        // The save must come before the reset, because appended rows are written from the loaded
        // block.
        m_owner->SaveDocumentForBlockSwap();
        m_loaded.reset();
    }
    m_loaded = std::make_unique<CScrCollDataBlock>(m_blocks[index].id, m_blocks[index].rows, m_owner);
    m_loadedIndex = index;
    return true;
}

// A new block starts once the last one holds more than 56320 bytes, worked out from the block list
// without loading it. Rows of one value take 8 bytes: 7040 of them make exactly 56320, so one more
// still goes in and the row after that opens a new block.
bool CScrCollTableData::AddRow(const uint8_t* row, uint16_t valuesPerRow)
{
    m_valuesPerRow = valuesPerRow;
    const bool needsBlock = m_blocks.empty()
        || (uint64_t(valuesPerRow) + 1) * m_blocks.back().rows * 4 > CScrCollDataBlock::FullBytes;
    if (needsBlock) {
        const uint16_t id = m_owner->NextBlockId();
        if (id == 0)
            return false;
        // Listed with 0 rows before it is loaded, so that LoadBlock creates it empty.
        m_blocks.push_back({id, 0});
    }
    const uint16_t last = uint16_t(m_blocks.size() - 1);
    if (!m_loaded || m_loadedIndex != last)
        LoadBlock(last);
    if (!m_loaded || !m_loaded->AppendRow(row, valuesPerRow))
        return false;
    ++m_blocks.back().rows;
    ++m_totalRows;
    return true;
}

// Walks the blocks' row counts to the one holding the index: with blocks of 7041 and 500 rows,
// index 7100 is row 59 of the second, counted from 0. This may swap the loaded block, and the
// returned pointer lasts only until the next swap or append.
const uint8_t* CScrCollTableData::GetRow(uint32_t index)
{
    if (index >= m_totalRows)
        return nullptr;
    uint32_t remaining = index;
    uint16_t block = 0;
    while (block < m_blocks.size() && remaining >= m_blocks[block].rows) {
        remaining -= m_blocks[block].rows;
        ++block;
    }
    // The total is stored apart from the block counts, so a record read from a file can have a
    // total above their sum.
    if (block >= m_blocks.size())
        return nullptr;
    if (!m_loaded || m_loadedIndex != block)
        LoadBlock(block);
    if (!m_loaded || m_loaded->GetRows() == 0)
        return nullptr;
    if (remaining >= m_loaded->GetRows())
        remaining = 0;
    return m_loaded->GetData() + size_t(remaining) * 4u * (uint32_t(m_loaded->GetValuesPerRow()) + 1);
}

// Searches from row 0 for the first time at or after the given one; a result equal to the total
// row count means none was found. As it goes through GetRow, a long search loads block after block
// and leaves the last one visited loaded.
uint32_t CScrCollTableData::FindRow(uint32_t time)
{
    for (uint32_t i = 0; i < m_totalRows; ++i) {
        const uint8_t* row = GetRow(i);
        if (!row)
            continue;
        const uint32_t t = uint32_t(row[0]) | uint32_t(row[1]) << 8 | uint32_t(row[2]) << 16 | uint32_t(row[3]) << 24;
        if (t >= time)
            return i;
    }
    return m_totalRows;
}

void CScrCollTableData::AddObserver(CScrCollTableDataNotify* observer)
{
    if (m_observerCount < MaxObservers)
        m_observers[m_observerCount++] = observer;
}

void CScrCollTableData::RemoveObserver(CScrCollTableDataNotify* observer)
{
    for (int32_t i = 0; i < m_observerCount; ++i)
        if (m_observers[i] == observer) {
            // The last observer moves into the gap, so the order of notification can change.
            m_observers[i] = m_observers[--m_observerCount];
            m_observers[m_observerCount] = nullptr;
            return;
        }
}

void CScrCollTableData::NotifyObservers()
{
    for (int32_t i = 0; i < m_observerCount; ++i)
        m_observers[i]->OnDataChanged();
}

bool CScrCollTableData::WriteLoadedBlock(CSubsetFile* file)
{
    return !m_loaded || m_loaded->WriteToFile(file) != 0;
}

// ---- CScrCollectedData -----------------------------------------------------

CScrCollectedData::CScrCollectedData(CCoordSubset* sample) : CollectedDataBase(sample)
{
    for (int i = 0; i < SetCount; ++i)
        m_tables.push_back(std::make_unique<CScrCollTableData>(this));
    SetDefaults();
}

CScrCollectedData::~CScrCollectedData()
{
    // Blocks are children of this subset: they go first.
    m_tables.clear();
}

void CScrCollectedData::SetDefaults()
{
    for (auto& t : m_tables)
        t->SetDefaults();
    std::fill(std::begin(m_valuesPerRow), std::end(m_valuesPerRow), 0);
    std::fill(std::begin(m_expectedBlock), std::end(m_expectedBlock), 0);
    std::fill(std::begin(m_rowsTaken), std::end(m_rowsTaken), 0);
    m_instrumentText.Empty();
    m_runStart.Clear();
    m_runEnd.Clear();
}

// Has to agree with WriteBody: the three arrays of 128 words make 768 of the 769 bytes, and each
// condition takes 6, a 4-byte index and a 2-byte result.
uint32_t CScrCollectedData::GetStreamSize() const
{
    uint32_t size = 769 + uint32_t(m_instrumentText.GetStreamSize()) + 40 + 6 * uint32_t(m_conditions.size());
    for (const auto& t : m_tables)
        size += t->GetStreamSize();
    return size;
}

bool CScrCollectedData::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // Records up to version 1 hold 32 sets; the other 96 keep the values from SetDefaults, which
    // therefore runs before the arrays are filled.
    const int sets = version <= 1 ? kOldSetCount : SetCount;
    SetDefaults();
    for (uint16_t* array : {m_valuesPerRow, m_expectedBlock, m_rowsTaken})
        for (int i = 0; i < sets; ++i)
            array[i] = NBinary::Get<uint16_t>(in);
    if (version <= 2)
        m_instrumentText.ReadNarrow(in, kOldInstrumentTextBytes);
    else
        m_instrumentText.Read(in);
    for (int i = 0; i < sets && in; ++i)
        if (!m_tables[size_t(i)]->Read(in))
            return false;
    m_runStart.Read(in);
    m_runEnd.Read(in);
    if (version >= 4) {
        // Filled apart and moved in only when the whole list was read; a count beyond the end of
        // the stream just ends the loop early.
        std::map<uint32_t, uint16_t> conditions;
        const uint32_t count = NBinary::Get<uint32_t>(in);
        for (uint32_t i = 0; i < count && in; ++i) {
            const uint32_t index = NBinary::Get<uint32_t>(in);
            const uint16_t result = NBinary::Get<uint16_t>(in);
            if (in)
                conditions[index] = result;
        }
        if (in)
            m_conditions = std::move(conditions);
    }
    return bool(in);
}

bool CScrCollectedData::WriteBody(std::ostream& out) const
{
    for (const uint16_t* array : {m_valuesPerRow, m_expectedBlock, m_rowsTaken})
        for (int i = 0; i < SetCount; ++i)
            NBinary::Put<uint16_t>(out, array[i]);
    m_instrumentText.Write(out);
    for (const auto& t : m_tables)
        t->Write(out);
    m_runStart.Write(out);
    m_runEnd.Write(out);
    NBinary::Put<uint32_t>(out, uint32_t(m_conditions.size()));
    for (const auto& [index, result] : m_conditions) {
        NBinary::Put<uint32_t>(out, index);
        NBinary::Put<uint16_t>(out, result);
    }
    return bool(out);
}

uint16_t CScrCollectedData::ReadFromFile(CSubsetFile* file)
{
    return CCoordSubset::ReadFromFile(file);
}

// The base class goes first, then the blocks. In the own file only the loaded block can hold rows
// beyond the stored ones, so it alone is written; another file needs the table's other blocks as
// well.
int CScrCollectedData::WriteToFile(CSubsetFile* file)
{
    int result = CollectedDataBase::WriteToFile(file);
    CSubsetFile* own = GetRootFile();
    for (auto& table : m_tables) {
        if (!result)
            break;
        if (file == own) {
            result = table->WriteLoadedBlock(file) ? 1 : 0;
            continue;
        }
        for (const CScrCollTableData::SBlock& b : table->GetBlocks()) {
            // The block in memory holds rows not yet in the own file: it is
            // written as it stands; the others are copied from the file.
            CScrCollDataBlock* loaded = table->GetLoadedBlock();
            if (loaded && loaded->GetSubsetId() == b.id) {
                result = file->WriteSubset(loaded) ? 1 : 0;
                file->RewindStream();
            } else {
                // A temporary block with the same id reads the stored rows and passes them on, so
                // the table's loaded block is not disturbed.
                CScrCollDataBlock copy(b.id, b.rows, this);
                if (copy.IsOpen() && IsCollWritingState(copy.GetFileState())) {
                    result = copy.WriteToFile(file);
                    file->RewindStream();
                }
            }
            if (!result)
                break;
        }
    }
    return result;
}

// States 4, 8 and 10 reread the stored record and write it back. State 5 writes this object's
// record as it stands and then notifies the own key. Other states write nothing and return 0.
int CScrCollectedData::WriteMergedToFile(CSubsetFile* file)
{
    const int32_t state = GetFileState();
    if (state == 4 || state == 10 || state == 8) {
        // The loaded blocks go out before the stored record replaces the
        // tables, so that the rows appended to them are kept.
        for (auto& table : m_tables)
            table->WriteLoadedBlock(file);
        ReloadFromFile();
        return file->WriteSubset(this);
    }
    if (state == 5) {
        const int written = file->WriteSubset(this);
        if (!GetOwnKey().IsNull() && m_hub) {
            CBaseRequest reread(kCollWriteRequest, 5, CBaseRequest::CarrierPlain);
            m_hub->Notify(this, GetOwnKey(), reinterpret_cast<intptr_t>(&reread));
        }
        return written;
    }
    return 0;
}

void CScrCollectedData::OnNotify(const HubKey& key, intptr_t argument)
{
    if (key != GetOwnKey() || !IsCollWriteRequest(argument))
        return;
    const int32_t state = GetFileState();
    if (state == 4 || state == 8 || state == 5)
        if (CSubsetFile* file = GetRootFile())
            WriteMergedToFile(file);
}

void CScrCollectedData::SaveDocumentForBlockSwap()
{
    if (IsCollWritingState(GetFileState()))
        GetRoot()->WriteTo(CFileSpec());
}

// A set number out of range gives table 0, so a number that comes from a reply must be checked
// first, as AddDataRecord does.
CScrCollTableData& CScrCollectedData::GetTable(uint32_t set) { return *m_tables[set < SetCount ? set : 0]; }

void CScrCollectedData::RemoveObserver(CScrCollDataNotify* observer)
{
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end())
        m_observers.erase(it);
}

// The tables share one range of ids. Ids rise within a table, so its last block has the highest:
// last ids 2004 and 2010 give 2011. After 2999 the result is 0, and AddRow then drops the row.
uint16_t CScrCollectedData::NextBlockId() const
{
    uint32_t id = FirstBlockId;
    for (const auto& t : m_tables)
        if (!t->GetBlocks().empty())
            id = std::max<uint32_t>(id, uint32_t(t->GetBlocks().back().id) + 1);
    return id < EndBlockId ? uint16_t(id) : 0;
}

uint16_t CScrCollectedData::GetConditionResult(uint32_t index) const
{
    auto it = m_conditions.find(index);
    return it == m_conditions.end() ? 0 : it->second;
}

void CScrCollectedData::ReportDroppedRows(uint16_t set, DropCause cause)
{
    // Counts calls: a rejected reply adds one however many rows it announced, a failed AddRow one
    // for its row.
    ++m_droppedRows;
    // One line (and one warning) per cause and run: once the block ids
    // run out every later row is dropped, and the log must not fill with it.
    if (m_warned[cause])
        return;
    m_warned[cause] = true;
    const CStr text(wformat(CStr(kTextDroppedNoBlockId + int(cause))) % set);
    CUserMessage().Log(text);
    CUserMessage().Warning(text);
}

// Adds those rows of a reply that the set does not have yet. A row takes 4 * (values + 1) bytes
// after the 12-byte header, so 10 rows of 3 values need 12 + 10 * 16 = 172 bytes. True means the
// reply was accepted, even if some of its rows were dropped.
bool CScrCollectedData::AddDataRecord(const uint8_t* reply, size_t length)
{
    if (!reply || length < ReplyHeaderBytes) {
        ReportDroppedRows(0, DropBadReply);
        return false;
    }
    const uint16_t set = ReplyWord(reply, 0);
    const uint16_t values = ReplyWord(reply, 2);
    const uint16_t complete = ReplyWord(reply, 4);
    const uint16_t block = ReplyWord(reply, 6);
    const uint16_t rows = ReplyWord(reply, 8);
    if (set >= SetCount)
        return false;
    const uint64_t rowBytes = 4 * (uint64_t(values) + 1);
    CScrCollTableData& table = GetTable(set);
    const bool tooManyValues =
        values > MaxValuesPerRow || (m_channelCount && int(values) > m_channelCount(set));
    // A table has a single row size, because GetRow computes offsets from it; the size can change
    // only while the table is empty.
    const bool otherRowSize = table.GetTotalRows() != 0 && values != m_valuesPerRow[set];
    if (tooManyValues || otherRowSize || length < ReplyHeaderBytes + uint64_t(rows) * rowBytes) {
        ReportDroppedRows(set, DropBadReply);
        return false;
    }
    if (table.GetTotalRows() == 0) {
        m_valuesPerRow[set] = values;
        m_expectedBlock[set] = 0;
        m_rowsTaken[set] = 0;
    }
    if (block != m_expectedBlock[set]) {
        m_expectedBlock[set] = block;
        m_rowsTaken[set] = 0;
    }
    // A block can arrive again while it is incomplete: if 10 rows were taken and the reply now has
    // 25, only rows 10 to 24 are added.
    for (uint32_t r = m_rowsTaken[set]; r < rows; ++r) {
        if (!table.AddRow(reply + ReplyHeaderBytes + r * rowBytes, values))
            ReportDroppedRows(set, NextBlockId() == 0 ? DropNoBlockId : DropBlockFull);
    }
    // Dropped rows count as taken too, so the next reply does not try them again.
    m_rowsTaken[set] = rows;
    table.NotifyObservers();
    // The loop runs over a copy, so an observer may add or remove observers in its callback
    // without invalidating the iteration.
    const std::vector<CScrCollDataNotify*> observers = m_observers;
    for (CScrCollDataNotify* o : observers)
        o->OnDataChanged();
    if (complete != 0) {
        ++m_expectedBlock[set];
        m_rowsTaken[set] = 0;
    }
    return true;
}

// The casts check nothing: the pointers must really be a CReportTypeData, a CReportModel and a
// CReportDataItemBase. Without a context or model the previous item comes back, so the caller can
// go on chaining from it.
void* CScrCollectedData::AddReportSection(void* context, void* model, void* previous)
{
    if (!context || !model)
        return previous;
    auto* report = static_cast<CReportTypeData*>(context);
    auto& reportModel = *static_cast<CReportModel*>(model);
    CReportDataItemBase* last = static_cast<CReportDataItemBase*>(previous);
    CReportParamTable table;
    CreateChainedParamTable(table, report, last, CStr(kTextCollReportTitle), 75, 775, reportModel);
    table.SetSplit(0.5);
    table.AddRowId(kTextCollInstrument, m_instrumentText);
    table.AddRowId(kTextCollStart, m_runStart.FormatLocale());
    table.AddRowId(kTextCollEnd, m_runEnd.FormatLocale());
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}
