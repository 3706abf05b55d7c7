#include "platform/text/Collation.h"

#include <QCollator>
#include <QLocale>
#include <QString>

namespace plat {

int CompareCollated(std::u16string_view a, std::u16string_view b)
{
    static const QCollator collator = [] {
        // The "C" locale has no rules for people's text: English ones serve.
        QLocale locale = QLocale::system();
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English);
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(QStringView(a.data(), qsizetype(a.size())),
                                       QStringView(b.data(), qsizetype(b.size())));
    if (order != 0)
        return order;
    // Equal for the locale: a fixed order all the same.
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace plat
