#pragma once
// The template script a fresh installation brings: the unit records its
// first two channels twenty times, waits two seconds, and a data report
// gives the statistics of the first channel.

#include "foundation/FilePath.h"

class Hub;

namespace NScrTemplateScript {
// The file name of the installed template.
constexpr const char16_t* FileName = u"CHECK.SVT";
// The recording's name and its row count.
constexpr const char16_t* RecordingName = u"Check";
constexpr int Rows = 20;
// Writes the template; false when it could not be written.
bool Write(const CFileSpec& file, Hub* hub);
} // namespace NScrTemplateScript
