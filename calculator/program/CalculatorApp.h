#pragma once
// The calculator's start-up: the working state its windows rely on, the
// fluid catalogue and the preference file, then the main window.

#include <memory>
#include <string>

namespace plat {
class MainFrame;
}

namespace praxol {

// The state of a fresh start before any file is read: conversion constants,
// property catalogue, unit lists with the SI units, property check boxes,
// built-in options, display units.
void BuildStartupState();

class CalculatorApp {
public:
    CalculatorApp();
    ~CalculatorApp();
    // The folder the calculator starts in (the program folder unless set).
    void SetStartFolder(const std::string& folder) { m_startFolder = folder; }
    // The fluid-property library module in place of the program folder's (tests).
    void SetLibraryModule(const std::string& module) { m_libraryModule = module; }
    // The command line in place of the program's own (tests).
    void SetCommandLine(const std::string& line)
    {
        m_commandLine = line;
        m_commandLineSet = true;
    }
    // Starts: false when the program must end (no fluid files: reported).
    bool Start();
    plat::MainFrame* Frame() const;

private:
    struct Window;
    std::unique_ptr<Window> m_window;
    std::string m_startFolder;
    std::string m_commandLine, m_libraryModule;
    bool m_commandLineSet = false;
};

} // namespace praxol
