#pragma once
// The DH report types over the adsorption and the desorption branch: BJH-style
// options with nothing described of their own. Nothing makes one yet.

#include "reportdescriptions/BJHReportType.h"

class CDHAdReportType : public CBJHBaseReportType {};
class CDHDesReportType : public CBJHBaseReportType {};

void RegisterDHMetaTypes();
