#pragma once
// The adsorptive subsets of the gas-adsorption family: the adsorptive of an
// analysis (320), the backfill gases of the preparation (334) and of the
// analysis end (335), the Psat gas of the conditions (336) and of the
// collected data (337); the adsorptive files (*.ADP, one subset 320 each)
// and the adsorptive library listed from them; and the setting of an
// adsorptive from the records of older sample files.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "adsorptives/CAdsorptiveDataSubset.h"

class CGasAdsAdsorptiveData : public CAdsorptiveDataSubset {
public:
    static constexpr uint16_t AdsorptiveFileId = 320;
    // The open mode of the library look-ups of the imports.
    static constexpr int ImportOpenMode = 512;
    // Offsets of the values read from an older ".MGD" record.
    static constexpr size_t CrossSectionOffset = 8336;
    static constexpr size_t DensityOffset = 8340;
    static constexpr size_t NonIdealityOffset = 8344;

    // The gas of an imported isotherm file.
    struct SImportedGas {
        CStr name;
        double molecularWeight = 0;
        uint8_t flag = 0;
    };

    CGasAdsAdsorptiveData(CCoordSubset* parent, uint16_t subsetId, const CStr& defaultName);
    CGasAdsAdsorptiveData(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId, const CStr& defaultName);

    // By the document's options: 5369, 5177, 5176, 5177, 5181, else 5178.
    int GetEditorTemplateId() const override;
    // The adsorptive page on that template; none (after note 1771) when the
    // template cannot be made.
    CAdsorptiveDataEditor* CreateEditor(CContainer* container) override;

    // The imports of older sample files; each first sets the defaults and
    // appends its notes to the messages.
    void SetFromLegacyRecord(CStr& messages, const uint8_t* record, size_t size);
    CCompressibilityDataContainer& SetFromImportedGas(CStr& messages, const SImportedGas& gas);
    void SetFromLegacyGasCode(CStr& messages, int code);
    void SetFromLibraryByName(CStr& messages, const CStr& name);
    void SetFromLegacyGasCodeWithDiameter(CStr& messages, int code, double diameter);

    static void RegisterMeta();

protected:
    struct LibraryEntry {};
    // A library file read as it is, without looking into the library.
    CGasAdsAdsorptiveData(Hub* hub, const CFileSpec& file, int mode, LibraryEntry);
    friend std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> ListAdsorptiveLibrary(Hub* hub, int mode);

private:
    // Copies the first library adsorptive whose adsorptive name equals this
    // one's; false when there is none.
    bool CopyFromLibrary(bool ignoreCase);
    void NotFound(CStr& messages);
    void OtherGas(CStr& messages);
};

class CAnalysisCondAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    static constexpr uint16_t SubsetId = 320;
    CAnalysisCondAdsorptiveData(CCoordSubset* owner, const CStr& defaultName)
        : CGasAdsAdsorptiveData(owner, SubsetId, defaultName)
    {
    }
};

class CPrepBackfillAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    static constexpr uint16_t SubsetId = 334;
    CPrepBackfillAdsorptiveData(CCoordSubset* owner, const CStr& defaultName)
        : CGasAdsAdsorptiveData(owner, SubsetId, defaultName)
    {
    }
};

class CTermBackfillAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    static constexpr uint16_t SubsetId = 335;
    CTermBackfillAdsorptiveData(CCoordSubset* owner, const CStr& defaultName)
        : CGasAdsAdsorptiveData(owner, SubsetId, defaultName)
    {
    }
};

// The Psat gas: subset 336 in a sample file, an ordinary adsorptive (320)
// while it reads from or writes to an adsorptive file.
class CPsatAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    static constexpr uint16_t SubsetId = 336;
    explicit CPsatAdsorptiveData(CCoordSubset* owner) : CPsatAdsorptiveData(owner, SubsetId) {}

    uint16_t GetSubsetId() const override;
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    bool IsInAdsorptiveFile() const { return m_adsorptiveFile; }

    static void RegisterMeta();

protected:
    CPsatAdsorptiveData(CCoordSubset* owner, uint16_t subsetId)
        : CGasAdsAdsorptiveData(owner, subsetId, CStr(u"N2"))
    {
    }

private:
    bool m_adsorptiveFile = false;
};

// The Psat gas of the collected data: editable in every lock state.
class CCollPsatAdsorptiveData : public CPsatAdsorptiveData {
public:
    static constexpr uint16_t SubsetId = 337;
    explicit CCollPsatAdsorptiveData(CCoordSubset* owner) : CPsatAdsorptiveData(owner, SubsetId) {}
    uint16_t GetEditLockMask() const override { return 0; }
};

// The creator of subset 320: a root adsorptive (default "N2") on a file.
CAdsorptiveDataSubset* CreateAdsorptiveFileSubset(const CFileSpec& file, int mode);
// One adsorptive per readable adsorptive file of the library folder, in
// file-name order; nothing when the folder is missing.
std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> ListAdsorptiveLibrary(Hub* hub, int mode);
