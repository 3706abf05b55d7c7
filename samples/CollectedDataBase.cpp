/*
 * Keeps the head record of collected data, reads its older layouts, and decides how the data
 * reaches a file when several objects may hold the same subset. Objects find each other through
 * the hub: CheckSharedHolder and WriteToFile ask whether a holder of the key owns the writing, and
 * HandleRequest gives the answer. That answer selects between a merged write and a plain one.
 */
#include "samples/CollectedDataBase.h"

#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"

namespace {
constexpr int kUnmarkedSerialBytes = 24;
} // namespace

CollectedDataBase::CollectedDataBase(CCoordSubset* parent) : CCoordSubset(parent)
{
    SetHeaderDefaults();
    CheckSharedHolder();
}

CollectedDataBase::CollectedDataBase(Hub* hub, const CFileSpec& fileSpec, int openKind)
    : CCoordSubset(hub, fileSpec, openKind, 1)
{
    SetHeaderDefaults();
    CheckSharedHolder();
}

CollectedDataBase::~CollectedDataBase() = default;

// Codes below 32 count from A, so 2 gives C; 32 to 126 are already characters, so 67 gives C too.
// Anything higher gives Z.
char CollectedDataBase::InstrumentTypeLetter(uint8_t code)
{
    if (code < 32)
        return char('A' + code);
    if (code < 127)
        return char(code);
    return 'Z';
}

// CheckSharedHolder asks only in states 4, 8 and 9, while an object in 5 or 10 also answers that
// it owns the writing.
bool CollectedDataBase::OwnsWritingInState(int32_t state)
{
    return state == 4 || state == 5 || state == 8 || state == 9 || state == 10;
}

void CollectedDataBase::SetHeaderDefaults()
{
    m_typeCode = 32;
    m_unitNumber = 0;
    m_portNumber = 0;
    m_modelId.Empty();
    m_applicationName.Empty();
    m_serialNumber.Empty();
    m_recordFlag = 0;
    m_startTime.Clear();
    m_endTime.Clear();
    m_sampleIdentifier = 0;
    m_thirdTime.Clear();
}

void CollectedDataBase::SetDefaults() { SetHeaderDefaults(); }

// Copies the head fields only; this object's key, file state and shared-holder mark stay its own.
void CollectedDataBase::CopyHeaderFrom(const CollectedDataBase& other)
{
    m_typeCode = other.m_typeCode;
    m_unitNumber = other.m_unitNumber;
    m_portNumber = other.m_portNumber;
    m_modelId = other.m_modelId;
    m_applicationName = other.m_applicationName;
    m_serialNumber = other.m_serialNumber;
    m_recordFlag = other.m_recordFlag;
    m_startTime = other.m_startTime;
    m_endTime = other.m_endTime;
    m_sampleIdentifier = other.m_sampleIdentifier;
    m_thirdTime = other.m_thirdTime;
}

// Runs at construction and only ever sets the mark, so WriteToFile relies on what was found then.
void CollectedDataBase::CheckSharedHolder()
{
    const int32_t state = GetFileState();
    if ((state == 4 || state == 8 || state == 9) && !GetOwnKey().IsNull() && m_hub) {
        CBaseRequest request(WriteRequestKind, WriteRequestKind, CBaseRequest::CarrierPlain);
        if (m_hub->Ask(this, GetOwnKey(), &request) == 0)
            m_sharedHolder = true;
    }
}

int CollectedDataBase::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    // The base class answers first, and only its 2 lets the request through to here. For a write
    // request on the own key, 0 means this object owns the writing and 1 that it does not.
    const int base = CCoordSubset::HandleRequest(key, request);
    if (base != 2)
        return base;
    if (!request || key != GetOwnKey() || request->m_code != WriteRequestKind)
        return 2;
    return OwnsWritingInState(GetFileState()) ? 0 : 1;
}

