/*
 * Keeps the sample files of an analysis by port, in parallel vectors of m_portCount entries.
 * AssignPort checks a file, releases the port's old sample and has LoadSampleAt open the new one,
 * which SetPortSample then stores; LoadSamples does the loading for files read from a stream,
 * since the stream holds no samples. A document window may show the same sample object, so
 * ownership moves between window and port through the replaceable hooks of Services. Apart from
 * this, a small note file records which files were made for the ports, so that IsMadeFile can tell
 * later whether one is still untouched.
 */
#include "samples/CAnalysisSamplesData.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <sodium.h>
#include <sstream>
#include <string>

#include "services/IMainFrame.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "foundation/BinaryIO.h"
#include "files/CCoordSubset.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "forms/CContainer.h"
#include "platform/os/Files.h"
#include "platform/os/RegularFile.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"
#include "samples/FileNameForType.h"

namespace {
constexpr int kTextPortFileMissing = 3147;
constexpr int kTextPortFolderMissing = 2646;
constexpr int kTextPortDefaultFile = 1773;
constexpr int kTextPortNotWritable = 2647;
constexpr int kTextPortNoSample = 1397;
constexpr int kTextPortFileInUse = 2604;
constexpr int kTextPortStatusRefused = 1518;
constexpr int kTextTooManyPortFiles = 2605;
constexpr int kPortPathChars = 54;

// One lasting empty object, so that GetPortFileSpec can return a reference for an inactive port
// too.
const CFileSpec& EmptyPortFileSpec()
{
    static const CFileSpec empty;
    return empty;
}

// A digest of the whole regular file at path; empty when it cannot be read.
std::string ContentDigest(const std::string& path)
{
    // The whole content is held in memory for hashing, so the reader gets a limit of 1 << 30 =
    // 1073741824 bytes.
    constexpr uint64_t kMaxDigestBytes = uint64_t(1) << 30;
    const auto bytes = plat::ReadRegularFile(path, kMaxDigestBytes);
    if (!bytes)
        return std::string();
    // As a static initialiser this runs once, before the first hash, also when several threads
    // arrive together.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, bytes->data(), bytes->size(), nullptr, 0);
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string(hex);
}
// Twice the 32 digest bytes. It must follow the size used in ContentDigest, or SetMadeFilesNote
// would no longer find the tab behind a digest.
constexpr size_t kDigestChars = 64;

// Attribute 3 as C's wcstoul with base 0 reads it; an empty one counts as 8.
uint32_t PortFileStatus(const CStr& attribute)
{
    if (attribute.IsEmpty())
        return 8;
    // Base 0 lets the prefix decide: "12" gives 12, "0x10" gives 16 and "010" gives 8. Text that
    // is no number gives 0, which shares no bit with any mask, so AssignPort refuses the file.
    std::wstring wide(attribute.Text().begin(), attribute.Text().end());
    return uint32_t(std::wcstoul(wide.c_str(), nullptr, 0));
}
} // namespace

// Returns the one set of hooks by reference, so a hook replaced here changes the behaviour of all
// objects of the class.
CAnalysisSamplesData::WindowServices& CAnalysisSamplesData::Services()
{
    static WindowServices services = [] {
        WindowServices s;
        s.findContainer = [](const CFileSpec& fspec) -> CContainer* {
            IMainFrame* frame = IMainFrame::Get();
            return frame ? frame->FindContainerForFile(fspec) : nullptr;
        };
        s.close = [](CContainer* c) { return c->Close(); };
        s.closeWithSaveQuestion = [](CContainer* c) { return c->Close(); };
        s.setOwnsSubset = [](CContainer* c, bool owns) {
            if (c)
                c->SetOwnsSubset(owns);
        };
        s.activate = [](CContainer* c) { c->Activate(); };
        s.openWindow = [](CSampleBase& sample) -> CContainer* {
            return dynamic_cast<CContainer*>(sample.OpenWindow());
        };
        // Answers like a cancelled dialog, so ChooseSampleFiles returns false until another hook
        // is set.
        s.chooseFiles = [](const CFileSpec&, uint32_t, bool, std::vector<CFileSpec>&) { return false; };
        s.isFamilyGroup = [](const CFileSpec&, int) { return false; };
        return s;
    }();
    return services;
}

