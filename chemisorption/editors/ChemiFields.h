#pragma once
// Fields of the chemisorption forms that act when their value is committed,
// and the rule that shows fields only while a radio group holds a value.

#include <functional>
#include <utility>
#include <vector>

#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"

// A numeric field that calls a function once a typed or set value is stored.
class CChemiCommitField : public CMMNumericEditField<double> {
public:
    using CMMNumericEditField<double>::CMMNumericEditField;
    void SetOnCommit(std::function<void()> onCommit) { m_onCommit = std::move(onCommit); }
    int CommitChange() override
    {
        const int result = CMMNumericEditField<double>::CommitChange();
        if (result && m_onCommit)
            m_onCommit();
        return result;
    }
    void SetValue(double value) override
    {
        CMMNumericEditField<double>::SetValue(value);
        if (m_onCommit)
            m_onCommit();
    }

private:
    std::function<void()> m_onCommit;
};

// Fields shown only while a radio group holds a given value.
class CShowByRadio {
public:
    void Add(CMMField* field, int value) { m_entries.emplace_back(field, value); }
    // Shows each field whose value the group holds and hides the others;
    // fields listed in `hidden` stay hidden.
    void Apply(int current, const std::vector<CMMField*>& hidden = {}) const
    {
        for (const auto& [field, value] : m_entries) {
            bool show = value == current;
            for (CMMField* h : hidden)
                if (h == field)
                    show = false;
            field->Show(show);
        }
    }

private:
    std::vector<std::pair<CMMField*, int>> m_entries;
};
