#pragma once
// A report destination: where a generated report goes (the screen, the
// printer with a number of copies, or a file of a chosen type in a chosen
// folder). Stored as a versioned record (version 6):
//   u16 output flag, u16 kind, u16 copies, file-spec record,
//   u16 export flag, u16 file type, i16 export choice.
// (The least form the shell's export options and log reports need; the
// destination editors come with the sample objects.)

#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CFileSpec.h"

class CReportDest : public CDataContainer {
public:
    enum EKind : uint16_t { KindScreen = 0, KindPrinter = 1, KindFile = 2 };

    CReportDest();
    CReportDest(uint16_t kind, const CFileSpec& file, uint16_t outputFlag, uint16_t copies, uint16_t fileType,
                uint16_t exportFlag);
    CReportDest(const CReportDest& other);
    CReportDest& operator=(const CReportDest& other) { return Assign(other); }
    ~CReportDest() override;
    CReportDest& Assign(const CReportDest& other);
    bool operator==(const CReportDest& other) const;

    void SetDefaults() override;
    uint8_t GetVersion() const override { return 6; }
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    uint16_t GetKind() const { return m_kind; }
    void SetKind(uint16_t kind) { m_kind = kind; }
    uint16_t GetCopies() const { return m_copies; }
    void SetCopies(uint16_t copies) { m_copies = copies; }
    uint16_t GetFileType() const { return m_fileType; }
    void SetFileType(uint16_t type) { m_fileType = type; }
    uint16_t GetOutputFlag() const { return m_outputFlag; }
    uint16_t GetExportFlag() const { return m_exportFlag; }
    int16_t GetExportChoice() const { return m_exportChoice; }
    const CFileSpec& GetFileSpec() const { return m_file; }
    CFileSpec& FileSpec() { return m_file; }
    void SetFileSpec(const CFileSpec& file) { m_file = file; }
    void SetFileName(const CStr& path) { m_file = CFileSpec(path); }

private:
    uint16_t m_outputFlag = 0;
    uint16_t m_exportFlag = 0;
    uint16_t m_kind = 0;
    CFileSpec m_file;
    uint16_t m_copies = 1;
    uint16_t m_fileType = 0;
    int16_t m_exportChoice = 0;
};