CAnalysisSamplesData::CAnalysisSamplesData(uint16_t kind, uint32_t portCount, uint32_t dataStatusMask,
                                           uint32_t acceptedStatusMask)
{
    Init(kind, portCount, dataStatusMask, acceptedStatusMask);
}

CAnalysisSamplesData::CAnalysisSamplesData(uint32_t portCount, uint32_t dataStatusMask, uint32_t acceptedStatusMask)
{
    Init(0, portCount, dataStatusMask, acceptedStatusMask);
}

void CAnalysisSamplesData::Init(uint16_t kind, uint32_t portCount, uint32_t dataStatusMask,
                                uint32_t acceptedStatusMask)
{
    m_kind = kind;
    m_portCount = portCount;
    m_dataStatusMask = dataStatusMask;
    m_acceptedStatusMask = acceptedStatusMask;
    // The vectors get their size before SetDefaults runs, because that indexes them up to
    // m_portCount.
    m_files.assign(portCount, CFileSpec());
    m_samples.assign(portCount, nullptr);
    m_flags.assign(portCount, 0);
    m_states.assign(portCount, 0);
    m_assigned.assign(portCount, false);
    m_made.assign(portCount, MadeFile());
    m_singlePort = portCount == 1;
    m_selectedPort = 0;
    SetDefaults();
}

CAnalysisSamplesData::~CAnalysisSamplesData() = default;

void CAnalysisSamplesData::SetDefaults()
{
    // Must come before the files are cleared: ReleaseSample finds the window of a sample by the
    // port's file. It handles active ports only, so the loop below drops what the others hold.
    ReleaseAllSamples();
    for (uint32_t i = 0; i < m_portCount; ++i) {
        m_files[i].Clear();
        m_samples[i].reset();
        m_flags[i] = 0;
        m_states[i] = 0;
        m_assigned[i] = false;
    }
    m_samplesLoaded = 0;
    bool madeAny = false;
    for (MadeFile& made : m_made) {
        madeAny = madeAny || !made.path.IsEmpty();
        made = MadeFile();
    }
    // Writes only when a record was dropped. A new object has none and so leaves the disk alone.
    if (madeAny)
        WriteMadeFilesNote();
}

uint32_t CAnalysisSamplesData::GetStreamSize() const
{
    uint32_t size = 4;
    for (const CFileSpec& f : m_files)
        size += f.GetStreamSize();
    return size;
}

bool CAnalysisSamplesData::ReadCommonBody(std::istream& in)
{
    const uint8_t version = NBinary::Get<uint8_t>(in);
    // A stream that ended already is not judged by its version; it fails at the final return
    // instead.
    if (in && version != 1)
        return false;
    m_samplesLoaded = NBinary::Get<int16_t>(in);
    for (uint32_t i = 0; i < m_portCount && in; ++i) {
        m_files[i].Read(in);
        // A missing file costs only its own port: the user is warned, the port is emptied and the
        // reading goes on with the next.
        if (!m_files[i].IsEmpty() && !m_files[i].FileExists()) {
            CUserMessage().Warning(
                CStr(wformat(CStr(kTextPortFileMissing)) % m_files[i].GetCompactPath(kPortPathChars)));
            m_files[i].Clear();
        }
    }
    return bool(in);
}

bool CAnalysisSamplesData::ReadBody(std::istream& in) { return ReadCommonBody(in); }

bool CAnalysisSamplesData::WriteBody(std::ostream& out) const
{
    // The order must match ReadCommonBody: version, loaded flag, then one file spec for each port.
    // The number of ports is not stored, so the reading object must have been built with the same
    // one.
    NBinary::Put<uint8_t>(out, 1);
    NBinary::Put<int16_t>(out, m_samplesLoaded);
    for (const CFileSpec& f : m_files)
        f.Write(out);
    return bool(out);
}

