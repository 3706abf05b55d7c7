#pragma once
// The script library of a script-defined report: the scripts imported into
// the report type, each with its id, name and full text, stored in the
// report type's record in the sample file. Ids start at 1 and only grow.
//
// Record, version 2: version byte, entry count (i32), next id (i32), then
// per entry its id (i32), name and text (string records) and a flag (i32,
// always 1). Version 1 has no flag.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

class CUDRScripts : public CDataContainer {
public:
    struct SEntry {
        int32_t id = 0;
        CStr name;
        CStr text;
        int32_t flag = 1;
    };

    explicit CUDRScripts(uint32_t capacity = 10);

    // The new script's id; 0 when the library is full.
    int32_t Add(const CStr& name, const CStr& text);
    // Removes every script with the id; true when one went.
    bool Remove(int32_t id);
    // Empty for an id the library does not hold.
    CStr GetName(int32_t id) const;
    CStr GetText(int32_t id) const;
    bool SetName(int32_t id, const CStr& name);
    bool SetText(int32_t id, const CStr& text);
    bool Holds(int32_t id) const;

    const std::vector<SEntry>& GetEntries() const { return m_entries; }
    uint32_t GetCapacity() const { return m_capacity; }
    int32_t GetNextId() const { return m_nextId; }
    bool IsFull() const { return m_entries.size() >= m_capacity; }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

private:
    SEntry* Find(int32_t id);
    const SEntry* Find(int32_t id) const;

    uint32_t m_capacity;
    int32_t m_nextId = 1;
    std::vector<SEntry> m_entries;
};

// What reading a script file gave.
enum EUDRScriptFile : int {
    UDRScriptRead = 0,
    UDRScriptNotConverted = 1,     // UTF-8 text that gave no character
    UDRScriptNotAscii = 2,         // a Unicode text with characters beyond 7-bit ASCII (still taken)
    UDRScriptUnsupportedMark = 3,  // a big-endian UTF-16 or UTF-32 byte-order mark
    UDRScriptTooLarge = 4,         // more than 1 GiB after the mark
    UDRScriptCancelled = 5,
};

// The text of a script file's bytes, its line ends made CR LF: UTF-8 after
// its byte-order mark, UTF-16 little-endian after its mark, else
// Windows-1252. A refused file (codes 1, 3, 4) leaves the text empty.
int ReadUDRScriptBytes(const std::string& bytes, CStr& text);
// The same from a file; false (and no code) when the file cannot be read.
bool ReadUDRScriptFile(const std::string& path, CStr& text, int& code);
