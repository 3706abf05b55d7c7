#pragma once
// What the running program hooks up for the script-defined reports: the
// editor container's Reports button of a script report type runs its
// scripts and shows the results; the configurations' interactive editors.

void InstallScriptReports();
void RemoveScriptReports();
