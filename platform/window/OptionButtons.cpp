/*
 * Keeps radio buttons in a map by index and ties them into one exclusive QButtonGroup owned by the
 * frame's widget. Attach must come before Load, since it makes the group and sets the frame and
 * first id. A click comes back through Item::OnReflect to onClick with the element's index.
 */
#include "platform/window/OptionButtons.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPointer>
#include <QWidget>

namespace plat {

struct OptionButtons::Group {
    // The frame's widget is the group's parent and may delete it first; the guarded pointer then
    // turns null and a later delete does nothing.
    QPointer<QButtonGroup> buttons;
};

// An element: its clicks reach the owner's handler with its index.
class OptionButtons::Item : public Button {
public:
    Item(OptionButtons& owner, int index) : m_owner(owner), m_index(index) {}
    bool OnReflect(int code) override
    {
        // Without a handler the click falls through to Button's own handling.
        if (code == Notify::Clicked && m_owner.onClick) {
            m_owner.onClick(m_index);
            return true;
        }
        return Button::OnReflect(code);
    }

private:
    OptionButtons& m_owner;
    int m_index;
};

OptionButtons::OptionButtons() : m_group(std::make_unique<Group>()) {}

OptionButtons::~OptionButtons()
{
    m_elements.clear();
    delete m_group->buttons.data();
}

void OptionButtons::Attach(Window* frame, int firstId)
{
    // Unload takes the buttons out of the old group, so it runs before that group is deleted.
    UnloadAll();
    delete m_group->buttons.data();
    m_frame = frame;
    m_firstId = firstId;
    if (frame && frame->Widget()) {
        m_group->buttons = new QButtonGroup(frame->Widget());
        m_group->buttons->setExclusive(true);
    }
}

bool OptionButtons::Load(int index, const std::u16string& caption, const Rect& rect)
{
    if (index < 0 || !m_frame || !m_frame->Widget() || !m_group->buttons)
        return false;
    // The earlier element goes first, so two never share a control id. If Create then fails, the
    // index stays empty.
    Unload(index);
    auto element = std::make_unique<Item>(*this, index);
    if (!element->Create(m_frame, ControlKind::Radio, m_firstId + index, caption, rect, "tabstop"))
        return false;
    if (auto* b = qobject_cast<QAbstractButton*>(element->Widget()))
        m_group->buttons->addButton(b);
    element->Show(true);
    m_elements[index] = std::move(element);
    return true;
}

bool OptionButtons::Unload(int index)
{
    auto it = m_elements.find(index);
    if (it == m_elements.end())
        return false;
    if (m_group->buttons)
        if (auto* b = qobject_cast<QAbstractButton*>(it->second->Widget()))
            m_group->buttons->removeButton(b);
    m_elements.erase(it);
    return true;
}

void OptionButtons::UnloadAll()
{
    // Unload erases the entry, so begin() is taken afresh each round.
    while (!m_elements.empty())
        Unload(m_elements.begin()->first);
}

bool OptionButtons::IsLoaded(int index) const { return m_elements.count(index) != 0; }

// The map is ordered by key, so its last entry has the highest index: elements 0 and 4 give 5, the
// gap included.
int OptionButtons::Count() const { return m_elements.empty() ? 0 : m_elements.rbegin()->first + 1; }

Button* OptionButtons::Element(int index) const
{
    auto it = m_elements.find(index);
    return it == m_elements.end() ? nullptr : it->second.get();
}

int OptionButtons::Selected() const
{
    for (const auto& [index, element] : m_elements)
        if (element->GetCheck() == Button::Checked)
            return index;
    return -1;
}

void OptionButtons::Select(int index)
{
    for (const auto& [k, element] : m_elements)
        if (k != index)
            element->SetCheck(Button::Unchecked);
    if (Button* b = Element(index))
        b->SetCheck(Button::Checked);
}

void OptionButtons::Click(int index)
{
    if (Button* b = Element(index))
        b->Click();
}

} // namespace plat
