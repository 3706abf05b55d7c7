/*
 * Loads, edits and distributes the gas names of a unit's ports. Start reads the unit's own file,
 * may replace its contents with a newer candidate, then hands the names to the unit configuration
 * and the manual source. Later edits run through a modal dialog whose pickers write straight into
 * the name arrays, so a snapshot taken beforehand undoes a cancelled edit. A confirmed edit is
 * stamped, written and pushed, in that order. The second array takes part in the dialog and the
 * push only when the configuration's variant is 1.
 */
#include "instrument/CInstGasConfig.h"

#include <algorithm>
#include <functional>
#include <string>

#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/channels/CManualSrc.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace {
const char16_t* const DefaultFirstGases[CInstGasConfig::PortCount] = {u"N2", u"Ar", u"CO2", u"Kr", u"", u""};
const char16_t* const DefaultSecondGases[CInstGasConfig::PortCount] = {u"H2", u"CO", u"O2", u"NH3", u"", u""};
} // namespace

// Both bases are built before the members, so they can still use config before it is moved into
// m_config. The names are only defaults until Start runs.
CInstGasConfig::CInstGasConfig(Hub* hub, std::shared_ptr<CInstConfig7310> config)
    : CCoordSubset(hub, config ? config->GetFile(CInstConfigBase::FileConfig) : CFileSpec(), 4, 0),
      CInstConfigData(config), m_config(std::move(config))
{
    m_changedAt.Clear();
    SetDefaults();
}

CInstGasConfig::~CInstGasConfig() { CInstConfigData::Unregister(); }

// Resets the names only; the change time stays as it is. The last two ports of each set start
// empty.
void CInstGasConfig::SetDefaults()
{
    for (int i = 0; i < PortCount; ++i) {
        m_first[i] = CStr(DefaultFirstGases[i]);
        m_second[i] = CStr(DefaultSecondGases[i]);
    }
}

uint32_t CInstGasConfig::GetStreamSize() const
{
    uint32_t size = 1 + CTimeStamp::StreamSize;
    for (int i = 0; i < PortCount; ++i)
        size += static_cast<uint32_t>(m_first[i].GetStreamSize() + m_second[i].GetStreamSize());
    return size;
}

// The order, first and second name port by port and then the change time, must match WriteBody. A
// version above 2 is refused before a member is touched, but a stream that fails midway leaves
// some names already replaced, so the caller has to restore them.
bool CInstGasConfig::ReadBody(std::istream& in)
{
    if (GetStoredVersion() > 2)
        return false;
    for (int i = 0; i < PortCount; ++i) {
        m_first[i].Read(in);
        m_second[i].Read(in);
    }
    m_changedAt.Read(in);
    return bool(in);
}

bool CInstGasConfig::WriteBody(std::ostream& out) const
{
    for (int i = 0; i < PortCount; ++i) {
        m_first[i].Write(out);
        m_second[i].Write(out);
    }
    m_changedAt.Write(out);
    return bool(out);
}

int CInstGasConfig::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    if (request && request->m_code == 0)
        return 1;
    return CCoordSubset::HandleRequest(key, request);
}

// An index outside 0 to 5 is ignored here, while GetFirstGas answers port 0 for it. Nothing is
// pushed or written; that takes a separate PushGasNames or WriteTo.
void CInstGasConfig::SetFirstGas(int i, const CStr& name)
{
    if (i >= 0 && i < PortCount)
        m_first[i] = name;
}

void CInstGasConfig::SetSecondGas(int i, const CStr& name)
{
    if (i >= 0 && i < PortCount)
        m_second[i] = name;
}

void CInstGasConfig::Start(const CFileSpec& candidate)
{
    AttachAndRead();
    m_attached = IsOpen();
    ReadFrom(CFileSpec(), 3);
    m_imported = false;
    if (!candidate.IsEmpty() && candidate.FileExists()) {
        // Reading the candidate overwrites the members, the change time included, so the own time
        // is put by first for the comparison.
        const CTimeStamp kept = m_changedAt;
        CStr keptTexts[3] = {m_texts[0], m_texts[1], m_texts[2]};
        // Only a strictly later time wins: with an own time of 100, a candidate of 100 is dropped
        // and one of 101 is taken over and written to the own file.
        if (ReadFrom(candidate, 4) && m_changedAt.GetTime64() > kept.GetTime64()) {
            m_imported = true;
            m_attached = WriteTo(CFileSpec());
        } else {
            m_changedAt = kept;
            for (int i = 0; i < 3; ++i)
                m_texts[i] = keptTexts[i];
            // The rejected candidate may have left its names in the arrays; reading the own file
            // again brings the unit's names back.
            ReadFrom(CFileSpec(), 3);
        }
    }
    const CStr unit = m_config ? m_config->GetDisplayName() : CStr();
    // If the write after a take-over failed, m_attached is false and only the second warning
    // appears, not the take-over message.
    if (m_attached && m_imported) {
        const int variant = m_config ? m_config->GetVariant() : 0;
        CUserMessage().Warning(CStr(wformat(CStr(variant == 1 ? 32401 : 32402)) % unit));
    } else if (!m_attached) {
        CUserMessage().Warning(CStr(wformat(CStr(32400)) % unit));
    }
    PushGasNames();
    CInstConfigData::Register();
}

