/*
 * Keeps each event it hears as a record in memory and hands out copies of those within a time
 * range.
 */
#include "app/CInstLogFile.h"

#include "app/CDefaults.h"
#include "foundation/CFileSpec.h"
#include "platform/os/Process.h"

CInstLogFile::CInstLogFile(CInstLogConfig&) {}

void CInstLogFile::OnEvent(const NInstLog::SEvent& event)
{
    // An event without a description is kept under category -1.
    m_records.push_back({event.desc ? event.desc->category : -1, event.time, event.text});
}

CStr CInstLogFile::GetLocation(const std::shared_ptr<CInstrumentSettings>&)
{
    CStr folder = CDefaults::Get() ? CDefaults::Get()->GetProgramFolder() : CStr::FromUtf8(plat::ProgramFolder());
    return CStr(folder, u"Log/*.LOG");
}

std::unique_ptr<NInstLog::CIteratorImpl> CInstLogFile::MakeIterator(int64_t from, int64_t to)
{
    std::vector<NInstLog::SRecord> out;
    for (const auto& r : m_records) {
        int64_t t = r.time.GetTime64();
        // Both ends of the range count. The iterator gets its own copies, so events arriving later
        // do not disturb it.
        if (t >= from && t <= to)
            out.push_back(r);
    }
    return std::make_unique<NInstLog::CIteratorImpl>(std::move(out));
}

void CInstLogFile::OnFolderChanged(const CFileSpec&) {}
