/*
 * Gathers a unit's diagnostic files into one zip archive and stores the contact details that go
 * with them. WritePackage drives the work: it writes the user information to a temporary file in
 * the unit's folder, packs it, then adds the chosen files, the filtered profile, the information
 * file, the log and a copy of the calibration file. Both temporary files are removed right after
 * AddFile, so that call must have finished reading them when it returns. The profile passes
 * through a line filter that drops keys whose names look secret.
 */
#include "instrument/CProblemDiagnosticData.h"
#include "platform/os/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/Files.h"
#include "platform/zip/ZipWriter.h"

namespace {
// First of six consecutive label texts, 2909 to 2914, one for each line of UserInformationBytes.
// The next number is already the question text, so a seventh line would need another numbering.
constexpr int kTextFirstLabel = 2909;
constexpr int kTextKeepUserInformation = 2915;
constexpr int kTextArchiveName = 2916;

// Drops a CR only when an LF follows; a lone CR stays, so "a\r\nb\rc" becomes "a\nb\rc".
std::u16string WithoutCarriageReturns(const std::u16string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            out.push_back(text[i]);
    return out;
}

// Writes the low byte first whatever the machine's byte order: 0x20AC becomes AC 20.
void AppendUtf16Le(std::string& bytes, const std::u16string& text)
{
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
}

// A file the package takes, as it lies on disk: its name matched without
// regard to case.
std::string SourcePath(const CFileSpec& file) { return plat::ResolvePathNoCase(file.GetNativePath()); }

// Adds the file under its name as it lies on disk.
void AddSourceFile(plat::ZipWriter& zip, const CFileSpec& file)
{
    const std::filesystem::path path(SourcePath(file));
    zip.AddFile(path.string(), path.filename().string());
}

// A file that cannot be opened gives an empty string, the same result as an empty file.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A new name in the form of a registry GUID: 38 characters in braces.
std::string NewGuidName()
{
    std::random_device device;
    std::mt19937_64 random((uint64_t(device()) << 32) ^ device());
    const char* hex = "0123456789ABCDEF";
    std::string guid = "{";
    for (int i = 0; i < 32; ++i) {
        // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12; 32 digits, 4 hyphens
        // and 2 braces make the 38 characters.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            guid.push_back('-');
        guid.push_back(hex[random() % 16]);
    }
    return guid + "}";
}

std::string FilteredProfileLines(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The line keeps its LF, so the kept lines join up unchanged: "A=1\nPassword=x\nB=2"
        // becomes "A=1\nB=2". A last line without LF runs to the end of the text.
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        start = end == std::string::npos ? text.size() : end + 1;
        const size_t equals = line.find('=');
        // Only a line with an equals sign that does not start as a comment or a section is tested
        // as a key; other lines are copied as they stand.
        const bool isKey = equals != std::string::npos && !line.empty() && line[0] != ';' && line[0] != '#'
            && line[0] != '[';
        if (isKey && NProblemDiagnostic::IsSecretProfileKey(line.substr(0, equals)))
            continue;
        out += line;
    }
    return out;
}
} // namespace

constexpr int CProblemDiagnosticData::FieldControls[5];

uint32_t CProblemDiagnosticData::GetStreamSize() const
{
    uint32_t size = 1;
    for (const CStr& f : m_fields)
        size += uint32_t(f.GetStreamSize());
    return size;
}

// Reads the texts in the order WriteBody stores them, so the two must change together. The result
// is the stream's state after the last field; when it is false, some fields may already have been
// replaced.
bool CProblemDiagnosticData::ReadBody(std::istream& in)
{
    for (CStr& f : m_fields)
        f.Read(in);
    return bool(in);
}

bool CProblemDiagnosticData::WriteBody(std::ostream& out) const
{
    for (const CStr& f : m_fields)
        f.Write(out);
    return bool(out);
}

