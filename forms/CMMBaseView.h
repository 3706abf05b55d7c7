#pragma once
// The common part of every window that holds fields: form views, plain
// views, drawing views and form dialogs. It keeps the fields by control id
// and the sub-editors, the title, the modified flag and the current field,
// runs the tab order between views and Alt+letter mnemonics, refreshes and
// enables fields, and measures control texts against their controls.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "forms/CEventServer.h"
#include "foundation/CStr.h"

namespace plat { class Window; }
class CMMField;
class CSubEditor;

// Control ids of the two tab guards of a form view.
constexpr uint32_t TabGuardStartId = 2140;
constexpr uint32_t TabGuardEndId = 2141;

class CMMBaseView : public CEventServer {
public:
    explicit CMMBaseView(int templateId = 0);
    ~CMMBaseView() override;

    virtual void SetTitle(const CStr& title);
    virtual plat::Window* GetWnd() = 0;
    virtual void FocusCurrentField();
    virtual bool IsEnabled();
    virtual bool IsReady() { return true; }
    virtual bool AttachFields();
    virtual bool HasFields() { return !m_fields.empty(); }
    virtual void SetModified(bool on) { m_modified = on; }
    virtual bool IsModified() { return m_modified; }
    virtual void ShowMessage(const CStr&) {}
    virtual bool HasErrors();
    // The first enabled field in error (null when none).
    CMMField* FirstFieldInError() const;
    virtual void OnFieldError(CMMField*) {}
    virtual void OnFieldErrorCleared(CMMField*) {}
    virtual void UpdateAllFields();
    virtual void AddLockableField(CMMField*, uint16_t) {}
    virtual void OnHook1(void*) {}
    virtual void OnHook2(void*) {}
    virtual bool HandleMnemonic(char16_t key);
    virtual void FocusCurrentFieldOnly();

    // The view owns every field given here. A field for a control that
    // already has one takes the older field's place; the older one is deleted.
    void AddField(CMMField* field);
    void InsertFieldAt(CMMField* field, int position);
    CMMField* FindField(uint32_t controlId) const;
    void EnableControl(uint32_t controlId, bool enable);
    void ShowControl(uint32_t controlId, bool show);
    void SetCommitEnabledAll(bool on);
    void DisableAll();
    void UnsubclassAll();
    CMMField* FirstField();
    // Without a current field: the preferred first one when usable, else the first.
    void ChooseCurrentField();
    CMMField* LastField();
    void CheckControlSizes();
    void CheckControlSize(plat::Window* control);
    int GetTemplateId() const { return m_templateId; }

    const CStr& GetTitle() const { return m_title; }
    CMMField* GetCurrentField() const { return m_currentField; }
    void SetCurrentField(CMMField* field) { m_currentField = field; }
    void SetPreferredFirstField(CMMField* field) { m_preferredFirst = field; }
    void SetPreferredLastField(CMMField* field) { m_preferredLast = field; }
    CMMField* GetPreferredFirstField() const { return m_preferredFirst; }
    CMMField* GetPreferredLastField() const { return m_preferredLast; }
    bool IsBeingDestroyed() const { return m_beingDestroyed; }
    // The fields in list order, and whether each was filled.
    std::vector<CMMField*> Fields() const;
    bool IsFieldInitialised(const CMMField* field) const;

    // Sub-editors register here (CSubEditor does it itself).
    void AddSubEditor(CSubEditor* editor);
    void RemoveSubEditor(CSubEditor* editor);
    const std::vector<CSubEditor*>& SubEditors() const { return m_subEditors; }

    // Wizard views re-evaluate their controls and commit their own
    // settings through these; plain views do nothing and answer 1.
    virtual void UpdateViewState() {}
    virtual int CommitViewData() { return 1; }
    // Options of listed fields (39: the method picker of a sample form).
    void SetFieldOption(CMMField* field, int option);
    bool HasFieldOption(const CMMField* field, int option) const;

    // The size log: the setting "LogDlgSizeError" is read once from the
    // program's profile; tests may set it and the log's folder here.
    static void ConfigureSizeLog(int setting, const CStr& folder);

protected:
    // The field that owns a window (any of its windows), or null.
    CMMField* FieldOfWindow(const plat::Window* window) const;
    void BeginDestruction();
    // Puts field in the place of the field of its control id, which is
    // deleted; false when no field has that id.
    bool ReplaceField(CMMField* field);

    struct Entry {
        bool initialised = false;
        CMMField* field = nullptr;
    };
    std::vector<Entry> m_fields;
    std::vector<CSubEditor*> m_subEditors;
    CStr m_title;
    CMMField* m_currentField = nullptr;
    CMMField* m_preferredFirst = nullptr;
    CMMField* m_preferredLast = nullptr;
    bool m_modified = false;
    bool m_beingDestroyed = false;
    int m_templateId;
    std::map<const CMMField*, std::set<int>> m_fieldOptions;
};

// A group of fields inside a view that is enabled, disabled and refreshed
// together. The fields belong to the view.
class CSubEditor {
public:
    explicit CSubEditor(CMMBaseView* view);
    virtual ~CSubEditor();
    CSubEditor(const CSubEditor&) = delete;
    CSubEditor& operator=(const CSubEditor&) = delete;

    virtual void Update() {}
    virtual void OnHook() {}
    virtual void EnableAll();
    virtual void DisableAll();
    virtual void HideAll();
    virtual bool IsModified();
    virtual bool HasError();

    void AddField(CMMField* field);
    CMMField* FindField(uint32_t controlId) const;
    // The view gave the control of old to field.
    void ReplaceField(CMMField* old, CMMField* field);
    CMMBaseView* GetView() const { return m_view; }

protected:
    CMMBaseView* m_view;
    std::vector<CMMField*> m_fields;
};

// The size of a dialog template in pixels; ok is false (and note 1771 is
// shown) when the template cannot be made.
struct TemplateMeasure {
    int width = 0;
    int height = 0;
    bool ok = false;
};
TemplateMeasure MeasureDialogTemplate(int templateId);
