#pragma once
// Counted arrays of 16-bit integers and of doubles. Stream form: u32 count,
// then count little-endian elements, nothing else. A read allocates exactly
// the count it needs, and only after the stream shows it holds that many
// elements.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <vector>

#include "foundation/BinaryIO.h"
#include "numeric/StreamRoom.h"

template <class T>
class TNumArray {
public:
    // Counts at or above this fail a read.
    static constexpr uint32_t ReadLimit = 10'000'001;

    TNumArray() = default;
    explicit TNumArray(uint32_t count) : m_items(count) {}
    TNumArray(std::initializer_list<T> values) : m_items(values) {}
    TNumArray(const TNumArray& other) : m_items(other.m_items) {}
    TNumArray(TNumArray&& other) noexcept = default;
    TNumArray& operator=(const TNumArray& other) { return Assign(other); }
    TNumArray& operator=(TNumArray&& other) noexcept = default;

    // Copy-assigns; reallocates (to exactly the new count) only when the
    // capacity is too small or the new count is 0.
    TNumArray& Assign(const TNumArray& other)
    {
        if (this == &other)
            return *this;
        if (other.m_items.empty() || m_items.capacity() < other.m_items.size()) {
            std::vector<T> fresh;
            fresh.reserve(other.m_items.size());
            fresh.assign(other.m_items.begin(), other.m_items.end());
            m_items.swap(fresh);
        } else {
            m_items.assign(other.m_items.begin(), other.m_items.end());
        }
        return *this;
    }

    uint32_t GetCount() const { return static_cast<uint32_t>(m_items.size()); }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_items.capacity()); }
    bool IsEmpty() const { return m_items.empty(); }
    T& operator[](uint32_t i) { return m_items[i]; }
    const T& operator[](uint32_t i) const { return m_items[i]; }
    T* GetData() { return m_items.data(); }
    const T* GetData() const { return m_items.data(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    const std::vector<T>& Items() const { return m_items; }

    // Growing keeps the values (added elements are 0 here); shrinking only
    // lowers the count.
    void Resize(uint32_t count) { m_items.resize(count); }
    void Fill(T value) { std::fill(m_items.begin(), m_items.end(), value); }
    void Append(T value) { m_items.push_back(value); }
    void Free() { std::vector<T>().swap(m_items); }

    bool operator==(const TNumArray& other) const { return m_items == other.m_items; }

    uint32_t GetStreamSize() const { return 4 + GetCount() * uint32_t(sizeof(T)); }

    bool Write(std::ostream& out) const
    {
        NBinary::Put<uint32_t>(out, GetCount());
        for (T v : m_items)
            PutItem(out, v);
        return bool(out);
    }

    // A count of ReadLimit or more, or more elements than the stream holds,
    // fails the stream and leaves the array as it was.
    bool Read(std::istream& in)
    {
        uint32_t count = NBinary::Get<uint32_t>(in);
        if (!in)
            return false;
        if (count >= ReadLimit || !NStreamRoom::HasRoomFor(in, count, sizeof(T))) {
            in.setstate(std::ios::failbit);
            return false;
        }
        // Items the stream buffer holds already are read at once; for the
        // rest, a stream of unknown length is read in bounded steps.
        const std::streamsize held = in.rdbuf() ? in.rdbuf()->in_avail() : 0;
        if ((held <= 0 || count > uint64_t(held) / sizeof(T)) && !NStreamRoom::BytesLeft(in)) {
            // A stream of unknown length: read in bounded steps.
            std::vector<T> got;
            for (uint32_t i = 0; i < count && in; ++i) {
                T v = GetItem(in);
                if (in)
                    got.push_back(v);
            }
            if (!in)
                return false;
            m_items.swap(got);
            return true;
        }
        if (m_items.capacity() < count || count == 0)
            Free();
        m_items.reserve(count);
        m_items.resize(count);
        for (T& v : m_items)
            v = GetItem(in);
        return bool(in);
    }

private:
    static void PutItem(std::ostream& out, T v)
    {
        if constexpr (std::is_same_v<T, double>)
            NBinary::PutDouble(out, v);
        else
            NBinary::Put<T>(out, v);
    }
    static T GetItem(std::istream& in)
    {
        if constexpr (std::is_same_v<T, double>)
            return NBinary::GetDouble(in);
        else
            return NBinary::Get<T>(in);
    }

    std::vector<T> m_items;
};

using DoubleArray = TNumArray<double>;
using ShortArray = TNumArray<int16_t>;

inline void AssignDoubleArray(DoubleArray& to, const DoubleArray& from) { to.Assign(from); }
inline void AssignShortArray(ShortArray& to, const ShortArray& from) { to.Assign(from); }
