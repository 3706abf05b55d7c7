#include "instrument/wizard/CWizardFrameBase.h"

#include <algorithm>

#include "forms/CMMListBoxBase.h"
#include "forms/CMMStaticField.h"
#include "instrument/wizard/CWizzardView.h"
#include "forms/DialogFont.h"

namespace {
plat::Size HeaderTextExtent(const CStr& text)
{
    plat::Image image(4, 4);
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    return dc.GetTextExtent(text.Text());
}
} // namespace

// --- CWizardFrameBase ---------------------------------------------------------------------

CWizardFrameBase::CWizardFrameBase(CInstrumentControllerBase* controller) : CInstrumentSystemFrame(controller) {}

CWizardFrameBase::~CWizardFrameBase()
{
    if (CMMFrameInterface* header = m_auxView) {
        m_auxView = nullptr;
        RemoveView(header);
        delete header;
    }
    m_pages.clear();
}

bool CWizardFrameBase::AddPage(const CStr& caption, int key, bool replace)
{
    for (const PageEntry& p : m_pages)
        if (p.key == key)
            return false;
    m_pages.push_back({key, caption, static_cast<uint8_t>(replace ? 1 : 0)});
    return true;
}

const CStr& CWizardFrameBase::GetPageCaption(int index) const
{
    static const CStr none;
    if (m_pages.empty())
        return none;
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[index].caption : m_pages[0].caption;
}

void CWizardFrameBase::SelectPage(int key)
{
    uint8_t flag = 1;
    for (const PageEntry& p : m_pages)
        if (p.key == key)
            flag = p.replace;
    m_currentKey = key;
    auto* header = dynamic_cast<CWizardHeaderViewBase*>(m_auxView);
    if (!header)
        return;
    if (auto* host = dynamic_cast<CWizzardView*>(m_wizardView))
        host->SetReplaceFlag(true);
    header->SelectKey(key);
    SetWizardView(CreatePageView(key));
    if (auto* host = dynamic_cast<CWizzardView*>(m_wizardView))
        host->SetReplaceFlag(flag != 0);
}

// --- CWizardHeaderViewBase -------------------------------------------------------------------

CWizardHeaderViewBase::CWizardHeaderViewBase(CWizardFrameBase* frame)
    : CMMView(frame, plat::Rect::FromSize(0, 0, std::max(1, frame ? frame->GetPageRect().Width() : 1),
                                          3 * GetDialogTextMetrics().height)),
      m_wizardFrame(frame)
{
    if (frame)
        frame->AddView(this, 0);
    const CStr text(TextId);
    const plat::Size extent = HeaderTextExtent(text);
    m_label = new CMMStaticField(this, plat::Rect::FromSize(0, 0, extent.cx + 8, extent.cy + 8), 0x50000001, 2030);
    m_label->SetText(text);
    AddChild(m_label, AlignLeftChild);

    int widest = 0;
    int captionHeight = extent.cy;
    const int count = frame ? static_cast<int>(frame->Pages().size()) : 0;
    for (int i = 0; i < count; ++i) {
        const plat::Size e = HeaderTextExtent(frame->GetPageCaption(i));
        widest = std::max(widest, e.cx);
        captionHeight = std::max(captionHeight, e.cy);
    }
    // One line high (the list drops below it) and wide enough for the
    // longest page caption beside the arrow.
    m_combo = new CMMComboBoxTypedField<int>(this, plat::Rect::FromSize(0, 0, std::max(60, widest + 40), captionHeight + 10),
                                             0, PageComboId, &m_selected);
    m_combo->SubscribeSelChange(this, &CWizardHeaderViewBase::OnPageSelected, PageComboId);
    for (int i = 0; i < count; ++i)
        m_combo->AddItemWithData(frame->Pages()[i].caption, static_cast<uint32_t>(frame->Pages()[i].key), false);
    AddChild(m_combo, AlignLeftChild);
    SetCurrentField(m_combo);
    Layout();
}

CWizardHeaderViewBase::~CWizardHeaderViewBase()
{
    if (CMMViewFrame* frame = GetFrame())
        frame->RemoveView(this);
}

void CWizardHeaderViewBase::ShowPageChoice(bool on)
{
    for (CMMField* field : {static_cast<CMMField*>(m_label), static_cast<CMMField*>(m_combo)})
        if (field)
            field->Show(on);
}

void CWizardHeaderViewBase::SelectKey(int key)
{
    if (!m_wizardFrame)
        return;
    const auto& pages = m_wizardFrame->Pages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].key == key) {
            m_selected = m_last = static_cast<int>(i);
            m_combo->SetCurSel(static_cast<int>(i), true);
            return;
        }
}

int CWizardHeaderViewBase::OnPageSelected(zEvent*)
{
    const int current = m_combo ? m_combo->GetCurSel() : -1;
    m_selected = current;
    if (m_selected != -1 && m_selected != m_last) {
        m_last = m_selected;
        if (m_wizardFrame)
            m_wizardFrame->SelectPage(m_wizardFrame->Pages()[static_cast<size_t>(m_selected)].key);
    }
    return 1;
}
