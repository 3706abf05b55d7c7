#include "calculator/shell/FluidLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "platform/os/Library.h"
#include "platform/os/Text.h"
#include "platform/res/Resources.h"
#include "platform/window/MessageBox.h"

namespace praxol {

namespace {

std::string Fill(int id, const char* fallback, const std::string& a, const std::string& b)
{
    const std::string* s = plat::res::String(id);
    std::string text = s ? *s : fallback;
    for (const std::string* arg : {&a, &b}) {
        auto at = text.find("%s");
        if (at == std::string::npos)
            break;
        text.replace(at, 2, *arg);
    }
    return text;
}

void ShowAndEnd(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    plat::MessageBoxRequest box;
    box.text = plat::Utf8ToUtf16(text);
    box.caption = u"praxol";
    box.icon = plat::MsgIcon::Error;
    plat::ShowMessageBox(box);
    std::exit(1);
}

} // namespace

PxText::PxText(int length, std::string_view utf8) : m_buf(static_cast<size_t>(length > 0 ? length : 0), ' ')
{
    Set(utf8);
}

namespace {

// ASCII reads the same in UTF-8 and in the library's code page: such a text
// (a file name, a reference code, an empty error text) is taken as it is.
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

void PxText::Set(std::string_view utf8)
{
    const std::string narrow = IsAscii(utf8) ? std::string(utf8) : plat::Utf16ToCp1252(plat::Utf8ToUtf16(utf8));
    std::fill(m_buf.begin(), m_buf.end(), ' ');
    m_buf.replace(0, std::min(narrow.size(), m_buf.size()), narrow, 0, std::min(narrow.size(), m_buf.size()));
}

std::string PxText::Text() const
{
    std::string_view v(m_buf);
    if (auto nul = v.find('\0'); nul != std::string_view::npos)
        v = v.substr(0, nul);
    // The library pads its texts with blanks (an error text is mostly
    // blanks): they go eight at a time, then one by one.
    constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
    while (v.size() >= 8) {
        uint64_t word;
        std::memcpy(&word, v.data() + v.size() - 8, 8);
        if (word != kEightBlanks)
            break;
        v.remove_suffix(8);
    }
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return IsAscii(v) ? std::string(v) : plat::Utf16ToUtf8(plat::Cp1252ToUtf16(v));
}

struct FluidLibrary::Module {
    plat::Library lib;
};

FluidLibrary& FluidLibrary::Get()
{
    static FluidLibrary instance;
    return instance;
}

FluidLibrary::FluidLibrary() : m_module(new Module) {}

FluidLibrary::~FluidLibrary() { delete m_module; }

void FluidLibrary::UseModule(const std::string& moduleName)
{
    m_module->lib.Free();
    m_resolver = nullptr;
    m_moduleName = moduleName;
    m_where.clear();
    m_loaded = m_failed = false;
    m_entries.clear();
}

void FluidLibrary::UseResolver(Resolver resolver, const std::string& where)
{
    m_module->lib.Free();
    m_resolver = std::move(resolver);
    m_where = where;
    m_loaded = true;
    m_failed = false;
    m_entries.clear();
}

void FluidLibrary::SetFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }

void FluidLibrary::ResetFailureHandler() { m_onFailure = nullptr; }

void FluidLibrary::Fail(const std::string& text)
{
    m_failed = true;
    if (m_onFailure)
        m_onFailure(text);
    else
        ShowAndEnd(text);
}

void* FluidLibrary::Entry(const char* name)
{
    if (m_failed)
        return nullptr;
    if (auto it = m_entries.find(std::string_view(name)); it != m_entries.end())
        return it->second;
    if (!m_loaded) {
        m_where = plat::Library::PathForModule(m_moduleName);
        if (!m_module->lib.Load(m_moduleName)) {
            Fail(Fill(1900, "The fluid-property library %s could not be loaded (%s). praxol ends.", m_where,
                      m_module->lib.LastError()));
            return nullptr;
        }
        m_loaded = true;
    }
    void* p = m_resolver ? m_resolver(name) : m_module->lib.Symbol(name);
    if (!p) {
        Fail(Fill(1901, "The fluid-property library %s has no entry point %s. praxol ends.", m_where, name));
        return nullptr;
    }
    m_entries.emplace(name, p);
    return p;
}

} // namespace praxol
