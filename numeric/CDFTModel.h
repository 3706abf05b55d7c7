#pragma once
// DFT kernels: the identity record of a kernel and the kernel file read
// into memory (pressures, pore widths and the table of model amounts).

#include <cstdint>
#include <istream>

#include "foundation/CStr.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/TNumArray.h"

class CDFTModelSpecBase {
public:
    // Widths of the narrow texts of version 0 and 1 records.
    static constexpr int NarrowGas = 4, NarrowIdentifier = 40, NarrowText3 = 40, NarrowText4 = 128;

    CDFTModelSpecBase() = default;
    CDFTModelSpecBase(const CDFTModelSpecBase&) = default;
    CDFTModelSpecBase& operator=(const CDFTModelSpecBase&) = default;
    virtual ~CDFTModelSpecBase() = default;

    void Clear();
    void Set(int category, int type, int geometry, double temperature, const CStr& gas, const CStr& identifier);
    // Every member except Kind.
    void Assign(const CDFTModelSpecBase& other);
    bool SameKind(const CDFTModelSpecBase& other) const;
    bool SameModel(const CDFTModelSpecBase& other) const;
    bool GasMatches(const CStr& name) const;
    bool TemperatureMatches(double t) const;
    // The header fields after the version byte; true when the stream held.
    bool Read(std::istream& in, uint8_t version);

    int Category = 0;
    int Type = 0;
    int Geometry = 0;
    CStr Gas;
    CStr Identifier;
    CStr Text3;
    CStr Text4;
    double Temperature = 0;
    int Kind = 0;
    CStr FilePath;
    bool Valid = false;
};

class CDFTModelBase {
public:
    virtual ~CDFTModelBase() = default;
    virtual int GetAuxCode() const = 0;
    virtual int GetCategory() const = 0;
    virtual int GetGeometry() const = 0;
    virtual bool IsGood() const = 0;

    DoubleArray Pressures;
    DoubleArray PointValues;
    DoubleArray Widths;
    DoubleMatrix Kernel;
};

class CDFTModel : public CDFTModelBase {
public:
    // Reads the kernel file at path (UTF-8 native path in the text).
    explicit CDFTModel(const CStr& path);

    int GetAuxCode() const override { return 0; }
    int GetCategory() const override { return Header.Category; }
    int GetGeometry() const override { return Header.Geometry; }
    bool IsGood() const override { return !Bad; }

    bool Bad = false;
    double RhoMin = 0;
    CDFTModelSpecBase Header;
};
