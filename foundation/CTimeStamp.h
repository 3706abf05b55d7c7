#pragma once
// CTimeStamp: a calendar date and time as the nine fields of the C run
// time's broken-down local time, stored as 18 bytes (nine i16, little-endian,
// in field order), with cached display texts.

#include <cstdint>
#include <ctime>
#include <istream>
#include <ostream>

#include "foundation/CStr.h"

class CTimeStamp {
public:
    // The current local time.
    CTimeStamp();

    void SetFromTime64(int64_t time);
    void SetFromTm(const std::tm& t);
    std::tm ToTm() const;
    int64_t GetTime64() const;
    void Clear();
    bool IsEmpty() const;
    bool Equals(const CTimeStamp& other) const;
    bool DiffersFrom(const CTimeStamp& other) const { return !Equals(other); }

    // "%m/%d/%y %I:%M:%S %p"; an empty stamp answers the cached text.
    const CStr& Format();
    // The short date and the time of the user's locale, joined by a blank.
    const CStr& FormatLocale();
    const CStr& FormatLocaleDate();
    const CStr& FormatLocaleTime();

    void Read(std::istream& in);
    void Write(std::ostream& out) const;
    static constexpr int StreamSize = 18;

    int16_t seconds = 0, minutes = 0, hours = 0, dayOfMonth = 0, month = 0, year = 0,
            weekday = 0, dayOfYear = 0, daylightSaving = 0;

private:
    CStr m_dateText;
    CStr m_timeText;
    CStr m_dateTimeText;
};
