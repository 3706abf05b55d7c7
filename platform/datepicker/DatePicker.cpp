#include "platform/datepicker/DatePicker.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QVariant>

#include "platform/detail/QtConv.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {
QDateEdit* PickerOf(const Window* w) { return qobject_cast<QDateEdit*>(w->Widget()); }
} // namespace

bool DatePicker::CreatePicker(Window* parent, int id, const Rect& rect, const std::string& format)
{
    if (IsCreated())
        return false;
    auto* edit = new QDateEdit(parent ? parent->Widget() : nullptr);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QString::fromStdString(format));
    SetWidgetId(edit, id);
    edit->setGeometry(QR(rect));
    // A date chosen or typed replaces text put in unchecked.
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [edit] { edit->setProperty("platTyped", QVariant()); });
    Bind(edit, true);
    edit->show();
    return true;
}

void DatePicker::SetFormat(const std::string& format)
{
    if (QDateEdit* d = PickerOf(this)) {
        // Changing the format re-renders the text from the date: keep typed text.
        const QString typed = d->findChild<QLineEdit*>() ? d->findChild<QLineEdit*>()->text() : QString();
        const bool same = d->displayFormat() == QString::fromStdString(format);
        d->setDisplayFormat(QString::fromStdString(format));
        if (same && d->findChild<QLineEdit*>())
            d->findChild<QLineEdit*>()->setText(typed);
    }
}

std::string DatePicker::GetFormat() const
{
    QDateEdit* d = PickerOf(this);
    return d ? d->displayFormat().toStdString() : std::string();
}

bool DatePicker::GetDate(int& year, int& month, int& day) const
{
    QDateEdit* d = PickerOf(this);
    if (!d)
        return false;
    const QDate date = d->date();
    if (!date.isValid())
        return false;
    // A text that is not the picker's date (typed, or put in unchecked, as
    // 02/30 that the picker would take as 02/28) shows none: the date the
    // picker holds is not what the user sees then.
    if (U(d->locale().toString(date, d->displayFormat())) != GetEditText())
        return false;
    year = date.year();
    month = date.month();
    day = date.day();
    return true;
}

bool DatePicker::SetDate(int year, int month, int day)
{
    QDateEdit* d = PickerOf(this);
    QDate date(year, month, day);
    if (!d || !date.isValid())
        return false;
    d->setProperty("platTyped", QVariant());
    d->setDate(date);
    return true;
}

std::u16string DatePicker::GetEditText() const
{
    QDateEdit* d = PickerOf(this);
    if (!d)
        return {};
    const QVariant typed = d->property("platTyped");
    if (typed.isValid())
        return U(typed.toString());
    QLineEdit* line = d->findChild<QLineEdit*>();
    return U(line ? line->text() : d->text());
}

void DatePicker::SetEditText(const std::u16string& text)
{
    if (QDateEdit* d = PickerOf(this)) {
        if (QLineEdit* line = d->findChild<QLineEdit*>())
            line->setText(Q(text));
        d->setProperty("platTyped", Q(text));
    }
}

} // namespace plat
