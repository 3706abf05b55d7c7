#pragma once
// The free space of a chemisorption sample's collected data: whether the
// analysis used entered or measured free space, the entered values, the
// values the unit measured with the code it reported for each, and
// whether a second free-space value is in use.
//
// Record, version 2 (44 bytes): type i16, second in use u8, entered first
// and second f64, first measured i16, measured first f64, first code i16,
// second measured i16, measured second f64, second code i16. Version 1:
// type, measured first, entered first, first measured, first code.

#include <memory>

#include <pugixml.hpp>

#include "foundation/CDataContainer.h"
#include "adsorptives/InstQuantities.h"

class CFreeSpace;
class CFreeSpaceOptions;

class CChemStatCollFreespace : public CDataContainer {
public:
    enum : int16_t { Measured = 0, Entered = 1 };

    explicit CChemStatCollFreespace(bool secondValueInUse);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 44; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    int16_t GetType() const { return m_type; }
    void SetType(int16_t type) { m_type = type; }
    uint8_t IsSecondValueInUse() const { return m_secondInUse; }
    DFreespaceVolume GetFirstValue() const;
    DFreespaceVolume GetSecondValue() const;
    bool IsFirstMeasured() const { return m_firstMeasured != 0; }
    bool IsSecondMeasured() const { return m_secondMeasured != 0; }
    int16_t GetFirstCode() const { return m_firstCode; }
    int16_t GetSecondCode() const { return m_secondCode; }
    DFreespaceVolume GetEnteredFirst() const { return m_enteredFirst; }
    DFreespaceVolume GetEnteredSecond() const { return m_enteredSecond; }
    DFreespaceVolume GetMeasuredFirst() const { return m_measuredFirst; }
    DFreespaceVolume GetMeasuredSecond() const { return m_measuredSecond; }
    void SetEnteredSecond(double v) { m_enteredSecond = DFreespaceVolume(v); }
    // The entered values themselves, for the fields that edit them.
    DFreespaceVolume& EnteredFirst() { return m_enteredFirst; }
    DFreespaceVolume& EnteredSecond() { return m_enteredSecond; }
    // Measured type with a needed value not measured yet.
    bool IsMeasurementMissing() const;
    // A code: the measured first value (answers 1); code 0: the entered
    // first value (answers 0).
    int16_t SetMeasuredFreeSpace(double value, int16_t code);
    // The second value as the unit measured it.
    void SetMeasuredSecond(double value, int16_t code);
    void CopyFromConditions(const CFreeSpaceOptions& options);
    void CopyEnteredFrom(const CChemStatCollFreespace& other);
    void CopyMeasuredFrom(const CChemStatCollFreespace& other);
    // The reduction's source: its first slot holds the second value, its
    // second slot the first value.
    std::shared_ptr<CFreeSpace> BuildFreeSpaceSource() const;
    // Appends the free space's elements to "sampleInformation".
    void ExportXml(pugi::xml_node sampleInformation) const;

private:
    int16_t m_type = Entered;
    uint8_t m_secondInUse = 0;
    DFreespaceVolume m_enteredFirst;
    DFreespaceVolume m_enteredSecond;
    int16_t m_firstMeasured = 0;
    DFreespaceVolume m_measuredFirst;
    int16_t m_firstCode = 0;
    int16_t m_secondMeasured = 0;
    DFreespaceVolume m_measuredSecond;
    int16_t m_secondCode = 0;
};