bool CGasAnalysisSamplesData::ReadBody(std::istream& in)
{
    if (!ReadCommonBody(in))
        return false;
    // The closing byte shows that reader and writer are still in step; any value but 1 rejects the
    // body.
    const uint8_t closing = NBinary::Get<uint8_t>(in);
    return in && closing == 1;
}

bool CGasAnalysisSamplesData::WriteBody(std::ostream& out) const
{
    if (!CAnalysisSamplesData::WriteBody(out))
        return false;
    NBinary::Put<uint8_t>(out, 1);
    return bool(out);
}

// ---- ports -----------------------------------------------------------------

void CAnalysisSamplesData::SelectPort(uint32_t port)
{
    if (port < m_portCount) {
        // Choosing a port also turns on single-port mode. A number out of range changes neither.
        m_singlePort = true;
        m_selectedPort = port;
    }
}

const CFileSpec& CAnalysisSamplesData::GetPortFileSpec(uint32_t port) const
{
    return IsActivePort(port) ? m_files[port] : EmptyPortFileSpec();
}

uint16_t CAnalysisSamplesData::GetPortState(uint32_t port) const { return IsActivePort(port) ? m_states[port] : 0; }

void CAnalysisSamplesData::SetPortState(uint32_t port, uint16_t value)
{
    if (IsActivePort(port))
        m_states[port] = value;
}

bool CAnalysisSamplesData::IsPortFlagSet(uint32_t port) const { return IsActivePort(port) && m_flags[port] != 0; }

void CAnalysisSamplesData::SetPortFlag(uint32_t port, uint16_t value)
{
    if (IsActivePort(port))
        m_flags[port] = value;
}

uint16_t& CAnalysisSamplesData::GetPortFlagRef(uint32_t port)
{
    static uint16_t inactive = 0;
    // Reset at every call, so a value that a caller wrote through the reference of an inactive
    // port is not seen by the next one.
    inactive = 0;
    return IsActivePort(port) ? m_flags[port] : inactive;
}

bool CAnalysisSamplesData::IsSelectedFamilyGroup(int group) const
{
    return m_singlePort && m_selectedPort < m_portCount && Services().isFamilyGroup(m_files[m_selectedPort], group);
}

// ---- samples ---------------------------------------------------------------

std::weak_ptr<CSampleBase> CAnalysisSamplesData::GetSampleAt(uint32_t port) const
{
    // The caller gets no share in the sample; the pointer expires once the port and other holders
    // let it go.
    return port < m_samples.size() ? std::weak_ptr<CSampleBase>(m_samples[port]) : std::weak_ptr<CSampleBase>();
}

bool CAnalysisSamplesData::AnyPortHoldsSample() const
{
    for (const auto& s : m_samples)
        if (s)
            return true;
    return false;
}

int CAnalysisSamplesData::CountLoadedSamples() const
{
    int n = 0;
    for (const auto& s : m_samples)
        if (s)
            ++n;
    return n;
}

void CAnalysisSamplesData::SetPortSample(uint32_t port, std::shared_ptr<CSampleBase> sample)
{
    if (!IsActivePort(port))
        return;
    // Asked before the new sample is stored, since it would otherwise count itself. The first
    // sample sets the flag to 1; a sample whose status meets m_dataStatusMask sets it back to 0
    // below.
    if (!AnyPortHoldsSample())
        m_samplesLoaded = 1;
    m_samples[port] = sample;
    // A port that takes another file lets the one made for it go.
    if (!m_made[port].path.IsEmpty() && !(sample && sample->GetFileSpec().GetFullPath().Equals(m_made[port].path)))
        ForgetMadeFile(port);
    if (sample) {
        if ((sample->GetStatus() & m_dataStatusMask) != 0)
            m_samplesLoaded = 0;
        m_files[port] = sample->GetFileSpec();
    } else {
        m_files[port].Clear();
    }
    // Covers a port cleared as the last one, and a null sample given to an empty list, for which
    // the flag was just set to 1.
    if (!AnyPortHoldsSample())
        m_samplesLoaded = 0;
}

