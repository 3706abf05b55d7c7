#pragma once
// The dictionary of sample values that a script-defined report receives:
// the report run gives it (an interpreter dictionary, passed as void*) and
// reads it back afterwards; a sample document sets its items by key.
// Every setter runs on the thread that holds the interpreter.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"

// Passes an object of the interpreter on; for a call that answered none
// the interpreter's error is set and raised as the script run's failure
// (pyvalues::PyFailure), which the run turns into its error text.
void* PyExpectNonNull(void* object);

class ScriptDictionary {
public:
    explicit ScriptDictionary(void* dictionary) : m_dictionary(dictionary) {}

    void SetInteger(const char* key, long long value);
    void SetFloat(const char* key, double value);
    void SetText(const char* key, const CStr& text);
    void SetFloatList(const char* key, const std::vector<double>& values);

private:
    void Set(const char* key, void* owned);
    void* m_dictionary;
};
