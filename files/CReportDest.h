#pragma once
// Where generated reports go: the screen, the printer (with copies), or a
// file of a chosen type in a chosen folder. A "*" in the file name stands
// for the name of the sample file each report comes from.
//   version 6: output flag i16, kind u16, copies u16, file-name record,
//   export flag i16, file type u16, export choice i16
//   version 1: one byte dropped, kind, file name (output 0, copies 1);
//   version 3 adds a text after the file name (dropped); 5 adds the export
//   flag and file type, 6 the export choice.

#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/FilePath.h"

class CMMBaseView;
class CExportDestSubEditor;

enum EReportDestinationEnum : uint16_t { DestScreen = 0, DestPrinter = 1, DestFile = 2 };
enum EExportFileType : uint16_t {
    ExportReportFile = 0, ExportExcel = 1, ExportXml = 2, ExportPdf = 3, ExportText = 4, ExportEcd = 6
};

class CReportDest : public CDataContainer {
public:
    static constexpr uint16_t Screen = DestScreen, Printer = DestPrinter, File = DestFile;
    static constexpr uint16_t Rep = ExportReportFile, Xls = ExportExcel, Xml = ExportXml, Pdf = ExportPdf,
                              Txt = ExportText, Ecd = ExportEcd;

    CReportDest(uint16_t kind = DestScreen, const CFileSpec& file = CFileSpec(), int16_t output = 1,
                uint16_t copies = 1, uint16_t fileType = ExportReportFile, int16_t exportFlag = 1);
    CReportDest(const CReportDest& other);
    CReportDest& operator=(const CReportDest& other) { return Assign(other); }
    CReportDest& Assign(const CReportDest& other);

    void SetDefaults() override;
    bool Read(std::istream& in) override;
    uint32_t GetStreamSize() const override { return m_file.GetStreamSize() + 13; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 6; }

    // The export sub-editor of this destination in a view (owned by the view).
    virtual CExportDestSubEditor* CreateSubEditor(CMMBaseView* view);

    void SetFileSpec(const CFileSpec& file) { m_file = file; }
    void SetFileName(const CStr& path) { m_file = CFileSpec(path); }
    CFileSpec& GetFileSpec() { return m_file; }
    const CFileSpec& GetFileSpec() const { return m_file; }

    uint16_t GetKind() const { return m_kind; }
    void SetKind(uint16_t kind) { m_kind = kind; }
    uint16_t GetCopies() const { return m_copies; }
    void SetCopies(uint16_t copies) { m_copies = copies; }
    uint16_t GetFileType() const { return m_fileType; }
    void SetFileType(uint16_t type) { m_fileType = type; }
    CFileSpec& FileSpec() { return m_file; }
    int16_t GetOption1() const { return m_output; }
    int16_t GetOption2() const { return m_export; }

    // The pattern of a file type ("*.rep" ...); empty for another value.
    static CStr FileTypePattern(uint16_t type);

    int16_t m_output = 0;
    int16_t m_export = 0;
    uint16_t m_kind = DestScreen;
    CFileSpec m_file;
    uint16_t m_copies = 1;
    uint16_t m_fileType = ExportReportFile;
    int16_t m_exportChoice = 0;

private:
    uint8_t m_readVersion = 6;
};
