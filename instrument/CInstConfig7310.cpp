#include "instrument/CInstConfig7310.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "forms/CMMFormDialog.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "instrument/CConfigDlg.h"
#include "platform/window/Navigation.h"
#include "adsorptives/InstQuantities.h"
#include "instrument/link/LinkFrame.h"
#include "instrument/channels/CManualSrc.h"
#include "instrument/InstScriptFamilies.h"
#include "platform/os/KeyStore.h"

namespace {
using NLinkFrame::GetU16;
using NLinkFrame::GetU32;
constexpr int kTextPort0 = 8234;
constexpr int kTextPort1 = 8235;
constexpr int kTextPort14 = 32421;
constexpr int kTextPort15 = 32422;
constexpr int kTextManualItem0 = 32740;
constexpr int kManualItems = 28;
constexpr int kTextLogItem2 = 32370;

struct SPlaceholder {
    TFormattedNumeric<double>* quantity;
    bool unitsOnly;
};

// The placeholders of item texts, made on first use and kept for the run.
const std::map<std::u16string, SPlaceholder>& Placeholders()
{
    static DPressure0 pr0;
    static DPressure1 pr1;
    static DPressure2 pr2;
    static DPressure3 pr3;
    static DPressure4 pr4;
    static DPressure5 pr5;
    static DVolAdsSpec2 vas2;
    static DVolAds1 va1;
    static DMCVacLevel vac0;
    static DMCVacLevel1 vac1;
    static DKelvin0 k0;
    static DKelvin1 k1;
    static DKelvin3 k3;
    static const std::map<std::u16string, SPlaceholder> map = {
        {u"[PR0]", {&pr0, false}},    {u"[PR-U]", {&pr0, true}},    {u"[PR1]", {&pr1, false}},
        {u"[PR2]", {&pr2, false}},    {u"[PR3]", {&pr3, false}},    {u"[PR4]", {&pr4, false}},
        {u"[PR5]", {&pr5, false}},    {u"[VAS2]", {&vas2, false}},  {u"[VAS-U]", {&vas2, true}},
        {u"[VA1]", {&va1, false}},    {u"[VA-U]", {&va1, true}},    {u"[VAC0]", {&vac0, false}},
        {u"[VAC-U]", {&vac0, true}},  {u"[VAC1]", {&vac1, false}},  {u"[TEMPK0]", {&k0, false}},
        {u"[TEMPK-U]", {&k0, true}},  {u"[TEMPK1]", {&k1, false}},  {u"[TEMPK3]", {&k3, false}},
    };
    return map;
}

bool StartsWith(const std::u16string& s, std::u16string_view prefix)
{
    return s.size() >= prefix.size() && std::u16string_view(s).substr(0, prefix.size()) == prefix;
}

float GetF32(const uint8_t* p) { return std::bit_cast<float>(GetU32(p)); }
} // namespace

CInstConfig7310::CInstConfig7310(uint16_t unitNumber, int32_t variant)
    : CInstConfigBase(unitNumber, CStr(), CStr(u"Unit %d"), 0), m_variant(variant)
{
    if (unitNumber != 0)
        m_cryostat = std::make_shared<CCryostatConfig>(unitNumber);

    // The installation's folder, when the key store knows one.
    std::optional<std::u16string> path =
        plat::keystore::ReadString(plat::keystore::Root::LocalMachine, InstallationKey(variant).Text(), u"Path", 260);
    if (path && !path->empty()) {
        CStr folder(*path);
        folder.Append(CStr(u"/hardware/"));
        m_altCalibration.SetFolder(folder);
        m_altCalibration.SetFileName(CStr(wformat(u"cal%s.dat") % m_serial));
        m_altSettings.SetFolder(folder);
        m_altSettings.SetFileName(CStr(wformat(u"%s.sst") % m_serial));
    }
}

CInstConfig7310::~CInstConfig7310() { delete m_dialog; }

