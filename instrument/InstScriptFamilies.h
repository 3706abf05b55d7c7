#pragma once
// What the instrument system does for the script families: the start of
// the instrument manager sets up family 0 (before any unit is created, also
// when none is configured); the shut-down of the instrument system releases
// the families' step prototypes; a unit's configuration adds its condition
// inputs to family 0.
//
// The script families stand above the instrument: the program's start-up
// registers what these do (app/ServicesRegistrations.cpp), and a call
// through one that is not set throws std::logic_error naming it.

#include <cstdint>
#include <functional>

void OnInstrumentManagerStart();
void OnInstrumentSystemShutDown();
// Adds a condition input of the unit (its number and the id of its text) to
// family 0.
void AddScriptConditionInput(uint16_t input, uint32_t textId);

void SetScriptFamilySetUp(std::function<void()> setUp);
void SetScriptFamilyRelease(std::function<void()> release);
void SetScriptConditionInputAdder(std::function<void(uint16_t input, uint32_t textId)> add);
