#pragma once
// The view factory of the instrument log: the categories its views show
// and the view it makes. (The log view window itself belongs to the log
// view service; the view made here records what it shows.)

#include <bitset>

#include "app/NInstLog.h"

class CInstLogView : public NInstLog::CView {
public:
    explicit CInstLogView(std::bitset<8> categories) : m_categories(categories) {}
    bool ShowsCategory(int category) const
    {
        return category >= 0 && category < 8 && m_categories.test(size_t(category));
    }
    std::bitset<8> Categories() const { return m_categories; }

private:
    std::bitset<8> m_categories;
};

class CInstLogViewFactory : public NInstLog::CViewFactory {
public:
    explicit CInstLogViewFactory(std::shared_ptr<CInstrumentSettings> settings) : m_settings(std::move(settings)) {}
    void SetCategoryEnabled(int category, bool on)
    {
        if (category >= 0 && category < 8)
            m_categories.set(size_t(category), on);
    }
    std::unique_ptr<NInstLog::CView> CreateView(NInstLog::CInstLogBase&, plat::Window*, int, int, int, int) override
    {
        return std::make_unique<CInstLogView>(m_categories);
    }

private:
    std::shared_ptr<CInstrumentSettings> m_settings;
    std::bitset<8> m_categories;
};