// Opens the file and hands the result to SetPortSample. The early returns leave the port as it is,
// whereas a failed opening reaches SetPortSample with null and so clears the port's file. A port
// that holds a sample is not reloaded; callers release it first.
void CAnalysisSamplesData::LoadSampleAt(uint32_t port, const CFileSpec& fileSpec, int openMode, bool mustExist,
                                        uint16_t typeOverride)
{
    // Done ahead of the checks, so the options are selected even when the port turns out to be
    // inactive or filled.
    if (!m_methodName.IsEmpty())
        SelectDefaultSubsetOptions(m_methodName);
    if (!IsActivePort(port))
        return;
    if (m_samples[port] || fileSpec.IsEmpty())
        return;
    if (!fileSpec.FolderExists()) {
        CUserMessage().Error(CStr(wformat(CStr(kTextPortFolderMissing)) % fileSpec.GetFullPath()));
        return;
    }
    CFileManager* manager = CFileManager::GetApp();
    if (manager && manager->IsOpenDefaultFile(fileSpec)) {
        CUserMessage().Error(CStr(wformat(CStr(kTextPortDefaultFile)) % fileSpec.GetFileName()));
        return;
    }
    // Only mode 3 accepts a file that cannot be written.
    if (openMode != 3 && !fileSpec.IsWritable(false)) {
        CUserMessage().Error(CStr(wformat(CStr(kTextPortNotWritable)) % fileSpec.GetFullPath()));
        return;
    }
    if (CContainer* window = Services().findContainer(fileSpec)) {
        auto* shown = dynamic_cast<CSampleBase*>(window->GetSubset());
        // The window's document is shared only while its status is StatusNoData; in other cases
        // the file is opened as a separate object below.
        if (shown && shown->GetStatus() == CSampleBase::StatusNoData) {
            // The window keeps showing the document; the list holds it.
            std::shared_ptr<CSampleBase> taken(shown);
            // The shared pointer now deletes the document, so the window must give up its
            // ownership, or it would be deleted twice.
            Services().setOwnsSubset(window, false);
            SetPortSample(port, taken);
            return;
        }
    }
    std::shared_ptr<CSampleBase> sample;
    const bool exists = fileSpec.FileExists();
    // LoadSamples passes mustExist and skips missing files; AssignPort does not, so there a
    // missing file leads to a new sample.
    if (!mustExist || exists) {
        uint16_t type = typeOverride;
        // An explicit type wins, then family group 1 gives 501, group 2 gives 300, and anything
        // else takes m_kind.
        if (type == 0)
            type = Services().isFamilyGroup(fileSpec, 1) ? 501 : Services().isFamilyGroup(fileSpec, 2) ? 300 : m_kind;
        CCoordSubset* made = CreateSubsetById(type, fileSpec, openMode, true);
        // What was created may be null or no sample at all; the second kind has no other owner and
        // is deleted here.
        auto* document = dynamic_cast<CSampleBase*>(made);
        if (!document)
            delete made;
        else {
            sample.reset(document);
            if (!exists)
                sample->ResetMethod();
        }
    }
    if (!sample || !sample->IsOpen()) {
        CUserMessage().Warning(CStr(wformat(CStr(kTextPortNoSample)) % fileSpec.GetName()));
        sample.reset();
    }
    SetPortSample(port, sample);
}

int16_t CAnalysisSamplesData::LoadSamples(int openMode)
{
    for (uint32_t i = 0; i < m_portCount; ++i)
        if (IsActivePort(i))
            LoadSampleAt(i, m_files[i], openMode, true, 0);
    // Counts afresh and overrides what SetPortSample left: a sample with data status, which
    // cleared the flag there, still gives 1 here.
    m_samplesLoaded = AnyPortHoldsSample() ? 1 : 0;
    return m_samplesLoaded;
}

