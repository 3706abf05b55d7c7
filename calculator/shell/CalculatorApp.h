#pragma once
// The calculator's start-up: the working state its windows rely on, then
// the main window.

#include <memory>

namespace plat {
class MainFrame;
}

namespace praxol {

// The state of a fresh start before any preference file: conversion
// constants, property catalogue, unit lists with the SI units, built-in
// options, display units.
void BuildStartupState();

class CalculatorApp {
public:
    CalculatorApp();
    ~CalculatorApp();
    // Builds the start-up state, creates and shows the main window.
    bool Start();
    plat::MainFrame* Frame() const { return m_frame.get(); }

private:
    std::unique_ptr<plat::MainFrame> m_frame;
};

} // namespace praxol
