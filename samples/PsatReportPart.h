#pragma once
// The saturation-pressure table's own report part: a table titled with
// text 3232, one row per point (number, Po and temperature in the current
// units), linked below the item before it.

class CPsatVsTDC;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

// Answers the table item, or `previous` when no report takes it.
CReportDataItemBase* AddPsatReportPart(const CPsatVsTDC& table, CReportTypeData* report, CReportModel& model,
                                       CReportDataItemBase* previous);
