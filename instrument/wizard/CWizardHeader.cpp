#include "instrument/wizard/CWizardHeader.h"

#include <algorithm>

#include "services/CInstLog.h"
#include "instrument/CAnalysisStateInterface.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/DialogFont.h"
#include "forms/DialogTitle.h"
#include "files/CCoordSubset.h"
#include "foundation/CTimeStamp.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "platform/draw/DC.h"
#include "platform/mdi/MdiOrder.h"
#include "platform/window/Screen.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleBase.h"

namespace {
constexpr int StandardPromptIcons[3] = {2051, 2052, 2053};
constexpr int StandardPromptTexts[3] = {2176, 2177, 2175};
constexpr int GraphIconId = 2060;
constexpr int FirstPortIconId = 2061;

plat::Size HeaderButtonTextExtent(const CStr& text)
{
    plat::Image image(4, 4);
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    return dc.GetTextExtent(text.Text());
}

bool HasLiveSample(CAnalysisSamplesData& ports, int port) { return !ports.GetSampleAt(port).expired(); }
} // namespace

// --- CWizardHeader --------------------------------------------------------------------------

CWizardHeader::CWizardHeader(CWizardFrameBase* frame, std::shared_ptr<CInstConfigBase> unit,
                             std::shared_ptr<CInstLog> log)
    : CWizardHeaderViewBase(frame), m_unit(std::move(unit)), m_log(std::move(log))
{
}

CWizardHeader::~CWizardHeader() { m_promptOwner.reset(); }

CMMButtonField* CWizardHeader::CreateHeaderButton(const CStr& text, uint32_t id, int (CWizardHeader::*handler)(zEvent*),
                                                  int iconId, double widthFactor)
{
    plat::Size size;
    if (!iconId) {
        const plat::Size e = HeaderButtonTextExtent(text);
        size = {e.cx + 8, e.cy + 8};
    } else {
        // The icon, a gap and the whole caption: a button narrower than its
        // caption cuts it off ("Ski", "Repe").
        const int icon = plat::SystemIconHeight();
        const plat::Size e = text.IsEmpty() ? plat::Size{0, 0} : HeaderButtonTextExtent(text);
        size.cy = std::max(icon + 3, e.cy + 8);
        size.cx = std::max(static_cast<int>(size.cy * widthFactor), icon + (e.cx > 0 ? e.cx + 6 : 0) + 16);
    }
    auto* button = new CMMButtonField(this, plat::Rect::FromSize(0, 0, size.cx, size.cy), 0, text, id, iconId);
    if (handler)
        button->SubscribeClick(this, handler, id);
    AddChild(button, AlignRightChild);
    return button;
}

void CWizardHeader::ShowStandardPrompt(CAnalysisStateInterface* source, std::shared_ptr<CAnalysisSamplesData> ports)
{
    ShowPrompt(source, std::move(ports), StandardPromptIcons, StandardPromptTexts);
}

void CWizardHeader::ShowPrompt(CAnalysisStateInterface* source, std::shared_ptr<CAnalysisSamplesData> ports,
                               const int icons[3], const int texts[3])
{
    m_source = source;
    if (source)
        ShowPromptButtons(icons, texts);
    if (ports) {
        m_ports = ports;
        ShowPortButtons(*ports);
    }
    Layout();
}

void CWizardHeader::ShowPromptButtons(const int icons[3], const int texts[3])
{
    struct Made {
        CMMButtonField** field;
        uint32_t id;
        int text;
        int icon;
        int (CWizardHeader::*handler)(zEvent*);
    };
    const Made withIcons[3] = {{&m_button501, 501, texts[0], icons[0], &CWizardHeader::OnButton501},
                               {&m_button502, 502, texts[1], icons[1], &CWizardHeader::OnButton502},
                               {&m_button500, 500, texts[2], icons[2], &CWizardHeader::OnButton500}};
    const Made plain[3] = {{&m_button500, 500, texts[2], 0, &CWizardHeader::OnButton500},
                           {&m_button501, 501, texts[0], 0, &CWizardHeader::OnButton501},
                           {&m_button502, 502, texts[1], 0, &CWizardHeader::OnButton502}};
    for (const Made& m : m_showIcons ? withIcons : plain)
        if (!*m.field)
            *m.field = CreateHeaderButton(CStr(m.text), m.id, m.handler, m_showIcons ? m.icon : 0, 1.0);
    for (CMMButtonField* b : {m_button500, m_button501, m_button502}) {
        b->Show(true);
        b->Disable();
    }
    if (!m_button503) {
        m_button503 = CreateHeaderButton(CStr(), 503, nullptr, 0, 1.0);
        m_button503->Hide();
    }
    AddTabGuards();
}

