#pragma once
// The base of the degas accessory systems: the kind of sample reference
// the accessory's ports hold comes from the system that a program builds.

class CQuellonSample;

class CQuellonBase {
public:
    virtual ~CQuellonBase() = default;
    // A new reference without a sample.
    virtual CQuellonSample* NewSample() = 0;
};
