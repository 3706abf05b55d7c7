#pragma once
// The script analysis conditions: which script a script sample runs (a
// name and the ordered step list). A child of a script sample, or the root
// of a conditions file. Its own record is small (version 3: name, 16-bit
// segment id); the step list is stored in a sequential segment of the file
// (ids 3100 to 3409). A new step list goes to a new segment first; the old
// segment is removed only once the record naming the new one is written,
// so a failed write leaves the stored conditions readable.

#include <cstdint>

#include "files/CCoordSubset.h"
#include "scripts/CScrAnlScript.h"

class CMMBaseView;
class CScrAnalysisCondNoviceSubEditor;

class CScrAnalysisCond : public CCoordSubset {
public:
    static constexpr uint16_t SegmentBase = 1100;
    static constexpr uint8_t RecordVersion = 3;
    static constexpr int OldNameBytes = 41;

    // A child of a script sample.
    CScrAnalysisCond(uint32_t family, CCoordSubset* parent);
    // The root of a conditions file.
    CScrAnalysisCond(uint32_t family, Hub* hub, const CFileSpec& fileSpec, int mode);
    ~CScrAnalysisCond() override;

    uint16_t GetSubsetId() const override { return m_family == 1 ? 1621 : 1052; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    CStr GetName() const override { return m_name; }
    void SetName(const CStr& text) override { m_name = text; }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(m_name.GetStreamSize()) + 3; }
    // The report part: the name (texts 2071, 2072), then the step table;
    // context is the CReportTypeData, model the CReportModel; gives the
    // last item added.
    void* AddReportSection(void* context, void* model, void* previous) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return RecordVersion; }

    // Removes the segment of the step list; always 1.
    int ReleaseSegment(CSubsetFile* file);
    bool ReadStepList(CSubsetFile* file);
    // Writes the step list into a new segment; the segment id becomes the
    // new one (the old segment stays until it is released).
    bool WriteStepList(CSubsetFile* file);

    uint32_t GetFamily() const { return m_family; }
    CScrAnlScript& GetStepList() { return m_steps; }
    uint16_t GetSegmentId() const { return m_segmentId; }

private:
    void ReadAfterAttach();

    uint32_t m_family;
    CStr m_name;
    CScrAnlScript m_steps;
    uint16_t m_segmentId = 0;

    // --- the editors (CScrAnalysisCondEditor.cpp) ---
public:
    static constexpr int EditorTemplateId = 1122;
    // The full editor in the editor container; 0 when its template cannot be made.
    uint16_t Edit(void* container) override;
    // The novice sub-editor of the simple script sample editor (the view owns it).
    CScrAnalysisCondNoviceSubEditor* MakeNoviceSubEditor(CMMBaseView* view);
    // The name as the editors' fields bind it.
    CStr& NameText() { return m_name; }
};
