#pragma once
// The small hierarchical state machine behind every step-by-step instrument
// operation. A CWizzardState reacts to the four wizard buttons, offers a page
// and passes what it does not handle to its parent; a CWizzardStateMgr owns
// one current sub-state known by a 16-bit id; a CWizzardHandler is the top:
// it holds the four button descriptors, the transition table, the button bar
// and the page host.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "foundation/CStr.h"

class CMMFrameInterface;
class CMMViewFrame;
class CWizardHeaderViewBase;
class CWizzardButtonView;
class CWizzardView;

class CWizzardState {
public:
    enum Status { Inactive = 0, Active = 3 };

    explicit CWizzardState(CWizzardState* parent);
    virtual ~CWizzardState();
    CWizzardState(const CWizzardState&) = delete;
    CWizzardState& operator=(const CWizzardState&) = delete;

    virtual bool IsButtonUsable(int index);
    virtual void OnButton(int index);
    virtual void OnButton1() {}
    virtual void OnButton0() {}
    virtual void OnButton2() {}
    virtual void OnButton3() {}
    virtual void Enter() { m_status = Active; }
    virtual void Leave() { m_status = Inactive; }
    virtual void EnableButton(int index, bool value);
    virtual void SetButtonCaption(int index, const CStr& text);
    virtual void UpdateView();
    virtual CMMFrameInterface* GetPage(CWizzardView* view);
    virtual CMMFrameInterface* GetCurrentPage();
    virtual void OnHook(int, int) {}
    virtual int GetStreamSize() { return 0; }
    virtual void Load(std::istream&) {}
    virtual void Save(std::ostream&) {}
    virtual int Resume();
    virtual void OnStateChanged();
    virtual CWizzardButtonView* GetButtonView();

    CWizzardState* GetParent() const { return m_parent; }
    int GetStatus() const { return m_status; }

protected:
    // Dispatches a button to this state's own handlers.
    void DispatchButton(int index);

    int32_t m_status = Inactive;
    CWizzardState* m_parent;
};

class CWizzardStateMgr : public CWizzardState {
public:
    explicit CWizzardStateMgr(CWizzardState* parent);
    ~CWizzardStateMgr() override;

    void OnButton(int index) override;
    void Enter() override;
    void Leave() override;
    CMMFrameInterface* GetPage(CWizzardView* view) override;
    int GetStreamSize() override { return 2; }
    void Load(std::istream& in) override;
    void Save(std::ostream& out) override;
    int Resume() override;

    virtual void FollowTransition(int) {}

    // Drops the current sub-state, installs the new one (owned) under the id,
    // enters it when asked and updates the view.
    void ChangeState(CWizzardState* state, int16_t id, bool enter);
    int16_t GetCurrentStateId() const { return m_currentId; }
    CWizzardState* GetCurrentState() const { return m_current; }

protected:
    void DropCurrentState();

    CWizardHeaderViewBase* m_headerView = nullptr;
    int16_t m_currentId = -1;
    CWizzardState* m_current = nullptr;
};

class CWizzardHandler : public CWizzardStateMgr {
public:
    static constexpr int ButtonCount = 4;
    static constexpr uint32_t FirstButtonId = 500;

    CWizzardHandler();
    ~CWizzardHandler() override;

    bool IsButtonUsable(int index) override;
    void Leave() override;
    void EnableButton(int index, bool value) override;
    void SetButtonCaption(int index, const CStr& text) override;
    void UpdateView() override;
    CMMFrameInterface* GetCurrentPage() override;
    void OnStateChanged() override {}
    CWizzardButtonView* GetButtonView() override { return m_buttonView; }
    void FollowTransition(int key) override;

    virtual void ShowButton(int index, bool value);
    virtual CWizzardButtonView* CreateButtonView(CMMViewFrame* frame);
    virtual CWizzardView* CreateWizardView(CMMViewFrame* frame);
    virtual CWizzardView* GetWizardView() { return m_wizardView; }
    virtual CWizzardState* CreateState(int16_t) { return nullptr; }

    void AddTransition(uint16_t from, uint16_t key, uint16_t to);
    void ForgetButtonView() { m_buttonView = nullptr; }
    void ForgetWizardView() { m_wizardView = nullptr; }
    // Deletes the page on show; a wizard whose pages refer to its own parts
    // calls it first thing in its destructor.
    void ClosePage();
    CWizardHeaderViewBase* GetHeaderView() const { return m_headerView; }
    void SetHeaderView(CWizardHeaderViewBase* header) { m_headerView = header; }

    bool IsShown(int index) const { return index >= 0 && index < ButtonCount && m_shown[index]; }
    bool IsEnabledFlag(int index) const { return index >= 0 && index < ButtonCount && m_enabled[index]; }
    const CStr& GetCaption(int index) const { return m_captions[index < 0 || index >= ButtonCount ? 0 : index]; }
    size_t TransitionCount() const { return m_transitions.size(); }

private:
    struct Transition {
        uint16_t from;
        uint16_t key;
        uint16_t to;
    };
    std::vector<Transition> m_transitions;
    uint16_t m_shown[ButtonCount] = {1, 1, 1, 1};
    uint16_t m_enabled[ButtonCount] = {1, 1, 1, 1};
    CStr m_captions[ButtonCount];
    CWizzardButtonView* m_buttonView = nullptr;
    CWizzardView* m_wizardView = nullptr;
};
