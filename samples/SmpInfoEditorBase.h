#pragma once
// The sample information editor every kind's information editor derives
// from: the prompt answers under their captions (prompts 2 to 4 shown only
// while in use), the mass and density, the comment. SampleIDEditor: the
// sample-ID settings of a method or default document with the prompts
// and their captions. AddPromptCaptionFields: the caption of prompt 1 (and
// of prompt 2) as an edit field or a static text, by the control's kind.

#include <cstdint>

#include "forms/CMMFormDialog.h"

class CSampleInformationBase;
class CMassFieldsSubEditor;
class NewSampleIDControl;

class SmpInfoEditorBase : public CMMFormDialog {
public:
    SmpInfoEditorBase(int templateId, CSampleInformationBase* info, plat::Window* parent);
    ~SmpInfoEditorBase() override;

    bool OnInitDialog() override;
    void UpdatePrompts();

    CSampleInformationBase* GetInformation() const { return m_info; }
    CMassFieldsSubEditor* GetMassEditor() const { return m_massEditor; }
    uint16_t GetAcceptedDataType() const { return m_acceptedDataType; }

protected:
    bool HasControl(uint32_t id) const;
    void BuildFields();

    CSampleInformationBase* m_info;
    uint16_t m_acceptedDataType;
    CMassFieldsSubEditor* m_massEditor = nullptr;
};

class SampleIDEditor : public CMMFormDialog {
public:
    SampleIDEditor(int templateId, NewSampleIDControl* idTemplate, CSampleInformationBase* info,
                   plat::Window* parent);

    bool OnInitDialog() override;

    NewSampleIDControl* GetIdTemplate() const { return m_idTemplate; }

private:
    bool HasControl(uint32_t id) const;
    void BuildFields();

    NewSampleIDControl* m_idTemplate;
    CSampleInformationBase* m_info;
};

class CSubEditor;
void AddPromptCaptionFields(CSampleInformationBase* info, CSubEditor* subEditor);
