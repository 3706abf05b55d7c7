#pragma once
// What the running program hooks up for the script-defined reports: the
// editor container's Reports button of a script report type runs its
// scripts and shows the results; the configurations' interactive editors;
// the DFT models the scripts' model choosers offer, the kernel files of the
// program folder's "kernels" folder.

#include "foundation/CStr.h"

void InstallScriptReports();
void RemoveScriptReports();
// The folder of the DFT kernel files (ending with its separator).
CStr KernelFolder();
