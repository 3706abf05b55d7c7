#pragma once
// The report's graph item (kind 2). For now it holds only what every item
// holds: its record is the common record, its class tag and its version.
// Its own content and record body come with the graph item's own classes.

#include "reports/CReportDataItemBase.h"

class CReportGraphData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    CReportGraphData()
        : CReportDataItemBase(KindGraph), CReportVersionCtrl(NReportTag::Graph, NReportTag::GraphVersion)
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
