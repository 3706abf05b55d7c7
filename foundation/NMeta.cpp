/*
 * Turns objects into trees of labelled value and display texts, driven by visitors looked up by
 * run-time type. Registrations and registrars queue up until a look-up runs them, early
 * registrations first, and fill one registry whose entries hold a visitor made from a type's
 * member list. DescribeObject finds that visitor and calls it on the object; it moves from member
 * to member, and visitors for nested objects go back to FindMetaType for their own types. The
 * queues and the in-use flag share one recursive mutex, while an atomic flag tells look-ups
 * whether anything waits.
 */
#include "foundation/NMeta.h"
#include "platform/os/Text.h"

#include <atomic>
#include <locale>
#include <mutex>
#include <sstream>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/Format.h"
#include "foundation/TFormatter.h"

namespace NMeta {

LabelFunction LabelFunctionFromTextId(int textId)
{
    // The text is loaded when the label is called, not when it is built, so a description can be
    // registered before its texts are needed.
    return [textId] { return LoadUnitsText(textId); };
}

LabelFunction LabelFunctionFromText(const CStr& text)
{
    return [text] { return text; };
}

LabelFunction LabelFunctionFromFormat(int textId, int value)
{
    return [textId, value] { return CStr(wformat(LoadUnitsText(textId)) % value); };
}

// An empty function counts as the empty text, so the builders below accept unset parts. Their
// separators stay: a pair of an empty label and "B" gives ", B".
CStr CallLabel(const LabelFunction& label) { return label ? label() : CStr(); }

LabelFunction MakeLabelPair(LabelFunction a, LabelFunction b)
{
    return [a, b] { return CallLabel(a) + CStr(u", ") + CallLabel(b); };
}

LabelFunction MakeLabelTriple(LabelFunction a, LabelFunction b, LabelFunction c)
{
    return [a, b, c] { return CallLabel(a) + CStr(u", ") + CallLabel(b) + CStr(u", ") + CallLabel(c); };
}

LabelFunction MakeLabelParenthesized(LabelFunction a, LabelFunction b)
{
    return [a, b] { return CallLabel(a) + CStr(u" (") + CallLabel(b) + CStr(u")"); };
}

LabelFunction LabelFunctionCopy(const LabelFunction& a) { return a; }

CStr GetUnknownValueText() { return LoadUnitsText(3433); }

CStr BoolText(int value) { return LoadUnitsText(value ? 1480 : 1481); }

namespace {
// Hands the new map straight to RegisterFoundationMetaTypes. This runs inside the initialisation
// of the static in RegistryStorage, so nothing called from here may go through RegistryStorage or
// GetMetaTypeRegistry.
TypeRegistry* BuildRegistry()
{
    auto* registry = new TypeRegistry(8);
    registry->max_load_factor(1.0f);
    RegisterFoundationMetaTypes(*registry);
    return registry;
}

// The registry as it stands, without running the registrars that wait.
TypeRegistry& RegistryStorage()
{
    // Held by a pointer that is not deleted, so the map outlives the destruction of static objects
    // at exit and can be used from their destructors.
    static TypeRegistry* registry = BuildRegistry();
    return *registry;
}

// The registrars that wait for the first look-up. Re-entered by a
// registrar that looks a type up: the rest then run on the same thread.
std::recursive_mutex& RegistrarMutex()
{
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}
std::vector<void (*)()>& PendingRegistrars()
{
    static auto* pending = new std::vector<void (*)()>;
    return *pending;
}
// The registrations made before the first look-up, in their order.
std::vector<std::function<void()>>& EarlyRegistrations()
{
    static auto* early = new std::vector<std::function<void()>>;
    return *early;
}
// Set (under the mutex) by the first look-up: registrations take effect at once.
bool g_registryInUse = false;
// Lets a look-up skip the mutex when nothing waits. It is set under the mutex after a queue has
// grown, and cleared once both queues are empty.
std::atomic<bool> g_registrarsPending{false};

void RunPendingRegistrars()
{
    // The acquire pairs with the release store at the end: a thread that reads false after a drain
    // also sees the entries that drain inserted. Returning here leaves g_registryInUse as it was,
    // so registrations made later may still queue for the next look-up.
    if (!g_registrarsPending.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> lock(RegistrarMutex());
    // Set before the queues are drained, so that a deferred function calling RegisterMetaType
    // inserts at once and keeps its place in the order instead of going to the back of the queue.
    g_registryInUse = true;
    std::vector<std::function<void()>>& early = EarlyRegistrations();
    while (!early.empty()) {
        // Taken out of the queue before it is called: the call may look a type up and re-enter
        // this function, which would otherwise run the same registration again and change the
        // vector underneath it.
        std::function<void()> registration = std::move(early.front());
        early.erase(early.begin());
        registration();
    }
    std::vector<void (*)()>& pending = PendingRegistrars();
    while (!pending.empty()) {
        void (*registrar)() = pending.front();
        pending.erase(pending.begin());
        registrar();
    }
    g_registrarsPending.store(false, std::memory_order_release);
}
} // namespace

TypeRegistry& GetMetaTypeRegistry()
{
    RunPendingRegistrars();
    return RegistryStorage();
}

// Queues even when the registry is in use; the next look-up runs the registrar. One added by a
// running registrar is picked up by the loop already draining the list.
void AddMetaTypeRegistrar(void (*registrar)())
{
    if (!registrar)
        return;
    std::lock_guard<std::recursive_mutex> lock(RegistrarMutex());
    PendingRegistrars().push_back(registrar);
    g_registrarsPending.store(true, std::memory_order_release);
}

namespace {

// Builds the visitor of a whole type, which owns its member list. It adds the members' nodes
// directly to parent, so a caller that wants a record around them must create it first. A null
// object gives one unknown node instead of one per member.
VisitFunction MemberListFill(std::vector<SMemberEntry> members)
{
    return [members = std::move(members)](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        for (const SMemberEntry& m : members) {
            if (!m.visit)
                continue;
            // The offset counts bytes from the start of the object: an object at 0x1000 with a
            // member at offset 4 gives 0x1004.
            SMemberDesc child{static_cast<const unsigned char*>(d.address) + m.offset, m.label};
            m.visit(child, parent);
        }
        return parent;
    };
}

void Insert(TypeRegistry& registry, const std::type_info& type, const LabelFunction& typeLabel,
            std::vector<SMemberEntry> members)
{
    SMemberEntry entry;
    entry.visit = MemberListFill(std::move(members));
    entry.label = typeLabel ? typeLabel : LabelFunction([] { return CStr(); });
    entry.offset = 0;
    registry.emplace(type.name(), std::move(entry)); // a registered type keeps its first entry
}

} // namespace

void RegisterMetaType(const std::type_info& type, const LabelFunction& typeLabel, std::vector<SMemberEntry> members)
{
    std::lock_guard<std::recursive_mutex> lock(RegistrarMutex());
    if (g_registryInUse) {
        Insert(RegistryStorage(), type, typeLabel, std::move(members));
        return;
    }
    // Capturing the type by reference is sound because type_info objects live until the program
    // ends. The lambda is mutable so that it can move the member list out, which is enough as the
    // queue runs it once.
    EarlyRegistrations().push_back([&type, typeLabel, members = std::move(members)]() mutable {
        Insert(RegistryStorage(), type, typeLabel, std::move(members));
    });
    g_registrarsPending.store(true, std::memory_order_release);
}

void DeferMetaTypeRegistration(void (*registration)())
{
    if (!registration)
        return;
    // A unique_lock, so that this level of the mutex can be released before the registration runs;
    // the function then takes the mutex itself through RegisterMetaType.
    std::unique_lock<std::recursive_mutex> lock(RegistrarMutex());
    if (g_registryInUse) {
        lock.unlock();
        registration();
        return;
    }
    EarlyRegistrations().push_back(registration);
    g_registrarsPending.store(true, std::memory_order_release);
}

// An unknown type gives the shared empty entry, so callers must test visit before calling it.
// References to map elements survive rehashing, so later insertions do not invalidate the result.
const SMemberEntry& FindMetaType(const std::type_info& type)
{
    static const SMemberEntry empty{VisitFunction(), LabelFunction([] { return CStr(); }), 0};
    const TypeRegistry& registry = GetMetaTypeRegistry();
    auto it = registry.find(type.name());
    return it == registry.end() ? empty : it->second;
}

// A null object gives a tree without nodes, unlike a null member, which gives an unknown node. The
// address must be the start of an object of runtimeType, since the registered offsets are applied
// to it unchanged.
STypeValue DescribeObject(const void* object, const std::type_info& runtimeType)
{
    STypeValue root;
    if (!object)
        return root;
    const SMemberEntry& entry = FindMetaType(runtimeType);
    // Every described document type is registered; an unregistered one
    // yields an empty tree rather than a crash.
    if (entry.visit)
        entry.visit(SMemberDesc{object, LabelFunction()}, root);
    return root;
}

void AddEmptyChildValue(const SMemberDesc& desc, STypeValue& parent)
{
    parent.members.emplace_back(GetUnknownValueText(), GetUnknownValueText(), desc.label);
}

// Uses the classic locale so that the text does not change with the user's settings: 1234.5 has a
// point and no grouping. Precision counts significant digits, so 1234567 at precision 6 gives
// "1.23457e+06". When isDouble is false, precision is ignored and the fraction is cut off.
CStr ClassicNumberText(double v, int precision, bool isDouble)
{
    std::wostringstream out;
    out.imbue(std::locale::classic());
    if (isDouble) {
        out.precision(precision);
        out << v;
    } else {
        out << static_cast<long long>(v);
    }
    return CStr(plat::WideToUtf16(out.str()));
}

VisitFunction StringVisit(StringTextFunction text)
{
    return [text](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const CStr& s = *static_cast<const CStr*>(d.address);
        // The value text stays raw and just the default display gets quotes: abc is stored as abc
        // and shown as "abc".
        CStr display = text ? text(s) : CStr(u"\"") + s + CStr(u"\"");
        parent.members.emplace_back(s, display, d.label);
        return parent;
    };
}

VisitFunction NestedVisit(const std::type_info& type)
{
    const std::type_info* t = &type;
    return [t](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        STypeValue record(CStr(), CStr(), d.label);
        // Looked up on each walk rather than when the visitor is built, so the nested type may be
        // registered after the type that contains it. An unregistered type still leaves an empty
        // record.
        const SMemberEntry& entry = FindMetaType(*t);
        if (entry.visit)
            entry.visit(SMemberDesc{d.address, entry.label}, record);
        parent.nested.push_back(std::move(record));
        return parent;
    };
}

VisitFunction PolymorphicVisit(std::function<const std::type_info&(const void*)> typeOf)
{
    return [typeOf](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        STypeValue record(CStr(), CStr(), d.label);
        const SMemberEntry& entry = FindMetaType(typeOf(d.address));
        if (entry.visit)
            entry.visit(SMemberDesc{d.address, entry.label}, record);
        parent.members.push_back(std::move(record));
        return parent;
    };
}

VisitFunction PointerVisit(VisitFunction inner)
{
    return [inner](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        // The address is that of the pointer itself, so it is read once to reach the pointee. The
        // stored address is passed on unadjusted, and inner must expect exactly that type of
        // object.
        const void* pointee = d.address ? *static_cast<const void* const*>(d.address) : nullptr;
        if (!pointee) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        return inner(SMemberDesc{pointee, d.label}, parent);
    };
}

VisitFunction ArrayVisit(size_t count, size_t elementSize, VisitFunction element,
                         std::function<CStr(size_t)> indexLabel)
{
    return [=](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        STypeValue array(CStr(), CStr(), d.label);
        // With an elementSize of 8, element 2 is read 16 bytes after the start. A count of 0 still
        // adds the array's own node, without members.
        for (size_t k = 0; k < count; ++k)
            AppendArrayElement(array, element, static_cast<const unsigned char*>(d.address) + k * elementSize,
                               indexLabel ? indexLabel(k) : CStr());
        parent.members.push_back(std::move(array));
        return parent;
    };
}

VisitFunction NothingVisit()
{
    return [](const SMemberDesc&, STypeValue& parent) -> STypeValue& { return parent; };
}

void AppendArrayElement(STypeValue& array, const VisitFunction& element, const void* address, const CStr& indexLabel)
{
    // The element is named by the empty text; its nodes take the index label
    // in front of whatever name they carry. Base parts of the scratch node
    // are dropped.
    STypeValue scratch;
    element(SMemberDesc{address, EmptyLabel()}, scratch);
    for (STypeValue& m : scratch.members) {
        // Only the element's top nodes are renamed: index label "2" before an empty name gives
        // "2", and the nodes below keep their names.
        m.label = indexLabel + m.label;
        array.members.push_back(std::move(m));
    }
}

LabelFunction EmptyLabel()
{
    return [] { return CStr(); };
}

LabelFunction NameOrEmpty(const LabelFunction& name) { return name ? name : EmptyLabel(); }

LabelFunction AssignLabelPair(LabelFunction a, LabelFunction b)
{
    return MakeLabelParenthesized(std::move(a), std::move(b));
}

CStr SShortFlagLabel::operator()(const short& value) const { return BoolText(value != 0); }
CStr SShortFlagLabel::operator()(const unsigned short& value) const { return BoolText(value != 0); }

SMemberEntry MakeMemberAt(const SPlace& place, VisitFunction visit, const LabelFunction& name)
{
    // An empty visitor is left unwrapped, because MemberListFill skips members by testing for it;
    // a wrapper would look callable and then call an empty function.
    if (place.reach && visit) {
        visit = [reach = place.reach, inner = std::move(visit)](const SMemberDesc& d,
                                                                STypeValue& parent) -> STypeValue& {
            // reach forms a member address from the object, so it must not be called on null;
            // inner then gets the null and adds the unknown node.
            return inner(SMemberDesc{d.address ? reach(d.address) : nullptr, d.label}, parent);
        };
    }
    // With reach the offset must be 0, since MemberListFill adds it before calling the visitor and
    // the member would otherwise be displaced twice.
    return SMemberEntry{std::move(visit), NameOrEmpty(name), place.reach ? 0u : place.offset};
}

VisitFunction DoubleValueVisit(std::function<CStr(const double&)> text)
{
    return [text](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const double& v = *static_cast<const double*>(d.address);
        // Fourteen significant digits hide rounding noise: 0.1 + 0.2 gives "0.3".
        const CStr value = ClassicNumberText(v, 14, true);
        parent.members.emplace_back(value, text ? text(v) : value, d.label);
        return parent;
    };
}

VisitFunction ObjectOfTypeVisit(std::function<const std::type_info&(const void*)> typeOf)
{
    return [typeOf](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        STypeValue node(CStr(), CStr(), d.label);
        // typeOf may read the object to find its type, so it is called after the null check.
        const SMemberEntry& entry = FindMetaType(typeOf(d.address));
        if (entry.visit)
            entry.visit(SMemberDesc{d.address, NameOrEmpty(entry.label)}, node);
        parent.members.push_back(std::move(node));
        return parent;
    };
}

std::function<CStr(size_t)> OneBasedIndexLabel()
{
    // Turns the zero-based position into the shown number: element 0 is "1".
    return [](size_t i) { return CStr(std::to_string(i + 1)); };
}

SMemberEntry MakeFixedArrayMember(const SPlace& place, const LabelFunction& name, VisitFunction element,
                                  size_t count, size_t elementSize, std::function<CStr(size_t)> indexLabel)
{
    return MakeMemberAt(place, ArrayVisit(count, elementSize, std::move(element), std::move(indexLabel)), name);
}

SMemberEntry MakeIgnoredMember(const LabelFunction& name) { return MakeMemberAt(SPlace(0u), NothingVisit(), name); }

void RegisterFoundationMetaTypes(TypeRegistry& registry)
{
    // A file name: one member without a visit function, so it describes as
    // an object record without members.
    Insert(registry, typeid(CFileSpec), LabelFunction(), {MakeMemberEntry(VisitFunction(), LabelFunctionFromTextId(3613), 4)});
}

} // namespace NMeta
