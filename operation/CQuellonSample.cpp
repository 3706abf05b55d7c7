/*
 * Holds the sample file of one port from the operator's choice to the end of the degas.
 * SelectSampleFile checks and opens the file without writing it, ApplyConditions writes the
 * conditions and reopens the sample as held, log entries are saved as they come, and Close marks
 * it degassed and lets it go. An empty m_sample means that the port has no sample, and the methods
 * test for it. Samples are opened through the registered opener, which must be set before a file
 * is chosen or read back. The state stream keeps only the start time and the file's location, so
 * ReadBody opens the sample again.
 */
#include "operation/CQuellonSample.h"

#include <ctime>

#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "services/IMainFrame.h"
#include "operation/CQuellonStart.h"
#include "operation/DegasStationLinks.h"
#include "samples/CSampleBase.h"
#include "services/Registration.h"

namespace quellon_sample_cpp {

constexpr int kQuellonSelectorKind = 3;
constexpr int kQuellonSampleFolder = 1;

// A static inside the function is made at the first call, so it does not depend on the order in
// which globals are initialised. An empty chooser means that the real dialog is shown.
CQuellonSampleChemi::FileChooser& QuellonFileChooser()
{
    static CQuellonSampleChemi::FileChooser chooser;
    return chooser;
}

// Answers false when the dialog is cancelled or gives no file, and then leaves chosen untouched.
bool ShowQuellonFileDialog(const CFileSpec& start, CFileSpec& chosen)
{
    FileSelectorSettings settings = GetFileSelectorSettings(kQuellonSelectorKind);
    settings.LoadTitle(CQuellonSampleChemi::TextChooseTitle);
    settings.SetFileMask(CStr(u"*.SMP"));
    settings.SetMultiSelect(false);
    // A name without a file behind it may come back from the dialog; whether it is accepted is
    // then up to the sample opener.
    settings.SetMustExist(false);
    CStr initial = start.GetFullPath();
    if (initial.IsEmpty()) {
        // The samples' folder (directory kind 1).
        CStr folder = CFileSubsystem::GetDirectoryInfo(kQuellonSampleFolder).GetBrowseFolder();
        if (!folder.IsEmpty() && folder.Text().back() != u'/')
            folder = folder + CStr(u"/");
        initial = folder + CStr(u"*.SMP");
    }
    CFileSelector selector(settings, initial, nullptr, 0);
    if (!selector.Run() || selector.IsCancelled())
        return false;
    const CStr& file = selector.GetFirstSelectedFile();
    if (file.IsEmpty())
        return false;
    chosen = CFileSpec(file);
    return true;
}

// Case is ignored, so "A.SMP" equals "a.smp". Empty paths do not match, otherwise a port without a
// sample would count as a duplicate.
bool SameSamplePath(const CStr& a, const CStr& b) { return !a.IsEmpty() && a.CompareNoCase(b) == 0; }

CRegistration<std::unique_ptr<CSampleBase>(const CFileSpec&, int)> g_sampleOpener("CQuellonSampleChemi::SetSampleOpener");
CRegistration<CDegasCond*(CSampleBase&)> g_degasConditionsOfSample("CQuellonSampleChemi::SetDegasConditionsOfSample");

} // namespace quellon_sample_cpp

using namespace quellon_sample_cpp;

CStr CQuellonSample::GetFullPath() const
{
    CFileSpec location;
    GetFileSpec(location);
    return location.GetFullPath();
}

CQuellonSampleChemi::CQuellonSampleChemi() = default;

CQuellonSampleChemi::~CQuellonSampleChemi() = default;

void CQuellonSampleChemi::SetFileChooser(FileChooser chooser) { QuellonFileChooser() = std::move(chooser); }

void CQuellonSampleChemi::SetSampleOpener(SampleOpener opener) { g_sampleOpener.Set(std::move(opener)); }

void CQuellonSampleChemi::SetDegasConditionsOfSample(DegasConditionsOfSample conditions)
{
    g_degasConditionsOfSample.Set(std::move(conditions));
}

// The held status is saved at once, so the file itself shows that a degas has it. On a failed save
// the sample is destroyed on return and the caller gets null.
std::unique_ptr<CSampleBase> CQuellonSampleChemi::Reopen(const CFileSpec& file, int mode)
{
    std::unique_ptr<CSampleBase> sample = g_sampleOpener(file, mode);
    if (!sample || !sample->IsOpen())
        return nullptr;
    sample->SetStatus(StatusHeld);
    if (!sample->WriteTo(CFileSpec()))
        return nullptr;
    return sample;
}

