#pragma once
// Preference files (the options and the mixture block), the start-up flags
// file "prefs", the built-in defaults, one-time notices and the common file
// chooser.

#include <cstdint>
#include <string>
#include <string_view>

namespace praxol::GeneralCode {

// The built-in options, set once at start-up before any preference file.
void SetFactoryDefaults();
// Reads a preference file (path empty or no such file: nothing is read) and
// sets its substance and units up. A file that is empty, cut short,
// damaged or far larger than any preference file is refused whole: it is
// reported once by name and cause, changes nothing and answers false (at
// start-up the built-in preferences are set up in its place).
bool LoadPreferenceFile(const std::string& path, bool startUp = false);
// Sets the substance and the units up from the preferences in force.
void SetUpPreferences();
// Writes the options and the mixture block to a preference file; false when
// it could not be written (the old file stays).
bool SavePreferenceFile(const std::string& path);
// "prefs" in the start folder: the banner switch and the four notice flags.
void ReadStartPrefs();
bool WriteStartPrefs();
void ShowAga8Notice();

enum class ChooseMode { Open, Save };
// The common Open or Save As dialog over the current folder with one filter
// ("*.prf"); the chosen name without its folder, or "" when nothing was
// chosen. The dialog next starts in the chosen folder.
std::string ChooseFile(const std::string& pattern, const std::string& proposed, ChooseMode mode);
// The full path of the file ChooseFile chose last ("" when nothing was
// chosen). Callers read and write this path: the name alone in the current
// folder would be another file when the chosen folder could not be entered.
const std::string& ChosenFilePath();
// Every file the calculator saves is written through here: the bytes in
// place of the file at path (plat::WriteFileReplacing). A path that is a
// symbolic link writes the link's target in the target's folder; the link
// stays a link. false with errno telling the cause.
// A save that was killed leaves its hidden temporary ".<name>.XXXXXX.tmp"
// beside the file it was to replace: each save first removes those of the
// folder it writes into (of any name), and the start those of the start
// folder, its "Mixtures" folder and the preference file's folder. A
// temporary that a running save holds (locked) stays; no other file is
// touched.
bool SaveFileReplacing(const std::string& path, std::string_view bytes);
void RemoveLeftTemporariesAtStart(const std::string& preferencePath);
// The cause of a failed write as the messages name it ("Permission denied").
std::string WriteFailure(int error);

// The Options menu: save the current options to, or retrieve them from, a
// preference file chosen in the start folder.
void SaveCurrentOptions();
void RetrieveOptions();

} // namespace praxol::GeneralCode
