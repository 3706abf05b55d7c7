/*
 * Turns a counter and an ID template into sample IDs and file names, and stores both with the
 * sample document. A document's control starts from the defaults and is then read from the file;
 * the free-standing forms keep the defaults or a copy. NextCounter moves the counter,
 * FormatSampleId renders it, and ExpandFileNameTemplate puts that text into a name, so the counter
 * has to move first, as in MakeFileName. Records of versions 0 to 3 are completed with defaults
 * while reading.
 */
#include "samples/NewSampleIDControl.h"

#include "files/CFileSubsystem.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include <string>

namespace {
constexpr int kTextCounterWrapped = 1812;
constexpr char16_t kIdDigitPlace = u'~';
} // namespace

NewSampleIDControl::NewSampleIDControl(CCoordSubset* document) : CCoordSubset(document)
{
    SetDefaults();
    AttachAndRead();
}

NewSampleIDControl::NewSampleIDControl(Hub* hub) : CCoordSubset(hub) { SetDefaults(); }

NewSampleIDControl::NewSampleIDControl(Hub* hub, const NewSampleIDControl& other) : CCoordSubset(hub)
{
    SetDefaults();
    CopyFrom(other);
}

NewSampleIDControl::~NewSampleIDControl() = default;

CStr NewSampleIDControl::SampleFilesFolder()
{
    const SDirectoryInfo info = CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples);
    return info.folder.GetFullPath();
}

void NewSampleIDControl::SetDefaults()
{
    m_counter = 0;
    m_idTemplate = CStr(u"~~~-~~~");
    m_fileNameTemplate = CStr(u"$");
    m_ownSequence = 0;
    m_ownSettings = 0;
    m_dataFolder = SampleFilesFolder();
}

uint32_t NewSampleIDControl::GetStreamSize() const
{
    // The 9 covers four bytes of counter, two for each of the two flags, and the version byte
    // ahead of the body.
    return 9 + uint32_t(m_idTemplate.GetStreamSize() + m_fileNameTemplate.GetStreamSize() + m_dataFolder.GetStreamSize());
}

bool NewSampleIDControl::Read(std::istream& in)
{
    // Version 0 is a stored form of its own.
    if (in.peek() != 0)
        return CDataContainer::Read(in);
    // The zero byte is consumed here and the version set before ReadBody, which picks the stored
    // layout by it.
    in.get();
    m_version = 0;
    if (ReadBody(in))
        return true;
    SetDefaults();
    return false;
}

bool NewSampleIDControl::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    m_counter = NBinary::Get<uint32_t>(in);
    if (version <= 1) {
        m_idTemplate.ReadNarrow(in, 9);
        // These three texts have no member any more; they are read only to move the stream past
        // them.
        CStr dropped;
        dropped.ReadNarrow(in, 51);
        dropped.ReadNarrow(in, 41);
        dropped.ReadNarrow(in, 41);
    } else {
        m_idTemplate.Read(in);
        if (version == 2) {
            CStr dropped;
            for (int i = 0; i < 3; ++i)
                dropped.Read(in);
        }
    }
    if (version <= 3) {
        m_fileNameTemplate = CStr(u"$");
        m_ownSequence = 0;
        m_ownSettings = 0;
        m_dataFolder = SampleFilesFolder();
    } else {
        m_fileNameTemplate.Read(in);
        m_ownSequence = NBinary::Get<uint16_t>(in);
        m_ownSettings = NBinary::Get<uint16_t>(in);
        m_dataFolder.Read(in);
    }
    return bool(in);
}

bool NewSampleIDControl::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint32_t>(out, m_counter);
    m_idTemplate.Write(out);
    m_fileNameTemplate.Write(out);
    NBinary::Put<uint16_t>(out, m_ownSequence);
    NBinary::Put<uint16_t>(out, m_ownSettings);
    m_dataFolder.Write(out);
    return bool(out);
}

