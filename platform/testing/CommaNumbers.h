#pragma once
// Tests: the C runtime's numbers in a locale with the decimal comma, as a
// German user's environment gives them, for the life of the object.
//
// The locale's numeric category (the glibc LC_NUMERIC file that localedef
// makes from "decimal_point ","; thousands_sep "."; grouping 3") is written
// to a temporary folder that LOCPATH names while it is loaded, so that the
// test needs no installed locale. The destructor puts "C" back.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"

class CommaNumbers {
public:
    CommaNumbers()
    {
        static const unsigned char numeric[] = {
            0x14, 0x11, 0x03, 0x20, 0x06, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00, 0x24, 0x00,
            0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x2e, 0x00,
            0x03, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x2e, 0x00, 0x00, 0x00, 0x55, 0x54, 0x46, 0x2d, 0x38, 0x00};
        std::filesystem::create_directories(m_folder.Path("comma"));
        {
            std::ofstream out(m_folder.Path("comma/LC_NUMERIC"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(numeric), sizeof numeric);
        }
        m_loaded = Set();
    }
    ~CommaNumbers() { std::setlocale(LC_NUMERIC, "C"); }
    CommaNumbers(const CommaNumbers&) = delete;
    CommaNumbers& operator=(const CommaNumbers&) = delete;

    // Whether the comma locale is in force (assert it).
    bool Loaded() const { return m_loaded; }
    // The folder for LOCPATH in which the locale is named "comma".
    std::string Folder() const { return m_folder.Path(""); }
    // Puts the comma locale back in force (after code that set "C").
    bool Set()
    {
        plat::Application::FinishReadingFonts();
        const char* saved = std::getenv("LOCPATH");
        const std::string kept = saved ? saved : "";
        setenv("LOCPATH", m_folder.Path("").c_str(), 1);
        const bool set = std::setlocale(LC_NUMERIC, "comma") != nullptr;
        if (saved)
            setenv("LOCPATH", kept.c_str(), 1);
        else
            unsetenv("LOCPATH");
        return set;
    }

private:
    OsTempFolder m_folder;
    bool m_loaded = false;
};
