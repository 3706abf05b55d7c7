#pragma once
// Showing the results of a script-defined report type (run from its editor):
// the type's script job runs, every result set becomes a report type with a
// header, and the report opens in a report frame.

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class IMainFrame;
class CReportModel;
class CReportTypeData;

// What the report window needs of a script-defined report type.
class IScriptReportType {
public:
    virtual ~IScriptReportType() = default;
    virtual CFileSpec GetFileSpec() const = 0;
    // The script job.
    virtual void ResetJob() = 0;
    virtual void RunJob() = 0;
    virtual bool JobRan() const = 0;
    // The options' running flag, set while the job runs.
    virtual void SetRunning(bool running) = 0;
    // The result sets: count, name, kind and the kind's text.
    virtual int GetResultSetCount() const = 0;
    virtual CStr GetResultSetName(int index) const = 0;
    virtual int GetResultSetKind(int index) const = 0;
    virtual CStr GetKindText(int kind) const = 0;
    // Writes a result set's content into a report type of the model.
    virtual void GenerateResultSet(int index, CReportModel& model, CReportTypeData& type) = 0;
    // The report options' header text and logo.
    virtual CStr GetHeaderText() const = 0;
    virtual bool IsHeaderTextShown() const = 0;
    virtual CStr GetLogoFile() const = 0;
    virtual bool IsLogoShown() const = 0;
    virtual double GetLogoWidth() const = 0;
    virtual double GetLogoHeight() const = 0;
};

// The report type name of result set i: its name alone when no other set
// has it, else "name (kind)", or "name (kind n)" when several sets of that
// name share the kind (n counts them in result order, from 1).
CStr ScriptResultReportName(const IScriptReportType& type, int index);

// Runs the job and opens its results on the screen; "holds no report" when
// the run gives none.
void OpenScriptReportResults(IMainFrame* mainWindow, IScriptReportType& type);
