#pragma once
// The start dialog of the degas accessory (template 32100, titled with the
// unit's name): for each idle port the operator picks the sample file to
// degas and reviews its degas conditions; a busy port's controls are
// disabled. OK is enabled while at least one port has a sample chosen.
// Control ids of port 2 are those of port 1 plus 10.

#include <cstdint>

#include "forms/CMMFormDialog.h"
#include "foundation/CStr.h"

class CDegasCond;
class CMMStaticField;
class CQuellonSample;
class CSubEditor;

class CQuellonStart : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 32100;
    enum EControl {
        GroupFirst = 320, GroupSecond = 321, PathText = 322, ChosenOnly = 323, Conditions = 324, ChooseButton = 325,
        ClearButton = 326, IdleDisabled = 327, IdleHidden = 328
    };
    static constexpr uint32_t Control(int port, uint32_t port1Id) { return port1Id + (port == 2 ? 10u : 0u); }
    static constexpr int PathChars = 54;

    // A port with a sample reference is idle; one without is busy.
    CQuellonStart(plat::Window* parent, CDegasCond* conditions1, CDegasCond* conditions2, CQuellonSample* sample1,
                  CQuellonSample* sample2, uint16_t unitNumber, const CStr& unitName);
    ~CQuellonStart() override;

    bool AttachFields() override;
    void OnCancel() override;

    int OnChoose(zEvent* event);
    int OnClear(zEvent* event);
    // What the buttons do, by port.
    void Choose(int port);
    void Clear(int port);

    bool IsChosen(int port) const { return Valid(port) && m_ports[port - 1].chosen != 0; }
    CQuellonSample* GetSample(int port) const { return Valid(port) ? m_ports[port - 1].sample : nullptr; }
    CDegasCond* GetConditions(int port) const { return Valid(port) ? m_ports[port - 1].conditions : nullptr; }
    const CStr& GetPathText(int port) const { return m_ports[port == 2 ? 1 : 0].text; }
    uint16_t GetUnitNumber() const { return m_unitNumber; }

private:
    static bool Valid(int port) { return port == 1 || port == 2; }
    static int PortOfControl(uint32_t id) { return int(id - 300) / 10 - 1; }
    void ShowPath(int port);
    void UpdateOk();

    struct SPort {
        CQuellonSample* sample = nullptr;
        CDegasCond* conditions = nullptr;
        int16_t chosen = 0;
        CSubEditor* editor = nullptr;
        CMMStaticField* path = nullptr;
        CStr text;
    };
    uint16_t m_unitNumber;
    SPort m_ports[2];
    bool m_built = false;
};
