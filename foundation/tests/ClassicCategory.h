#pragma once
// One category of the C runtime's locale set to "C" while the object lives
// (the system's error texts, the time's AM/PM marks as the tests expect them
// in English, whatever locale the test program runs under), put back
// afterwards.

#include <clocale>
#include <string>

class ClassicCategory {
public:
    explicit ClassicCategory(int category) : m_category(category), m_saved(std::setlocale(category, nullptr))
    {
        std::setlocale(category, "C");
    }
    ~ClassicCategory() { std::setlocale(m_category, m_saved.c_str()); }
    ClassicCategory(const ClassicCategory&) = delete;
    ClassicCategory& operator=(const ClassicCategory&) = delete;

private:
    int m_category;
    std::string m_saved;
};