// The answer tells whether a sample is held, not whether a new one was picked: a cancelled dialog
// still gives true when an earlier sample is there. Each refusal leaves that earlier sample in
// place.
bool CQuellonSampleChemi::SelectSampleFile(CQuellonStart* dialog, uint16_t)
{
    CFileSpec start;
    GetFileSpec(start);
    CFileSpec chosen;
    const bool picked = QuellonFileChooser() ? QuellonFileChooser()(start, chosen) : ShowQuellonFileDialog(start, chosen);
    if (!picked)
        return HasSample();
    const CStr path = chosen.GetFullPath();
    // The same file cannot be chosen for both ports, nor again for one.
    if (dialog)
        for (int port = 1; port <= 2; ++port)
            if (CQuellonSample* other = dialog->GetSample(port))
                if (SameSamplePath(other->GetFullPath(), path))
                    return HasSample();
    // Covers a call without a dialog, where the loop over the ports did not run.
    if (m_sample && SameSamplePath(GetFullPath(), path))
        return HasSample();
    // The choice only reads the sample: its file is written when the degas
    // starts, and a refused one is left as it was.
    std::unique_ptr<CSampleBase> sample = g_sampleOpener(chosen, OpenToChoose);
    if (!sample || !sample->IsOpen()) {
        // Not taken: the user is told why (a window that holds the sample
        // is the usual cause).
        IMainFrame* main = IMainFrame::Get();
        // Only chooses between the two messages; the file is refused either way.
        const bool inWindow = main && main->FindContainerForFile(chosen);
        CUserMessage().Error(CStr(wformat(CStr(inWindow ? TextOpenInWindow : TextNotTaken)) % path));
        return HasSample();
    }
    // A sample a run works on is the run's: its file is not written for a
    // degas, whatever status it shows (a program without locks may have
    // written it).
    if (sample->IsHeldByRun()) {
        const int text = sample->IsHeldByOtherProgramsRun() ? TextHeldByOtherRun : TextHeldByOwnRun;
        CUserMessage().Error(CStr(wformat(CStr(text)) % path));
        return HasSample();
    }
    const uint16_t status = sample->GetStatus();
    // Only 8 (no data) and 64 (degassed) may be degassed; a sample at 32 is already held and is
    // refused.
    if (status != StatusNoData && status != StatusDegassed) {
        CUserMessage().ErrorById(TextWrongStatus);
        return HasSample();
    }
    // Tested now because the first write comes only when the degas starts, too late for the
    // operator to pick another file.
    if (!chosen.IsWritable(false)) {
        CUserMessage().Error(CStr(wformat(CStr(TextNotWritable)) % chosen.GetFullPath()));
        return HasSample();
    }
    m_sample = std::move(sample);
    return true;
}

void CQuellonSampleChemi::Release() { m_sample.reset(); }

void CQuellonSampleChemi::GetFileSpec(CFileSpec& location) const { location = m_sample ? m_sample->GetFileSpec() : CFileSpec(); }

void CQuellonSampleChemi::SetSampleName(const CStr& name)
{
    if (m_sample)
        m_sample->SetName(name);
}

CStr CQuellonSampleChemi::GetSampleName() const { return m_sample ? m_sample->GetName() : CStr(); }

void CQuellonSampleChemi::AddLogEntry(const CStr& text) { AddLogEntryAt(CTimeStamp(), text); }

// Each entry is saved immediately, so it does not wait in memory for the end of the degas.
void CQuellonSampleChemi::AddLogEntryAt(const CTimeStamp& time, const CStr& text)
{
    if (!m_sample)
        return;
    m_sample->AddLogEntry(time, text);
    m_sample->WriteTo(CFileSpec());
}

// The conditions are part of the open sample, so the pointer must be fetched again after
// ApplyConditions, which replaces the sample.
CDegasCond* CQuellonSampleChemi::GetConditions()
{
    return m_sample ? g_degasConditionsOfSample(*m_sample) : nullptr;
}

// Null conditions leave the sample's own unchanged, but it is still saved, reopened as held and
// given a start time.
void CQuellonSampleChemi::ApplyConditions(CDegasCond* conditions)
{
    if (!m_sample)
        return;
    if (conditions)
        SaveStationDegasConditions(*conditions);
    // Copied now, because the location is needed after the sample has been released.
    const CFileSpec file = m_sample->GetFileSpec();
    if (CDegasCond* own = GetConditions(); conditions && own)
        CopyStationDegasConditions(*own, *conditions);
    m_sample->WriteTo(CFileSpec());
    // The old sample must be gone before the same file is opened again. If Reopen fails m_sample
    // stays empty, which HasSample then reports.
    m_sample.reset();
    m_sample = Reopen(file, OpenToReopen);
    // Seconds since 1970, cut to the 32 bits of the stored field, which suffice until 2106.
    m_startTime = static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) & 0xFFFFFFFFu);
}

void CQuellonSampleChemi::Close()
{
    if (!m_sample)
        return;
    // The status must be set before the save, or the file would stay marked as held.
    m_sample->SetStatus(StatusDegassed);
    m_sample->WriteTo(CFileSpec());
    m_sample.reset();
}

bool CQuellonSampleChemi::SaveSampleTo(const CFileSpec& location) { return m_sample && m_sample->WriteTo(location); }

void CQuellonSampleChemi::SetSampleStatus(uint16_t status)
{
    if (m_sample)
        m_sample->SetStatus(status);
}

void CQuellonSampleChemi::SetDefaults() { m_sample.reset(); }

// Must agree with what is written: a location record of 40 bytes gives 45. WriteBody itself writes
// only the last two parts, not the version byte.
uint32_t CQuellonSampleChemi::GetStreamSize() const
{
    CFileSpec location;
    GetFileSpec(location);
    // Version byte, start time, then the file-name record.
    return 1 + 4 + location.GetStreamSize();
}

// Reads in the order of WriteBody. A broken stream gives false and no sample; a file that no
// longer exists gives true and no sample. Reopen sets the held status again, so the degas can go
// on after a restart.
bool CQuellonSampleChemi::ReadBody(std::istream& in)
{
    m_startTime = NBinary::Get<uint32_t>(in);
    CFileSpec location;
    const bool read = location.Read(in) && bool(in);
    m_sample.reset();
    if (!read)
        return false;
    // A file that is gone is not made anew: the reference stays empty.
    if (!location.GetFullPath().IsEmpty() && location.FileExists())
        m_sample = Reopen(location, OpenToReopen);
    return true;
}

bool CQuellonSampleChemi::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint32_t>(out, m_startTime);
    CFileSpec location;
    GetFileSpec(location);
    location.Write(out);
    return bool(out);
}
