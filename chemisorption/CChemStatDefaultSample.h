#pragma once
// The default static-chemisorption sample: the document whose file (the
// program's default sample file) holds the settings new samples start
// from. (The sample's subsets are the chemisorption sample's own; until
// they exist the default sample keeps its sample-identification text.)

#include "foundation/CCoordSubset.h"

class CFileManager;

class CChemStatDefaultSample : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 501;
    CChemStatDefaultSample(CFileManager* manager, const CFileSpec& file, const CStr& family, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override { m_identification = CStr(u"Sample-1"); }
    uint32_t GetStreamSize() const override { return 1 + uint32_t(m_identification.GetStreamSize()); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    const CStr& GetIdentification() const { return m_identification; }
    // The sample's editor window; counted here until the editors exist.
    plat::Window* OpenWindow() override
    {
        ++m_openCalls;
        return nullptr;
    }
    int OpenWindowCalls() const { return m_openCalls; }

private:
    CStr m_identification;
    int m_openCalls = 0;
};

// The chemisorption sample's services that the start-up calls.
CChemStatDefaultSample* MakeDefaultChemiSample(CFileManager* manager, CCoordSubset* owner, const CStr& family,
                                               int mode, const CFileSpec& file);
// Registers the document factories of the file types 501, 341, 725, 502,
// 320 and 503.
void RegisterDocumentFactories(int flag);
