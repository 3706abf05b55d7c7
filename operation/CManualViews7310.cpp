#include "operation/CManualViews7310.h"

#include "forms/DialogFont.h"
#include "instrument/CInstConfig7310.h"
#include "operation/RecordBytes.h"
#include "app/COptionKeyNotify.h"
#include "chemisorption/ChemiQuantities.h"
#include "forms/CMMStaticField.h"
#include "instrument/InstQuantities.h"
#include "operation/MCQuantities.h"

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

namespace all_readings_7310 {
enum EOptionFlag { Has10Torr = 0, Has1Torr = 1, Has100mTorr = 2, FirstOption = 4, HasPo = 6 };
bool Option(const CInstConfig7310* config, int flag) { return config && config->GetOptionFlag(flag) != 0; }
} // namespace all_readings_7310

const std::vector<SAllReadingsRow>& CAllReadingsView7310::UnitRows()
{
    static const std::vector<SAllReadingsRow> rows = {
        {2700, 0, 2701, 32, 0, &GetMCManTempFormatter(), 0},
        {2702, 0, 2703, 36, 0, &GetMCVacLevelFormatter(), 0},
        {2704, 0, 2705, 40, 0, &GetMCMasterFormatter(), 0},
        {2708, 0, 2709, 48, 0, &GetMC10TorrFormatter(), 0},
        {2735, 0, 2736, 52, 0, &GetMC1TorrFormatter(), 0},
        {2710, 0, 2711, 56, 0, &GetMC100mTorrFormatter(), 0},
        {2706, 0, 2707, 44, 0, &GetMCMasterFormatter(), 0},
        {2712, 0, 2713, 80, 0, &GetMCChemiTempDegCFormatter(), 0},
        {2715, 0, 2716, 84, 0, &GetMCChemiTempDegCFormatter(), 0},
        {2718, 0, 2719, 88, 0, &GetMCChemiTempDegCFormatter(), 0},
        {2721, 0, 2722, 92, 0, &GetDTaskHeatingRateFormatter(), 0},
    };
    return rows;
}

CAllReadingsView7310::CAllReadingsView7310(const std::vector<SAllReadingsRow>& rows, CMMViewFrame* frame,
                                           CManualSrc* source, std::shared_ptr<CInstConfig7310> config)
    : CAllReadingsView(frame, kTemplate), m_table(rows), m_config(std::move(config))
{
    for (uint32_t caption : {2699u, 2698u, 2737u, 2697u})
        AddField(new CMMStaticField(caption));
    BuildRows(m_table);
    SManualStatus current;
    if (source)
        current = source->GetStatus();
    ApplyVisibility(current);
    CManualSnk::Subscribe(source);
}

CAllReadingsView7310::~CAllReadingsView7310() { CManualSnk::Unsubscribe(); }

void CAllReadingsView7310::ApplyVisibility(const SManualStatus& status)
{
    using namespace all_readings_7310;
    const CInstConfig7310* config = m_config.get();
    const bool service = COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchServiceMode) != 0;
    const int32_t variant = config ? config->GetVariant() : 0;
    const bool option = Option(config, FirstOption);
    const bool extended = variant == 1 || (option && service);
    const bool extra = status.extraReadings != 0 && (variant == 0 || service);
    for (uint32_t id = 2726; id <= 2734; ++id)
        ShowControl(id, extra);
    ShowControl(2723, extended || extra);
    ShowControl(2724, !(extended || extra));
    if (!extended) {
        ShowControl(2695, false);
        for (uint32_t id = 2712; id <= 2722; ++id)
            ShowControl(id, false);
    }
    auto hideWithout = [&](int flag, std::initializer_list<uint32_t> ids) {
        if (!Option(config, flag))
            for (uint32_t id : ids)
                ShowControl(id, false);
    };
    hideWithout(HasPo, {2706, 2707, 2699});
    hideWithout(Has100mTorr, {2710, 2711, 2698});
    hideWithout(Has1Torr, {2735, 2736, 2737});
    hideWithout(Has10Torr, {2708, 2709, 2697});
}

void CAllReadingsView7310::OnRecord(const SManualStatus* record)
{
    if (!record)
        return;
    uint8_t bytes[SManualStatus::kSize];
    record->Write(bytes);
    UpdateFromRecord(bytes, sizeof bytes, m_table);
}

int CAllReadingsView7310::GetPreferredWidth() { return kWidthChars * GetDialogTextMetrics().aveCharWidth; }

int CAllReadingsView7310::GetPreferredHeight()
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return kHeightLines * (tm.height + tm.externalLeading);
}
