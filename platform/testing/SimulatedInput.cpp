// Simulated user input (platform/window/Input.h) through the toolkit's test
// events. It lives with the test support, not in the platform library, so
// the programs do not load the toolkit's test library.

#include "platform/window/Input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "platform/detail/QtConv.h"

namespace plat {

namespace {
Qt::Key QtKeyOf(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
    if (vk >= Key::F1 && vk < Key::F1 + 24)
        return static_cast<Qt::Key>(Qt::Key_F1 + (vk - Key::F1));
    switch (vk) {
    case Key::Back: return Qt::Key_Backspace;
    case Key::Tab: return Qt::Key_Tab;
    case Key::Return: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Space: return Qt::Key_Space;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::End: return Qt::Key_End;
    case Key::Home: return Qt::Key_Home;
    case Key::Left: return Qt::Key_Left;
    case Key::Up: return Qt::Key_Up;
    case Key::Right: return Qt::Key_Right;
    case Key::Down: return Qt::Key_Down;
    case Key::Insert: return Qt::Key_Insert;
    case Key::Delete: return Qt::Key_Delete;
    case Key::Add: return Qt::Key_Plus;
    case Key::Subtract: return Qt::Key_Minus;
    case Key::Decimal: return Qt::Key_Period;
    default: return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers Mods(bool shift, bool control, bool alt)
{
    Qt::KeyboardModifiers m;
    if (shift)
        m |= Qt::ShiftModifier;
    if (control)
        m |= Qt::ControlModifier;
    if (alt)
        m |= Qt::AltModifier;
    return m;
}
} // namespace

void SendKey(Window* target, int vk, bool shift, bool control, bool alt)
{
    if (!target || !target->Widget())
        return;
    QWidget* w = target->Widget();
    Qt::Key key = QtKeyOf(vk);
    if (key == Qt::Key_Tab && shift)
        key = Qt::Key_Backtab;
    Qt::KeyboardModifiers mods = Mods(shift, control, alt);
    if (vk == Key::Add || vk == Key::Subtract || vk == Key::Decimal)
        mods |= Qt::KeypadModifier;
    QTest::keyClick(w, key, mods);
}

void TypeText(Window* target, const std::u16string& text)
{
    if (!target || !target->Widget())
        return;
    QTest::keyClicks(target->Widget(), detail::Q(text));
}

void ClickAt(Window* target, Point p, int button, bool doubleClick)
{
    if (!target || !target->Widget())
        return;
    Qt::MouseButton b = button == 2 ? Qt::RightButton : button == 3 ? Qt::MiddleButton : Qt::LeftButton;
    if (doubleClick)
        QTest::mouseDClick(target->Widget(), b, {}, QPoint(p.x, p.y));
    else
        QTest::mouseClick(target->Widget(), b, {}, QPoint(p.x, p.y));
}

bool ChooseComboItem(Window* combo, int index)
{
    auto* box = combo ? qobject_cast<QComboBox*>(combo->Widget()) : nullptr;
    if (!box || index < 0 || index >= box->count())
        return false;
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QAbstractItemView* list = box->view();
    if (!list || !list->isVisible())
        return false;
    list->setCurrentIndex(box->model()->index(index, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    return !list->isVisible();
}

bool SendKeyToActiveModal(int vk)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    QWidget* focus = modal->focusWidget() ? modal->focusWidget() : modal;
    QTest::keyClick(focus, QtKeyOf(vk));
    return true;
}

bool SaveActiveModalScreenshot(const std::string& pngPath)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    const QPixmap picture = modal->grab();
    return !picture.isNull() && picture.save(detail::QUtf8(pngPath), "PNG");
}

} // namespace plat
