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
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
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

// The registry. GetMetaTypeRegistry, FindMetaType and DescribeObject first
// run the registrars added with AddMetaTypeRegistrar that have not run yet
// (once each, in the order added): a program adds the registration of the
// types it describes at its start and pays for it at the first look-up.
//
// Registrations made before the first look-up (RegisterMetaType, and the
// functions handed to DeferMetaTypeRegistration) wait for it too; it
// applies them in the order they were made, before the registrars, as if
// each had been made at once (a registered type keeps its first entry).
// After the first look-up they take effect at once.
using TypeRegistry = std::unordered_map<std::string, SMemberEntry>;
TypeRegistry& GetMetaTypeRegistry();
void AddMetaTypeRegistrar(void (*registrar)());
void DeferMetaTypeRegistration(void (*registration)());
void RegisterMetaType(const std::type_info& type, const LabelFunction& typeLabel, std::vector<SMemberEntry> members);
template <class T>
void RegisterMetaType(const LabelFunction& typeLabel, std::vector<SMemberEntry> members)
{
    RegisterMetaType(typeid(T), typeLabel, std::move(members));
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

// --- member makers ----------------------------------------------------------------
//
// The report descriptions build their member lists through one maker per kind
// of member. A maker takes the member's place, its display name and, for some
// kinds, one more argument; a display name that holds nothing becomes the
// empty text, so that every registered name can be called. The place is an
// offset in bytes from the start of the object, or a pointer to the data
// member: records that are not standard-layout are reached through the
// member itself (the entry's position is then 0 and its visitor finds the
// member from the object's address).

// The empty text: the display name of whatever a description leaves unnamed.
LabelFunction EmptyLabel();
// A display name that can always be called: the given one, or the empty text.
LabelFunction NameOrEmpty(const LabelFunction& name);
// "A (B)".
LabelFunction AssignLabelPair(LabelFunction a, LabelFunction b);

// The text function of a 16-bit flag, in both widths: text 1480 for any
// non-zero value, 1481 for zero.
struct SShortFlagLabel {
    CStr operator()(const short& value) const;
    CStr operator()(const unsigned short& value) const;
};
inline constexpr SShortFlagLabel ShortFlagLabel{};

// The own label function of an enumeration, where it has one: specialise
// with a static CStr Label(const E&).
template <class E>
struct TEnumLabel;
template <class E>
concept HasOwnEnumLabel = requires(const E& e) {
    { TEnumLabel<E>::Label(e) } -> std::convertible_to<CStr>;
};

// Where a member lies.
struct SPlace {
    SPlace(uint32_t at) : offset(at) {}
    SPlace(int at) : offset(uint32_t(at)) {}
    template <class C, class M>
    SPlace(M C::*member)
        : reach([member](const void* object) -> const void* {
              return &(static_cast<const C*>(object)->*member);
          })
    {
    }
    uint32_t offset = 0;
    std::function<const void*(const void*)> reach; // empty: the object's address plus the offset
};

namespace detail {
template <class P>
struct TMemberOf {
    using Type = void;
};
template <class C, class M>
struct TMemberOf<M C::*> {
    using Type = M;
};
// A place given as a data member must be of the kind's type.
template <class Expected, class P>
constexpr void CheckPlace()
{
    if constexpr (std::is_member_object_pointer_v<P>)
        static_assert(std::is_same_v<typename TMemberOf<P>::Type, Expected>, "the member is not of this kind");
}
template <class T>
const std::type_info& RuntimeTypeAt(const void* address)
{
    if constexpr (std::is_polymorphic_v<T>)
        return typeid(*static_cast<const T*>(address));
    else
        return typeid(T);
}
} // namespace detail

// The member entry of a place, a visitor and a display name.
SMemberEntry MakeMemberAt(const SPlace& place, VisitFunction visit, const LabelFunction& name);

// Visitors by kind (also the element kinds of the arrays).
VisitFunction DoubleValueVisit(std::function<CStr(const double&)> text = {});

// An integer of any width: the value in decimal, shown through the text
// function when one is given.
template <class I>
VisitFunction IntegerValueVisit(std::function<CStr(const I&)> text = {})
{
    static_assert(std::is_integral_v<I>);
    return [text](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const I& v = *static_cast<const I*>(d.address);
        const CStr value(std::to_string(v));
        parent.members.emplace_back(value, text ? text(v) : value, d.label);
        return parent;
    };
}

// An enumeration: 16 bits read unsigned, 32 bits read signed; the label
// function's text, or text 3433 when it gives none.
template <class E>
VisitFunction EnumValueVisit(std::function<CStr(const E&)> label)
{
    static_assert(sizeof(E) == 2 || sizeof(E) == 4, "enumerations are stored in 16 or 32 bits");
    if (!label) {
        if constexpr (HasOwnEnumLabel<E>)
            label = [](const E& e) { return CStr(TEnumLabel<E>::Label(e)); };
    }
    return [label](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const E& e = *static_cast<const E*>(d.address);
        long long number = 0;
        if constexpr (sizeof(E) == 2) {
            uint16_t raw = 0;
            std::memcpy(&raw, &e, 2);
            number = raw;
        } else {
            int32_t raw = 0;
            std::memcpy(&raw, &e, 4);
            number = raw;
        }
        CStr display = label ? label(e) : CStr();
        if (display.IsEmpty())
            display = GetUnknownValueText();
        parent.members.emplace_back(CStr(std::to_string(number)), display, d.label);
        return parent;
    };
}

// An object, described by the entry of its run-time type (T polymorphic) or
// of T, as a node in the parent's members.
VisitFunction ObjectOfTypeVisit(std::function<const std::type_info&(const void*)> typeOf);
template <class T>
VisitFunction ObjectVisit()
{
    return ObjectOfTypeVisit(&detail::RuntimeTypeAt<T>);
}
// An object described by the entry of the fixed type T, as a node in the
// parent's members (NestedVisit puts such a node among the base parts).
template <class T>
VisitFunction FixedTypeObjectVisit()
{
    const std::type_info* t = &typeid(T);
    return ObjectOfTypeVisit([t](const void*) -> const std::type_info& { return *t; });
}

// Index labels of the arrays: the one-based index ("%u"), or an
// enumeration's label of the index.
std::function<CStr(size_t)> OneBasedIndexLabel();
template <class E>
std::function<CStr(size_t)> EnumIndexLabel(std::function<CStr(const E&)> label)
{
    return [label](size_t i) {
        const E e = static_cast<E>(i);
        return label ? label(e) : CStr();
    };
}

// How a dynamic array tells its element count and where element i lies, read
// anew on every walk: a table of rows (GetCount, ItemAt), a counted array
// (GetCount, operator[]) or a standard sequence (size, operator[]).
template <class A>
struct TMetaSequence {
    static size_t Count(const A& a)
    {
        if constexpr (requires { a.GetCount(); })
            return size_t(a.GetCount());
        else
            return a.size();
    }
    static const void* At(const A& a, size_t i)
    {
        if constexpr (requires { a.ItemAt(uint16_t(0)); })
            return &a.ItemAt(uint16_t(i));
        else
            return &a[i];
    }
};

// Walks one element into a scratch node and moves what it added to the
// array's members, each name prefixed with the index label.
void AppendArrayElement(STypeValue& array, const VisitFunction& element, const void* address, const CStr& indexLabel);

template <class A>
VisitFunction DynamicArrayVisit(VisitFunction element)
{
    return [element](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const A& a = *static_cast<const A*>(d.address);
        STypeValue array(CStr(), CStr(), d.label);
        const size_t count = TMetaSequence<A>::Count(a);
        for (size_t k = 0; k < count; ++k)
            AppendArrayElement(array, element, TMetaSequence<A>::At(a, k), OneBasedIndexLabel()(k));
        parent.members.push_back(std::move(array));
        return parent;
    };
}

// The makers, one per kind of member.
template <class I = short, class P>
SMemberEntry MakeIntegerMember(P place, const LabelFunction& name, std::function<CStr(const I&)> text = {})
{
    detail::CheckPlace<I, P>();
    return MakeMemberAt(SPlace(place), IntegerValueVisit<I>(std::move(text)), name);
}
template <class P>
SMemberEntry MakeShortMember(P place, const LabelFunction& name, std::function<CStr(const short&)> text = {})
{
    return MakeIntegerMember<short>(place, name, std::move(text));
}
template <class P>
SMemberEntry MakeDoubleMember(P place, const LabelFunction& name, std::function<CStr(const double&)> text = {})
{
    detail::CheckPlace<double, P>();
    return MakeMemberAt(SPlace(place), DoubleValueVisit(std::move(text)), name);
}
template <class P>
SMemberEntry MakeTextMember(P place, const LabelFunction& name, StringTextFunction text = {})
{
    detail::CheckPlace<CStr, P>();
    return MakeMemberAt(SPlace(place), StringVisit(std::move(text)), name);
}
// A quantity (TFormattedNumeric<double> or <unsigned short>, or a quantity
// class derived from one).
template <class T, class P>
SMemberEntry MakeQuantityMember(P place, const LabelFunction& name,
                                std::function<CStr(const TFormattedNumeric<T>&)> text = {})
{
    if constexpr (std::is_member_object_pointer_v<P>)
        static_assert(std::is_base_of_v<TFormattedNumeric<T>, typename detail::TMemberOf<P>::Type>);
    if constexpr (std::is_member_object_pointer_v<P>) {
        using M = typename detail::TMemberOf<P>::Type;
        // The quantity part of the member, wherever it lies in a derived class.
        return MakeMemberAt(SPlace(place),
                            [inner = FormattedVisit<T>(std::move(text))](const SMemberDesc& d,
                                                                         STypeValue& parent) -> STypeValue& {
                                const void* at = d.address ? static_cast<const TFormattedNumeric<T>*>(
                                                                 static_cast<const M*>(d.address))
                                                           : nullptr;
                                return inner(SMemberDesc{at, d.label}, parent);
                            },
                            name);
    } else {
        return MakeMemberAt(SPlace(place), FormattedVisit<T>(std::move(text)), name);
    }
}
template <class E, class P>
SMemberEntry MakeEnumMember(P place, const LabelFunction& name, std::function<CStr(const E&)> label = {})
{
    detail::CheckPlace<E, P>();
    return MakeMemberAt(SPlace(place), EnumValueVisit<E>(std::move(label)), name);
}
// A 16-bit flag shown through ShortFlagLabel.
template <class I, class P>
SMemberEntry MakeFlagMember(P place, const LabelFunction& name)
{
    static_assert(sizeof(I) == 2 && std::is_integral_v<I>);
    return MakeIntegerMember<I>(place, name, std::function<CStr(const I&)>(ShortFlagLabel));
}
// A nested described object, found by its run-time type.
template <class T, class P>
SMemberEntry MakeNestedMember(P place, const LabelFunction& name)
{
    detail::CheckPlace<T, P>();
    return MakeMemberAt(SPlace(place), ObjectVisit<T>(), name);
}
// A nested object described as the fixed type D, whatever its run-time type.
template <class D, class T, class P>
SMemberEntry MakeFixedTypeMember(P place, const LabelFunction& name)
{
    detail::CheckPlace<T, P>();
    static_assert(std::is_base_of_v<D, T> || std::is_same_v<D, T>);
    VisitFunction inner = FixedTypeObjectVisit<D>();
    return MakeMemberAt(SPlace(place),
                        [inner](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
                            const void* at = d.address ? static_cast<const D*>(static_cast<const T*>(d.address))
                                                       : nullptr;
                            return inner(SMemberDesc{at, d.label}, parent);
                        },
                        name);
}
// The base part B of a class C: a node among the parent's base parts,
// filled by the description of B.
template <class C, class B>
SMemberEntry MakeBasePartMember(const LabelFunction& name)
{
    static_assert(std::is_base_of_v<B, C>);
    VisitFunction inner = NestedVisit<B>();
    return MakeMemberAt(SPlace(0u),
                        [inner](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
                            const void* at = d.address ? static_cast<const B*>(static_cast<const C*>(d.address))
                                                       : nullptr;
                            return inner(SMemberDesc{at, d.label}, parent);
                        },
                        name);
}
// A pointer (plain or shared) to a described object, found by the pointed
// object's run-time type; a null pointer gives the missing node.
template <class T, class Ptr, class P>
SMemberEntry MakePointerMember(P place, const LabelFunction& name)
{
    detail::CheckPlace<Ptr, P>();
    VisitFunction inner = ObjectVisit<T>();
    return MakeMemberAt(SPlace(place),
                        [inner](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
                            const T* target = nullptr;
                            if (d.address) {
                                const Ptr& ptr = *static_cast<const Ptr*>(d.address);
                                if constexpr (std::is_pointer_v<Ptr>)
                                    target = ptr;
                                else
                                    target = ptr.get();
                            }
                            if (!target) {
                                AddEmptyChildValue(d, parent);
                                return parent;
                            }
                            return inner(SMemberDesc{target, d.label}, parent);
                        },
                        name);
}
// A fixed array of count elements of elementSize bytes.
SMemberEntry MakeFixedArrayMember(const SPlace& place, const LabelFunction& name, VisitFunction element,
                                  size_t count, size_t elementSize, std::function<CStr(size_t)> indexLabel);
template <class E, size_t N, class C>
SMemberEntry MakeFixedArrayMember(E (C::*member)[N], const LabelFunction& name, VisitFunction element,
                                  std::function<CStr(size_t)> indexLabel)
{
    return MakeFixedArrayMember(SPlace(member), name, std::move(element), N, sizeof(E), std::move(indexLabel));
}
template <class E, size_t N, class C>
SMemberEntry MakeFixedArrayMember(std::array<E, N> C::*member, const LabelFunction& name, VisitFunction element,
                                  std::function<CStr(size_t)> indexLabel)
{
    return MakeFixedArrayMember(SPlace(member), name, std::move(element), N, sizeof(E), std::move(indexLabel));
}
// A dynamic array (a table of rows or a counted array), element names 1 to n.
template <class A, class P>
SMemberEntry MakeDynamicArrayMember(P place, const LabelFunction& name, VisitFunction element)
{
    detail::CheckPlace<A, P>();
    return MakeMemberAt(SPlace(place), DynamicArrayVisit<A>(std::move(element)), name);
}
// A table of rows, each row a nested described object.
template <class Row, class A, class P>
SMemberEntry MakeRowTableMember(P place, const LabelFunction& name)
{
    return MakeDynamicArrayMember<A>(place, name, ObjectVisit<Row>());
}
// A member that is described but never shown.
SMemberEntry MakeIgnoredMember(const LabelFunction& name = {});
// A member that is registered at its place but adds no node to a tree.
inline SMemberEntry MakeHiddenMember(const SPlace& place) { return MakeMemberAt(place, NothingVisit(), EmptyLabel()); }
// A pointer to a list of pointers to described objects: the list walks as a
// table (elements "1" to "n", each found by its run-time type; a null
// element gives the missing node); a null list pointer gives the missing node.
template <class T, class List, class P>
SMemberEntry MakePointerToTableMember(P place, const LabelFunction& name)
{
    detail::CheckPlace<const List*, P>();
    static_assert(std::is_same_v<typename List::value_type, T*> || std::is_same_v<typename List::value_type, const T*>);
    return MakeMemberAt(SPlace(place), PointerVisit(DynamicArrayVisit<List>(PointerVisit(ObjectVisit<T>()))), name);
}
// The label of a member held as an integer of width I whose values an
// enumeration of another width names (the enumeration's label over int).
template <class I>
std::function<CStr(const I&)> IntegerAsEnumLabel(CStr (*label)(int))
{
    return [label](const I& value) { return label(int(value)); };
}

// The tree of an object, as the sample log's change records make it.
template <class T>
STypeValue MakeTypeValue(const T* object)
{
    return DescribeObject(object);
}

} // namespace NMeta