namespace NProblemDiagnostic {

std::string UserInformationBytes(const std::array<CStr, 5>& fields, const CStr& description)
{
    std::string bytes("\xFF\xFE", 2);
    const CStr values[6] = {fields[0], fields[1], fields[2], fields[3], fields[4], description};
    for (int line = 0; line < 6; ++line) {
        std::u16string value = values[line].Text();
        // Only these two values have their CR LF pairs reduced; the other four are written as they
        // are.
        if (line == 1 || line == 5)
            value = WithoutCarriageReturns(value);
        AppendUtf16Le(bytes, CStr(kTextFirstLabel + line).Text() + value + u"\n");
    }
    return bytes;
}

// Blanks are removed and case is folded before a substring search, so "Pass Word Hash" becomes
// "passwordhash" and matches "password". The match is deliberately broad in effect: "TokenCount"
// is dropped too.
bool IsSecretProfileKey(const std::string& key)
{
    std::string lower;
    for (char c : key)
        if (!std::isspace(static_cast<unsigned char>(c)))
            lower.push_back(plat::AsciiLower(c));
    for (const char* secret : {"password", "passwd", "token", "cipher", "secret", "privatekey"})
        if (lower.find(secret) != std::string::npos)
            return true;
    return false;
}

std::string ProfileWithoutSecrets(const std::string& profileText)
{
    if (profileText.size() >= 2 && uint8_t(profileText[0]) == 0xFF && uint8_t(profileText[1]) == 0xFE) {
        // UTF-16 LE: filtered as text of its low bytes where they are ASCII.
        std::u16string text;
        // Starts after the mark and joins pairs low byte first, so 41 00 gives 0x0041; an odd last
        // byte is dropped.
        for (size_t i = 2; i + 1 < profileText.size(); i += 2)
            text.push_back(char16_t(uint8_t(profileText[i]) | uint8_t(profileText[i + 1]) << 8));
        // The filter works on single bytes, hence the detour through UTF-8, where LF and the
        // equals sign cannot occur inside a longer character.
        const std::string filtered = FilteredProfileLines(CStr(text).ToUtf8());
        std::string out("\xFF\xFE", 2);
        AppendUtf16Le(out, CStr::FromUtf8(filtered).Text());
        return out;
    }
    return FilteredProfileLines(profileText);
}

void InsertChosenFiles(std::vector<CFileSpec>& list, int selectedLine, const std::vector<CFileSpec>& files)
{
    for (const CFileSpec& file : files) {
        const size_t at = selectedLine >= 0 && size_t(selectedLine) < list.size() ? size_t(selectedLine) : list.size();
        list.insert(list.begin() + std::ptrdiff_t(at), file);
    }
}

CStr ProposedArchiveName(const CStr& serial, int year, int month, int day)
{
    return CStr(wformat(CStr(kTextArchiveName)) % serial % year % month % day);
}

bool WritePackage(const CStr& zipPath, const SProblemPackage& package)
{
    CFileSpec userInformation(package.hardwareFolder);
    userInformation.SetFileName(CStr(u"UserInformation.TXT"));
    // Asked before anything is created, so any answer but yes leaves the existing file and the
    // archive path untouched.
    if (userInformation.FileExists() && CUserMessage().AskYesNoById(kTextKeepUserInformation) != CUserMessage::AnswerYes)
        return false;
    plat::ZipWriter zip;
    if (!zip.Create(zipPath.ToUtf8()))
        return false;
    {
        // The block closes the stream, so all bytes are on disk before AddFile opens the file by
        // name.
        std::ofstream out(userInformation.GetNativePath(), std::ios::binary | std::ios::trunc);
        const std::string bytes = UserInformationBytes(package.fields, package.description);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    zip.AddFile(userInformation.GetNativePath(), userInformation.GetFileName().ToUtf8());
    plat::RemoveFile(userInformation.GetNativePath());
    for (const CFileSpec& file : package.chosenFiles)
        AddSourceFile(zip, file);
    // Added as filtered bytes and not through AddSourceFile, which would pack the file with its
    // secrets.
    if (package.profile.FileExists())
        zip.AddBytes(ProfileWithoutSecrets(ReadWholeFile(SourcePath(package.profile))),
                     package.profile.GetFileName().ToUtf8());
    // Must come before the information file is added, or the archive would get the old contents.
    // The test is needed because calling an empty std::function throws.
    if (package.rewriteInformationFile)
        package.rewriteInformationFile();
    AddSourceFile(zip, package.informationFile);
    AddSourceFile(zip, package.instrumentLog);
    if (package.calibrationFile.FileExists()) {
        // Added from a copy, so that a unit writing it meanwhile does not
        // disturb the archive.
        CFileSpec copy(package.calibrationFile);
        // The random name keeps the copy from landing on an existing file; the archive entry still
        // gets the calibration file's own name.
        copy.SetFileName(CStr::FromUtf8(NewGuidName()));
        {
            std::ofstream out(copy.GetNativePath(), std::ios::binary);
            out << ReadWholeFile(SourcePath(package.calibrationFile));
        }
        zip.AddFile(copy.GetNativePath(), package.calibrationFile.GetFileName().ToUtf8());
        plat::RemoveFile(copy.GetNativePath());
    }
    return zip.Close();
}

} // namespace NProblemDiagnostic
