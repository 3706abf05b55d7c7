#pragma once
// The sample a port of the degas accessory degasses: the path of its file,
// the time the degas started and, while the program runs, the open sample
// document. The reference lets the operator pick the sample file, hands the
// port's degas conditions to the sample, writes the accessory's events
// into the sample log, sets the sample's status at the start and the end,
// and is stored in the unit's state file so that a degas survives a
// restart. CQuellonSampleChemi refers to a chemisorption sample; the
// chemisorption samples stand above the degas accessory, so the program's
// start-up registers how one opens and where its degas conditions are
// (SetSampleOpener, SetDegasConditionsOfSample).

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/CDataContainer.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

class CDegasCond;
class CSampleBase;
class CQuellonStart;

class CQuellonSample : public CDataContainer {
public:
    // The statuses of a sample that the degas uses.
    static constexpr uint16_t StatusNoData = 8, StatusHeld = 32, StatusDegassed = 64;

    uint8_t GetVersion() const override { return 1; }

    // Lets the operator choose the sample file of one port of the start
    // dialog; answers whether a sample is now held.
    virtual bool SelectSampleFile(CQuellonStart* dialog, uint16_t unitNumber) = 0;
    virtual void Release() = 0;
    virtual void GetFileSpec(CFileSpec& location) const = 0;
    virtual CStr GetText() const = 0;
    virtual void SetSampleName(const CStr& name) = 0;
    virtual CStr GetSampleName() const = 0;
    virtual bool HasSample() const = 0;
    virtual uint32_t GetStartTime() const = 0;
    virtual void AddLogEntry(const CStr& text) = 0;
    virtual void AddLogEntryAt(const CTimeStamp& time, const CStr& text) = 0;
    virtual CDegasCond* GetConditions() = 0;
    virtual void ApplyConditions(CDegasCond* conditions) = 0;
    virtual void Close() = 0;
    virtual bool SaveSampleTo(const CFileSpec& location) = 0;
    virtual void SetSampleStatus(uint16_t status) = 0;

    // The full path of the sample file (empty without a sample).
    CStr GetFullPath() const;

protected:
    uint8_t m_byte = 0;
};

class CQuellonSampleChemi : public CQuellonSample {
public:
    // Chooses a sample file: the start location in, the chosen file out;
    // false when cancelled.
    using FileChooser = std::function<bool(const CFileSpec& start, CFileSpec& chosen)>;
    // Opens the chemisorption sample of a file in a mode (null when it is
    // not one).
    using SampleOpener = std::function<std::unique_ptr<CSampleBase>(const CFileSpec& file, int mode)>;
    // The degas conditions that a chemisorption sample carries.
    using DegasConditionsOfSample = std::function<CDegasCond*(CSampleBase& sample)>;
    static constexpr int TextChooseTitle = 1626;
    static constexpr int TextWrongStatus = 32662, TextNotWritable = 2647, TextOpenInWindow = 32656,
                         TextNotTaken = 32657, TextHeldByOtherRun = 2648, TextHeldByOwnRun = 2649;
    static constexpr int OpenToChoose = 8, OpenToReopen = 5;

    CQuellonSampleChemi();
    ~CQuellonSampleChemi() override;

    bool SelectSampleFile(CQuellonStart* dialog, uint16_t unitNumber) override;
    void Release() override;
    void GetFileSpec(CFileSpec& location) const override;
    CStr GetText() const override { return m_text; }
    void SetSampleName(const CStr& name) override;
    CStr GetSampleName() const override;
    bool HasSample() const override { return m_sample != nullptr; }
    uint32_t GetStartTime() const override { return m_startTime; }
    void AddLogEntry(const CStr& text) override;
    void AddLogEntryAt(const CTimeStamp& time, const CStr& text) override;
    CDegasCond* GetConditions() override;
    void ApplyConditions(CDegasCond* conditions) override;
    void Close() override;
    bool SaveSampleTo(const CFileSpec& location) override;
    void SetSampleStatus(uint16_t status) override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CSampleBase* GetSample() const { return m_sample.get(); }
    void SetStartTime(uint32_t seconds) { m_startTime = seconds; }

    // The file dialog that SelectSampleFile shows (tests put their own).
    static void SetFileChooser(FileChooser chooser);
    static void SetSampleOpener(SampleOpener opener);
    static void SetDegasConditionsOfSample(DegasConditionsOfSample conditions);

private:
    // Opens the sample of the file in that mode for the degas, sets status
    // 32 (held) and saves it; null when it does not open or the save fails.
    static std::unique_ptr<CSampleBase> Reopen(const CFileSpec& file, int mode);

    uint32_t m_startTime = 0;
    CStr m_text;
    std::unique_ptr<CSampleBase> m_sample;
};
