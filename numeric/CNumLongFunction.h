#pragma once
// A computation that runs in steps, so that a caller could interleave it with
// other work. State 0 not started, 1 running, 2 finished.

#include <cstdint>

class CNumLongFunction {
public:
    virtual ~CNumLongFunction() = default;
    virtual void Init() {}
    virtual void Finish() {}
    // True while more steps are needed.
    virtual bool Step() = 0;

    // Runs to the end: Init, Step until it answers false, Finish.
    void Run();
    // Finishes a running computation and returns to state 0.
    void Reset();
    int32_t GetState() const { return m_state; }

private:
    int32_t m_state = 0;
};
