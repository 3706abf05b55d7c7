#pragma once
// A time picker: an edit with spin buttons showing a time of day in a
// display format of the toolkit's kind ("HH:mm:ss").

#include <string>

#include "platform/window/Window.h"

namespace plat {

class TimePicker : public Window {
public:
    bool CreatePicker(Window* parent, int id, const Rect& rect, const std::string& format = "HH:mm:ss");
    std::string GetFormat() const;
    // The time shown; false when there is no picker.
    bool GetTime(int& hour, int& minute, int& second) const;
    // False (nothing changed) for a time that is not one of a day.
    bool SetTime(int hour, int minute, int second);
    // Seconds since midnight (-1 without a picker).
    int GetSecondsOfDay() const;
    std::u16string GetEditText() const;
};

} // namespace plat
