#pragma once
// One data-set column of a report model: a list of text or number cells that
// table and graph items of every report of the model refer to by id. A
// number cell that holds NaN is an empty cell.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "foundation/CStr.h"
#include "reports/CReportVersionCtrl.h"

class CDataSetColumn : public CReportVersionCtrl {
public:
    enum Kind : int32_t { KindEmpty = 0, KindText = 1, KindNumbers = 2 };

    explicit CDataSetColumn(int32_t id = 0);
    virtual ~CDataSetColumn();

    virtual void Clear();
    virtual int32_t GetId() const { return m_id; }
    virtual void SetName(const CStr& name) { m_name = name; }
    virtual CStr GetName() const { return m_name; }

    int32_t GetKind() const { return m_kind; }
    // A number column gets NaN, any other becomes a text column and gets " ".
    void AddEmptyCell();
    void AddText(const CStr& text);
    void AddNumbers(const double* values, int n);
    void SetNumbers(const double* values, int n);
    int GetCount() const;
    double GetMax() const;
    double GetMin() const;

    const std::vector<CStr>& GetTexts() const { return m_texts; }
    std::vector<CStr>& GetTexts() { return m_texts; }
    const std::vector<double>& GetNumbers() const { return m_numbers; }

    // The column record: tag, version, id, name, kind, count, cells.
    void Write(std::ostream& out) const;
    void Read(std::istream& in);

private:
    int32_t m_kind = KindEmpty;
    int32_t m_id;
    CStr m_name;
    std::vector<CStr> m_texts;
    std::vector<double> m_numbers;
};

// The columns of a model, in creation order.
using CDataSetColumnList = std::vector<std::unique_ptr<CDataSetColumn>>;
