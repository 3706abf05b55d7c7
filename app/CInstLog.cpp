/*
 * Passes log events to observers and keeps the registry of event descriptions. CreateInstLog sets
 * it up: a config registers six descriptions and a view factory, a CInstLogFile becomes the log
 * data, and the CInstLog constructor enters that data as an observer. Write and WriteEvent build
 * an event and send it through Notify, so keeping a record and updating a view both happen in
 * observers. Queries and views are reached through weak pointers from the config, and when one has
 * expired the result is empty or null.
 */
#include "app/CInstLog.h"

#include <map>

#include "app/CInstLogFile.h"
#include "app/CInstLogViewFactory.h"
#include "foundation/GlobalFormatters.h"

namespace NInstLog {

SEventDesc::SEventDesc(int id_, int category_, int code_, int textId_, std::shared_ptr<void> link_, int flags_,
                       std::vector<SParamDesc> params_)
    : id(id_), category(category_), code(code_), textId(textId_), link(std::move(link_)), flags(flags_),
      params(std::move(params_))
{
    // Parameters beyond MaxParams are dropped from the end without notice.
    if (params.size() > MaxParams)
        params.resize(MaxParams);
}

// One shared instance stands for "no description". IsNullEventDesc compares pointers, so another
// default-made description does not count as null.
const SEventDescPtr& NullEventDesc()
{
    static const SEventDescPtr null = std::make_shared<const SEventDesc>();
    return null;
}

bool IsNullEventDesc(const SEventDescPtr& desc) { return !desc || desc == NullEventDesc(); }

const TFormatter<double>& SParamValue::GetNullFormatter()
{
    return GetGeneric0Formatter();
}

namespace {
// Two indexes to the same descriptions. The order of byCategory, by category and then code, is
// what the search for the lowest code in FindEventDesc rests on.
struct SRegistry {
    std::map<int, SEventDescPtr> byId;
    std::map<std::pair<int, int>, SEventDescPtr> byCategory;
};
SRegistry& InstLogRegistry()
{
    static SRegistry registry;
    return registry;
}
} // namespace

// A later entry with the same id, or the same category and code, replaces the earlier one in that
// index; each index is updated on its own.
void RegisterEventDesc(const SEventDescPtr& desc)
{
    if (!desc)
        return;
    InstLogRegistry().byId[desc->id] = desc;
    InstLogRegistry().byCategory[{desc->category, desc->code}] = desc;
}

// Returns an empty pointer for an unknown id, where FindEventDesc returns the null description;
// IsNullEventDesc accepts both.
SEventDescPtr FindEventDescById(int id)
{
    auto it = InstLogRegistry().byId.find(id);
    return it == InstLogRegistry().byId.end() ? SEventDescPtr() : it->second;
}

SEventDescPtr FindEventDesc(int category, int code)
{
    auto& map = InstLogRegistry().byCategory;
    // A negative code asks for the lowest code of the category. The search lands on the first key
    // not below the category's smallest; if that key belongs to a higher category, this one has no
    // entries.
    if (code < 0) {
        auto it = map.lower_bound({category, INT32_MIN});
        return it != map.end() && it->first.first == category ? it->second : NullEventDesc();
    }
    auto it = map.find({category, code});
    return it == map.end() ? NullEventDesc() : it->second;
}

// Appends in order of category and code and does not clear the list first.
void ListEventDescs(std::vector<SEventDescPtr>& out)
{
    for (const auto& [key, desc] : InstLogRegistry().byCategory)
        out.push_back(desc);
}

void ResetEventDescRegistryForTesting()
{
    InstLogRegistry().byId.clear();
    InstLogRegistry().byCategory.clear();
}

} // namespace NInstLog

using namespace NInstLog;

// --- CInstLogConfig ---------------------------------------------------------------

CInstLogConfig::CInstLogConfig(std::shared_ptr<CInstrumentSettings> settings)
{
    m_data.settings = std::move(settings);
    // Category c gets id c, code 1 and text 2820 + c, so category 2 has text 2822.
    for (int c = 0; c <= 5; ++c)
        RegisterEventDesc(std::make_shared<const SEventDesc>(c, c, 1, 2820 + c));
    // Must take m_data.settings: the parameter was moved from above and is empty by now.
    auto factory = std::make_shared<CInstLogViewFactory>(m_data.settings);
    for (int c : {0, 1, 2})
        factory->EnableCategory(c, true);
    m_data.factories[0] = factory;
}

std::weak_ptr<CViewFactory> CInstLogConfig::GetViewFactory(int kind)
{
    // A negative kind asks for factory 0, the one made in the constructor.
    auto it = m_data.factories.find(kind < 0 ? 0 : kind);
    return it == m_data.factories.end() ? std::weak_ptr<CViewFactory>() : it->second;
}

