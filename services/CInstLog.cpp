#include "services/CInstLog.h"

#include <algorithm>
#include <map>

#include "foundation/GlobalFormatters.h"
#include "services/CInstLogViewFactory.h"
#include "services/Registration.h"

namespace {
CRegistration<std::unique_ptr<NInstLog::CView>(CInstLogViewFactory&, NInstLog::CInstLogBase&, plat::Window*, int,
                                               int, int, int)>
    g_instLogView("CInstLogViewFactory::SetViewMaker");
} // namespace

namespace NInstLog {

SEventDesc::SEventDesc(int id_, int category_, int code_, int textId_, std::shared_ptr<void> link_, int flags_,
                       std::vector<SParamDesc> params_, int kind_)
    : id(id_), category(category_), code(code_), textId(textId_), link(std::move(link_)), flags(flags_),
      params(std::move(params_)), kind(kind_)
{
    if (params.size() > MaxParams)
        params.resize(MaxParams);
}

const SEventDescPtr& NullEventDesc()
{
    static const SEventDescPtr null = std::make_shared<const SEventDesc>();
    return null;
}

bool IsNullEventDesc(const SEventDescPtr& desc) { return !desc || desc == NullEventDesc(); }

bool SEvent::operator==(const SEvent& other) const
{
    if (desc != other.desc || Category() != other.Category() || !text.Equals(other.text) || !time.Equals(other.time) ||
        params.size() != other.params.size())
        return false;
    for (size_t i = 0; i < params.size(); ++i) {
        const SParamValue& a = params[i];
        const SParamValue& b = other.params[i];
        if (a.paramId != b.paramId || a.isText != b.isText || !a.text.Equals(b.text) ||
            a.value.GetValue() != b.value.GetValue())
            return false;
    }
    return true;
}

const SEvent& EmptyEvent()
{
    static const SEvent empty{NullEventDesc(), CStr(), {}, [] {
                                  CTimeStamp t;
                                  t.Clear();
                                  return t;
                              }()};
    return empty;
}

SEventFilter::SEventFilter()
{
    from.Clear();
    to.Clear();
}

bool SEventFilter::HasCategory(int category) const
{
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

bool SEventFilter::Matches(int category, const CTimeStamp& time) const
{
    if (!from.IsEmpty() && time.GetTime64() < from.GetTime64())
        return false;
    if (!to.IsEmpty() && time.GetTime64() > to.GetTime64())
        return false;
    if (categories.empty())
        return false;
    if (usePattern) {
        const std::string number = std::to_string(category);
        return std::regex_search(number, pattern);
    }
    if (HasCategory(category))
        return true;
    return HasCategory(7) && (category == 2 || category > 4);
}

const SEventFilter& DefaultEventFilter()
{
    static const SEventFilter filter;
    return filter;
}

const TFormatter<double>& SParamValue::GetNullFormatter()
{
    return GetGeneric0Formatter();
}

namespace {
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

void RegisterEventDesc(const SEventDescPtr& desc)
{
    if (!desc)
        return;
    InstLogRegistry().byId[desc->id] = desc;
    InstLogRegistry().byCategory[{desc->category, desc->code}] = desc;
}

SEventDescPtr FindEventDescById(int id)
{
    auto it = InstLogRegistry().byId.find(id);
    return it == InstLogRegistry().byId.end() ? SEventDescPtr() : it->second;
}

SEventDescPtr FindEventDesc(int category, int code)
{
    auto& map = InstLogRegistry().byCategory;
    if (code < 0) {
        auto it = map.lower_bound({category, INT32_MIN});
        return it != map.end() && it->first.first == category ? it->second : NullEventDesc();
    }
    auto it = map.find({category, code});
    return it == map.end() ? NullEventDesc() : it->second;
}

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
    for (int c = 0; c <= 5; ++c)
        RegisterEventDesc(std::make_shared<const SEventDesc>(c, c, 1, 2820 + c));
    auto factory = std::make_shared<CInstLogViewFactory>(m_data.settings);
    for (int c : {0, 1, 2})
        factory->SetCategoryEnabled(c, true);
    m_data.factories[0] = factory;
}

void CInstLogViewFactory::SetViewMaker(ViewMaker maker) { g_instLogView.Set(std::move(maker)); }

std::unique_ptr<NInstLog::CView> CInstLogViewFactory::CreateView(NInstLog::CInstLogBase& log, plat::Window* parent,
                                                                 int left, int top, int right, int bottom)
{
    return g_instLogView(*this, log, parent, left, top, right, bottom);
}

std::shared_ptr<CInstLogViewFactory> CInstLogConfig::GetLogViewFactory() const
{
    auto it = m_data.factories.find(0);
    return it == m_data.factories.end() ? nullptr : std::dynamic_pointer_cast<CInstLogViewFactory>(it->second);
}

std::weak_ptr<CViewFactory> CInstLogConfig::GetViewFactory(int kind)
{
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
    if (auto data = m_shared->config->GetLogData().lock()) {
        m_logFile = data->GetFileSpec(m_shared->config->GetSettings());
        if (auto* observer = dynamic_cast<CObserver*>(data.get()))
            m_shared->observers.insert(observer);
    }
}

CInstLog::~CInstLog() { m_shared->observers.clear(); }

void CInstLog::Notify(const SEvent& event)
{
    // Copied: an observer may remove itself while it hears the event.
    const std::set<CObserver*> observers = m_shared->observers;
    for (CObserver* o : observers)
        if (m_shared->observers.count(o))
            o->OnEvent(event);
}

void CInstLog::Write(int category, const CTimeStamp& time, const CStr& text, int)
{
    SEvent event;
    event.desc = m_shared->config->FindEventDesc(category, -1);
    event.text = text;
    event.time = time;
    if (IsNullEventDesc(event.desc) || event.desc->category != category)
        event.category = category;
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
    for (size_t i = 0; i < list.values.size() && i < desc->params.size(); ++i) {
        const SParamDesc& pd = desc->params[i];
        SParamValue v;
        v.paramId = pd.paramId;
        if (list.values[i].isText) {
            v.isText = 1;
            v.text = list.values[i].text;
        } else {
            v.isText = 0;
            v.value = TFormattedNumeric<double>(pd.formatter ? pd.formatter : &SParamValue::GetNullFormatter(),
                                                list.values[i].number);
            v.text = v.value.GetValueText();
        }
        event.params.push_back(std::move(v));
    }
    event.time = time;
    Notify(event);
}

CIteratorPtr CInstLog::Query(size_t maxCount, const SEventFilter& filter)
{
    if (auto data = m_shared->config->GetLogData().lock())
        return data->CreateIterator(maxCount, filter);
    return std::make_shared<CListIterator>();
}

CIteratorPtr CInstLog::QueryRecords(int64_t from, int64_t to)
{
    SEventFilter filter;
    filter.from.SetFromTime64(from);
    filter.to.SetFromTime64(to);
    filter.newestFirst = false;
    filter.categories = {0};
    filter.usePattern = true;
    filter.pattern = std::regex(".");
    return Query(0, filter);
}

void CInstLog::ListEventDescs(std::vector<SEventDescPtr>& out) { m_shared->config->ListEventDescs(out); }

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
        data->SetFileSpec(folder);
}