void CInstConfig7310::OpenConfigDialog()
{
    if (m_dialog && m_dialog->GetDialog() && m_dialog->GetDialog()->IsCreated()) {
        plat::ActivateTopLevel(m_dialog->GetDialog());
        return;
    }
    plat::Window* parent = CLogger::MainWindow();
    CModelessOwner* owner = CModelessOwner::Create(new CConfigDlg(parent, this), parent).release();
    delete m_dialog;
    m_dialog = owner;
}

CStr CInstConfig7310::InstallationKey(int32_t variant)
{
    return CStr(wformat(u"SOFTWARE\\Torvane\\%s") % (variant == 0 ? u"Ostra 7310 Vuziv Plus" : u"Ostra 7310 Plus"));
}

void CInstConfig7310::RegisterScriptConditions()
{
    AddScriptConditionInput(0, 32602);
    AddScriptConditionInput(2, 32603);
    AddScriptConditionInput(1, 32605);
    AddScriptConditionInput(3, 32610);
}

void CInstConfig7310::UpdateScriptConditions()
{
    if (!m_manualSource)
        return;
    uint8_t r[SManualStatus::kSize];
    m_manualSource->GetStatus().Write(r);
    m_conditionValues[0] = r[65] != 0;
    m_conditionValues[2] = r[69] != 0;
    m_conditionValues[1] = r[64] != 0;
    m_conditionValues[3] = r[75] != 0;
}

void CInstConfig7310::SetItemRanges(uint16_t count, const SItemRange* table)
{
    m_rangeCount = table ? count : 0;
    m_ranges = table;
}

CStr CInstConfig7310::GetItemText(uint16_t code, uint32_t count, const float* values)
{
    for (uint16_t i = 0; i < m_rangeCount; ++i) {
        const SItemRange& r = m_ranges[i];
        if (r.first <= code && code < r.end) {
            uint32_t id = r.textId + code - r.first;
            if (r.textId == 0 || id == 0)
                return CStr();
            return FormatItemText(CStr(static_cast<int>(id)), count, values);
        }
    }
    return CStr();
}

CStr CInstConfig7310::FormatItemText(const CStr& text, uint32_t count, const float* values)
{
    const std::u16string& s = text.Text();
    std::u16string out;
    uint32_t used = 0;
    auto next = [&](float& v) {
        if (used >= count || !values)
            return false;
        v = values[used++];
        return true;
    };
    size_t i = 0;
    while (i < s.size()) {
        size_t open = s.find(u'[', i);
        if (open == std::u16string::npos) {
            out.append(s, i, std::u16string::npos);
            break;
        }
        out.append(s, i, open - i);
        size_t close = s.find(u']', open);
        size_t end = close == std::u16string::npos ? s.size() : close + 1;
        std::u16string token = s.substr(open, end - open);
        i = end;
        float v = 0;
        if (StartsWith(token, u"[G]")) {
            if (!next(v)) {
                out += token; // no value left: the token stays
                continue;
            }
            int port = static_cast<int>(v);
            if (port > 15 || port < 0)
                out += CStr(kTextPort1).Text();
            else
                out += GetPortGasName(port).Text();
        } else if (StartsWith(token, u"[MIN]")) {
            if (!next(v)) {
                out += token;
                continue;
            }
            out += CStr(wformat(u"%02d") % static_cast<int>(v)).Text();
        } else if (token.size() < 2 || token[1] < u'0' || token[1] > u'9') {
            auto it = Placeholders().find(token);
            if (it == Placeholders().end()) {
                out += token;
            } else if (it->second.unitsOnly) {
                out += it->second.quantity->GetUnitsText().Text();
            } else if (next(v)) {
                const TFormatter<double>* f = it->second.quantity->GetFormatter();
                it->second.quantity->SetValue(std::clamp(static_cast<double>(v), f->GetMinValue(), f->GetMaxValue()));
                out += it->second.quantity->GetFieldText().Text();
            } else {
                out += token;
            }
        } else {
            int decimals = 0;
            for (size_t k = 1; k < token.size() && token[k] >= u'0' && token[k] <= u'9'; ++k)
                decimals = std::min(decimals * 10 + (token[k] - u'0'), 99);
            if (!next(v)) {
                out += token;
                continue;
            }
            CStr format(wformat(u"%%.%df") % decimals);
            out += CStr(wformat(format) % static_cast<double>(v)).Text();
        }
    }
    return CStr(out);
}

