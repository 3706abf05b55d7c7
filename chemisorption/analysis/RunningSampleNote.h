#pragma once
// The note of the sample a unit is running, kept beside the unit's settings
// file while the run lasts: a run cut off without an end (killed, a crash, a
// power cut) leaves it behind, and the next start of the unit finishes that
// sample as Stop finishes a run.

#include <memory>

#include "foundation/CStr.h"
#include "foundation/FilePath.h"

class CInstConfigBase;
class CInstLog;
class Hub;

namespace running_sample {

// "<settings file name>.run" beside the unit's settings file (empty when
// the unit has none).
CFileSpec NoteFile(const CInstConfigBase& config);
// Writes the note (replacing the file in one step); false when it could
// not be written.
bool Note(const CInstConfigBase& config, const CFileSpec& sample);
// Removes the note: the run came to its end.
void Clear(const CInstConfigBase& config);
// The sample the note names, when there is one.
CFileSpec Noted(const CInstConfigBase& config);
// At a unit's start: the sample a cut-off run left under analysis is
// finished (stopped with its points, the stop in its log and in the unit's
// log) and the note removed. True when a sample was finished.
bool FinishLeftSample(const CInstConfigBase& config, Hub* hub, CInstLog* log);

} // namespace running_sample
