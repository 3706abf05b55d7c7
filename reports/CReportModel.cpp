#include "reports/CReportModel.h"

bool CReportModel::Read(std::istream&)
{
    m_items = 0;
    return false;
}
