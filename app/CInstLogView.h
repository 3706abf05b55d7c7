#pragma once
// The instrument log view: a unit's log as a list of lines, newest first,
// filtered by category check boxes and, for instrument messages, by a
// number filter; new events appear at the top as they are raised; a free
// message can be added to the log, and a log report printed from a chosen
// start date. Its choices persist per unit in subset 1020 of the unit's
// settings file.

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

#include "services/CInstLogViewFactory.h"
#include "files/CCoordSubset.h"
#include "platform/window/Controls.h"
#include "platform/window/Window.h"
#include "files/CReportDest.h"

// The view's stored choices (version 4: destination, 6 flags, filter text).
class CInstLogViewSettings : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 1020;
    // Attached to the settings file (nothing is stored without one).
    explicit CInstLogViewSettings(const CFileSpec& settingsFile);
    CInstLogViewSettings();

    uint16_t GetSubsetId() const override { return SubsetId; }
    // A subset of the unit's state file beside those of the unit's wizards.
    bool SharesItsFile() const override { return true; }
    uint8_t GetVersion() const override { return 4; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // Writes the subset; false when it cannot (the changes then stay unstored).
    bool Store();

    CReportDest destination;
    std::array<int16_t, 6> flags{1, 1, 1, 1, 1, 1};
    CStr numberText;
};

// The number-filter edit: Enter commits its text.
class CInstLogFilterEdit : public plat::Edit {
public:
    std::function<void()> onEnter;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;
};

class CInstLogView : public NInstLog::CView, public NInstLog::CObserver, public plat::Window {
public:
    static constexpr int MaxLines = 1000;
    static constexpr int IdCheckFirst = 100, IdReport = 107, IdAction = 108, IdList = 109, IdAddMessage = 110,
                         IdMessage = 111, IdNumberFilter = 112;

    CInstLogView(NInstLog::CInstLogBase& log, const CInstLogViewFactory& factory);
    ~CInstLogView() override;
    // Makes the window in the parent and fills it.
    bool Make(plat::Window* parent, const plat::Rect& rect);

    void Refill();
    void OnEvent(const NInstLog::SEvent& event) override;
    void AddLine(int category, const CStr& text, CTimeStamp time, bool append);
    void PrintLogReport(int64_t startTime);
    void Layout();

    // The number-filter text as a pattern: "regex:" + the user's own; else
    // single numbers and "*" joined as (^n$)|(^m$); empty for a range.
    static CStr NumberFilterPattern(const CStr& text);

    bool ShowsCategory(int category) const { return m_enabled.test(size_t(category < 0 || category > 5 ? 0 : category)) && category >= 0 && category < 6; }
    int16_t GetFlag(int category) const { return m_settings->flags[size_t(category)]; }
    const NInstLog::SEventFilter& GetFilter() const { return m_filter; }
    CReportDest& GetDestination() { return m_settings->destination; }
    CInstLogViewSettings& Settings() { return *m_settings; }
    plat::ListBox& List() { return m_list; }
    plat::Button& CheckBox(int category) { return m_checks[size_t(category)]; }
    CInstLogFilterEdit& NumberFilterEdit() { return m_numberEdit; }
    plat::Edit& MessageEdit() { return m_messageEdit; }
    plat::Button& AddMessageButton() { return m_addButton; }
    plat::Button& ReportButton() { return m_reportButton; }

    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnSize(int cx, int cy) override;

    // The category's name: text 2239 + category up to 6, else text 2241.
    static CStr CategoryName(int category);

    // Tests: the answer of the report dialog (start time, or none for Cancel).
    using ReportDialogRunner = std::function<bool(CInstLogView& view, int64_t& start)>;
    static void SetReportDialogRunnerForTesting(ReportDialogRunner runner);

private:
    void ReadChecks();
    void OnNumberFilterCommitted();
    void AddMessage();
    void RunReport();
    bool NumberFilterInUse() const;

    NInstLog::CInstLogBase& m_log;
    std::shared_ptr<CInstrumentSettings> m_unit;
    std::bitset<6> m_enabled;
    std::shared_ptr<CInstLogAction> m_action;
    bool m_showNumbers;
    std::unique_ptr<CInstLogViewSettings> m_settings;
    bool m_settingsStored = false;
    NInstLog::SEventFilter m_filter;
    std::array<plat::Button, 6> m_checks;
    CInstLogFilterEdit m_numberEdit;
    plat::Button m_actionButton;
    plat::Button m_reportButton;
    plat::Button m_addButton;
    plat::Edit m_messageEdit;
    plat::ListBox m_list;
    bool m_observing = false;
};

// The log window of an instrument log, as the log's view factory makes it (a
// child of parent over the given area; unplaced without a parent).
std::unique_ptr<NInstLog::CView> MakeInstLogView(CInstLogViewFactory& factory, NInstLog::CInstLogBase& log,
                                                 plat::Window* parent, int left, int top, int right, int bottom);
