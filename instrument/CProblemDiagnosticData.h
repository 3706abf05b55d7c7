#pragma once
// The problem-diagnostic package of a unit: the contact details kept from
// one run to the next (subset 1617 of the unit's diagnostic data file, five
// texts) and the zip archive a service engineer gets: the user information,
// the chosen sample files, the program's profile (without its secrets), the
// unit's information file, instrument log and calibration file.

#include <array>
#include <functional>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/FilePath.h"

class CProblemDiagnosticData : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 1617;
    // The dialog controls of the five fields, in stored order.
    static constexpr int FieldControls[5] = {2500, 2503, 2501, 2502, 2506};

    explicit CProblemDiagnosticData(Hub* hub) : CCoordSubset(hub) {}
    // On the unit's own file: read when it is there, made by the first write.
    CProblemDiagnosticData(Hub* hub, const CFileSpec& file) : CCoordSubset(hub, file, 4, 0)
    {
        SetDefaults();
        AttachAndRead();
        if (file.FileExists())
            ReadFrom(CFileSpec(), 3);
    }
    uint16_t GetSubsetId() const override { return SubsetId; }
    uint8_t GetVersion() const override { return 1; }
    void SetDefaults() override
    {
        for (CStr& f : m_fields)
            f = CStr();
    }
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::array<CStr, 5> m_fields;
};

// What one package is made of.
struct SProblemPackage {
    std::array<CStr, 5> fields;
    CStr description;
    std::vector<CFileSpec> chosenFiles;
    CFileSpec hardwareFolder; // the unit's folder: the user-information file is made there
    CFileSpec profile;
    CFileSpec informationFile;
    CFileSpec instrumentLog;
    CFileSpec calibrationFile;
    // Rewrites the unit's information file just before it is packed.
    std::function<void()> rewriteInformationFile;
};

namespace NProblemDiagnostic {
// The user-information text: UTF-16 LE with byte-order mark, six lines of
// label and value, CR LF turned into LF.
std::string UserInformationBytes(const std::array<CStr, 5>& fields, const CStr& description);
// The profile as packed: every key that holds a secret (passwords and
// their hashes, tokens, cipher keys) is left out.
std::string ProfileWithoutSecrets(const std::string& profileText);
bool IsSecretProfileKey(const std::string& key);
// Inserts chosen files at a line of the list (at the end for -1 or the
// empty last line); each at that same line, so several end up reversed.
void InsertChosenFiles(std::vector<CFileSpec>& list, int selectedLine, const std::vector<CFileSpec>& files);
// The proposed archive name (text 2916 with serial number, year, month,
// day).
CStr ProposedArchiveName(const CStr& serial, int year, int month, int day);
// Writes the archive at zipPath; false when the user-information file is
// there already and the user keeps it (question 2915) or the archive
// failed.
bool WritePackage(const CStr& zipPath, const SProblemPackage& package);
} // namespace NProblemDiagnostic
