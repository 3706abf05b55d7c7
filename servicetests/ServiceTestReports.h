#pragma once
// What the service tests hook into the scripts subsystem at start: the
// statistics items of the data reports and the editors of a script
// sample's report options.

void InstallServiceTestReports();
void RemoveServiceTestReports();
bool ServiceTestReportsInstalled();
