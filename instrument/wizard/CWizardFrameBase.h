#pragma once
// An instrument frame with a list of named pages between which the user
// switches with a combo in the header row (the wizard itself and further
// monitoring pages), and that header row: a text and the page combo.

#include <vector>

#include "forms/CMMView.h"
#include "instrument/CInstrumentSystemFrame.h"

class CWizardHeaderViewBase;
class CMMStaticField;
template <class T> class CMMComboBoxTypedField;

class CWizardFrameBase : public CInstrumentSystemFrame {
public:
    struct PageEntry {
        int key;
        CStr caption;
        uint8_t replace;
    };

    explicit CWizardFrameBase(CInstrumentControllerBase* controller);
    ~CWizardFrameBase() override;

    int RequiredClientHeight() override { return 0; }
    int RequiredClientWidth() override { return 0; }
    virtual CWizardHeaderViewBase* CreateHeaderView() = 0;
    virtual CMMFrameInterface* CreatePageView(int) { return nullptr; }

    bool AddPage(const CStr& caption, int key, bool replace);
    void SelectPage(int key);
    const CStr& GetPageCaption(int index) const;
    const std::vector<PageEntry>& Pages() const { return m_pages; }
    int GetCurrentPageKey() const { return m_currentKey; }

private:
    int m_currentKey = 0;
    std::vector<PageEntry> m_pages;
};

class CWizardHeaderViewBase : public CMMView {
public:
    static constexpr uint32_t PageComboId = 1441;
    static constexpr int TextId = 2029;

    explicit CWizardHeaderViewBase(CWizardFrameBase* frame);
    ~CWizardHeaderViewBase() override;

    void SelectKey(int key);
    int OnPageSelected(zEvent* event);
    CMMComboBoxTypedField<int>* GetPageCombo() const { return m_combo; }
    // Shows or hides the page choice: the combo with its "Show:" label.
    void ShowPageChoice(bool on);
    CMMStaticField* GetPageLabel() const { return m_label; }
    int GetSelectedValue() const { return m_selected; }

protected:
    CWizardFrameBase* m_wizardFrame;
    CMMComboBoxTypedField<int>* m_combo = nullptr;
    CMMStaticField* m_label = nullptr;
    int m_selected = -1;
    int m_last = -1;
};
