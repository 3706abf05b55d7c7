#pragma once
// A controller that runs work on one unit (an analysis, a calibration, a
// service test, a window). The instrument system keeps its controllers and
// releases them with itself.

class CInstrumentControllerBase {
public:
    virtual ~CInstrumentControllerBase() = default;
};
