#pragma once
// The stored choice of a DFT kernel, the process-wide list of kernels
// offered for choice, and the display texts of the DFT enumerations.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/TFormatter.h"
#include "numeric/CDFTModel.h"

class CDFTModelSpecEdit;
class CMMBaseView;
struct zEvent;

// Told by the editor of a DFT model choice that the user chose another
// model. Each handler runs its hook (a virtual call, so an override runs)
// and answers 0; the event is only passed through and may be null. Only the
// first pair is sent; the other two exist for implementers that want them.
class CModelSpecChangeNotify {
public:
    virtual ~CModelSpecChangeNotify() = default;
    virtual void OnModelSpecChanged() {}
    virtual int HandleModelSpecChanged(zEvent*)
    {
        OnModelSpecChanged();
        return 0;
    }
    virtual void OnSecondNotify() {}
    virtual int HandleSecondNotify(zEvent*)
    {
        OnSecondNotify();
        return 0;
    }
    virtual void OnThirdNotify() {}
    virtual int HandleThirdNotify(zEvent*)
    {
        OnThirdNotify();
        return 0;
    }
};

enum EDFTCategory : int16_t {};
enum EDFTType : int16_t { DFTTypeDft = 0 };
enum EDFTGeometry : int16_t { DFTGeometrySlit = 0 };

class CDFTModelSpec : public CDataContainer, public CDFTModelSpecBase {
public:
    CDFTModelSpec() = default;
    CDFTModelSpec(const CDFTModelSpec& other);
    CDFTModelSpec& operator=(const CDFTModelSpec& other);
    ~CDFTModelSpec() override = default;

    using CDataContainer::Read;
    using CDataContainer::Write;

    void SetDefaults() override { Clear(); }
    bool ReadBody(std::istream& in) override { return ReadData(in); }
    bool ReadData(std::istream& in);
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }
    uint32_t GetStreamSize() const override;

    // The editor of this choice over the process-wide list; it is also
    // remembered in ActiveEditor.
    CDFTModelSpecEdit* CreateEditor(CMMBaseView* view, uint32_t typeId, uint32_t geometryId, uint32_t thirdId,
                                    uint32_t modelId, CModelSpecChangeNotify* observer, bool showTypeChoice,
                                    bool onlyKind2);

    CDFTModelSpecEdit* ActiveEditor = nullptr;
};

class CDFTModelList {
public:
    static CDFTModelList& Instance();
    // Index of the first entry that is the same model, or -1.
    int Find(const CDFTModelSpecBase& choice) const;
    int GetCount() const;
    CDFTModelSpec& GetAt(int i) const;
    void Add(std::unique_ptr<CDFTModelSpec> entry);
    // Lists the kernel files of a folder, in name order: each file that
    // reads whole as a kernel becomes an available entry with the identity
    // of its header and its path; a kernel whose identity is listed already
    // is passed over. Answers how many were added.
    int AddKernelFolder(const CStr& folder);
    // The same, done when the list is first consulted (start-up names the
    // folder, the first model chooser reads it).
    void AddKernelFolderOnFirstUse(const CStr& folder) { m_pendingFolders.push_back(folder); }
    void RemoveAll();

private:
    // Reads the folders named for first use, in the order they were named.
    void ReadPendingFolders() const;

    std::vector<std::unique_ptr<CDFTModelSpec>> m_entries;
    mutable std::vector<CStr> m_pendingFolders;
};

CStr DFTCategoryText(int value);
CStr DFTTypeText(int value);
CStr DFTGeometryText(int value);

// The regularization settings of a DFT report: whether they are used, the
// kind of regularization and its fifteen parameters.
class CDFTRegularization {
public:
    enum EType : int16_t { Custom = 14 };
    static constexpr size_t ParameterCount = 15;
    CDFTRegularization();
    static CStr TypeText(int value);

    int16_t option = 0;
    int16_t regularizationType = 0;
    std::array<TFormattedNumeric<double>, ParameterCount> parameters;
};

// The member descriptions of the DFT settings objects, for the settings
// change records; run once at start-up.
void RegisterDFTMetaTypes();
