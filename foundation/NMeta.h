#pragma once
// Meta descriptions: data members described by a label, where they lie in
// their object and how their value is described; a registry of described
// types keyed by the type's run-time identity; and the description of an
// object as a tree of name/value records (compared by the settings audit).
//
// Registration is explicit: each subsystem has a registration function that
// it calls at start-up (the foundation's own types are registered when the
// registry is first used), so nothing depends on static objects that a
// static library link could drop.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/MetaMarkers.h"
#include "foundation/TFormatter.h"

namespace NMeta {

using LabelFunction = std::function<CStr()>;

struct STypeValue {
    STypeValue() = default;
    STypeValue(const CStr& value, const CStr& display, const LabelFunction& labelFn)
        : valueText(value), displayText(display), label(labelFn ? labelFn() : CStr())
    {
    }
    CStr valueText;
    CStr displayText;
    CStr label;
    std::vector<STypeValue> members;
    std::vector<STypeValue> nested;

    bool IsLeaf() const { return members.empty() && nested.empty(); }
};

struct SMemberDesc {
    const void* address = nullptr;
    LabelFunction label;
};

using VisitFunction = std::function<STypeValue&(const SMemberDesc&, STypeValue&)>;

struct SMemberEntry {
    VisitFunction visit;
    LabelFunction label;
    uint32_t offset = 0;
};

// Label builders.
LabelFunction LabelFunctionFromTextId(int textId);
LabelFunction LabelFunctionFromText(const CStr& text);
LabelFunction LabelFunctionFromFormat(int textId, int value);
LabelFunction MakeLabelPair(LabelFunction a, LabelFunction b);
LabelFunction MakeLabelTriple(LabelFunction a, LabelFunction b, LabelFunction c);
LabelFunction MakeLabelParenthesized(LabelFunction a, LabelFunction b);
LabelFunction LabelFunctionCopy(const LabelFunction& a);
CStr CallLabel(const LabelFunction& label);

CStr GetUnknownValueText();      // text 3433
CStr BoolText(int value);        // text 1480 (non-zero) or 1481

// The registry.
using TypeRegistry = std::unordered_map<std::string, SMemberEntry>;
TypeRegistry& GetMetaTypeRegistry();
void RegisterMetaType(const std::type_info& type, const LabelFunction& typeLabel,
                      const std::vector<SMemberEntry>& members);
template <class T>
void RegisterMetaType(const LabelFunction& typeLabel, const std::vector<SMemberEntry>& members)
{
    RegisterMetaType(typeid(T), typeLabel, members);
}
const SMemberEntry& FindMetaType(const std::type_info& type);

// The tree of an object of the given run-time type (a registered type).
STypeValue DescribeObject(const void* object, const std::type_info& runtimeType);
template <class T>
STypeValue DescribeObject(const T* object)
{
    return object ? DescribeObject(object, typeid(*object)) : STypeValue();
}

void AddEmptyChildValue(const SMemberDesc& desc, STypeValue& parent);

// The offset of a data member in its class.
template <class C, class M>
uint32_t OffsetOf(M C::*member)
{
    alignas(C) static unsigned char storage[sizeof(C)] = {};
    const C* object = reinterpret_cast<const C*>(storage);
    return uint32_t(reinterpret_cast<const unsigned char*>(&(object->*member)) - storage);
}

// --- visit functions by kind of value -------------------------------------------

using IntTextFunction = std::function<CStr(long long)>;
using NumberTextFunction = std::function<CStr(double)>;
using StringTextFunction = std::function<CStr(const CStr&)>;

template <class I>
VisitFunction IntegerVisit(IntTextFunction text)
{
    return [text](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        long long v = *static_cast<const I*>(d.address);
        // An integer member always comes with a text function; without one the
        // value shows as unknown.
        CStr display = text ? text(v) : CStr();
        if (display.IsEmpty())
            display = GetUnknownValueText();
        parent.members.emplace_back(CStr(std::to_string(v)), display, d.label);
        return parent;
    };
}

CStr ClassicNumberText(double v, int precision, bool isDouble);

template <class N>
VisitFunction NumberVisit(int precision, NumberTextFunction text = {})
{
    return [precision, text](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        double v = double(*static_cast<const N*>(d.address));
        CStr value = ClassicNumberText(v, precision, std::is_floating_point_v<N>);
        parent.members.emplace_back(value, text ? text(v) : value, d.label);
        return parent;
    };
}

VisitFunction StringVisit(StringTextFunction text = {});

template <class T>
VisitFunction FormattedVisit(std::function<CStr(const TFormattedNumeric<T>&)> text = {})
{
    return [text](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& n = *static_cast<const TFormattedNumeric<T>*>(d.address);
        CStr value = ClassicNumberText(double(n.GetValue()), 6, std::is_floating_point_v<T>);
        parent.members.emplace_back(value, text ? text(n) : FormatValueAndUnit(n), d.label);
        return parent;
    };
}

template <class I>
VisitFunction BoolVisit()
{
    return IntegerVisit<I>([](long long v) { return BoolText(int(v != 0)); });
}

VisitFunction NestedVisit(const std::type_info& type);
template <class T>
VisitFunction NestedVisit()
{
    return NestedVisit(typeid(T));
}

// An object described by its run-time type; the caller gives how to find the
// type of the object at an address.
VisitFunction PolymorphicVisit(std::function<const std::type_info&(const void*)> typeOf);
template <class Base>
VisitFunction PolymorphicVisit()
{
    return PolymorphicVisit([](const void* p) -> const std::type_info& { return typeid(*static_cast<const Base*>(p)); });
}

VisitFunction PointerVisit(VisitFunction inner);
VisitFunction ArrayVisit(size_t count, size_t elementSize, VisitFunction element,
                         std::function<CStr(size_t)> indexLabel);
VisitFunction NothingVisit();

inline SMemberEntry MakeMemberEntry(VisitFunction visit, LabelFunction label, uint32_t offset)
{
    return SMemberEntry{std::move(visit), std::move(label), offset};
}

// Registers the foundation's own described types (called by the registry's first use).
void RegisterFoundationMetaTypes(TypeRegistry& registry);

} // namespace NMeta
