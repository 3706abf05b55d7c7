#include "operation/CChemStatusView.h"

#include <algorithm>

#include "forms/DialogFont.h"
#include "foundation/Format.h"
#include "instrument/InstQuantities.h"

CChemStatusView::CChemStatusView(CMMViewFrame* frame, const plat::Rect& rect, int mode, const void* firstTable,
                                 const void* secondTable)
    : CGasAdsStatusView(frame, rect, 1), m_mode(mode), m_firstTable(firstTable), m_secondTable(secondTable)
{
}
