#pragma once
// The view factory of a unit's instrument log: which categories its views
// offer (a set of 6 bits, categories 0 to 5), an optional action object
// (a button caption and a handler) and whether views show event numbers.
// It makes the log view (CInstLogView) inside a window of the unit.

#include <bitset>
#include <functional>
#include <memory>

#include "services/NInstLog.h"

class CInstLogView;

// A hook for an extra button of the log view.
class CInstLogAction {
public:
    virtual ~CInstLogAction() = default;
    virtual CStr GetCaption() const = 0;
    virtual void Run(CInstLogView& view) = 0;
};

class CInstLogViewFactory : public NInstLog::CViewFactory {
public:
    explicit CInstLogViewFactory(std::shared_ptr<CInstrumentSettings> settings) : m_settings(std::move(settings)) {}
    void SetCategoryEnabled(int category, bool on)
    {
        if (category >= 0 && category < 6)
            m_categories.set(size_t(category), on);
    }
    bool IsCategoryEnabled(int category) const
    {
        return category >= 0 && category < 6 && m_categories.test(size_t(category));
    }
    std::bitset<6> GetCategories() const { return m_categories; }
    void SetAction(std::shared_ptr<CInstLogAction> action) { m_action = std::move(action); }
    const std::shared_ptr<CInstLogAction>& GetAction() const { return m_action; }
    void SetShowNumbers(bool on) { m_showNumbers = on; }
    bool GetShowNumbers() const { return m_showNumbers; }
    const std::shared_ptr<CInstrumentSettings>& GetSettings() const { return m_settings; }

    // Makes the view through the registered maker (the log window of app/).
    std::unique_ptr<NInstLog::CView> CreateView(NInstLog::CInstLogBase& log, plat::Window* parent, int left, int top,
                                                int right, int bottom) override;
    using ViewMaker = std::function<std::unique_ptr<NInstLog::CView>(CInstLogViewFactory& factory,
                                                                     NInstLog::CInstLogBase& log, plat::Window* parent,
                                                                     int left, int top, int right, int bottom)>;
    static void SetViewMaker(ViewMaker maker);

private:
    std::shared_ptr<CInstrumentSettings> m_settings;
    std::bitset<6> m_categories;
    std::shared_ptr<CInstLogAction> m_action;
    bool m_showNumbers = false;
};
