#pragma once
// A pair of pressure bounds with a kind: 1 relative (p/po), 0 absolute
// (mmHg). No order is imposed between the bounds.
//   version 2: from f64, to f64, kind i16 (19 bytes with the version byte)
//   versions 0 and 1: from, to (version 1 then two reserved u16); the kind
//   is relative when to is not above 1.5.
// CChemStatPressureRange is always absolute (0 to 1000 by default).

#include <cstdint>

#include "foundation/CDataContainer.h"

class CMMBaseView;
class CPressureRangeSubEditor;

class CPressureRange : public CDataContainer {
public:
    static constexpr int16_t Absolute = 0;
    static constexpr int16_t Relative = 1;

    CPressureRange() = default;
    CPressureRange(double from, double to, int16_t kind) : m_from(from), m_to(to), m_kind(kind) {}

    void SetDefaults() override;
    // Version 0 is a stored form of its own here.
    bool Read(std::istream& in) override;
    uint32_t GetStreamSize() const override { return 19; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    virtual void SetKind(int16_t kind) { m_kind = kind; }
    virtual void Set(double from, double to, int16_t kind);

    bool Contains(double x) const { return (m_from <= x && x <= m_to) || (m_to <= x && x <= m_from); }
    double GetFrom() const { return m_from; }
    double GetTo() const { return m_to; }
    int16_t GetKind() const { return m_kind; }
    void SetFrom(double v) { m_from = v; }
    void SetTo(double v) { m_to = v; }
    // The bounds as the editor fields bind them.
    double& FromRef() { return m_from; }
    double& ToRef() { return m_to; }

    // The two number fields of this range in a view (the view owns them).
    CPressureRangeSubEditor* CreateSubEditor(CMMBaseView* view, uint32_t fromId, uint32_t fromUnitsId,
                                                             uint32_t toId, uint32_t toUnitsId);

    static void RegisterMeta();

protected:
    uint8_t m_readVersion = 2;
    double m_from = 0;
    double m_to = 1.0;
    int16_t m_kind = Relative;
};

class CChemStatPressureRange : public CPressureRange {
public:
    CChemStatPressureRange() : CPressureRange(0, 1000, Absolute) {}
    CChemStatPressureRange(double from, double to) : CPressureRange(from, to, Absolute) {}

    void SetDefaults() override { CPressureRange::Set(0, 1000, Absolute); }
    void SetKind(int16_t) override { m_kind = Absolute; }
    void Set(double from, double to, int16_t) override { CPressureRange::Set(from, to, Absolute); }
    // A range read with another kind keeps it until the next SetRange or SetKind.
    void SetRange(double from, double to, int16_t kind = Absolute) { Set(from, to, kind); }
    void MakeAbsolute()
    {
        if (m_kind != Absolute)
            m_kind = Absolute;
    }
};