void CInstGasConfig::AddToConfigDialog(CMMFormDialog* dialog)
{
    // A null dialog is stored too, which leaves EditGases without a parent window.
    m_configDialog = dialog;
    if (!dialog)
        return;
    auto* button = new CMMButtonField(GasButtonControl);
    dialog->AddField(button);
    button->SubscribeClick(this, &CInstGasConfig::OnGasButton, GasButtonControl);
    if (m_config && m_config->IsBusy())
        button->Disable();
}

namespace {
constexpr int kTextSameGasOnPorts = 32403;
constexpr int kTextNoHydrogenPort = 32404;
constexpr int kTextKeepGases = 32405;
// Index 0 is shown as port 2, so the first set covers ports 2 to 7 and the second, appended to it,
// ports 8 to 13.
constexpr int kFirstPortNumber = 2;

// The gas dialog asks before it keeps gases a start would refuse.
class CGasesDialog : public CMMFormDialog {
public:
    CGasesDialog(plat::Window* parent, int templateId, const CStr& title, std::function<bool()> mayClose)
        : CMMFormDialog(parent, templateId, title), m_mayClose(std::move(mayClose))
    {
    }
    bool CanClose() override { return m_mayClose(); }

private:
    std::function<bool()> m_mayClose;
};
} // namespace

CStr CInstGasConfig::GasProblems(const std::vector<CStr>& ports, bool needsHydrogen)
{
    std::u16string text;
    // Marks ports already named in an earlier line, so each shared gas gives one line: N2, Ar, n2
    // yields a single line for N2 with the numbers "2, 4". Empty ports never count as sharing.
    std::vector<bool> told(ports.size(), false);
    for (size_t i = 0; i < ports.size(); ++i) {
        if (ports[i].IsEmpty() || told[i])
            continue;
        std::u16string numbers = CStr::FromUtf8(std::to_string(i + kFirstPortNumber)).Text();
        int count = 1;
        for (size_t j = i + 1; j < ports.size(); ++j)
            if (!told[j] && ports[j].CompareNoCase(ports[i]) == 0) {
                told[j] = true;
                numbers += u", " + CStr::FromUtf8(std::to_string(j + kFirstPortNumber)).Text();
                ++count;
            }
        if (count > 1)
            text += CStr(wformat(CStr(kTextSameGasOnPorts)) % ports[i] % CStr(numbers)).Text() + u"\n";
    }
    if (needsHydrogen
        && std::none_of(ports.begin(), ports.end(), [](const CStr& n) { return n.CompareNoCase(CStr(u"H2")) == 0; }))
        text += CStr(kTextNoHydrogenPort).Text() + u"\n";
    return CStr(text);
}

int CInstGasConfig::OnGasButton(zEvent*) { return EditGases(); }

int CInstGasConfig::OnPickerChanged(zEvent* event)
{
    if (!event)
        return 0;
    // The control id gives the port: 1000 to 1005 are the first set, 1006 to 1011 the second, so
    // 1007 gives k = 7 and changes m_second[1]. With a single set the upper pickers are null and
    // are turned away below.
    const int k = static_cast<int>(event->id) - static_cast<int>(FirstPickerControl);
    if (k < 0 || k >= 2 * PortCount || !m_pickers[k])
        return 0;
    CGasMnemonicComboBox* picker = m_pickers[k];
    const int selection = picker->GetCurSel();
    const CStr name = selection >= 0 ? picker->GetItemText(selection) : CStr();
    if (k < PortCount)
        m_first[k] = name;
    else
        m_second[k - PortCount] = name;
    return 1;
}

