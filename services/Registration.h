#pragma once
// What a lower floor needs of a higher one, reached through a function that
// app/'s start-up registers (ARCHITECTURE.md). Each registration carries a
// name; the start-up checks that every one is set and fails naming those that
// are not, so that a missing one shows at once and not as a call that goes
// nowhere later.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class CRegistrationBase {
public:
    explicit CRegistrationBase(const char* name);
    virtual ~CRegistrationBase();
    CRegistrationBase(const CRegistrationBase&) = delete;
    CRegistrationBase& operator=(const CRegistrationBase&) = delete;

    const char* Name() const { return m_name; }
    virtual bool IsSet() const = 0;

    // The names of the registrations of the program that are not set, in the
    // order of their names.
    static std::vector<std::string> Unset();

protected:
    [[noreturn]] void Missing() const;

private:
    const char* m_name;
};

// A registration of a function of signature F. Declare one at namespace scope
// in the lower folder's source, give it a setter, and set it from app/'s
// start-up.
template <class F>
class CRegistration : public CRegistrationBase {
public:
    explicit CRegistration(const char* name) : CRegistrationBase(name) {}

    void Set(std::function<F> function) { m_function = std::move(function); }
    bool IsSet() const override { return bool(m_function); }

    // Calls the registered function; one that is not set throws
    // std::logic_error naming the registration.
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const
    {
        if (!m_function)
            Missing();
        return m_function(std::forward<Args>(args)...);
    }

private:
    std::function<F> m_function;
};