std::weak_ptr<CData> CInstLogConfig::GetLogData() { return m_data.logData; }
SEventDescPtr CInstLogConfig::GetEventDesc(int id) { return FindEventDescById(id); }
void CInstLogConfig::ListEventDescs(std::vector<SEventDescPtr>& out) { NInstLog::ListEventDescs(out); }
std::shared_ptr<CInstrumentSettings> CInstLogConfig::GetSettings() { return m_data.settings; }
SEventDescPtr CInstLogConfig::FindEventDesc(int category, int code) { return NInstLog::FindEventDesc(category, code); }

// --- CInstLog ---------------------------------------------------------------------

CInstLog::CInstLog(std::shared_ptr<CConfig> config) : m_shared(std::make_shared<SShared>())
{
    m_shared->config = std::move(config);
    // Log data set on the config after this point is not entered as an observer, so it has to be
    // there before the log is made.
    if (auto data = m_shared->config->GetLogData().lock()) {
        m_location = data->GetLocation(m_shared->config->GetSettings());
        if (auto* observer = dynamic_cast<CObserver*>(data.get()))
            m_shared->observers.insert(observer);
    }
}

CInstLog::~CInstLog() { m_shared->observers.clear(); }

void CInstLog::Notify(const SEvent& event)
{
    // Copied: an observer may remove itself while it hears the event.
    const std::set<CObserver*> observers = m_shared->observers;
    // The test against the live set skips an observer that an earlier one removed during this
    // event; it may no longer exist. One added meanwhile hears only the next event.
    for (CObserver* o : observers)
        if (m_shared->observers.count(o))
            o->OnEvent(event);
}

void CInstLog::Write(int category, const CTimeStamp& time, const CStr& text, int)
{
    SEvent event;
    // Code -1 picks the category's description with the lowest code. An unknown category gives the
    // null description, and the event is still sent.
    event.desc = m_shared->config->FindEventDesc(category, -1);
    event.text = text;
    event.time = time;
    Notify(event);
}

void CInstLog::WriteEvent(const SEventDescPtr& desc, const CTimeStamp& time, CParamSource& source, int)
{
    if (IsNullEventDesc(desc))
        return;
    SParamList list = source.BuildParams(desc->id, m_shared->config->GetSettings());
    SEvent event;
    event.desc = desc;
    event.text = list.text;
    // Values and parameter descriptions are paired by position up to the shorter list: three
    // values with two descriptions give two parameters.
    for (size_t i = 0; i < list.values.size() && i < desc->params.size(); ++i) {
        const SParamDesc& pd = desc->params[i];
        SParamValue v;
        v.paramId = pd.paramId;
        if (list.values[i].isText) {
            v.isText = 1;
            v.text = list.values[i].text;
        } else {
            v.isText = 0;
            // The parameter's own formatter is used when it has one. The text is filled for
            // numbers too, so an observer can show v.text in either case.
            v.value = TFormattedNumeric<double>(pd.formatter ? pd.formatter : &SParamValue::GetNullFormatter(),
                                                list.values[i].number);
            v.text = v.value.GetValueText();
        }
        event.params.push_back(std::move(v));
    }
    event.time = time;
    Notify(event);
}

std::unique_ptr<CIteratorImpl> CInstLog::QueryRecords(int64_t from, int64_t to)
{
    if (auto data = m_shared->config->GetLogData().lock())
        return data->MakeIterator(from, to);
    // Without log data the caller still gets an iterator, over no records, and need not test for
    // null.
    return std::make_unique<CIteratorImpl>(std::vector<SRecord>{});
}

void CInstLog::ListEventDescs(std::vector<SEventDescPtr>& out) { m_shared->config->ListEventDescs(out); }

// Observers are held as plain pointers and not owned, so each must remove itself before it is
// destroyed. Adding one twice has no further effect.
void CInstLog::AddObserver(CObserver* observer)
{
    if (observer)
        m_shared->observers.insert(observer);
}

void CInstLog::RemoveObserver(CObserver* observer) { m_shared->observers.erase(observer); }

std::unique_ptr<CView> CInstLog::CreateLogView(plat::Window* parent, int a, int b, int c, int d, int kind)
{
    auto factory = m_shared->config->GetViewFactory(kind).lock();
    if (!factory)
        return nullptr;
    return factory->CreateView(*this, parent, a, b, c, d);
}

void CInstLog::SetLogFolder(const CFileSpec& folder)
{
    if (auto data = m_shared->config->GetLogData().lock())
        data->OnFolderChanged(folder);
}

std::shared_ptr<CInstLog> CreateInstLog(std::shared_ptr<CInstrumentSettings> settings)
{
    auto config = std::make_shared<CInstLogConfig>(std::move(settings));
    // The order matters: the file takes the config, and the CInstLog constructor looks for the log
    // data in it.
    config->SetLogData(std::make_shared<CInstLogFile>(*config));
    return std::make_shared<CInstLog>(config);
}
