#pragma once
// What the sample information editors need of the sample-ID template and of
// the sample mass, until the sample information classes take these over.

#include <cstdint>

#include "foundation/CStr.h"

// The sample-ID template of a document: the ID pattern with '~' digit
// places, its counter, the work text shown as an example, and the
// file-name template ("$" stands for the ID).
class ISampleIdTemplate {
public:
    virtual ~ISampleIdTemplate() = default;
    virtual CStr FormatSampleId() const = 0;
    virtual void SetCounterFor(uint32_t counter) = 0;
    virtual void SetIdTemplate(const CStr& pattern) = 0;
    virtual CStr& WorkText() = 0;
    virtual CStr& FileNameTemplate() = 0;
};

// The sample mass: mass, tare and density in internal units, and the mass
// type (0 the mass is entered, 1 tare and total are).
class ISampleMassAccess {
public:
    virtual ~ISampleMassAccess() = default;
    virtual double& Mass() = 0;
    virtual double& Tare() = 0;
    virtual double& Density() = 0;
    virtual uint16_t& MassType() = 0;
};