const CStr& CInstConfig7310::GetPortGasName(int port)
{
    if (port == 0)
        m_portGasName = CStr(kTextPort0);
    else if (port == 1)
        m_portGasName = CStr(kTextPort1);
    else if (port >= 2 && port <= 7)
        m_portGasName = m_firstGas[port - 2];
    else if (port >= 8 && port <= 13)
        m_portGasName = m_secondGas[port - 8];
    else if (port == 14)
        m_portGasName = CStr(kTextPort14);
    else if (port == 15)
        m_portGasName = CStr(kTextPort15);
    return m_portGasName;
}

int CInstConfig7310::FindGasPort(const CStr& name, bool allowHelium) const
{
    if (name.IsEmpty())
        return 0;
    if (allowHelium && name.CompareNoCaseText(u"He") == 0)
        return 15;
    if (m_variant == 1)
        for (int i = 0; i < 6; ++i)
            if (name.CompareNoCase(m_secondGas[i]) == 0)
                return 8 + i;
    for (int i = 0; i < 6; ++i)
        if (name.CompareNoCase(m_firstGas[i]) == 0)
            return 2 + i;
    return 0;
}

int CInstConfig7310::GetHardwareLevel() const
{
    if (m_options[2])
        return 9;
    if (m_options[1])
        return 7;
    if (m_options[0])
        return 6;
    return 4;
}

CStr CInstConfig7310::GetManualItemName(int i) const
{
    static const std::vector<CStr> names = [] {
        std::vector<CStr> v;
        for (int k = 0; k < kManualItems; ++k)
            v.push_back(CStr(kTextManualItem0 + k));
        return v;
    }();
    return i >= 0 && i < kManualItems ? names[static_cast<size_t>(i)] : CStr();
}

void CInstConfig7310::SetFirstGasName(int i, const CStr& text)
{
    if (i >= 0 && i < 6)
        m_firstGas[i] = text;
}

void CInstConfig7310::SetSecondGasName(int i, const CStr& text)
{
    if (i >= 0 && i < 6)
        m_secondGas[i] = text;
}

void LogItemText7310(const CScrLogItem& item, CScrLogMonitor& monitor, CInstConfigBase* config)
{
    auto* model = dynamic_cast<CInstConfig7310*>(config);
    if (!model || !item.data || item.length < 16)
        return;
    const uint8_t* r = item.data;
    uint32_t length = std::min<uint32_t>(GetU16(r), item.length);
    uint32_t time = GetU32(r + 4);
    uint16_t code = GetU16(r + 8);
    uint8_t flags = r[10];
    uint16_t kind = GetU16(r + 12);
    CStr text;
    if (kind == 0) {
        if (length >= 18)
            monitor.GetListText(GetU16(r + 16), text);
    } else if (kind == 1) {
        uint32_t count = length >= 16 ? (length - 16) / 4 : 0;
        std::vector<float> values(count);
        for (uint32_t k = 0; k < count; ++k)
            values[k] = GetF32(r + 16 + 4 * k);
        text = model->GetItemText(code, count, values.data());
    } else if (kind == 2) {
        if (length >= 48) {
            wformat f{CStr(kTextLogItem2 + code)};
            for (int k = 0; k < 8; ++k)
                f % static_cast<double>(GetF32(r + 16 + 4 * k));
            text = CStr(f);
        }
    }
    if (flags & 1)
        monitor.AddText(text);
    if (flags & 4)
        monitor.AddTimedText(text, time);
    if (flags & 2)
        monitor.AddSecondTimedText(text, time);
}
