#pragma once
// The common parts of a script-defined report: its configuration base and
// its run-state base, with the run state's description. The script engine
// that fills them comes with the script-defined reports.

#include <cstdint>
#include <memory>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

// The report's scripts, as far as a run state points at them.
class CUDRScripts {
public:
    virtual ~CUDRScripts() = default;
};

struct SUDRConfigBase {
    SUDRConfigBase();
    virtual ~SUDRConfigBase() = default;

    long flag = 0;
    short option = 0;
    unsigned long id = 0;
    CStr name; // text 3062 after construction
    uint8_t marker = 0;
};

struct SUDRState {
    virtual ~SUDRState() = default;
    virtual void Reset() = 0;

    std::shared_ptr<CDataContainer> objects[5];
    std::shared_ptr<CUDRScripts> scripts;
};

// SUDRState: its script list, as a pointer to a described object (text 3639).
void RegisterUDRStateMetaType();
