#pragma once
// The summary report of a gas-adsorption sample: a flag per summary item,
// three range values, option flags and four pass/fail criteria, each naming
// one summary item; with the item names and the three operations the sample
// and its analysis conditions call. Nothing makes a summary report type yet.

#include <cstdint>

#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/CReportType.h"

class CSummaryPassFail {
public:
    // The summary items 0 to 30.
    enum EPassFailType : uint16_t {};

    virtual ~CSummaryPassFail() = default;

    short checkFlag = 0;
    EPassFailType item{};
    short side1Flag = 0;
    short side2Flag = 0;
    double firstValue = 0;
    double secondValue = 0;
    DGeneric0 side2Limit;
    DGeneric0 side1Limit;
    CStr side1Text;
    CStr side2Text;
};

// The display name of summary item v; text 3433 for a number above 30.
NMeta::LabelFunction SummaryItemName(const uint16_t& item);
CStr PassFailTypeLabel(const CSummaryPassFail::EPassFailType& value);

template <>
struct NMeta::TEnumLabel<CSummaryPassFail::EPassFailType> {
    static CStr Label(const CSummaryPassFail::EPassFailType& e) { return PassFailTypeLabel(e); }
};

// The two process-wide availability tables of the summary items: nine
// switches each, one per item group. Nothing in the program sets them; they
// start at 0.
int16_t* SummaryAvailabilityA();
int16_t* SummaryAvailabilityB();
constexpr int SummaryAvailabilityGroups = 9;

class CSummaryReportType : public CReportType {
public:
    static constexpr uint16_t ReportId = 100;
    static constexpr int ItemCount = 31;

    // Flag of summary item v (0 to 30).
    short& ItemFlag(int item);
    const short& ItemFlag(int item) const { return const_cast<CSummaryReportType*>(this)->ItemFlag(item); }
    // The member of the flag of item v.
    static short CSummaryReportType::*ItemFlagMember(int item);

    // Each item of the nine groups is switched on only when both
    // availability tables have their group's switch set.
    void ApplyItemAvailability();
    // Selector 0 to 2: that range value and its saved copy; others nothing.
    void SetRangeValue(uint16_t selector, double value);
    // Range value 2 and its saved copy back to 0.
    void ResetRangeValue();

    // Range value 0 to 2 and its saved copy (0 for another selector).
    double GetRangeValue(int selector) const;
    double GetSavedRangeValue(int selector) const;

    int16_t hiddenWord = 0;
    short item0 = 0;
    double rangeValue2 = 0;
    short item1 = 0, item2 = 0, item3 = 0, item4 = 0, item5 = 0, item6 = 0;
    short item25 = 0, item26 = 0;
    short item7 = 0;
    double rangeValue0 = 0;
    short item8 = 0;
    double rangeValue1 = 0;
    short item9 = 0, item10 = 0, item11 = 0;
    short item27 = 0, item28 = 0;
    short item12 = 0, item13 = 0, item14 = 0;
    short item29 = 0, item30 = 0;
    short option8799 = 0, option8800 = 0, option8801 = 0, option3620A = 0, option3620B = 0;
    short item15 = 0;
    short option8802 = 0;
    short item23 = 0, item24 = 0, item18 = 0, item19 = 0, item16 = 0, item17 = 0;
    short item20 = 0, item21 = 0, item22 = 0;
    CSummaryPassFail criteria[4];
    // Kept equal to the three range values; not described.
    double savedRangeValue0 = 0, savedRangeValue1 = 0, savedRangeValue2 = 0;
};

void RegisterSummaryPassFailMetaType();
void RegisterSummaryReportTypeMetaType();
