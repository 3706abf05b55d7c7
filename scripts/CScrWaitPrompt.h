#pragma once
// The prompt windows of a running script: the wait prompt (the operator
// confirms, or lets the script go on) and the data prompts (the operator
// types a number). Each answer is one message on the unit's script channel:
//
//   window            OK                        Cancel
//   wait prompt       message 4                 message 9 (continue)
//   data prompt       message 5, value (float)  message 9 (continue)
//
// The windows are modeless, parented to the main window and owned by the
// run driver's control, which closes them when the unit withdraws a prompt.

#include <cstdint>

#include "forms/CMMFormDialog.h"

struct CScrChannelDesc;
class CScrCommTransport;

// Where the prompt answers go: the run driver's control, in the end the
// unit's script channel.
class CScrPromptAnswers {
public:
    enum : uint8_t { MsgPromptConfirmed = 4, MsgValue = 5, MsgContinue = 9 };
    virtual ~CScrPromptAnswers() = default;
    virtual bool SendPromptConfirmed() = 0;
    virtual bool SendContinue() = 0;
    virtual bool SendValue(float value) = 0;
};

// The answers sent on a unit's script channel.
class CScrTransportPromptAnswers : public CScrPromptAnswers {
public:
    explicit CScrTransportPromptAnswers(CScrCommTransport* transport) : m_transport(transport) {}
    bool SendPromptConfirmed() override;
    bool SendContinue() override;
    bool SendValue(float value) override;

private:
    CScrCommTransport* m_transport;
};

class CScrWaitPrompt : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1132;
    static constexpr uint32_t PromptControl = 2017;

    CScrWaitPrompt(plat::Window* parent, const CStr& title, const CStr& prompt, CScrPromptAnswers* answers);
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    const CStr& GetPromptText() const { return m_prompt; }

private:
    CStr m_prompt;
    CScrPromptAnswers* m_answers;
};

// The base of every data prompt; the derived window gives the value.
class CScrWaitPromptData : public CMessageFormDlg {
public:
    CScrWaitPromptData(plat::Window* parent, int templateId, const CStr& title, CScrPromptAnswers* answers);
    virtual double GetValue() const = 0;
    void OnOK() override;
    // Takes the typed value into the window's data before it is sent.
    virtual void CommitValue() {}
    void OnCancel() override;

protected:
    CScrPromptAnswers* m_answers;
};

class CScrWaitPromptDataDefault : public CScrWaitPromptData {
public:
    static constexpr int TemplateId = 1133;
    static constexpr uint32_t ValueControl = 2018;
    static constexpr uint32_t ChannelNameControl = 2019;
    static constexpr uint32_t UnitControl = 2123;
    static constexpr uint32_t PromptControl = 2017;

    CScrWaitPromptDataDefault(plat::Window* parent, const CStr& title, const CStr& prompt,
                              const CScrChannelDesc& channel, CScrPromptAnswers* answers);
    bool OnInitDialog() override;
    double GetValue() const override { return m_value; }
    void CommitValue() override;
    double GetUpperLimit() const { return m_upper; }

    // (width - decimals) nines, a point and (decimals) nines; width nines
    // without decimals (8 and 2 give 999999.99).
    static double UpperLimitFor(int width, int decimals);

private:
    double m_value = 0;
    double m_upper = 0;
    CStr m_prompt;
    CStr m_channelName;
    CStr m_unitText;
};

// The answer of a data prompt reached through the control: sends the value
// only when the open window is a data prompt.
bool SendDataPromptValue(CMMFormDialog* window, CScrPromptAnswers& answers);
