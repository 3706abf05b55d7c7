#include "gasads/GAD.h"

CReportType* GAD::FindReportType(uint16_t id) const
{
    for (const SReport& r : reports)
        if (r.id == id)
            return r.type;
    return nullptr;
}

void GAD::GetReportMarks(int kind, uint16_t id, ShortArray& marks) const
{
    const uint16_t count = kind == 1 ? adsorptionPoints : desorptionPoints;
    const uint16_t first = kind == 1 ? 0 : adsorptionPoints;
    int bit = -1;
    for (const SReport& r : reports)
        if (r.id == id) {
            bit = r.index;
            break;
        }
    marks.Resize(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t row = uint16_t(first + i);
        marks[i] = bit >= 0 && bit <= 30 && row < pressureTable.GetCount() && pressureTable.GetAt(row).HasReport(bit)
                       ? 1
                       : 0;
    }
}
