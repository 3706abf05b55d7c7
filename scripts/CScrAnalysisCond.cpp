#include "scripts/CScrAnalysisCond.h"

#include "files/CFileManager.h"
#include "files/CSeqFileSegment.h"
#include "files/CSubsetFile.h"
#include "files/RecordSegmentWrite.h"
#include "foundation/BinaryIO.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

#include <sstream>
#include <string>

namespace {
const char16_t* const kDefaultConditionsName = u"Script Test Conditions";
constexpr size_t kStepListReadBuffer = 4096;
} // namespace

CScrAnalysisCond::CScrAnalysisCond(uint32_t family, CCoordSubset* parent)
    : CCoordSubset(parent), m_family(family), m_steps(family)
{
    ReadAfterAttach();
}

CScrAnalysisCond::CScrAnalysisCond(uint32_t family, Hub* hub, const CFileSpec& fileSpec, int mode)
    : CCoordSubset(hub, fileSpec, mode, 1), m_family(family), m_steps(family)
{
    ReadAfterAttach();
}

CScrAnalysisCond::~CScrAnalysisCond() = default;

void CScrAnalysisCond::ReadAfterAttach()
{
    AttachAndRead();
    CSubsetFile* root = GetRootFile();
    if (!root)
        return;
    const uint16_t held = m_segmentId;
    if (CCoordSubset::ReadFromFile(root) && GetStoredVersion() >= 2 && !ReadStepList(root))
        SetDefaults();
    if (GetRootFile() != root)
        m_segmentId = held;
}

void CScrAnalysisCond::SetDefaults()
{
    m_name = CStr(kDefaultConditionsName);
    m_steps.SetDefaults();
    m_segmentId = 0;
}

bool CScrAnalysisCond::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version <= 2)
        m_name.ReadNarrow(in, OldNameBytes);
    else
        m_name.Read(in);
    if (version <= 1) {
        m_segmentId = 0;
        return in && m_steps.Read(in);
    }
    m_segmentId = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrAnalysisCond::WriteBody(std::ostream& out) const
{
    m_name.Write(out);
    NBinary::Put<uint16_t>(out, m_segmentId);
    return bool(out);
}

int CScrAnalysisCond::ReleaseSegment(CSubsetFile* file)
{
    if (m_segmentId != 0 && file)
        file->DeleteSubset(m_segmentId);
    m_segmentId = 0;
    return 1;
}

bool CScrAnalysisCond::ReadStepList(CSubsetFile* file)
{
    if (!file || m_segmentId == 0)
        return false;
    // Another file (settings copied from it) is registered to this
    // subset, not to the document.
    CBaseMMI* owner = file == GetRootFile() ? static_cast<CBaseMMI*>(GetRoot()) : this;
    CSeqFileSegmentPtr segment = file->OpenReadSegment(owner, m_segmentId, true);
    if (!segment->GetStatus().IsGood())
        return false;
    // The step list checks its counts against the bytes left, which a
    // segment stream cannot tell: the segment is taken into memory first,
    // piece by piece.
    std::string bytes;
    {
        CSeqSegmentStreambuff buffer(segment, CSeqSegmentStreambuff::Reader, kStepListReadBuffer);
        char piece[kStepListReadBuffer];
        while (std::streamsize n = buffer.sgetn(piece, sizeof piece))
            bytes.append(piece, size_t(n));
    }
    std::istringstream in(bytes, std::ios::binary);
    return m_steps.Read(in);
}

bool CScrAnalysisCond::WriteStepList(CSubsetFile* file)
{
    if (!file)
        return false;
    bool ok = false;
    {
        CSeqFileSegmentPtr segment = file->OpenWriteSegment(GetRoot(), SegmentBase);
        if (!segment->GetStatus().IsGood())
            return false;
        m_segmentId = segment->GetId();
        CSeqSegmentStreambuff buffer(segment, CSeqSegmentStreambuff::Writer, m_steps.GetStreamSize());
        std::ostream out(&buffer);
        ok = m_steps.Write(out);
        out.flush();
        ok = ok && bool(out);
    }
    return ok;
}

uint16_t CScrAnalysisCond::ReadFromFile(CSubsetFile* file)
{
    const uint16_t held = m_segmentId;
    uint16_t ok = CCoordSubset::ReadFromFile(file);
    if (ok && GetStoredVersion() >= 2 && !ReadStepList(file)) {
        SetDefaults();
        ok = 0;
    }
    if (file != GetRootFile())
        m_segmentId = held;
    return ok;
}

int CScrAnalysisCond::WriteToFile(CSubsetFile* file)
{
    if (!file)
        return 0;
    int result = WriteRecordWithSegment(
                     file, file == GetRootFile(), m_segmentId, [&] { return WriteStepList(file); },
                     [&] { return CCoordSubset::WriteToFile(file) != 0; })
                     ? 1
                     : 0;
    if (!GetParent()) {
        if (CFileManager* manager = GetManager())
            file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
        file->SetAttributeText(2, CStr(u"AnlCond"));
        file->SetAttributeText(4, m_name);
        file->CommitAttributes();
    }
    return result;
}

void* CScrAnalysisCond::AddReportSection(void* context, void* model, void* previous)
{
    if (!context || !model)
        return previous;
    auto* report = static_cast<CReportTypeData*>(context);
    auto& reportModel = *static_cast<CReportModel*>(model);
    CReportDataItemBase* last = static_cast<CReportDataItemBase*>(previous);
    CReportParamTable table;
    CreateChainedParamTable(table, report, last, CStr(2071), 75, 775, reportModel);
    table.SetSplit(0.5);
    table.AddRowId(2072, m_name);
    last = table.GetTable();
    table.Release();

    // The steps: number and report text, one row each.
    return m_steps.AddStepTable(report, reportModel, last);
}
