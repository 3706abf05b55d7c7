#pragma once
// The legacy subsets of an open sample file as the readers of older records
// ask for them (the compressibility table spread over child subsets).

#include "files/CLegacySubsetSource.h"

class CSubsetFile;

class CFileLegacySubsets : public CLegacySubsetSource {
public:
    CFileLegacySubsets(CSubsetFile* file, int version) : m_file(file), m_version(version) {}
    bool HasSubset(uint16_t id) const override;
    int GetFormatVersion() const override { return m_version; }
    bool ReadSubset(uint16_t id, CDataContainer& object) override;

private:
    CSubsetFile* m_file;
    int m_version;
};