bool NewSampleIDControl::ReadFrom(const CFileSpec& fileSpec, int mode)
{
    // ReadBody overwrites the counter, so it is saved here and put back even when the read fails.
    const uint32_t kept = m_counter;
    const bool ok = CCoordSubset::ReadFrom(fileSpec, mode);
    m_counter = kept;
    return ok;
}

CStr NewSampleIDControl::FormatSampleId() const
{
    // Pads to the full template length, which is at least the number of '~' places. For "~~~-~~~"
    // and counter 42 the digits are "0000042"; filling from the right skips the dash and gives
    // "000-042", and the spare leading digit is dropped.
    const int n = m_idTemplate.GetLength();
    // The counter zero-padded to n digits (more when it needs them).
    std::string text = std::to_string(m_counter);
    if (int(text.size()) < n)
        text.insert(0, size_t(n) - text.size(), '0');
    const CStr digits(text);
    CStr id = m_idTemplate;
    int digit = digits.GetLength() - 1;
    for (int i = n - 1; i >= 0 && digit >= 0; --i) {
        if (m_idTemplate.GetAt(i) == kIdDigitPlace) {
            id.SetAt(i, digits.GetAt(digit));
            --digit;
        }
    }
    return id;
}

bool NewSampleIDControl::NextCounter()
{
    ++m_counter;
    int places = 0;
    for (int i = 0; i < m_idTemplate.GetLength(); ++i)
        if (m_idTemplate.GetAt(i) == kIdDigitPlace)
            ++places;
    // Ten places hold any 32-bit counter, so no limit needs checking.
    if (places >= 10)
        return true;
    uint64_t limit = 1;
    for (int i = 0; i < places; ++i)
        limit *= 10;
    // Six places give a limit of 1000000, so the step after 999999 restarts at 0. A template
    // without '~' has limit 1 and restarts even when stepping from 0.
    if (m_counter >= limit) {
        CUserMessage().ErrorById(kTextCounterWrapped);
        m_counter = 0;
        return false;
    }
    return true;
}

CStr NewSampleIDControl::ExpandFileNameTemplate(const CStr& text) const
{
    CStr name = text.IsEmpty() ? m_fileNameTemplate : text;
    // Makes sure the ID gets into the name: "Run" becomes "Run $" and then, for example, "Run
    // 000-042".
    if (name.FindText(u"$") < 0)
        name.AppendText(u" $");
    name.ReplaceFrom(CStr(u"$"), FormatSampleId(), 0);
    return name;
}

CStr NewSampleIDControl::MakeFileName(bool advance, const CStr& text)
{
    if (advance)
        NextCounter();
    return ExpandFileNameTemplate(text);
}

void NewSampleIDControl::SetCounterFor(const CFileSpec& fileSpec, uint32_t counter)
{
    if (GetParent() && GetRootFile() && fileSpec.IsSamePath(GetFileSpec())) {
        m_counter = counter;
        return;
    }
    // For another file the passed counter counts only the first time: after a call with 5, a later
    // call with 9 for the same path brings back 5.
    auto it = m_countersByFile.find(fileSpec);
    if (it == m_countersByFile.end())
        it = m_countersByFile.emplace(fileSpec, counter).first;
    m_counter = it->second;
}

bool NewSampleIDControl::HasCounterFor(const CFileSpec& fileSpec) const
{
    return m_countersByFile.find(fileSpec) != m_countersByFile.end();
}

void NewSampleIDControl::CopyFrom(const NewSampleIDControl& other)
{
    if (&other == this)
        return;
    // The work text and the counters remembered by file are not copied.
    m_counter = other.m_counter;
    m_idTemplate = other.m_idTemplate;
    m_fileNameTemplate = other.m_fileNameTemplate;
    m_ownSequence = other.m_ownSequence;
    m_ownSettings = other.m_ownSettings;
    m_dataFolder = other.m_dataFolder;
}

void NewSampleIDControl::ResetDataFolder() { m_dataFolder = SampleFilesFolder(); }
