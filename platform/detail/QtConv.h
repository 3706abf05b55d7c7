#pragma once
// Conversions between the platform's plain types and the toolkit's types.
// Included only by platform sources.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>

#include "platform/draw/DC.h"
#include "platform/os/Text.h"
#include "platform/window/Geometry.h"

namespace plat::detail {

inline QString Q(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
// Text that a person reads (a window title, a label): a byte of a name
// that is not UTF-8 shows as U+FFFD, as in the file dialog.
inline QString QShown(const std::u16string& s) { return Q(ShownText(s)); }
inline QString QUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::u16string U(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}
inline QColor QC(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline Color FromQC(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }
inline QRect QR(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect FromQR(const QRect& r) { return Rect::FromSize(r.x(), r.y(), r.width(), r.height()); }

QFont ToQFont(const Font& f);
Font FromQFont(const QFont& f);

} // namespace plat::detail
