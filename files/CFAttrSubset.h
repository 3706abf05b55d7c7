/*
 * Keeps a file's attributes as pairs of a number and a text, nested in layers: entries in a table,
 * the table in a group, the group in the subset stored under kAttributeId. SetDefaults and
 * GetStreamSize run down the same chain, a layer adding its own bytes to the size of the one
 * inside it. Table() hands out the innermost table itself, so an edit through it changes the
 * subset at once. SFileSummary holds a group directly and so needs no Hub.
 */
#pragma once
// File attributes: the numbered texts of subset 100 (type name, status,
// description ...), the table and group that hold them, and the summary
// reader that takes them from a container file without opening it.

#include <cstdint>
#include <istream>
#include <vector>

#include "files/SFileHeader.h"
#include "foundation/CStr.h"
#include "foundation/Hub.h"
#include "foundation/TDynamicTable.h"

struct FileAttrValue {
    uint16_t id = 0;
    CStr text;
    // Not kept by the table: SetValue passes on id and text alone. The file selector compares it
    // to pick out the families of one group.
    int32_t group = 0;
};

class CFAttrDesc : public CBaseDataContainer {
public:
    static constexpr uint16_t kDefaultId = 0x7FFF;
    CFAttrDesc() = default;
    CFAttrDesc(uint16_t i, const CStr& t) : m_id(i), m_text(t) {}
    void SetDefaults() override
    {
        m_id = kDefaultId;
        m_text = CStr();
    }
    // The 16-bit id takes two bytes, so a text of stream size 10 makes an entry of 12.
    uint32_t GetStreamSize() const override { return 2 + uint32_t(m_text.GetStreamSize()); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t m_id = kDefaultId;
    CStr m_text;
};

class CFAttrTable : public TDynamicTableDC<CFAttrDesc, 0, 1> {
public:
    bool ReadBody(std::istream& in) override;
    uint16_t Count() const { return GetCount(); }
    uint16_t IdAt(uint16_t index) const { return ItemAt(index).m_id; }
    const CStr& TextAt(uint16_t index) const { return ItemAt(index).m_text; }
    uint16_t IndexOf(uint16_t id) const;
    CStr GetText(uint16_t id) const;
    void SetValue(const FileAttrValue& value) { SetText(value.id, value.text); }
    void SetText(uint16_t id, const CStr& text);
    void SetValues(const std::vector<FileAttrValue>& values);
    std::vector<FileAttrValue> GetValues() const;
    bool HasValue(const FileAttrValue& value) const;
    bool MatchesNone(const std::vector<FileAttrValue>& conditions, bool skipStatus) const;
    void AssignTable(const CFAttrTable& other);
    // Keeps the first attribute of every id.
    void RemoveDuplicates();

private:
    bool Matches(const FileAttrValue& condition) const;
};

class CFAttrGroup : public CBaseDataContainer {
public:
    void SetDefaults() override { m_table.Clear(); }
    uint32_t GetStreamSize() const override { return 2 + m_table.GetStreamSize(); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The oldest stored form (subset version 1).
    bool ReadFormB(std::istream& in);

    CFAttrTable m_table;

private:
    bool ReadFormA(std::istream& in, uint16_t firstId);
};

class CFAttrSubset : public CFileMMI {
public:
    // The virtual call made here reaches this class's own SetDefaults, since a derived part does
    // not exist yet.
    explicit CFAttrSubset(Hub* hub) : CFileMMI(hub) { SetDefaults(); }
    uint16_t GetSubsetId() const override { return NContainer::kAttributeId; }
    void SetDefaults() override
    {
        m_valid = 1;
        m_group.SetDefaults();
    }
    uint32_t GetStreamSize() const override { return 1 + m_group.GetStreamSize(); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override { return m_group.Write(out); }
    uint8_t GetVersion() const override { return 2; }

    CFAttrTable& Table() { return m_group.m_table; }
    const CFAttrTable& Table() const { return m_group.m_table; }

    int16_t m_valid = 1;
    CFAttrGroup m_group;
};

struct SFileSummary {
    // Starts as false, so a summary that was not filled cannot pass for one that was read.
    bool ok = false;
    SFileHeader header;
    CFAttrGroup attributes;
};

// Reads the attributes of a container file from a raw stream.
void ReadFileSummary(std::istream& in, SFileSummary& summary);
