#pragma once
// The instrument event log: interfaces of the namespace NInstLog, the event
// descriptions and their process-wide registry, and the event record.
//
// Categories: 0 analysis, 1 calibration, 2 message, 3 conductivity,
// 4 service, 5 a sixth one; each has a description (code 1, text id 2820 +
// category) registered when a log configuration is built.

#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"
#include "foundation/TFormatter.h"

class CInstrumentSettings; // the instrument system's settings object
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

    SEventDesc() = default;
    SEventDesc(int id, int category, int code, int textId, std::shared_ptr<void> link = {}, int flags = 0,
               std::vector<SParamDesc> params = {});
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
};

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

// A stored record as the log file hands it back.
struct SRecord {
    int category = 0;
    CTimeStamp time;
    CStr text;
};

class CIteratorImpl {
public:
    explicit CIteratorImpl(std::vector<SRecord> records) : m_records(std::move(records)) {}
    bool AtEnd() const { return m_pos >= m_records.size(); }
    const SRecord& Current() const { return m_records[m_pos]; }
    void Next() { ++m_pos; }
    size_t Count() const { return m_records.size(); }

private:
    std::vector<SRecord> m_records;
    size_t m_pos = 0;
};

class CInstLogBase;

// The object that stores the events (the instrument log files).
class CData {
public:
    virtual ~CData() = default;
    virtual CStr GetLocation(const std::shared_ptr<CInstrumentSettings>& settings) = 0;
    virtual std::unique_ptr<CIteratorImpl> MakeIterator(int64_t from, int64_t to) = 0;
    virtual void OnFolderChanged(const class CFileSpec& folder) = 0;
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
    virtual std::unique_ptr<CIteratorImpl> QueryRecords(int64_t from, int64_t to) = 0;
    virtual void ListEventDescs(std::vector<SEventDescPtr>& out) = 0;
    virtual void AddObserver(CObserver* observer) = 0;
    virtual void RemoveObserver(CObserver* observer) = 0;
};

} // namespace NInstLog
