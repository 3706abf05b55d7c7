#pragma once
// The coloured list: a list field whose items have their own text colours
// and whose Up/Down keys move the selection (with Ctrl they ask the owner
// to move the entry), and the sub-editor that owns it and hears the move
// requests through a hidden window of its own.

#include <cstdint>
#include <vector>

#include "forms/CMMBaseView.h"
#include "forms/CMMListBoxBase.h"
#include "platform/window/ColourListBox.h"

// The message id registered for a name (the same id for the same name
// throughout the process).
unsigned RegisterFormsMessage(const CStr& name);

class CMMFancyListField : public TListBoxField<plat::ColourListBox> {
public:
    CMMFancyListField(uint32_t controlId, const CStr& ownerClassName);

    bool Attach(CMMBaseView* view) override;
    void ResetContent() override;
    int AddControlString(const CStr& text) override;
    int InsertControlString(int index, const CStr& text) override;

    // The colours follow the items.
    void InsertColour(int index, plat::Color colour);
    void RemoveColour(int index);
    plat::Color GetTextColour(int index) const;
    // Up and Down move the selection, Ctrl+Up/Down ask the owner to move
    // the entry; answers -2 (the list does no keyboard selection of its own).
    int VKeyToItem(int key, int caretIndex, bool control);

    bool OnReflect(int code) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;
    bool OnChar(char16_t) override { return true; }

protected:
    void ApplyColours();
    std::vector<plat::Color> m_colours;
    CStr m_ownerClassName;
};

class CMMFancyListCtrl : public plat::Window, public CSubEditor {
public:
    CMMFancyListCtrl(CMMBaseView* view, uint32_t controlId, uint32_t style = 0);
    ~CMMFancyListCtrl() override;

    CMMFancyListField* GetListField() const { return m_list; }
    const CStr& GetClassName() const { return m_className; }
    int InsertItem(int index, const CStr& text, uint32_t data, bool select, plat::Color colour);
    void DeleteItem(int index);
    void ResetContent();

    // The owner of the list moves an entry (key Up or Down, the caret index).
    virtual void OnMoveEntry(int key, int caretIndex) = 0;

    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

    // The hidden window of a class name, or null.
    static CMMFancyListCtrl* FindByClassName(const CStr& className);

private:
    CStr m_className;
    CMMFancyListField* m_list;
};