int CollectedDataBase::WriteToFile(CSubsetFile* file)
{
    if (!file || !m_hub)
        return 0;
    // Registering for the target path yields the key to ask about. It equals the own key when the
    // target is this object's own subset.
    const HubKey key = m_hub->Register(this, GetSubsetId(), file->GetFileSpec().GetFullPath(), 1);
    if (key.IsNull())
        return 0;
    CBaseRequest request(WriteRequestKind, WriteRequestKind, CBaseRequest::CarrierPlain);
    const int answer = m_hub->Ask(this, key, &request);
    int written;
    // The mark was found for the own key, so it must not force a merge when saving to another
    // file.
    if (answer == 0 || (key == GetOwnKey() && m_sharedHolder))
        written = WriteMergedToFile(file);
    else
        written = file->WriteSubset(this);
    // Only a registration made for this call is removed; dropping the own key would cut the object
    // off from later requests.
    if (key != GetOwnKey())
        m_hub->Unregister(this, key);
    return written ? 1 : 0;
}

bool CollectedDataBase::ReloadFromFile()
{
    CSubsetFile* file = GetRootFile();
    return file && file->ReadSubset(this, false) != 0;
}

const CStr& CollectedDataBase::GetStartTimeText()
{
    // One buffer serves all objects, so the next call overwrites the text; copy it to keep it.
    static CStr text;
    text = m_startTime.FormatLocale();
    return text;
}

const CStr& CollectedDataBase::GetEndTimeText()
{
    static CStr text;
    text = m_endTime.FormatLocale();
    return text;
}

uint32_t CollectedDataBase::GetStreamSize() const
{
    // Must match WriteBody: marker 1, version 2, type code 1, unit 2, port 2, flag 2 and
    // identifier 8 make 18 of the 73 fixed bytes.
    return 73 + uint32_t(m_modelId.GetStreamSize() + m_applicationName.GetStreamSize() + m_serialNumber.GetStreamSize());
}

bool CollectedDataBase::ReadBody(std::istream& in)
{
    uint16_t version = 1;
    bool marked = false;
    // An unmarked record starts directly with the type code, so the marker is consumed only once
    // it has been recognised.
    if (IsStringRecord(in)) {
        in.get();
        version = NBinary::Get<uint16_t>(in);
        marked = true;
    }
    m_typeCode = NBinary::Get<uint8_t>(in);
    m_unitNumber = NBinary::Get<uint16_t>(in);
    if (marked && version >= 2) {
        m_portNumber = NBinary::Get<uint16_t>(in);
        m_modelId.Read(in);
        m_applicationName.Read(in);
    } else {
        // Fields the record lacks are reset, or an object read a second time would keep its
        // earlier values.
        m_portNumber = 0;
        m_modelId.Empty();
        m_applicationName.Empty();
    }
    if (marked)
        m_serialNumber.Read(in);
    else
        m_serialNumber.ReadNarrow(in, kUnmarkedSerialBytes);
    m_recordFlag = NBinary::Get<int16_t>(in);
    m_startTime.Read(in);
    m_endTime.Read(in);
    if (marked && version >= 3) {
        m_sampleIdentifier = NBinary::Get<uint64_t>(in);
        m_thirdTime.Read(in);
    } else {
        m_sampleIdentifier = 0;
        m_thirdTime.Clear();
    }
    return bool(in);
}

bool CollectedDataBase::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, RecordMarker);
    // All fields are written, and ReadBody takes the last two only from version 3 on, so the order
    // and this number must change together with it.
    NBinary::Put<uint16_t>(out, RecordVersion);
    NBinary::Put<uint8_t>(out, m_typeCode);
    NBinary::Put<uint16_t>(out, m_unitNumber);
    NBinary::Put<uint16_t>(out, m_portNumber);
    m_modelId.Write(out);
    m_applicationName.Write(out);
    m_serialNumber.Write(out);
    NBinary::Put<int16_t>(out, m_recordFlag);
    m_startTime.Write(out);
    m_endTime.Write(out);
    NBinary::Put<uint64_t>(out, m_sampleIdentifier);
    m_thirdTime.Write(out);
    return bool(out);
}

void RegisterCollectedDataBaseMeta()
{
    using namespace NMeta;
    // Eleven members without labels or value descriptions: the head never
    // shows in value trees or change records.
    std::vector<SMemberEntry> members;
    // The count equals the number of fields SetHeaderDefaults resets.
    for (int i = 0; i < 11; ++i)
        members.push_back(MakeMemberEntry(VisitFunction(), LabelFunction(), 0));
    RegisterMetaType<CollectedDataBase>(LabelFunction(), members);
}
