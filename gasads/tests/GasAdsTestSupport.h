#pragma once
// Shared pieces of the gas-adsorption tests: report types that accept point
// assignment (ids as given) in a report list, and the record helpers of the
// chemisorption tests.

#include <locale>
#include <memory>
#include <vector>

#include "chemisorption/tests/ChemiTestSupport.h"
#include "foundation/TFormatter.h"
#include "foundation/tests/EnglishNumbers.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace gasadstest {

using ::EnglishNumbers;

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;

class PointReport : public CReportTypeBase {
public:
    explicit PointReport(uint16_t id) : CReportTypeBase(nullptr, 0), m_id(id) {}
    uint16_t GetSubsetId() const override { return uint16_t(7000 + m_id); }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return m_id; }
    void GetName(CStr& out) const override { out = CStr(u"Points"); }
    CReportTypeBase* CreateNew(CCoordSubset*) const override { return new PointReport(m_id); }
    CStr GetReportClassText() const override { return CStr(u"Points"); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }
    bool IsPointAssignable() const override { return true; }

private:
    uint16_t m_id;
};

// A report list of assignable report types with the given ids, in order.
struct Reports {
    std::vector<std::unique_ptr<PointReport>> types;
    CReportListBase list;
    explicit Reports(std::initializer_list<uint16_t> ids)
    {
        for (uint16_t id : ids) {
            types.push_back(std::make_unique<PointReport>(id));
            list.Add(types.back().get());
        }
    }
};

// The stream of a row, or of any record, and its read-back.
inline std::string RowBytes(const CBaseDataContainer& row)
{
    std::ostringstream out(std::ios::binary);
    row.Write(out);
    return out.str();
}

inline bool ReadRow(CBaseDataContainer& row, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return row.Read(in);
}

} // namespace gasadstest
