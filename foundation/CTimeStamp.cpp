/*
 * Converts between time_t, the C library's broken-down time and nine 16-bit fields, and turns
 * those fields into display texts or stream bytes. The fields are the value; the texts are caches
 * that the format calls refill and return by reference, so a later format call on the same stamp
 * can change a text obtained earlier.
 */
#include "foundation/CTimeStamp.h"
#include "foundation/BinaryIO.h"
#include "platform/os/Clock.h"

namespace {
CStr Strftime(const std::tm& t, const char* format)
{
    char buf[128];
    // strftime returns 0 when the result does not fit, which gives an empty text.
    size_t n = std::strftime(buf, sizeof buf, format, &t);
    return CStr::FromUtf8(std::string_view(buf, n));
}
} // namespace

CTimeStamp::CTimeStamp() { SetFromTime64(static_cast<int64_t>(std::time(nullptr))); }

void CTimeStamp::SetFromTime64(int64_t time)
{
    std::time_t tt = static_cast<std::time_t>(time);
    std::tm t{};
    if (!localtime_r(&tt, &t)) {
        Clear();
        return;
    }
    SetFromTm(t);
}

void CTimeStamp::SetFromTm(const std::tm& t)
{
    seconds = int16_t(t.tm_sec);
    minutes = int16_t(t.tm_min);
    hours = int16_t(t.tm_hour);
    dayOfMonth = int16_t(t.tm_mday);
    // The C library's offsets are kept: months count from 0 and years from 1900, so March 2024 is
    // stored as 2 and 124.
    month = int16_t(t.tm_mon);
    year = int16_t(t.tm_year);
    weekday = int16_t(t.tm_wday);
    dayOfYear = int16_t(t.tm_yday);
    daylightSaving = int16_t(t.tm_isdst);
}

std::tm CTimeStamp::ToTm() const
{
    std::tm t{};
    t.tm_sec = seconds;
    t.tm_min = minutes;
    t.tm_hour = hours;
    t.tm_mday = dayOfMonth;
    t.tm_mon = month;
    t.tm_year = year;
    t.tm_wday = weekday;
    t.tm_yday = dayOfYear;
    t.tm_isdst = daylightSaving;
    return t;
}

int64_t CTimeStamp::GetTime64() const
{
    std::tm t = ToTm();
    // mktime normalizes its argument, so it works on a copy and the fields stay untouched. Its
    // failure value -1 becomes 0, as does any time before the epoch.
    std::time_t r = std::mktime(&t);
    return r <= 0 ? 0 : static_cast<int64_t>(r);
}

void CTimeStamp::Clear()
{
    // The cached texts are left alone.
    seconds = minutes = hours = dayOfMonth = month = year = weekday = dayOfYear = daylightSaving = 0;
}


bool CTimeStamp::IsEmpty() const
{
    // A real date has a day of the month of at least 1, so nine zeros can stand for no date.
    return !seconds && !minutes && !hours && !dayOfMonth && !month && !year && !weekday && !dayOfYear
        && !daylightSaving;
}

bool CTimeStamp::Equals(const CTimeStamp& o) const
{
    // The daylight saving flag and the derived weekday and day of year count too; the cached texts
    // do not.
    return seconds == o.seconds && minutes == o.minutes && hours == o.hours && dayOfMonth == o.dayOfMonth
        && month == o.month && year == o.year && weekday == o.weekday && dayOfYear == o.dayOfYear
        && daylightSaving == o.daylightSaving;
}

const CStr& CTimeStamp::Format()
{
    if (IsEmpty())
        return m_dateTimeText;
    // The round trip through time_t brings out-of-range fields into order: month 0, day 32, year
    // 124 is shown as 02/01/24.
    std::time_t tt = static_cast<std::time_t>(GetTime64());
    std::tm t{};
    if (localtime_r(&tt, &t)) {
        m_dateText = Strftime(t, "%m/%d/%y");
        m_timeText = Strftime(t, "%I:%M:%S %p");
    } else {
        m_dateText.Empty();
        m_timeText.Empty();
    }
    if (!m_dateText.IsEmpty() && !m_timeText.IsEmpty())
        m_dateTimeText = m_dateText + CStr(u" ") + m_timeText;
    return m_dateTimeText;
}

const CStr& CTimeStamp::FormatLocaleDate()
{
    m_dateText = CStr(plat::FormatLocaleShortDate(ToTm())).Left(49);
    return m_dateText;
}

const CStr& CTimeStamp::FormatLocaleTime()
{
    m_timeText = CStr(plat::FormatLocaleTime(ToTm())).Left(49);
    return m_timeText;
}

const CStr& CTimeStamp::FormatLocale()
{
    FormatLocaleDate();
    FormatLocaleTime();
    // Emptied first, so an earlier joined text does not survive when either part comes back empty.
    m_dateTimeText.Empty();
    if (!m_dateText.IsEmpty() && !m_timeText.IsEmpty())
        m_dateTimeText = m_dateText + CStr(u" ") + m_timeText;
    return m_dateTimeText;
}

void CTimeStamp::Read(std::istream& in)
{
    // This order is the stream layout and must match the list in Write.
    for (int16_t* f : {&seconds, &minutes, &hours, &dayOfMonth, &month, &year, &weekday, &dayOfYear,
                       &daylightSaving})
        *f = NBinary::Get<int16_t>(in);
}

void CTimeStamp::Write(std::ostream& out) const
{
    for (int16_t f : {seconds, minutes, hours, dayOfMonth, month, year, weekday, dayOfYear, daylightSaving})
        NBinary::Put<int16_t>(out, f);
}
