#pragma once
// Dynamic tables: sequences addressed by a 16-bit index with a default item
// that stands in for every index outside the table.
//   TDynamicTableBase<T, N>   the sequence (not persistent)
//   TDynamicTable<T, N>       version 1, u16 count, default image, item images
//   TDynamicTableDC<T, N, V>  version 1, u16 count, u16 0, default record, item records
//   PtrTable<T>               pointers, owned or not
// The fixed record image of an item type is given by TRecordImage<T>:
// numbers are built in; plain records specialise it and write their fields
// one by one.

#include <cstdint>
#include <istream>
#include <ostream>
#include <type_traits>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/CDataContainer.h"
#include "foundation/MetaMarkers.h"

template <class T, class Enable = void>
struct TRecordImage;

template <class T>
struct TRecordImage<T, std::enable_if_t<std::is_integral_v<T>>> {
    static constexpr uint32_t Size = sizeof(T);
    static void Write(std::ostream& out, const T& v) { NBinary::Put<T>(out, v); }
    static void Read(std::istream& in, T& v) { v = NBinary::Get<T>(in); }
};

template <>
struct TRecordImage<double> {
    static constexpr uint32_t Size = 8;
    static void Write(std::ostream& out, const double& v) { NBinary::PutDouble(out, v); }
    static void Read(std::istream& in, double& v) { v = NBinary::GetDouble(in); }
};

// Whether an item type has a fixed record image (tables of data-container
// items store records instead, through TDynamicTableDC).
template <class T>
concept HasRecordImage = requires { TRecordImage<T>::Size; };

template <class T, int N = 0>
class TDynamicTableBase : public NMeta::IsIterable {
public:
    TDynamicTableBase() = default;
    TDynamicTableBase(const TDynamicTableBase& other) : m_default(other.m_default), m_items(other.m_items) {}
    virtual ~TDynamicTableBase() = default;

    // Copies the other table's items; the default item stays.
    virtual TDynamicTableBase& Assign(const TDynamicTableBase& other)
    {
        if (this != &other)
            m_items = other.m_items;
        return *this;
    }
    TDynamicTableBase& operator=(const TDynamicTableBase& other) { return Assign(other); }

    virtual bool RemoveAt(uint16_t index)
    {
        if (index >= m_items.size())
            return false;
        m_items.erase(m_items.begin() + index);
        return true;
    }
    virtual void Clear() { m_items.clear(); }
    virtual uint16_t SetSize(uint16_t n)
    {
        if (n < m_items.size())
            m_items.erase(m_items.begin() + n, m_items.end());
        else
            m_items.resize(n, m_default);
        return GetCount();
    }

    uint16_t GetCount() const { return static_cast<uint16_t>(m_items.size()); }
    // The item, or the default item for an index at or beyond the count.
    T& ItemAt(uint16_t index) { return index < m_items.size() ? m_items[index] : m_default; }
    const T& ItemAt(uint16_t index) const { return index < m_items.size() ? m_items[index] : m_default; }
    T& operator[](uint16_t index) { return ItemAt(index); }
    const T& operator[](uint16_t index) const { return ItemAt(index); }
    // Appends at the end; false when the 16-bit count is full.
    bool Append(const T& item)
    {
        if (m_items.size() >= 0xFFFF)
            return false;
        m_items.push_back(item);
        return true;
    }
    const T& GetDefaultItem() const { return m_default; }
    void SetDefaultItem(const T& item) { m_default = item; }

protected:
    T m_default{};
    std::vector<T> m_items;
};

template <class T, int N = 0>
class TDynamicTable : public CDataContainer, public TDynamicTableBase<T, N> {
    using Base = TDynamicTableBase<T, N>;

public:
    TDynamicTable() = default;
    TDynamicTable(const TDynamicTable& other) : CDataContainer(other), Base(other) {}
    TDynamicTable& operator=(const TDynamicTable& other)
    {
        CDataContainer::operator=(other);
        Base::Assign(other);
        return *this;
    }

    void SetDefaults() override
    {
        for (auto& item : this->m_items)
            item = this->m_default;
    }
    uint32_t GetStreamSize() const override
    {
        if constexpr (HasRecordImage<T>)
            return 1 + 2 + TRecordImage<T>::Size + this->GetCount() * TRecordImage<T>::Size;
        else
            return 0;
    }
    bool ReadBody(std::istream& in) override
    {
        if constexpr (!HasRecordImage<T>)
            return false;
        else {
        uint16_t n = NBinary::Get<uint16_t>(in);
        T def{};
        TRecordImage<T>::Read(in, def);
        if (!in)
            return false;
        this->m_default = def;
        if (n != this->GetCount())
            this->SetSize(n);
        for (auto& item : this->m_items)
            TRecordImage<T>::Read(in, item);
        return bool(in);
        }
    }
    bool WriteBody(std::ostream& out) const override
    {
        if constexpr (!HasRecordImage<T>)
            return false;
        else {
        NBinary::Put<uint16_t>(out, this->GetCount());
        TRecordImage<T>::Write(out, this->m_default);
        for (const auto& item : this->m_items)
            TRecordImage<T>::Write(out, item);
        return bool(out);
        }
    }
};

template <class T, int N = 0, int V = 0>
class TDynamicTableDC : public TDynamicTable<T, N> {
public:
    uint32_t GetStreamSize() const override
    {
        uint32_t size = 5 + this->m_default.GetStreamSize();
        for (const auto& item : this->m_items)
            size += item.GetStreamSize();
        return size;
    }
    bool ReadBody(std::istream& in) override
    {
        uint16_t n = NBinary::Get<uint16_t>(in);
        NBinary::Get<uint16_t>(in);
        if (!in)
            return false;
        this->m_default.Read(in);
        if (n != this->GetCount())
            this->SetSize(n);
        for (auto& item : this->m_items)
            if (!item.Read(in))
                return false;
        return bool(in);
    }
    bool WriteBody(std::ostream& out) const override
    {
        NBinary::Put<uint16_t>(out, this->GetCount());
        NBinary::Put<uint16_t>(out, 0);
        this->m_default.Write(out);
        for (const auto& item : this->m_items)
            if (!item.Write(out))
                return false;
        return bool(out);
    }
};

template <class T>
class PtrTable : public TDynamicTableBase<T*, 0> {
    using Base = TDynamicTableBase<T*, 0>;

public:
    explicit PtrTable(bool ownsItems = false) : m_ownsItems(ownsItems ? 1 : 0) {}
    PtrTable(const PtrTable&) = delete;
    ~PtrTable() override { Clear(); }

    // Owned pointers are never copied: assignment leaves both tables as they are.
    Base& Assign(const Base&) override { return *this; }
    PtrTable& operator=(const PtrTable&) { return *this; }

    bool RemoveAt(uint16_t index) override
    {
        if (index >= this->GetCount())
            return false;
        if (m_ownsItems)
            delete this->m_items[index];
        return Base::RemoveAt(index);
    }
    void Clear() override
    {
        if (m_ownsItems)
            for (T* item : this->m_items)
                delete item;
        Base::Clear();
    }
    bool OwnsItems() const { return m_ownsItems != 0; }
    void SetOwnsItems(bool owns) { m_ownsItems = owns ? 1 : 0; }

private:
    int16_t m_ownsItems = 0;
};
