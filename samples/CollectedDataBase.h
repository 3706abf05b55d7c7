#pragma once
// CollectedDataBase: the common head of every collected-data subset of a
// sample document: which instrument, unit and port collected the data, the
// instrument's model and serial number, the collecting program, when the run
// started and ended, and the rules by which the collected data are written
// while several holders share one sample file (request kind 7).
//
// Stored record (written as version 3, little-endian): marker 0xE0, u16
// version, u8 type code, u16 unit, u16 port, model ID, application name and
// serial number as string records, i16 record flag, start and end time
// (18 bytes each), u64 sample identifier, third time stamp. Older forms:
// unmarked (65 bytes, 24 narrow serial bytes), marked 1 and marked 2.

#include <cstdint>

#include "files/CCoordSubset.h"
#include "foundation/CTimeStamp.h"

class CollectedDataBase : public CCoordSubset {
public:
    static constexpr uint8_t RecordMarker = 0xE0;
    static constexpr uint16_t RecordVersion = 3;
    static constexpr int32_t WriteRequestKind = 7;

    explicit CollectedDataBase(CCoordSubset* parent);
    CollectedDataBase(Hub* hub, const CFileSpec& fileSpec, int openKind);
    ~CollectedDataBase() override;

    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    // Answers 0 only when the hub refuses the registration; 1 after a write
    // that succeeded, 0 after one that failed.
    int WriteToFile(CSubsetFile* file) override;

    virtual const CTimeStamp& GetStartTime() const { return m_startTime; }
    virtual const CTimeStamp& GetEndTime() const { return m_endTime; }
    // The write when another holder of the file owns the collected data.
    virtual int WriteMergedToFile(CSubsetFile* file) = 0;

    char GetInstrumentTypeLetter() const { return InstrumentTypeLetter(m_typeCode); }
    static char InstrumentTypeLetter(uint8_t code);
    uint8_t GetInstrumentTypeCode() const { return m_typeCode; }
    void SetInstrumentTypeCode(uint8_t code) { m_typeCode = code; }
    uint16_t GetUnitNumber() const { return m_unitNumber; }
    void SetUnitNumber(uint16_t n) { m_unitNumber = n; }
    uint16_t GetPortNumber() const { return m_portNumber; }
    void SetPortNumber(uint16_t n) { m_portNumber = n; }
    const CStr& GetModelId() const { return m_modelId; }
    void SetModelId(const CStr& text) { m_modelId = text; }
    const CStr& GetApplicationName() const { return m_applicationName; }
    void SetApplicationName(const CStr& text) { m_applicationName = text; }
    const CStr& GetSerialNumber() const { return m_serialNumber; }
    void SetSerialNumber(const CStr& text) { m_serialNumber = text; }
    int16_t GetRecordFlag() const { return m_recordFlag; }
    void SetRecordFlag(int16_t flag) { m_recordFlag = flag; }
    uint64_t GetSampleIdentifier() const { return m_sampleIdentifier; }
    void SetSampleIdentifier(uint64_t id) { m_sampleIdentifier = id; }
    const CTimeStamp& GetThirdTime() const { return m_thirdTime; }
    void SetThirdTime(const CTimeStamp& t) { m_thirdTime = t; }
    // Seconds since 1970, as local calendar fields; a time the platform
    // cannot convert gives the empty stamp.
    void SetStartTime(int64_t time) { m_startTime.SetFromTime64(time); }
    void SetEndTime(int64_t time) { m_endTime.SetFromTime64(time); }
    void SetStartTimeStamp(const CTimeStamp& t) { m_startTime = t; }
    void SetEndTimeStamp(const CTimeStamp& t) { m_endTime = t; }
    void ClearEndTime() { m_endTime.Clear(); }
    // Valid until the next call of the same operation.
    const CStr& GetStartTimeText();
    const CStr& GetEndTimeText();
    bool IsSharedHolder() const { return m_sharedHolder; }
    // Reads this subset again straight from the root file (no hub vote).
    bool ReloadFromFile();

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

protected:
    // Copies the header fields of another collected data (not the flag).
    void CopyHeaderFrom(const CollectedDataBase& other);
    // The file state of the root subset in which this subset owns the
    // writing of the collected data.
    static bool OwnsWritingInState(int32_t state);

private:
    void SetHeaderDefaults();
    void CheckSharedHolder();

    uint8_t m_typeCode = 32;
    uint16_t m_unitNumber = 0;
    uint16_t m_portNumber = 0;
    CStr m_modelId;
    CStr m_applicationName;
    CStr m_serialNumber;
    int16_t m_recordFlag = 0;
    CTimeStamp m_startTime;
    CTimeStamp m_endTime;
    uint64_t m_sampleIdentifier = 0;
    CTimeStamp m_thirdTime;
    bool m_sharedHolder = false;
};

// Registers the meta description of the collected-data head (eleven
// members without labels of their own).
void RegisterCollectedDataBaseMeta();