void CWizardHeader::HidePromptButtons()
{
    m_promptOwner.reset();
    for (CMMButtonField* b : {m_button500, m_button501, m_button502})
        if (b)
            b->Hide();
}

void CWizardHeader::ShowPortButtons(CAnalysisSamplesData& ports)
{
    if (m_portButtons.empty()) {
        for (int i = 0; i < int(ports.GetPortCount()); ++i) {
            if (ports.IsSinglePortMode() && i != int(ports.GetSelectedPort())) {
                m_portButtons.push_back(nullptr);
                continue;
            }
            const CStr caption = ports.GetPortCount() == 1 ? CStr(2245) : CStr(wformat(CStr(2631)) % (i + 1));
            CMMButtonField* b = CreateHeaderButton(caption, FirstPortButtonId + static_cast<uint32_t>(i),
                                                   &CWizardHeader::OnPortButton,
                                                   m_showIcons ? FirstPortIconId + i : 0, 1.5);
            if (HasLiveSample(ports, i))
                b->Enable(true);
            else
                b->Disable();
            m_portButtons.push_back(b);
        }
    } else {
        for (size_t i = 0; i < m_portButtons.size(); ++i)
            if (CMMButtonField* b = m_portButtons[i]) {
                b->Show(true);
                if (HasLiveSample(ports, static_cast<int>(i)))
                    b->Enable(true);
                else
                    b->Disable();
            }
        if (m_button551)
            m_button551->Show(true);
    }
    if (!m_button550) {
        m_button550 = CreateHeaderButton(CStr(), 550, nullptr, 0, 1.0);
        m_button550->Hide();
    }
    if (!m_button551 && m_offerGraph)
        m_button551 = CreateHeaderButton(CStr(2741), GraphButtonId, &CWizardHeader::OnButton551,
                                         m_showIcons ? GraphIconId : 0, 1.5);
}

void CWizardHeader::ResetPrompt()
{
    m_source = nullptr;
    HidePromptButtons();
    for (CMMButtonField* b : m_portButtons)
        if (b)
            b->Hide();
    if (m_button551) {
        m_button551->Hide();
        m_button551->Disable();
    }
}

void CWizardHeader::EnablePromptButton(CMMButtonField* button, bool on)
{
    if (!button)
        return;
    if (on)
        button->Enable(true);
    else
        button->Disable();
}

void CWizardHeader::SetLiveGraph(ILiveGraphView* graph)
{
    m_graph = graph;
    if (graph) {
        graph->SetUnitNumber(m_unit ? m_unit->GetUnitNumber() : 0);
        EnablePromptButton(m_button551, true);
    } else {
        EnablePromptButton(m_button551, false);
    }
}

void CWizardHeader::ShowButton551(bool on)
{
    if (m_button551)
        m_button551->Show(on);
}

int CWizardHeader::OnPortButton(zEvent* event)
{
    m_promptOwner.reset();
    const int port = static_cast<int>(event->id) - static_cast<int>(FirstPortButtonId);
    if (!m_ports)
        return 1;
    if (std::shared_ptr<CCoordSubset> sample = m_ports->GetSampleAt(port).lock())
        if (CContainer::Services().generateReportsForFile)
            CContainer::Services().generateReportsForFile(sample->GetFileSpec());
    return 1;
}

int CWizardHeader::OnButton551(zEvent*)
{
    if (m_graph)
        m_graph->ShowGraph();
    return 1;
}

int CWizardHeader::OpenPrompt(int kind, int textId)
{
    if (!m_source)
        return 1;
    const CStr unitName = m_unit ? m_unit->GetDisplayName() : CStr();
    const CStr text(wformat(CStr(textId)) % unitName);
    auto* dialog = new CAnalysisStatePromptBase(m_wizardFrame, kind, text, this, m_source, m_ports);
    m_promptOwner.reset();
    m_promptOwner = CModelessOwner::Create(dialog, m_wizardFrame);
    return 1;
}

CMMButtonField* CWizardHeader::GetPromptButton(int id) const
{
    switch (id) {
    case 500: return m_button500;
    case 501: return m_button501;
    case 502: return m_button502;
    default: return nullptr;
    }
}

CMMButtonField* CWizardHeader::GetPortButton(int port) const
{
    return port >= 0 && port < static_cast<int>(m_portButtons.size()) ? m_portButtons[port] : nullptr;
}

CMMFormDialog* CWizardHeader::GetPromptDialog() const { return m_promptOwner ? m_promptOwner->GetDialog() : nullptr; }

// --- CAnalysisStatePromptBase -----------------------------------------------------------------------

namespace {
bool PortChoiceOffered(CAnalysisStateInterface* source, CAnalysisSamplesData* ports, int kind)
{
    if (ports && ports->IsSinglePortMode())
        return false;
    if (!source)
        return true;
    switch (kind) {
    case 0: return source->OffersPortChoiceKind0();
    case 1:
    case 2: return source->OffersPortChoiceKind1And2();
    case 3: return source->OffersPortChoiceKind3();
    default: return true;
    }
}
} // namespace

