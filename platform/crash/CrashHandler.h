#pragma once
// The crash handler: fatal signals (SEGV, FPE, ILL, ABRT, TERM), the
// terminate handler and the allocation-failure handler write a report with
// a backtrace into a "Log/" folder and end the process with exit code 1.
// Everything the handlers need (paths, texts, the dump type) is prepared
// when they are installed; in a handler only async-signal-safe calls run.
//
// Report file: "log_%H.%M_%B-%d-%Y.dmp" in local time (full English month
// name), for example log_14.05_March-02-2021.dmp; a second report in the
// same minute is numbered (log_14.05_March-02-2021_2.dmp), none replaces
// another. Beside the reports, the note "last-crash" names the latest for
// the next start. An interrupt (SIGINT, Ctrl+C) is no crash: it keeps its
// standard action until the program takes it (plat::Application).

#include <cstdint>
#include <string>

namespace plat::crash {

// The report type by the names of the environment variable
// "ZEL_MINI_DUMP_TYPE" (exact, case-sensitive); 2 (full memory) when it is
// unset or names nothing.
int DumpTypeFromName(const std::string& name);
int DumpTypeFromEnvironment();

struct Settings {
    std::string folder;          // the report folder ("<program folder>Log/")
    std::string logFile;         // the program log (UTF-16LE), or empty
    std::u16string texts[5];     // texts 3030 to 3034 as the log writes them
    int dumpType = 2;
};

// Installs the handlers for the whole process (again: replaces the settings).
void Install(const Settings& settings);
bool IsInstalled();

// The report's file name for a time (seconds since 1970) and a UTC offset
// in seconds; pure arithmetic, as the handler computes it.
std::string ReportFileName(int64_t time, int64_t utcOffset);

// A file the handlers remove before the process ends ("" for none), such as
// an entry that would start the program again; set outside a handler.
void SetFileToRemoveAtCrash(const std::string& path);

// Leaves SIGTERM to the program (an orderly close) rather than treating it
// as a crash; takes effect at the next Install and at once when installed.
void LeaveTerminationToProgram();

// What a crash left for the next start: whether the last run ended by one
// and the report's path ("" when no report could be written). Reading it
// removes it, so that it is told once.
struct LastCrash {
    bool ended = false;
    std::string report;
};
LastCrash TakeLastCrash(const std::string& folder);

// Writes the report as a fatal signal would, then ends the process with
// exit code 1 (for a failure found by the program itself).
[[noreturn]] void Fail(int code);

} // namespace plat::crash