void CAnalysisSamplesData::ReleaseSample(uint32_t port)
{
    if (!IsActivePort(port))
        return;
    if (m_samples[port]) {
        if (CContainer* window = Services().findContainer(m_files[port])) {
            // A window may show the same file through an object of its own. Only the one that
            // shows this port's sample is closed.
            if (window->GetSubset() == static_cast<CCoordSubset*>(m_samples[port].get())->GetRoot()) {
                // Ownership goes first, so that closing the window does not delete the object the
                // port still points to. The port's file spec stays, which lets LoadSamples open it
                // again.
                Services().setOwnsSubset(window, false);
                Services().closeWithSaveQuestion(window);
            }
        }
    }
    m_samples[port].reset();
}

void CAnalysisSamplesData::ReleaseAllSamples()
{
    if (!AnyPortHoldsSample())
        return;
    for (uint32_t i = 0; i < m_portCount; ++i)
        ReleaseSample(i);
}

void CAnalysisSamplesData::SaveSamples()
{
    for (const auto& s : m_samples)
        if (s)
            s->WriteTo(CFileSpec());
}

bool CAnalysisSamplesData::CheckNotUsedByOtherPort(uint32_t port, const CFileSpec& fileSpec)
{
    if (!IsActivePort(port))
        return false;
    for (uint32_t j = 0; j < m_portCount; ++j) {
        if (j == port)
            continue;
        // Compares through GetPortFileSpec, so an inactive port takes part only with an empty
        // spec.
        if (fileSpec.IsSamePath(GetPortFileSpec(j))) {
            CUserMessage().Error(CStr(wformat(CStr(kTextPortFileInUse)) % fileSpec.GetFileName()));
            return false;
        }
    }
    return true;
}

bool CAnalysisSamplesData::AssignPort(uint32_t port, const CFileSpec& fileSpec)
{
    if (!IsActivePort(port) || !CheckNotUsedByOtherPort(port, fileSpec))
        return false;
    CFileManager* manager = CFileManager::GetApp();
    // Without a file manager or an attribute the status is 8, so such a file passes only if the
    // mask has that bit: a mask of 12 accepts it, a mask of 4 does not.
    const uint32_t status = PortFileStatus(manager ? manager->GetFileAttribute(fileSpec, 3) : CStr());
    if ((status & m_acceptedStatusMask) == 0) {
        CUserMessage().Error(CStr(wformat(CStr(kTextPortStatusRefused)) % fileSpec.GetFullPath()));
        return false;
    }
    // Must be asked before loading, which may create the file; a file that was not there is
    // written below in any case.
    const bool existed = fileSpec.FileExists();
    // Up to here a refusal changes nothing. From here on the old sample is gone even if the new
    // one fails to load, and LoadSampleAt needs the port empty to do its work.
    ReleaseSample(port);
    m_files[port] = fileSpec;
    LoadSampleAt(port, fileSpec, 4, false, 0);
    if (!m_samples[port])
        return false;
    // Choosing a sample only reads it: its file is written when it was made
    // just now or its descriptions took the sample id in place of "$".
    const CSampleInformationBase* info = m_samples[port]->GetSampleInformation();
    // Descriptions 1 to 3 land at indices 0 to 2, hence the i - 1 in the comparison. Without
    // sample information only the file's earlier absence counts as a change.
    std::vector<CStr> before;
    for (int i = 1; info && i <= 3; ++i)
        before.push_back(info->GetDescriptionAt(i));
    m_samples[port]->ApplySampleId(CStr());
    bool changed = !existed;
    for (int i = 1; info && i <= 3; ++i)
        changed = changed || !info->GetDescriptionAt(i).Equals(before[size_t(i - 1)]);
    if (changed)
        m_samples[port]->WriteTo(CFileSpec());
    m_assigned[port] = true;
    return true;
}

