#pragma once
// The report's image item (kind 3). For now it holds only what every item
// holds: its record is the common record, its class tag and its version.
// Its own content and record body come with the image item's own classes.

#include "reports/CReportDataItemBase.h"

class CReportImageData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    CReportImageData()
        : CReportDataItemBase(KindImage), CReportVersionCtrl(NReportTag::Image, NReportTag::ImageVersion)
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
