#pragma once
// The simple editor of a script sample: the sample information, the
// conditions file to run (the novice sub-editor, steps read-only) and the
// report options on one page, with import of the settings of another script
// sample and save-as. The import button is locked while the sample holds
// data (status 1, 2 or 4).

#include <cstdint>
#include <functional>

#include "forms/Editor.h"

class CContainer;
class CMMButtonField;
class CScrAnalysisCondNoviceSubEditor;
class CScrSample;
struct zEvent;

class CScrSimpleSampleEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 1120;
    static constexpr uint32_t ImportId = 1661, SaveAsId = 1663;
    static constexpr int ImportTitleId = 2080, SaveAsTitleId = 2087, ChooseLabelId = 2429, SaveLabelId = 2422,
                         SaveFailedId = 2062;

    // Where the editors of the sample information and of the report options
    // come from (the service-test side supplies them): a sub-editor on the
    // simple page, or a page of the full editor in the container (true when
    // made). Without a maker the part gets no editor.
    using PartSubEditorMaker = std::function<CSubEditor*(CMMBaseView& view, CScrSample& sample)>;
    using PartPageMaker = std::function<bool(CContainer& container, CScrSample& sample)>;
    static void SetInformationSubEditorMaker(PartSubEditorMaker maker);
    static void SetReportOptionsSubEditorMaker(PartSubEditorMaker maker);
    static void SetInformationPageMaker(PartPageMaker maker);
    static void SetReportOptionsPageMaker(PartPageMaker maker);
    static bool MakeInformationPage(CContainer& container, CScrSample& sample);
    static bool MakeReportOptionsPage(CContainer& container, CScrSample& sample);

    CScrSimpleSampleEditor(int templateId, CScrSample* sample, CContainer* container);
    ~CScrSimpleSampleEditor() override;

    // Copies the settings of another script sample; on success the fields are
    // shown again and the editor is modified. A failed copy is reported and
    // leaves the sample as it was.
    bool ImportFrom(const CFileSpec& file);
    // Writes the sample to another file; a failure shows text 2062 and keeps
    // the editor modified.
    bool SaveAsFile(const CFileSpec& file);

    CScrSample* GetSample() const { return m_sample; }
    CScrAnalysisCondNoviceSubEditor* GetConditionsEditor() const { return m_conditions; }
    CMMButtonField* GetImportButton() const { return m_import; }
    CMMButtonField* GetSaveAsButton() const { return m_saveAs; }

private:
    int OnImport(zEvent* event);
    int OnSaveAs(zEvent* event);
    // OK saves through the editor container, Cancel closes it (asking about
    // unsaved changes), as the container's own Save and Close do.
    int OnOkButton(zEvent* event);
    int OnCancelButton(zEvent* event);

    CScrSample* m_sample;
    CScrAnalysisCondNoviceSubEditor* m_conditions = nullptr;
    CMMButtonField* m_import = nullptr;
    CMMButtonField* m_saveAs = nullptr;
};
