#pragma once
// The degas conditions of a sample (subset 725, record "DgCond"; also the
// root of its own "*.DEG" file, one per port of the degas accessory). This
// holder keeps the record it read, byte for byte, and writes it back
// unchanged: a document that holds degas conditions neither loses nor
// alters them. A new object holds a version-1 record, the record that
// stands for the default conditions. The description is read out of the
// record for the subset's name.

#include <string>

#include "foundation/CCoordSubset.h"

class CDegasCond : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 725;
    // Records above this version are not taken.
    static constexpr uint8_t NewestVersion = 7;

    // A child of a sample or method document.
    CDegasCond(CCoordSubset* parent, uint16_t subsetId = SubsetId);
    // The root of a degas-conditions file.
    CDegasCond(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId = SubsetId);

    uint16_t GetSubsetId() const override { return m_subsetId; }
    void SetDefaults() override;
    // The record as read: the version byte and the body.
    bool Read(std::istream& in) override;
    bool Write(std::ostream& out) const override;
    uint32_t GetStreamSize() const override { return uint32_t(m_record.size()); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return NewestVersion; }
    int WriteToFile(CSubsetFile* file) override;
    // The description held in the record (empty for a version-1 record).
    CStr GetName() const override;

    // The values of another conditions object (its record); the subset id
    // and the links stay.
    void CopyFrom(const CDegasCond& other) { m_record = other.m_record; }
    const std::string& GetRecord() const { return m_record; }

private:
    uint16_t m_subsetId;
    std::string m_record;
};

// The subset factory's creator of id 725: the conditions of a file opened
// through the application's file manager.
CCoordSubset* CreateDegasCond(Hub* hub, const CFileSpec& file, int mode);
