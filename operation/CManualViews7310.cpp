#include "operation/CManualViews7310.h"

#include "forms/DialogFont.h"
#include "instrument/CInstConfig7310.h"
#include "operation/RecordBytes.h"

CManualControlView7310::CManualControlView7310(CMMViewFrame* frame, CManualSrc* source,
                                               std::shared_ptr<CInstConfig7310> config, const plat::Rect& rect)
    : CMMDrawView(frame, rect, plat::GetSysColor(plat::SysColor::Window)), m_source(source), m_config(std::move(config))
{
    CManualSnk::Subscribe(m_source);
}

CManualControlView7310::~CManualControlView7310()
{
    CManualSnk::Unsubscribe();
}

void CManualControlView7310::OnGasNameA(uint16_t index, const CStr& name)
{
    if (index < 6)
        m_gases[index] = name;
}

void CManualControlView7310::OnGasNameB(uint16_t index, const CStr& name)
{
    if (index < 6)
        m_gases[6 + index] = name;
}

void CManualControlView7310::OnRecordDone()
{
    if (IsCreated())
        Invalidate();
}

void CManualControlView7310::Draw(plat::DC& dc)
{
    dc.Save();
    dc.SetFont(GetDialogFont());
    dc.SetBkTransparent(true);
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    int y = tm.height / 2;
    for (int port = 0; port < 12; ++port) {
        if (m_gases[port].IsEmpty())
            continue;
        // Ports 2 to 7 and 8 to 13.
        const std::u16string label = u"Port " + CStr(std::to_string(port + 2).c_str()).Text() + u": ";
        dc.TextOut(tm.aveCharWidth, y, label + m_gases[port].Text());
        y += tm.height + tm.externalLeading;
    }
    dc.Restore();
}

CAllReadingsView7310::CAllReadingsView7310(const SAllReadingsRow* rows, int count, CMMViewFrame* frame,
                                           CManualSrc* source, std::shared_ptr<CInstConfig7310> config)
    : CMMDrawView(frame, {}, plat::GetSysColor(plat::SysColor::Window)), m_rows(rows, rows + (count > 0 ? count : 0)),
      m_source(source), m_config(std::move(config))
{
    CManualSnk::Subscribe(m_source);
}

CAllReadingsView7310::~CAllReadingsView7310()
{
    CManualSnk::Unsubscribe();
}

void CAllReadingsView7310::OnRecord(const SManualStatus* record)
{
    if (record)
        record->Write(m_record);
    if (IsCreated())
        Invalidate();
}

CStr CAllReadingsView7310::GetRowText(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return CStr();
    const SAllReadingsRow& r = m_rows[size_t(row)];
    if (r.offset + 4 > sizeof m_record || !r.formatter)
        return CStr();
    const float value = NRecordBytes::LeF32(m_record + r.offset);
    return CStr(r.labelTextId) + CStr(u": ") + r.formatter->FormatA(value) + CStr(u" ") + r.formatter->GetUnitsLabel();
}

int CAllReadingsView7310::GetPreferredWidth() { return GetDialogTextMetrics().aveCharWidth * 60; }

int CAllReadingsView7310::GetPreferredHeight()
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return (GetRowCount() + 1) * (tm.height + tm.externalLeading);
}

void CAllReadingsView7310::Draw(plat::DC& dc)
{
    dc.Save();
    dc.SetFont(GetDialogFont());
    dc.SetBkTransparent(true);
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    int y = tm.height / 2;
    for (int row = 0; row < GetRowCount(); ++row) {
        dc.TextOut(tm.aveCharWidth, y, GetRowText(row).Text());
        y += tm.height + tm.externalLeading;
    }
    dc.Restore();
}
