#pragma once
// A report's column selection: N slots, each holding the E value of its
// column.

template <class E, int N>
class CColumnArray {
public:
    virtual ~CColumnArray() = default;
    E columns[N] = {};
};
