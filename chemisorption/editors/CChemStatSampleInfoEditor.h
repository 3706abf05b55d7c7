#pragma once
// The information pages of the chemisorption documents, in the editor
// frame of their document: the page of a sample (template 13042), of the
// default sample (13044) and of a method (13046), and the sub-editor with
// the metal-table (502), import (500) and log-comment (501) buttons they
// share.

#include <functional>
#include <memory>

#include "forms/CMMBaseView.h"
#include "samples/SmpInfoEditorBase.h"

class CChemStatSampleInfo;
class CMMRadioField;
class CMassFieldsSubEditor;
class CFileSpec;
class NewSampleIDControl;
struct zEvent;

class CChemStatSampleSubEditor : public CSubEditor {
public:
    enum : uint32_t { ImportButton = 500, CommentButton = 501, MetalTableButton = 502 };
    // Opens (or brings to the front) the metal-table page of the window
    // that shows the information; the metal-table editor comes with the
    // metals library.
    using MetalTableOpener = std::function<void(CChemStatSampleInfo& info, plat::Window* owner)>;
    // Lets the user choose the sample file to import from; false when none.
    using ImportFileChooser = std::function<bool(CFileSpec& chosen)>;

    CChemStatSampleSubEditor(CMMBaseView* view, CChemStatSampleInfo* info);

    int OnMetalTable(zEvent*);
    int OnImport(zEvent*);
    int OnComment(zEvent*);

    static void SetMetalTableOpener(MetalTableOpener opener);
    static void SetImportFileChooser(ImportFileChooser chooser);

private:
    CChemStatSampleInfo* m_info;
};

class CChemStatSampleInfoEditor : public SmpInfoEditorBase {
public:
    static constexpr int TemplateId = 13042;
    enum : uint32_t { ModeFirst = 1074, ModeLast = 1075 };

    // A page of the container; the mode buttons follow the lock mask of
    // the file's holders.
    CChemStatSampleInfoEditor(CChemStatSampleInfo* info, CContainer* container);

    int OnModeCommitted(zEvent*);
    CMMRadioField* GetModeField() const { return m_mode; }
    CChemStatSampleSubEditor* GetSubEditor() const { return m_sub.get(); }

private:
    CChemStatSampleInfo* m_chemInfo;
    short m_modeValue = 0;
    CMMRadioField* m_mode = nullptr;
    std::unique_ptr<CChemStatSampleSubEditor> m_sub;
};

class CChemStatDefaultSmpInfoEditor : public SampleIDEditor {
public:
    static constexpr int DefaultTemplateId = 13044;
    static constexpr int MethodTemplateId = 13046;
    // The handler of a mode change in a default sample's editor: answers
    // whether the holders of the file took the new mode. Shared with the
    // gas-adsorption default sample's editor.
    using ModeHandler = std::function<bool(CChemStatSampleInfo& info, uint16_t newMode, plat::Window* owner)>;

    CChemStatDefaultSmpInfoEditor(int templateId, NewSampleIDControl* idTemplate, CChemStatSampleInfo* info,
                                  CContainer* container);

    int OnModeCommitted(zEvent*);
    bool IsMethodEditor() const { return m_method; }
    CMMRadioField* GetModeField() const { return m_mode; }
    CChemStatSampleSubEditor* GetSubEditor() const { return m_sub.get(); }

    static void SetModeHandler(ModeHandler handler);
    static const ModeHandler& GetModeHandler();
    // The gas-adsorption default page's selector request: request 5, kind
    // 4 (mode 1) or 8 (mode 0), about the file; error 1810 when the answer
    // is not 1.
    static bool DefaultModeHandler(CChemStatSampleInfo& info, uint16_t newMode, plat::Window* owner);

private:
    CChemStatSampleInfo* m_chemInfo;
    bool m_method;
    uint16_t m_acceptedMode = 0;
    short m_modeValue = 0;
    CMMRadioField* m_mode = nullptr;
    std::unique_ptr<CMassFieldsSubEditor> m_mass;
    std::unique_ptr<CChemStatSampleSubEditor> m_sub;
};

// Adds the information page of the document to its editor frame: 13042
// for a sample, 13044 for the default sample, 13046 for a method. 0 when
// the template cannot be made.
uint16_t OpenChemStatSampleInfoEditor(CChemStatSampleInfo& info, NewSampleIDControl* idTemplate, int templateId,
                                      CContainer* container);
