#pragma once
// Tests: the C library's locale of a name (every category) for the life of
// the object, as a toolkit sets it from the user's environment; the locale
// before comes back afterwards. Loaded() tells whether the system has it (a
// test that needs it skips without: the continuous integration makes it).

#include <clocale>
#include <string>

namespace praxol::testing {

class LocaleScope {
public:
    explicit LocaleScope(const char* name)
        : m_saved(std::setlocale(LC_ALL, nullptr)), m_loaded(std::setlocale(LC_ALL, name) != nullptr)
    {
    }
    ~LocaleScope() { std::setlocale(LC_ALL, m_saved.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    bool Loaded() const { return m_loaded; }

private:
    std::string m_saved;
    bool m_loaded;
};

} // namespace praxol::testing
