#pragma once
// The editors of the sample tube: the tube's page (CSampleTubeEditor), the
// fields of the tube data that its template holds (CSampleTubeDataEditor),
// and the list of tube files that the simple sample forms embed
// (CNoviceSampleTubeEditor). A chosen tube file is read into a tube of its
// own first; the tube takes its data only when the read succeeds.

#include <cstdint>
#include <functional>

#include "forms/CMMBaseView.h"
#include "forms/Editor.h"
#include "foundation/CStr.h"

class CFileSelectComboField;
class CSampleTube;
class CSampleTubeData;

// Reads the tube of a tube file into the tube; false (the file error shown)
// when it cannot be read, the tube as it was.
bool LoadSampleTubeFromFile(CSampleTube& tube, const CFileSpec& file);

class CSampleTubeDataEditor : public CSubEditor {
public:
    enum : uint32_t {
        ExtraOption = 106, OmitAuxVolumes = 107, TubeVolume = 105, StemFirst = 102, StemLast = 104,
        SystemFirst = 201, WarmFreeSpace = 110, ColdFreeSpace = 111, NonIdeality = 112, SealFirst = 113,
        SealLast = 115, FreeSpaceButton = 116, WarmLabel = 117, ColdLabel = 118, NonIdealityLabel = 119
    };
    static constexpr int TextStopperCaption = 7606;

    // Picks a sample and reads its warm and cold free space and its
    // non-ideality factor; false when none was picked or read. The sample
    // document installs it.
    using FreeSpaceSource = std::function<bool(double& warm, double& cold, double& nonIdeality)>;
    static void SetFreeSpaceSource(FreeSpaceSource source);

    CSampleTubeDataEditor(CSampleTubeData& data, CMMBaseView* view, int templateId);
    int OnFreeSpaceFromSample(zEvent*);

private:
    CSampleTubeData& m_data;
};

class CNoviceSampleTubeEditor : public CSubEditor {
public:
    static constexpr int32_t DocKind = 8;

    CNoviceSampleTubeEditor(CMMBaseView* view, CSampleTube* tube, uint32_t controlId);
    // The tube's name into the list, which is filled again.
    void SetTubeFileName(const CStr& name);
    int OnTubeFileSelected(zEvent*);
    CFileSelectComboField* GetFileList() const { return m_fileList; }

private:
    CSampleTube* m_tube;
    CFileSelectComboField* m_fileList = nullptr;
};

CNoviceSampleTubeEditor* CreateNoviceSampleTubeEditor(CMMBaseView* view, CSampleTube* tube, uint32_t controlId);

class CSampleTubeEditor : public CMMIEditor {
public:
    enum : uint32_t { NoviceList = 101, FileList = 10001 };

    CSampleTubeEditor(int templateId, CSampleTube& tube, CContainer* container);
    ~CSampleTubeEditor() override;

    int OnTubeFileSelected(zEvent*);
    CSampleTubeDataEditor* GetDataEditor() const { return m_dataEditor; }
    CNoviceSampleTubeEditor* GetNoviceEditor() const { return m_novice; }
    CFileSelectComboField* GetFileList() const { return m_fileList; }

private:
    CSampleTube& m_tube;
    CSampleTubeDataEditor* m_dataEditor = nullptr;
    CNoviceSampleTubeEditor* m_novice = nullptr;
    CFileSelectComboField* m_fileList = nullptr;
};

// Button 116 of the tube page: the user picks a sample file; its collected
// data give the warm and cold free space (as measured with the sample) and
// the non-ideality factor. False when no sample was picked, it did not open
// or its data have no free space.
bool ReadFreeSpaceOfChosenSample(double& warm, double& cold, double& nonIdeality);

// Start-up: the tube opens its page; button 116 reads the chosen sample.
void InstallSampleTubeEditors();
