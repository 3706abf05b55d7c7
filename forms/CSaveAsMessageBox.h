#pragma once
// The small modal box shown before a document of a foreign type is saved
// under a new name: the message in static 1022, OK to go on, Cancel to stop.

#include "forms/CMMFormDialog.h"

class CMMStaticField;

class CSaveAsMessageBox : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1258;
    static constexpr uint32_t MessageId = 1022;

    CSaveAsMessageBox(plat::Window* parent, const CStr& message, const CStr& caption);
    bool OnInitDialog() override;
    const CStr& GetMessageText() const { return m_message; }

private:
    CMMStaticField* m_text;
    CStr m_message;
};
