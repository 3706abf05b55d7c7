#pragma once
// Show-if conditions: a pattern over the condition inputs of a script family
// (each input must be true, must be false, or is not tested) plus an
// "always" flag. The do-if step sends the pattern to the unit; script report
// items are shown only when the pattern held during the run.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

namespace plat {
class Window;
}
class CReportParamTable;

// The condition-count history of a family: entry v is the number of values
// a stored pattern of record version v holds. The current version is the
// list's length - 1 (0 for an empty list), the current count its last entry.
void SetShowIfHistory(uint32_t family, const std::vector<uint32_t>& counts);
const std::vector<uint32_t>& GetShowIfHistory(uint32_t family);

class CScrShowIfData : public CDataContainer {
public:
    enum ECondition : int32_t { MustBeTrue = 0, MustBeFalse = 1, NotTested = 2 };

    explicit CScrShowIfData(uint32_t family);
    CScrShowIfData(const CScrShowIfData&) = default;
    CScrShowIfData& operator=(const CScrShowIfData& other);

    void SetDefaults() override;
    // The version byte, the "always" flag and the values the family's
    // current version holds.
    uint32_t GetStreamSize() const override;
    // Version 0 is a valid record here (a family without history).
    bool Read(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override;

    uint16_t& GetAlwaysFlag() { return m_always; }
    uint16_t GetAlwaysFlag() const { return m_always; }
    std::vector<int32_t>& GetConditionValues() { return m_values; }
    const std::vector<int32_t>& GetConditionValues() const { return m_values; }
    uint32_t GetFamily() const { return m_family; }

private:
    uint16_t m_always = 1;
    std::vector<int32_t> m_values;
    uint32_t m_family;
};

// The stored condition results of a run, by input (what the script's
// collected data keeps).
using ScrConditionResults = std::map<uint32_t, int32_t>;

class CScrShowIfBase {
public:
    explicit CScrShowIfBase(uint32_t family);
    virtual ~CScrShowIfBase() = default;

    // Codes sent to the unit: 2 for every input when "always" is set, else
    // 0 or 1 as the value says and 2 for any other value. The first 8 bytes
    // of codes are cleared first.
    void GetConditionCodes(uint16_t* codes, uint32_t n) const;
    // Without results every pattern holds; an input without a stored result
    // counts as false.
    bool IsShown(const ScrConditionResults* results) const;
    // Appends the names of the inputs that must be true (false) to the true
    // (false) list, separated by ","; nothing when "always" is set.
    void DescribeConditions(CStr& trueList, CStr& falseList) const;
    // The rows AddConditionRows adds: (label text, value).
    std::vector<std::pair<int, CStr>> GetConditionRows() const;
    void AddConditionRows(CReportParamTable& table) const;
    // Edits the pattern in the family's do-if dialog; true when accepted.
    bool EditCondition(plat::Window* parent);

    CScrShowIfData& GetShowIf() { return m_showIf; }
    const CScrShowIfData& GetShowIf() const { return m_showIf; }
    uint32_t GetShowIfFamily() const { return m_showIfFamily; }

protected:
    CScrShowIfData m_showIf;
    uint32_t m_showIfFamily;
};
