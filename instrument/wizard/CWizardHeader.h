#pragma once
// The analysis wizard's header: besides the page combo, one button per
// analysis port (each prints the reports of that port's sample), a button
// that opens the live graph, and three prompt buttons (500, 501, 502) that
// open the prompt dialog: the ports as check boxes, or a text when the
// choice is not per port; OK carries the action out through the current
// analysis state and writes it into each affected sample's log and into the
// unit's instrument log.

#include <memory>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "instrument/wizard/CWizardFrameBase.h"

class CAnalysisSamplesData;
class CAnalysisStateInterface;
class CInstConfigBase;
class CInstLog;

// What the header needs of the live analysis graph.
class ILiveGraphView {
public:
    virtual ~ILiveGraphView() = default;
    virtual void SetUnitNumber(int unit) = 0;
    virtual void ShowGraph() = 0;
};

class CWizardHeader : public CWizardHeaderViewBase {
public:
    static constexpr uint32_t FirstPortButtonId = 520;
    static constexpr uint32_t GraphButtonId = 551;

    CWizardHeader(CWizardFrameBase* frame, std::shared_ptr<CInstConfigBase> unit, std::shared_ptr<CInstLog> log);
    ~CWizardHeader() override;

    void ShowStandardPrompt(CAnalysisStateInterface* source, std::shared_ptr<CAnalysisSamplesData> ports);
    void ShowPrompt(CAnalysisStateInterface* source, std::shared_ptr<CAnalysisSamplesData> ports, const int icons[3],
                    const int texts[3]);
    void ResetPrompt();
    void ClearPromptHandler() { m_ports.reset(); }
    void SetPromptHandler(std::shared_ptr<CAnalysisSamplesData> ports) { m_ports = std::move(ports); }
    void EnableButton500(bool on) { EnablePromptButton(m_button500, on); }
    void EnableButton501(bool on) { EnablePromptButton(m_button501, on); }
    void EnableButton502(bool on) { EnablePromptButton(m_button502, on); }
    void SetLiveGraph(ILiveGraphView* graph);
    void ShowButton551(bool on);
    void SetShowIcons(bool on) { m_showIcons = on ? 1 : 0; }
    std::shared_ptr<CInstLog> GetInstrumentLog() const { return m_log; }

    int OpenPrompt(int kind, int textId);
    int OnPortButton(zEvent* event);
    int OnButton551(zEvent* event);

    CMMButtonField* GetPromptButton(int id) const;
    CMMButtonField* GetPortButton(int port) const;
    CMMButtonField* GetGraphButton() const { return m_button551; }
    CMMFormDialog* GetPromptDialog() const;
    CAnalysisStateInterface* GetPromptSource() const { return m_source; }
    const std::shared_ptr<CAnalysisSamplesData>& GetPorts() const { return m_ports; }
    CInstConfigBase* GetUnit() const { return m_unit.get(); }
    void ClosePromptDialog() { m_promptOwner.reset(); }

private:
    CMMButtonField* CreateHeaderButton(const CStr& text, uint32_t id, int (CWizardHeader::*handler)(zEvent*), int iconId,
                                       double widthFactor);
    void ShowPromptButtons(const int icons[3], const int texts[3]);
    void HidePromptButtons();
    void ShowPortButtons(CAnalysisSamplesData& ports);
    static void EnablePromptButton(CMMButtonField* button, bool on);
    int OnButton500(zEvent*) { return OpenPrompt(3, 2179); }
    int OnButton501(zEvent*) { return OpenPrompt(1, 2180); }
    int OnButton502(zEvent*) { return OpenPrompt(2, 2181); }

    CAnalysisStateInterface* m_source = nullptr;
    std::shared_ptr<CAnalysisSamplesData> m_ports;
    ILiveGraphView* m_graph = nullptr;
    uint8_t m_showIcons = 1;
    std::shared_ptr<CInstConfigBase> m_unit;
    std::unique_ptr<CModelessOwner> m_promptOwner;
    CMMButtonField* m_button500 = nullptr;
    CMMButtonField* m_button501 = nullptr;
    CMMButtonField* m_button502 = nullptr;
    CMMButtonField* m_button551 = nullptr;
    std::vector<CMMButtonField*> m_portButtons;
    CMMButtonField* m_button503 = nullptr;
    CMMButtonField* m_button550 = nullptr;
    std::shared_ptr<CInstLog> m_log;
    uint8_t m_offerGraph = 1;
};

class CAnalysisStatePromptBase : public CMMFormDialog {
public:
    static constexpr int PerPortTemplateId = 1261;
    static constexpr int TextTemplateId = 1132;
    static constexpr uint32_t FirstPortCheckId = 100;
    static constexpr uint32_t TextFieldId = 2017;

    CAnalysisStatePromptBase(plat::Window* parent, int kind, const CStr& text, CWizardHeader* header,
                             CAnalysisStateInterface* source, std::shared_ptr<CAnalysisSamplesData> ports);

    bool CanClose() override;
    bool OnInitDialog() override;
    bool IsPerPort() const { return m_perPort; }
    int GetKind() const { return m_kind; }

private:
    void LogPortAction(int textId, int port);
    void WidenToShowTitle();

    CWizardHeader* m_header;
    CAnalysisStateInterface* m_source;
    std::shared_ptr<CAnalysisSamplesData> m_ports;
    int16_t m_spare = 0;
    int m_kind;
    bool m_perPort = true;
    CStr m_text;
};
