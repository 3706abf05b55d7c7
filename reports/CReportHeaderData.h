#pragma once
// The report's header item (kind 4). For now it holds only what every item
// holds: its record is the common record, its class tag and its version.
// Its own content and record body come with the header item's own classes.

#include "reports/CReportDataItemBase.h"

class CReportHeaderData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    CReportHeaderData()
        : CReportDataItemBase(KindHeader), CReportVersionCtrl(NReportTag::Header, NReportTag::HeaderVersion)
    {
    }

    void Write(std::ostream& out) const override
    {
        WriteCommon(out);
        WriteVersion(out);
    }
    void Read(std::istream& in) override
    {
        BeginUpdate();
        ReadCommon(in);
        ReadVersion(in);
        EndUpdate();
    }
};
