#pragma once
// The chemisorption reports' services that the start-up calls.

#include <functional>
#include <vector>

class CFileSpec;
class CFileSubsystem;
class CReportTypeBase;
class Hub;

// One row of the report list of file type 501: how its prototype is made
// (a root report type on the prototype file, in the given open mode) and
// the text that names it when it cannot be made.
struct SChemiReportRow {
    std::function<CReportTypeBase*(Hub* hub, const CFileSpec& file, int mode)> make;
    std::function<int()> failureNameId;
};

// The ten rows in list order: isotherm, difference, extrapolation, Langmuir,
// Freundlich, Temkin, script-defined, options, log, manual isotherm.
const std::vector<SChemiReportRow>& ChemiReportRows();

// Builds the report list of file type 501 and registers it with the file
// subsystem (a list registered before is kept). The prototypes read the
// given file, or the program defaults' sample file when none is given.
// A prototype that cannot be opened is named in error 1560 and ends the
// building: the rows made so far stay, and the answer is false.
bool BuildChemiReportList(CFileSubsystem& subsystem, const CFileSpec* file = nullptr);
bool BuildChemiReportList(CFileSubsystem& subsystem, const CFileSpec* file, const std::vector<SChemiReportRow>& rows);