CAnalysisStatePromptBase::CAnalysisStatePromptBase(plat::Window* parent, int kind, const CStr& text,
                                                   CWizardHeader* header, CAnalysisStateInterface* source,
                                                   std::shared_ptr<CAnalysisSamplesData> ports)
    : CMMFormDialog(parent, PortChoiceOffered(source, ports.get(), kind) ? PerPortTemplateId : TextTemplateId),
      m_header(header), m_source(source), m_ports(std::move(ports)), m_kind(kind),
      m_perPort(PortChoiceOffered(source, m_ports.get(), kind)), m_text(text)
{
    m_title = text;
    if (IsCreated()) {
        plat::Window::SetText(text.Text());
        WidenToShowTitle();
    }
    const int count = m_ports ? int(m_ports->GetPortCount()) : 0;
    for (int i = 0; i < count; ++i)
        m_ports->SetPortFlag(i, 0);
    if (m_perPort) {
        for (int h = 0; h < 6; ++h) {
            const uint32_t id = FirstPortCheckId + static_cast<uint32_t>(h);
            if (h < count) {
                auto* box = new CMMCheckField(id, reinterpret_cast<int16_t*>(&m_ports->GetPortFlagRef(h)));
                AddField(box);
                const uint16_t state = m_ports->GetPortState(h);
                const bool locked = m_ports->GetSampleAt(h).expired() || state == 0 || state == 5 ||
                                    (kind == 2 && state != 2) || (kind == 1 && state == 2);
                if (locked) {
                    box->Disable();
                } else {
                    box->Enable(true);
                    m_ports->SetPortFlag(h, source ? source->DefaultChoice(kind, h) : 0);
                }
            } else {
                auto* box = new CMMCheckField(id, &m_spare);
                AddField(box);
                box->Hide();
            }
        }
    } else {
        AddField(new CMMTextEditField(TextFieldId, &m_text, 1000));
    }
}

bool CAnalysisStatePromptBase::OnInitDialog()
{
    // The dialog exists from here on (its title set by the base).
    const bool result = CMMFormDialog::OnInitDialog();
    WidenToShowTitle();
    return result;
}

// The question is the prompt's title: the prompt grows to show it whole.
void CAnalysisStatePromptBase::WidenToShowTitle() { WidenDialogToShowTitle(*this, m_title); }

bool CAnalysisStatePromptBase::CanClose()
{
    if (!m_header || !m_ports)
        return true;
    if (CMMButtonField* ok = GetOkField())
        ok->Disable();
    if (CMMButtonField* cancel = GetCancelField())
        cancel->Disable();
    bool any = true;
    if (m_perPort) {
        any = false;
        for (int i = 0; i < int(m_ports->GetPortCount()); ++i)
            if (m_ports->IsPortFlagSet(i))
                any = true;
    }
    if (m_ports->IsSinglePortMode()) {
        const int port = int(m_ports->GetSelectedPort());
        m_ports->SetPortFlag(port, m_source ? m_source->DefaultChoice(m_kind, port) : 0);
    } else if (!any) {
        return true;
    }
    int logText = 0;
    switch (m_kind) {
    case 0:
        if (m_source)
            m_source->PromptAction0();
        m_ports->OnFlagHook(1);
        logText = 2635;
        break;
    case 1:
        if (m_source)
            m_source->PromptAction1();
        logText = 2525;
        break;
    case 2:
        if (m_source)
            m_source->PromptAction2();
        logText = 2527;
        break;
    case 3:
        if (m_source)
            m_source->PromptAction3();
        logText = 2523;
        break;
    default:
        return true;
    }
    if (m_ports->IsSinglePortMode()) {
        LogPortAction(logText, m_ports->GetSelectedPort());
    } else {
        for (int i = 0; i < int(m_ports->GetPortCount()); ++i)
            if (m_ports->IsPortFlagSet(i))
                LogPortAction(logText, i);
    }
    return true;
}

void CAnalysisStatePromptBase::LogPortAction(int textId, int port)
{
    std::shared_ptr<CCoordSubset> sample = m_ports->GetSampleAt(port).lock();
    if (!sample)
        return;
    const CStr text(wformat(CStr(textId)) % sample->GetFileSpec().GetFullPath() % (port + 1));
    const CTimeStamp now;
    if (CContainer::Services().addSampleLogEntry)
        CContainer::Services().addSampleLogEntry(sample.get(), now, text);
    if (std::shared_ptr<CInstLog> log = m_header->GetInstrumentLog())
        log->LogAnalysis(now, text);
}