bool CAnalysisSamplesData::ChooseSampleFiles(uint32_t firstPort, bool allowSeveral)
{
    m_closedWindowFiles.clear();
    if (!IsActivePort(firstPort))
        return false;
    CFileSpec proposed(CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples).folder.GetFullPath());
    proposed.SetFileName(CStr(u"*.SMP"));
    MakeFileSpecForType(proposed, m_kind);
    std::vector<CFileSpec> chosen;
    // Several files can be chosen only when starting from port 0 of an analysis with more than one
    // port.
    const bool several = allowSeveral && firstPort == 0 && m_portCount > 1;
    if (!Services().chooseFiles(proposed, m_acceptedStatusMask, several, chosen))
        return false;
    // The sum is made in 64 bits so it cannot wrap. With 4 ports, 3 files from port 2 on make 5
    // and are refused before any port is touched.
    if (uint64_t(firstPort) + chosen.size() > m_portCount) {
        CUserMessage().Error(CStr(wformat(CStr(kTextTooManyPortFiles)) % m_portCount));
        return false;
    }
    uint32_t port = firstPort;
    for (const CFileSpec& file : chosen) {
        // Moves on even when the file is skipped, so a window that stays open leaves its port
        // unchanged and the later files keep their places.
        const uint32_t target = port++;
        if (CContainer* window = Services().findContainer(file)) {
            if (!Services().close(window))
                continue;
            // Noted once the window has closed, whether or not the assignment below succeeds.
            m_closedWindowFiles.push_back(file);
        }
        // When the proposed file itself was taken, the default document of this kind is told to
        // make its file name anew.
        if (AssignPort(target, file) && file.IsSamePath(proposed)) {
            CFileSubsystem* files = CFileSubsystem::Get();
            if (auto* holder = files ? dynamic_cast<CSampleBase*>(files->GetDefaultDocument(m_kind)) : nullptr)
                holder->MakeFileName(true, CStr());
        }
    }
    return true;
}

// ---- files made for the ports ------------------------------------------------

void CAnalysisSamplesData::NoteMadeFile(uint32_t port)
{
    if (!IsActivePort(port))
        return;
    const CFileSpec& file = m_files[port];
    // Identity and digest are those of the file at this moment, so the call belongs after the file
    // was written. If either cannot be had, an earlier record of the port is dropped too.
    const auto identity = plat::IdentityOfRegularFile(file.GetNativePath());
    std::string digest = ContentDigest(file.GetNativePath());
    if (file.IsEmpty() || !identity || digest.empty()) {
        ForgetMadeFile(port);
        return;
    }
    m_made[port] = MadeFile{file.GetFullPath(), identity->device, identity->inode, std::move(digest)};
    WriteMadeFilesNote();
}

void CAnalysisSamplesData::ForgetMadeFile(uint32_t port)
{
    if (port >= m_portCount || m_made[port].path.IsEmpty())
        return;
    m_made[port] = MadeFile();
    WriteMadeFilesNote();
}

// True only while the port's file is still the recorded one: same path, same device and inode,
// same content, and no run since.
bool CAnalysisSamplesData::IsMadeFile(uint32_t port) const
{
    if (!IsActivePort(port) || m_made[port].path.IsEmpty())
        return false;
    const CFileSpec& file = m_files[port];
    if (file.IsEmpty() || !file.GetFullPath().Equals(m_made[port].path))
        return false;
    // Another file put at the same path has a different identity; a change made in place keeps the
    // identity and is caught by the digest below.
    const auto identity = plat::IdentityOfRegularFile(file.GetNativePath());
    if (!identity || identity->device != m_made[port].device || identity->inode != m_made[port].inode)
        return false;
    // A record from a line without a digest never passes, so such a file is treated as the user's.
    if (m_made[port].digest.empty() || ContentDigest(file.GetNativePath()) != m_made[port].digest)
        return false;
    // A made file that has been run or degassed since holds the user's work.
    uint32_t status = 0;
    // A loaded sample's own status comes first; the stored attribute is asked only for a port
    // without a sample.
    if (m_samples[port])
        status = m_samples[port]->GetStatus();
    else if (CFileManager* manager = CFileManager::GetApp())
        status = PortFileStatus(manager->GetFileAttribute(file, 3));
    return status == CSampleBase::StatusNoData;
}

