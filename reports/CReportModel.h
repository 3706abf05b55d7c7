#pragma once
// The report document as the shell uses it: made empty, filled from a
// stored report file, and asked how many report items it holds. (The
// report file format and the items are the report system's.)

#include <istream>
#include <memory>

class CReportModel {
public:
    virtual ~CReportModel() = default;
    static std::shared_ptr<CReportModel> Create() { return std::make_shared<CReportModel>(); }
    // Reads a stored report; false (no items) for what it cannot read.
    virtual bool Read(std::istream& in);
    virtual int GetItemCount() const { return m_items; }

protected:
    int m_items = 0;
};
