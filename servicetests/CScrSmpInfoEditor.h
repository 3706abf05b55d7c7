#pragma once
// The editors of a script sample's information: the full page of the
// sample's editor (template 1121) and the smaller sub-editor of the simple
// editor's page.

#include "forms/CMMBaseView.h"
#include "forms/Editor.h"

class CContainer;
class CScrSample;
class CScrSampleInfo;
struct zEvent;

class CScrSmpInfoEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 1121;
    enum Control : uint32_t {
        Description1 = 1012, Prompt1 = 1000, Description2 = 1043, Prompt2 = 1031, Description3 = 1066,
        Prompt3 = 1056, Comment = 1117, Prefix = 504, PrefixLabel = 503, AddCommentButton = 1664, ImportButton = 1661,
        SaveAsButton = 1663, Confirm = 1669, Number = 1670,
    };
    static constexpr int PrefixChars = 2;
    static constexpr int TextImportTitle = 2080, TextSaveAsTitle = 2087, TextChoose = 2429, TextSave = 2422,
                         TextSaveFailed = 2062;

    CScrSmpInfoEditor(CScrSample* sample, CContainer* container);
    ~CScrSmpInfoEditor() override;

    // The buttons' actions (the tests call them with a file).
    bool AddComment();
    bool ImportFrom(const CFileSpec& file);
    bool SaveAsFile(const CFileSpec& file);

private:
    int OnAddComment(zEvent* event);
    int OnImport(zEvent* event);
    int OnSaveAs(zEvent* event);

    CScrSample* m_sample;
    CScrSampleInfo* m_info;
};

// The sub-editor of the simple page: description 1 (51 characters) under
// prompt 1, description 2 (41) under prompt 2, the prefix (3 characters).
class CScrSmpInfoSubEditor : public CSubEditor {
public:
    static constexpr int PrefixChars = 3;
    CScrSmpInfoSubEditor(CMMBaseView* view, CScrSampleInfo* info);
};
