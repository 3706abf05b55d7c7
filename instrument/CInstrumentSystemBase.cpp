#include "instrument/CInstrumentSystemBase.h"

#include <cstdio>

#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentControllerBase.h"

CInstrumentSystemBase::CInstrumentSystemBase() = default;

CInstrumentSystemBase::~CInstrumentSystemBase() = default;

CStr CInstrumentSystemBase::GetUnitDisplayName() const
{
    return m_configuration ? m_configuration->GetDisplayName() : CStr();
}

void CInstrumentSystemBase::AddController(CInstrumentControllerBase* controller)
{
    if (controller)
        m_controllers.emplace_back(controller);
}

int32_t CInstrumentSystemBase::CommandId(int32_t offset) const
{
    return m_configuration ? m_configuration->GetMenuCommandBase() + offset : 0;
}

CStr CInstrumentSystemBase::FormatDateText(const std::tm& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return CStr(text);
}

CStr CInstrumentSystemBase::FormatDateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatDateText(local);
}

CStr CInstrumentSystemBase::ProposedCalibrationFileName(const CStr& serial, const std::tm& date)
{
    return CStr(CStr(CStr(serial, u"-"), FormatDateText(date)), u".CAL");
}
