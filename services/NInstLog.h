#pragma once
// The instrument event log: interfaces of the namespace NInstLog, the event
// descriptions and their process-wide registry, and the event record.
//
// Categories: 0 analysis, 1 calibration, 2 message, 3 service,
// 4 conductivity, 5 a sixth one; each has a description (code 1, text id
// 2820 + category) registered when a log configuration is built. Higher
// category numbers are instrument message numbers.

#include <memory>
#include <regex>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"
#include "foundation/TFormatter.h"

class CInstConfigBase; // the unit configuration
using CInstrumentSettings = CInstConfigBase;
namespace plat { class Window; }

namespace NInstLog {

struct SParamDesc {
    int paramId = 0;
    const TFormatter<double>* formatter = nullptr;
};

struct SEventDesc {
    static constexpr size_t MaxParams = 8;
    int id = 0;
    int category = 0;
    int code = 0;
    int textId = 0;
    std::shared_ptr<void> link;
    int flags = 0;
    std::vector<SParamDesc> params; // at most MaxParams
    // Kind 2: listed by the log view only under a number filter.
    int kind = 0;

    SEventDesc() = default;
    SEventDesc(int id, int category, int code, int textId, std::shared_ptr<void> link = {}, int flags = 0,
               std::vector<SParamDesc> params = {}, int kind = 0);
};
using SEventDescPtr = std::shared_ptr<const SEventDesc>;

// The shared empty description that a failed lookup answers.
const SEventDescPtr& NullEventDesc();
bool IsNullEventDesc(const SEventDescPtr& desc);

struct SParamValue {
    int paramId = 0;
    int isText = 0;
    TFormattedNumeric<double> value{&GetNullFormatter(), 0.0};
    CStr text;
    static const TFormatter<double>& GetNullFormatter();
};

struct SEvent {
    SEventDescPtr desc;
    CStr text;
    std::vector<SParamValue> params;
    CTimeStamp time;
    // The category when it is not the description's own (a stored record
    // or a plain write whose category has no description); -1: none.
    int category = -1;

    int Category() const { return category >= 0 ? category : desc ? desc->category : 0; }
    int Kind() const { return desc ? desc->kind : 0; }
    bool operator==(const SEvent& other) const;
};

// The process-wide empty event (what an iterator at its end answers).
const SEvent& EmptyEvent();

// Which events a reader of the log wants.
struct SEventFilter {
    CTimeStamp from;                 // empty (all fields 0): no lower bound
    CTimeStamp to;                   // empty: no upper bound
    std::vector<int> categories;     // empty: nothing matches
    bool newestFirst = true;
    std::vector<int> second;         // copied with the filter, not matched
    bool usePattern = false;
    std::regex pattern;              // over the decimal text of a category

    SEventFilter();
    bool HasCategory(int category) const;
    // Whether a record of this category and time passes the filter.
    bool Matches(int category, const CTimeStamp& time) const;
};
// The default filter: no bounds, no categories, newest first, no pattern.
const SEventFilter& DefaultEventFilter();

// The registry: by id, and by (category, code).
void RegisterEventDesc(const SEventDescPtr& desc);
SEventDescPtr FindEventDescById(int id);               // empty when none
SEventDescPtr FindEventDesc(int category, int code);  // code < 0: the category's first; null desc when none
void ListEventDescs(std::vector<SEventDescPtr>& out); // in (category, code) order
void ResetEventDescRegistryForTesting();

class CObserver {
public:
    virtual ~CObserver() = default;
    virtual void OnEvent(const SEvent& /*event*/) {}
};

// Walks the events a store collected for one query.
class CIteratorImpl {
public:
    virtual ~CIteratorImpl() = default;
    virtual void Advance() = 0;
    virtual bool AtEnd() const = 0;
    // The event at the position; the empty event at the end.
    virtual const SEvent& Current() const = 0;
    virtual size_t Count() const = 0;
    void Next() { Advance(); }
};

// An iterator over a list of events held in memory.
class CListIterator : public CIteratorImpl {
public:
    CListIterator() = default;
    explicit CListIterator(std::vector<SEvent> events) : m_events(std::move(events)) {}
    void Advance() override
    {
        if (m_pos < m_events.size())
            ++m_pos;
    }
    bool AtEnd() const override { return m_pos >= m_events.size(); }
    const SEvent& Current() const override { return AtEnd() ? EmptyEvent() : m_events[m_pos]; }
    size_t Count() const override { return m_events.size(); }

protected:
    std::vector<SEvent> m_events;
    size_t m_pos = 0;
};
using CIteratorPtr = std::shared_ptr<CIteratorImpl>;

class CInstLogBase;

// The object that stores the events (the instrument log file of a unit).
class CData {
public:
    virtual ~CData() = default;
    // Where the store keeps the log of this unit.
    virtual CFileSpec GetFileSpec(const std::shared_ptr<CInstrumentSettings>& settings) = 0;
    virtual void SetFileSpec(CFileSpec fspec) = 0;
    // The matching events; maxCount 0: no limit.
    virtual CIteratorPtr CreateIterator(size_t maxCount, const SEventFilter& filter) = 0;
    virtual void Append(const SEvent& event) = 0;
};

// What a log view is, as the log sees it.
class CView {
public:
    virtual ~CView() = default;
};

class CViewFactory {
public:
    virtual ~CViewFactory() = default;
    virtual std::unique_ptr<CView> CreateView(CInstLogBase& log, plat::Window* parent, int a, int b, int c, int d) = 0;
};

class CConfig {
public:
    virtual ~CConfig() = default;
    virtual std::weak_ptr<CViewFactory> GetViewFactory(int kind) = 0;
    virtual std::weak_ptr<CData> GetLogData() = 0;
    virtual SEventDescPtr GetEventDesc(int id) = 0;
    virtual void ListEventDescs(std::vector<SEventDescPtr>& out) = 0;
    virtual std::shared_ptr<CInstrumentSettings> GetSettings() = 0;
    virtual SEventDescPtr FindEventDesc(int category, int code) = 0;
};

// Builds the parameter values of an event from what the writer hands over.
struct SParamList {
    CStr text;
    struct SValue {
        bool isText = false;
        double number = 0;
        CStr text;
    };
    std::vector<SValue> values;
};
class CParamSource {
public:
    virtual ~CParamSource() = default;
    virtual SParamList BuildParams(int descId, const std::shared_ptr<CInstrumentSettings>& settings) = 0;
};

class CInstLogBase {
public:
    virtual ~CInstLogBase() = default;
    virtual void WriteEvent(const SEventDescPtr& desc, const CTimeStamp& time, CParamSource& source, int flag) = 0;
    virtual void Write(int category, const CTimeStamp& time, const CStr& text, int flag) = 0;
    virtual CIteratorPtr Query(size_t maxCount, const SEventFilter& filter) = 0;
    virtual void ListEventDescs(std::vector<SEventDescPtr>& out) = 0;
    virtual void AddObserver(CObserver* observer) = 0;
    virtual void RemoveObserver(CObserver* observer) = 0;
};

} // namespace NInstLog
