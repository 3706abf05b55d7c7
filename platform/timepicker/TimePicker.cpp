#include "platform/timepicker/TimePicker.h"

#include <QTimeEdit>

#include "platform/detail/QtConv.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {
QTimeEdit* TimeEditOf(const Window* w) { return qobject_cast<QTimeEdit*>(w->Widget()); }
} // namespace

bool TimePicker::CreatePicker(Window* parent, int id, const Rect& rect, const std::string& format)
{
    if (IsCreated())
        return false;
    auto* edit = new QTimeEdit(parent ? parent->Widget() : nullptr);
    edit->setDisplayFormat(QString::fromStdString(format));
    edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    edit->setTime(QTime(0, 0, 0));
    SetWidgetId(edit, id);
    edit->setGeometry(QR(rect));
    Bind(edit, true);
    edit->show();
    return true;
}

std::string TimePicker::GetFormat() const
{
    QTimeEdit* t = TimeEditOf(this);
    return t ? t->displayFormat().toStdString() : std::string();
}

bool TimePicker::GetTime(int& hour, int& minute, int& second) const
{
    QTimeEdit* t = TimeEditOf(this);
    if (!t)
        return false;
    hour = t->time().hour();
    minute = t->time().minute();
    second = t->time().second();
    return true;
}

bool TimePicker::SetTime(int hour, int minute, int second)
{
    QTimeEdit* t = TimeEditOf(this);
    if (!t || !QTime::isValid(hour, minute, second))
        return false;
    t->setTime(QTime(hour, minute, second));
    return true;
}

int TimePicker::GetSecondsOfDay() const
{
    int h = 0, m = 0, s = 0;
    if (!GetTime(h, m, s))
        return -1;
    return h * 3600 + m * 60 + s;
}

std::u16string TimePicker::GetEditText() const
{
    QTimeEdit* t = TimeEditOf(this);
    return t ? t->text().toStdU16String() : std::u16string();
}

} // namespace plat
