#pragma once
// A recording stand-in for the fluid-property library, for tests: while it
// exists the binding calls it in place of libpraxol.so. Each call is
// recorded with its arguments as they came in (integers, the first double
// of each real argument, each text buffer whole with its length); a scripted
// answer per entry point writes the outputs.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace praxol {

struct PxArg {
    enum Kind { Int, Real, Text, Length } kind = Int;
    int32_t i = 0;        // Int: the value passed; Length: the length
    double d = 0;         // Real: the first value passed
    std::string text;     // Text: the buffer as passed (its full length)
    int32_t length = -1;  // Text: the length that followed the arguments
    void* ptr = nullptr;  // Int, Real, Text: the caller's variable
};

struct PxCall {
    std::string name;
    std::vector<PxArg> args;  // in order, the trailing lengths last
    std::thread::id thread;   // the thread that called
    bool uiThreadDuringRun = false;  // called by the user-interface thread while a calculation run lasted

    // Outputs for a scripted answer, by argument position.
    void SetInt(size_t k, int32_t v) const { *static_cast<int32_t*>(args.at(k).ptr) = v; }
    void SetReal(size_t k, double v, size_t element = 0) const { static_cast<double*>(args.at(k).ptr)[element] = v; }
    double* Reals(size_t k) const { return static_cast<double*>(args.at(k).ptr); }
    // Writes a text into a text argument's buffer, blank-padded to its length.
    void SetText(size_t k, std::string_view text) const;
    // The text arguments as recorded, in order.
    std::vector<const PxArg*> Texts() const;
};

class FakeFluidLibrary {
public:
    using Answer = std::function<void(const PxCall&)>;

    FakeFluidLibrary();   // becomes the library the binding calls
    ~FakeFluidLibrary();  // the binding goes back to the real library
    FakeFluidLibrary(const FakeFluidLibrary&) = delete;
    FakeFluidLibrary& operator=(const FakeFluidLibrary&) = delete;

    void SetAnswer(const std::string& entry, Answer answer);
    // The entry point is then missing from the library.
    void Remove(const std::string& entry);

    const std::vector<PxCall>& Calls() const { return m_calls; }
    std::vector<const PxCall*> CallsOf(std::string_view entry) const;
    // The entry points called, in order.
    std::vector<std::string> CallNames() const;
    void ClearCalls() { m_calls.clear(); }

    // Every entry point the fake offers (the whole library).
    static std::vector<std::string> EntryNames();

    // Used by the fake's entry points.
    static void Dispatch(PxCall& call);

private:
    std::vector<PxCall> m_calls;
    std::map<std::string, Answer> m_answers;
    std::set<std::string> m_removed;
    std::mutex m_mutex;  // calls may come from a calculation thread
};

} // namespace praxol
