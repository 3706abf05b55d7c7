/*
 * Runs the dialog in which the operator picks a sample file for one or both ports before a degas.
 * Choose and Clear keep four things in step for a port: its sample, the path text, the chosen flag
 * and the controls that depend on it; UpdateOk then follows the flags. The samples and conditions
 * come from the caller and are changed in place. A port without a sample object stays disabled.
 */
#include "operation/CQuellonStart.h"

#include "forms/CMMButtonField.h"
#include "forms/CMMStaticField.h"
#include "operation/CQuellonSample.h"
#include "operation/DegasStationLinks.h"

CQuellonStart::CQuellonStart(plat::Window* parent, CDegasCond* conditions1, CDegasCond* conditions2,
                             CQuellonSample* sample1, CQuellonSample* sample2, uint16_t unitNumber,
                             const CStr& unitName)
    : CMessageFormDlg(parent, TemplateId, true, unitName, true), m_unitNumber(unitNumber)
{
    m_ports[0].sample = sample1;
    m_ports[0].conditions = conditions1;
    m_ports[1].sample = sample2;
    m_ports[1].conditions = conditions2;
    for (int port = 1; port <= 2; ++port) {
        SPort& p = m_ports[port - 1];
        // The path field is made for both ports; the editor and buttons only where there is a
        // sample.
        p.path = new CMMStaticField(Control(port, PathText));
        AddField(p.path);
        if (!p.sample)
            continue;
        if (p.conditions)
            p.editor = AddStationDegasEditor(p.conditions, this, Control(port, Conditions));
        auto* choose = new CMMButtonField(Control(port, ChooseButton));
        AddField(choose);
        choose->SubscribeClick(this, &CQuellonStart::OnChoose, Control(port, ChooseButton));
        auto* clear = new CMMButtonField(Control(port, ClearButton));
        AddField(clear);
        clear->SubscribeClick(this, &CQuellonStart::OnClear, Control(port, ClearButton));
    }
    // Until this is set AttachFields does only the base class's part, because the port fields may
    // not exist yet.
    m_built = true;
}

CQuellonStart::~CQuellonStart() = default;

bool CQuellonStart::AttachFields()
{
    const bool attached = CMessageFormDlg::AttachFields();
    if (!m_built || !GetWnd())
        return attached;
    for (int port = 1; port <= 2; ++port) {
        if (m_ports[port - 1].sample) {
            EnableControl(Control(port, IdleDisabled), false);
            ShowControl(Control(port, IdleHidden), false);
            // Taken from the chosen flag, so that attaching again keeps the state of a port
            // already chosen.
            EnableControl(Control(port, ChosenOnly), m_ports[port - 1].chosen != 0);
            EnableControl(Control(port, Conditions), m_ports[port - 1].chosen != 0);
        } else {
            for (uint32_t id = GroupFirst; id <= IdleHidden; ++id)
                EnableControl(Control(port, id), false);
        }
        ShowPath(port);
    }
    UpdateOk();
    return attached;
}

void CQuellonStart::ShowPath(int port)
{
    SPort& p = m_ports[port - 1];
    if (p.path && p.path->GetWnd())
        p.path->SetText(p.text);
}

// One chosen port is enough to start.
void CQuellonStart::UpdateOk() { EnableControl(plat::IDOK, IsChosen(1) || IsChosen(2)); }

int CQuellonStart::OnChoose(zEvent* event)
{
    // The control's number carries the port, so both ports share one handler. Without an event the
    // port is 0, and Choose tests it before indexing.
    const int port = event ? PortOfControl(event->id) : 0;
    Choose(port);
    return 1;
}

int CQuellonStart::OnClear(zEvent* event)
{
    const int port = event ? PortOfControl(event->id) : 0;
    Clear(port);
    return 1;
}

void CQuellonStart::Choose(int port)
{
    if (!Valid(port))
        return;
    SPort& p = m_ports[port - 1];
    // True may also mean that the earlier sample was kept; its path and conditions are then simply
    // read again.
    if (!p.sample || !p.sample->SelectSampleFile(this, m_unitNumber))
        return;
    CFileSpec file;
    p.sample->GetFileSpec(file);
    p.text = file.GetCompactPath(PathChars);
    // The conditions shown and sent are the sample's own.
    if (p.conditions)
        ReadStationDegasConditions(*p.conditions, file, 3);
    p.chosen = 1;
    // Comes after the conditions are read, so that the editor shows the new values.
    UpdateAllFields();
    ShowPath(port);
    EnableControl(Control(port, ChosenOnly), true);
    EnableControl(Control(port, Conditions), true);
    UpdateOk();
}

void CQuellonStart::Clear(int port)
{
    if (!Valid(port))
        return;
    SPort& p = m_ports[port - 1];
    if (p.sample)
        p.sample->Release();
    p.text = CStr();
    p.chosen = 0;
    UpdateAllFields();
    ShowPath(port);
    EnableControl(Control(port, ChosenOnly), false);
    EnableControl(Control(port, Conditions), false);
    UpdateOk();
}

// The samples are released before the base class ends the dialog, so the caller finds none held
// after a cancel.
void CQuellonStart::OnCancel()
{
    for (SPort& p : m_ports) {
        if (!p.sample)
            continue;
        p.sample->Release();
        p.text = CStr();
        p.chosen = 0;
    }
    UpdateAllFields();
    CMessageFormDlg::OnCancel();
}
