#pragma once
// Script report items: tables, graphs, statistics and histograms over the
// recorded channels of a script. Each is a persistent object with a show-if
// pattern; a report stores a mixed list of them as (kind, record). The
// items' contents, editors and views belong to the script reports of the
// service screens; the kinds other than the histogram come from there
// through SetScriptReportItemMaker.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "scripts/CScrShowIfData.h"

namespace plat {
class Window;
}
class CScrRecordingSet;

// One element of a report's limit check: a name and four flags.
struct SScrCheckElement {
    CStr name;
    uint8_t passed = 0;
    uint8_t failed1 = 0;
    uint8_t failed2 = 0;
    uint8_t noValue = 0;
};

class CScrRptItem : public CDataContainer {
public:
    enum EKind : uint16_t { Table = 0, Graph = 1, Stat1D = 2, Stat2D = 3, Histogram = 4 };

    virtual CStr GetTitle() const = 0;
    virtual uint16_t GetKind() const = 0;
    // The item's contents into a report (report, model, run data: opaque here).
    virtual bool Generate(void* report, void* model, const void* runData) = 0;
    virtual bool IsShownFor(const ScrConditionResults* results) const = 0;
    // No view by default: the shared argument is released and 0 answered.
    virtual plat::Window* CreateView(plat::Window* parent, std::shared_ptr<void> shared);
    // By default an element with an empty name and no flags.
    virtual void GetCheckElement(SScrCheckElement& element, const CScrRecordingSet* set, const void* table) const;
    virtual bool Edit(plat::Window* parent, void* context) = 0;
};

// Makes the item of a stored kind for a family (kinds 0 to 3).
using ScrReportItemMaker = std::function<std::unique_ptr<CScrRptItem>(uint32_t family)>;
void SetScriptReportItemMaker(uint16_t kind, ScrReportItemMaker maker);

// Reads one stored item; the caller owns what out receives, also on
// failure. An unknown kind answers false and makes nothing.
bool ReadScriptReportItem(uint32_t family, std::istream& in, std::unique_ptr<CScrRptItem>& out);
bool WriteScriptReportItem(std::ostream& out, const CScrRptItem* item);
uint32_t ScriptReportItemSize(const CScrRptItem& item);

// The position of a channel in the set's (ascending) channel list; the
// list's length when it is not there.
uint16_t FindChannelInSet(uint16_t channel, const CScrRecordingSet& set);
uint16_t FindChannelInSet(uint16_t channel, const std::vector<uint16_t>& channels);

// The histogram item. Its own fields (bins and limits) come with the
// service screens' histogram; here it holds what every item holds.
class CScrRptHistogram : public CScrRptItem, public CScrShowIfBase {
public:
    explicit CScrRptHistogram(uint32_t family);
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetTitle() const override { return m_title; }
    uint16_t GetKind() const override { return Histogram; }
    bool Generate(void*, void*, const void*) override { return false; }
    bool IsShownFor(const ScrConditionResults* results) const override { return IsShown(results); }
    bool Edit(plat::Window*, void*) override { return false; }

    uint32_t m_family;
    CStr m_title;
    uint16_t m_channels[6] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};