int CInstGasConfig::EditGases()
{
    const bool twoSets = m_config && m_config->GetVariant() == 1;
    // The list is built once, before any change, so a gas removed from one port can still be
    // picked for another while the dialog is open.
    const std::vector<CStr> known = KnownGases();
    const CStr unit = m_config ? m_config->GetDisplayName() : CStr();
    plat::Window* parent = m_configDialog ? m_configDialog->GetWnd() : nullptr;
    // OK with gases a start would refuse (one gas on two ports, no hydrogen
    // on a unit with the second set) says so and asks before it keeps them.
    auto mayClose = [this, twoSets]() {
        // Runs while the dialog is open and sees the current choices, because OnPickerChanged has
        // already stored them in the arrays.
        std::vector<CStr> ports(std::begin(m_first), std::end(m_first));
        if (twoSets)
            ports.insert(ports.end(), std::begin(m_second), std::end(m_second));
        const CStr problems = GasProblems(ports, twoSets);
        if (problems.IsEmpty())
            return true;
        return CUserMessage().AskYesNo(CStr(problems.Text() + u"\n" + CStr(kTextKeepGases).Text()))
            == CUserMessage::AnswerYes;
    };
    CGasesDialog dialog(parent, twoSets ? EditTemplateTwoSets : EditTemplate,
                        CStr(wformat(CStr(EditTitleTextId)) % unit), mayClose);
    const int pickers = twoSets ? 2 * PortCount : PortCount;
    for (int k = 0; k < pickers; ++k) {
        const CStr& current = k < PortCount ? m_first[k] : m_second[k - PortCount];
        m_pickers[k] = new CGasMnemonicComboBox(FirstPickerControl + uint32_t(k), known, current);
        dialog.AddField(m_pickers[k]);
        m_pickers[k]->SubscribeSelChange(this, &CInstGasConfig::OnPickerChanged, FirstPickerControl + uint32_t(k));
    }
    // Must come before RunModal, since the pickers change the names directly and cancelling relies
    // on this copy.
    PushSnapshot();
    const bool confirmed = dialog.RunModal();
    // The dialog ends with this method, so no picker pointer may outlive it.
    for (CGasMnemonicComboBox*& picker : m_pickers)
        picker = nullptr;
    if (!confirmed) {
        RestoreSnapshot();
        DropSnapshot();
        return 1;
    }
    // The stamp is part of the written body, so it is set before WriteTo; the next Start compares
    // it with the candidate's.
    m_changedAt = CTimeStamp();
    for (CStr& text : m_texts)
        text.Empty();
    DropSnapshot();
    WriteTo(CFileSpec());
    PushGasNames();
    return 1;
}

// The source is not owned. A new one gets the current names at once; null stops further pushes to
// it.
void CInstGasConfig::SetManualSource(CManualSrc* source)
{
    m_manual = source;
    PushGasNames();
}

void CInstGasConfig::PushGasNames()
{
    const bool second = m_config && m_config->GetVariant() == 1;
    for (int i = 0; i < PortCount; ++i) {
        if (m_config)
            m_config->SetFirstGasName(i, m_first[i]);
        if (m_manual)
            m_manual->SetGasNameA(static_cast<uint16_t>(i), m_first[i]);
        if (second) {
            if (m_config)
                m_config->SetSecondGasName(i, m_second[i]);
            if (m_manual)
                m_manual->SetGasNameB(static_cast<uint16_t>(i), m_second[i]);
        }
    }
}

std::vector<CStr> CInstGasConfig::KnownGases() const
{
    // The leading empty entry lets a port be cleared. With the default names and variant 1 the
    // list has ten entries: the empty one, eight gases and "He".
    std::vector<CStr> list{CStr()};
    auto add = [&list](const CStr& name) {
        if (name.IsEmpty())
            return;
        for (const CStr& known : list)
            if (known.CompareNoCase(name) == 0)
                return;
        list.push_back(name);
    };
    for (const CStr& name : m_first)
        add(name);
    if (m_config && m_config->GetVariant() == 1) {
        for (const CStr& name : m_second)
            add(name);
        add(CStr(u"He"));
    }
    return list;
}

CFileSpec CInstGasConfig::CandidateFile(const CInstConfig7310& config)
{
    const CFileSpec& alternative = config.GetAltSettingsFile();
    if (alternative.IsEmpty())
        return CFileSpec();
    // The name is changed on a copy, because the alternative path itself is still needed as the
    // fallback.
    CFileSpec sameName(alternative);
    sameName.SetFileName(config.GetFile(CInstConfigBase::FileConfig).GetFileName());
    if (sameName.FileExists())
        return sameName;
    return alternative.FileExists() ? alternative : CFileSpec();
}
