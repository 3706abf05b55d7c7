/*
 * Takes the place of the fluid library by handing the binding the address of a generated function
 * for each entry point. Such a function packs its arguments into a PxCall, pairs texts with their
 * lengths and passes the call to Dispatch. Dispatch finds the living fake through g_current,
 * records the call and then runs the scripted answer, which writes through the caller's own
 * pointers.
 */
#include "calculator/testing/FakeFluidLibrary.h"

#include <algorithm>

#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "platform/thread/UiThread.h"
#include "calculator/substance/PxEntries.h"

namespace praxol {

namespace {

// The generated entry points are static functions without an object, so they reach the fake
// through this pointer. It does not own the fake.
FakeFluidLibrary* g_current = nullptr;

void Add(PxCall& c, px_int* p)
{
    PxArg a;
    a.kind = PxArg::Int;
    a.i = p ? *p : 0;
    a.ptr = p;
    c.args.push_back(a);
}

// Just the first value is recorded, as the length of an array is not known here; an answer reaches
// the rest through ptr.
void Add(PxCall& c, double* p)
{
    PxArg a;
    a.kind = PxArg::Real;
    a.d = p ? *p : 0;
    a.ptr = p;
    c.args.push_back(a);
}

// The buffer cannot be read yet, because its length comes after the other arguments. PairTexts
// fills in the text.
void Add(PxCall& c, char* p)
{
    PxArg a;
    a.kind = PxArg::Text;
    a.ptr = p;
    c.args.push_back(a);
}

void Add(PxCall& c, px_len n)
{
    PxArg a;
    a.kind = PxArg::Length;
    a.i = n;
    c.args.push_back(a);
}

// Pairs the text buffers with the lengths that follow the arguments.
void PairTexts(PxCall& c)
{
    std::vector<int32_t> lengths;
    for (const PxArg& a : c.args)
        if (a.kind == PxArg::Length)
            lengths.push_back(a.i);
    size_t k = 0;
    for (PxArg& a : c.args) {
        if (a.kind != PxArg::Text)
            continue;
        // The first text takes the first length, the second the second. A text without a usable
        // length keeps -1, and SetText then leaves it alone.
        if (k < lengths.size() && a.ptr && lengths[k] > 0) {
            a.length = lengths[k];
            a.text.assign(static_cast<const char*>(a.ptr), static_cast<size_t>(lengths[k]));
        }
        ++k;
    }
}

// Matches entry types that return void and unpacks their parameters, so that the type of each
// argument picks its Add.
template <class Fn, const char* Name> struct FakeEntry;
template <class... A, const char* Name> struct FakeEntry<void (*)(A...), Name> {
    static void Call(A... a)
    {
        PxCall c;
        c.name = Name;
        (Add(c, a), ...);
        PairTexts(c);
        FakeFluidLibrary::Dispatch(c);
    }
};

// A string literal cannot be a template argument, so each name gets an array of its own.
#define PX_FAKE_NAME(n) constexpr char kName_##n[] = #n;
PX_ENTRY_LIST(PX_FAKE_NAME)
#undef PX_FAKE_NAME

const std::map<std::string, void*, std::less<>>& FakeEntries()
{
    static const std::map<std::string, void*, std::less<>> entries = {
#define PX_FAKE_ENTRY(n) {#n, reinterpret_cast<void*>(&FakeEntry<n##_fn, kName_##n>::Call)},
        PX_ENTRY_LIST(PX_FAKE_ENTRY)
#undef PX_FAKE_ENTRY
    };
    return entries;
}

} // namespace

void PxCall::SetText(size_t k, std::string_view text) const
{
    const PxArg& a = args.at(k);
    if (a.kind != PxArg::Text || a.length <= 0)
        return;
    char* buf = static_cast<char*>(a.ptr);
    const size_t n = static_cast<size_t>(a.length);
    // Blanks fill the buffer first and no terminator is written: "CO2" in a buffer of 6 becomes
    // "CO2" and three blanks. A longer text is cut.
    std::fill(buf, buf + n, ' ');
    std::copy_n(text.data(), std::min(n, text.size()), buf);
}

std::vector<const PxArg*> PxCall::Texts() const
{
    std::vector<const PxArg*> out;
    for (const PxArg& a : args)
        if (a.kind == PxArg::Text)
            out.push_back(&a);
    return out;
}

FakeFluidLibrary::FakeFluidLibrary()
{
    g_current = this;
    FluidLibrary::Get().UseResolver(
        [this](const std::string& name) -> void* {
            if (m_removed.count(name))
                return nullptr;
            auto it = FakeEntries().find(name);
            return it == FakeEntries().end() ? nullptr : it->second;
        },
        "the test library");
}

FakeFluidLibrary::~FakeFluidLibrary()
{
    if (g_current == this)
        g_current = nullptr;
    FluidLibrary::Get().UseModule();
}

void FakeFluidLibrary::SetAnswer(const std::string& entry, Answer answer) { m_answers[entry] = std::move(answer); }

void FakeFluidLibrary::Remove(const std::string& entry) { m_removed.insert(entry); }

std::vector<std::string> FakeFluidLibrary::CallNames() const
{
    std::vector<std::string> names;
    for (const PxCall& c : m_calls)
        names.push_back(c.name);
    return names;
}

// The pointers lead into m_calls, so a further recorded call or ClearCalls can make them invalid.
std::vector<const PxCall*> FakeFluidLibrary::CallsOf(std::string_view entry) const
{
    std::vector<const PxCall*> out;
    for (const PxCall& c : m_calls)
        if (c.name == entry)
            out.push_back(&c);
    return out;
}

std::vector<std::string> FakeFluidLibrary::EntryNames()
{
    std::vector<std::string> names;
    for (const auto& [name, p] : FakeEntries())
        names.push_back(name);
    return names;
}

void FakeFluidLibrary::Dispatch(PxCall& call)
{
    FakeFluidLibrary* fake = g_current;
    if (!fake)
        return;
    call.uiThreadDuringRun = CalcRun::Active() && plat::IsUiThread();
    call.thread = std::this_thread::get_id();
    {
        // The lock covers the recording alone, so an answer may itself call an entry point without
        // blocking on the mutex.
        std::lock_guard<std::mutex> lock(fake->m_mutex);
        fake->m_calls.push_back(call);
    }
    // Without an answer the caller's variables stay as they were.
    if (auto it = fake->m_answers.find(call.name); it != fake->m_answers.end())
        it->second(call);
}

} // namespace praxol
