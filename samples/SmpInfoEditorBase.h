#pragma once
// The sample information page every kind's information page derives from,
// in the editor frame of its document: the prompt answers under their
// captions (prompts 2 to 4 shown only while in use), the mass and density,
// the comment, the method. SampleIDEditor: the page of the sample-ID
// settings of a method or default document with the prompts and their
// captions. AddPromptCaptionFields: the caption of prompt 1 (and
// of prompt 2) as an edit field or a static text, by the control's kind.

#include <cstdint>

#include "forms/Editor.h"
#include "foundation/Hub.h"

class CSampleInformationBase;
class CMassFieldsSubEditor;
class NewSampleIDControl;
class CMethodCombo;
struct zEvent;

class SmpInfoEditorBase : public CMMIEditor {
public:
    // A page of the container on the information (its document's file is
    // the page's file); a derived page adds its fields, then attaches them.
    SmpInfoEditorBase(int templateId, CSampleInformationBase* info, CContainer* container);
    ~SmpInfoEditorBase() override;

    void UpdatePrompts();

    // A kind's editor changed the information's collected-data type: a
    // refused change puts the accepted type back and refreshes the fields.
    virtual void OnCollectedDataTypeChanged();
    // Asks the file's other holders whether the sample holds data (asking
    // the user, text 1820, when it does or they cannot tell), then sets the
    // sample's status; a refused status change shows text 1810.
    virtual bool ChangeCollectedDataType(uint16_t type);
    // The method picker's choice: a sample takes the chosen method's
    // settings as for a new sample and the frame's pages show them; a
    // method that cannot be applied is reported for its file. Always
    // answers 1 (the choice is handled).
    virtual int OnMethodChanged(zEvent* event);

    CSampleInformationBase* GetInformation() const { return m_info; }
    CMassFieldsSubEditor* GetMassEditor() const { return m_massEditor; }
    uint16_t GetAcceptedDataType() const { return m_acceptedDataType; }
    CMethodCombo* GetMethodPicker() const { return m_methodPicker; }

protected:
    bool HasControl(uint32_t id);
    void BuildFields();

    CSampleInformationBase* m_info;
    CBaseMMI m_hubClient;
    uint16_t m_acceptedDataType;
    CMassFieldsSubEditor* m_massEditor = nullptr;
    CMethodCombo* m_methodPicker = nullptr;
};

class SampleIDEditor : public CMMIEditor {
public:
    // A page of the container on the document's sample-ID template and
    // information; a derived page adds its fields, then attaches them.
    SampleIDEditor(int templateId, NewSampleIDControl* idTemplate, CSampleInformationBase* info,
                   CContainer* container);

    NewSampleIDControl* GetIdTemplate() const { return m_idTemplate; }

protected:
    bool HasControl(uint32_t id);

private:
    void BuildFields();

    NewSampleIDControl* m_idTemplate;
    CSampleInformationBase* m_info;
};

class CSubEditor;
void AddPromptCaptionFields(CSampleInformationBase* info, CSubEditor* subEditor);