void CAnalysisSamplesData::SetMadeFilesNote(const CFileSpec& note)
{
    m_madeNote = note;
    for (MadeFile& made : m_made)
        made = MadeFile();
    // An empty note turns off the record on disk: WriteMadeFilesNote returns at once, and records
    // live in memory only.
    if (note.IsEmpty())
        return;
    // One line a port: port, device, inode, the content's digest and the
    // (full, so never hexadecimal) path, parted by tabs; a line without the
    // digest is an older program's.
    std::ifstream in(note.GetNativePath(), std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        std::istringstream fields(line);
        uint32_t port = 0;
        MadeFile made;
        std::string path;
        // A tab must follow the inode, and the rest of the line is taken whole, so blanks in a
        // path survive. Broken lines and ports out of range are skipped; of two lines for one port
        // the later wins.
        if (!(fields >> port >> made.device >> made.inode) || fields.get() != '\t' || !std::getline(fields, path) ||
            port >= m_portCount || path.empty())
            continue;
        // A digest is exactly 64 lower-case hexadecimal digits with a tab behind them; digest and
        // tab, 65 characters, are then cut off. A path such as /data/a.SMP fails at its first
        // character and stays whole, with the digest empty.
        if (path.size() > kDigestChars && path[kDigestChars] == '\t' &&
            path.find_first_not_of("0123456789abcdef") == kDigestChars) {
            made.digest = path.substr(0, kDigestChars);
            path.erase(0, kDigestChars + 1);
        }
        if (path.empty())
            continue;
        made.path = CStr::FromUtf8(path);
        m_made[port] = made;
    }
}

void CAnalysisSamplesData::WriteMadeFilesNote() const
{
    if (m_madeNote.IsEmpty())
        return;
    std::string text;
    // The fields must keep the order SetMadeFilesNote reads: port, device, inode, digest, path.
    // The path comes last because it runs to the end of the line.
    for (uint32_t port = 0; port < m_portCount; ++port)
        if (!m_made[port].path.IsEmpty())
            text += std::to_string(port) + '\t' + std::to_string(m_made[port].device) + '\t' +
                    std::to_string(m_made[port].inode) + '\t' + m_made[port].digest + '\t' +
                    m_made[port].path.ToUtf8() + '\n';
    const std::string note = m_madeNote.GetNativePath();
    // With no records left the note is removed rather than left behind empty.
    if (text.empty())
        plat::RemoveFile(note);
    else
        plat::WriteFileReplacing(note, text);
}

// ---- document windows ------------------------------------------------------

CContainer* CAnalysisSamplesData::FindOpenContainer(uint32_t port) const
{
    return IsActivePort(port) && !m_files[port].IsEmpty() ? Services().findContainer(m_files[port]) : nullptr;
}

bool CAnalysisSamplesData::CloseDocumentOf(const CFileSpec& fileSpec)
{
    if (CContainer* window = Services().findContainer(fileSpec))
        return Services().close(window);
    // With no window open there is nothing to close, which counts as success.
    return true;
}

bool CAnalysisSamplesData::CloseOpenDocuments()
{
    for (uint32_t i = 0; i < m_portCount; ++i) {
        if (m_files[i].IsEmpty())
            continue;
        if (CContainer* window = Services().findContainer(m_files[i]))
            if (!Services().close(window))
                return false;
    }
    return true;
}

void CAnalysisSamplesData::OpenSampleWindow(uint32_t port)
{
    if (!IsActivePort(port))
        return;
    if (CContainer* window = FindOpenContainer(port)) {
        Services().activate(window);
        return;
    }
    CSampleBase* sample = m_samples[port].get();
    if (!sample)
        return;
    // A sample whose file is not on disk yet is written before its window is opened.
    if (!sample->GetFileSpec().FileExists())
        sample->WriteTo(CFileSpec());
    if (CContainer* window = Services().openWindow(*sample))
        Services().setOwnsSubset(window, false);
}
