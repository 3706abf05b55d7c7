#pragma once
// Registers the meta descriptions of the common sample objects (report
// list and options, pressure ranges, user parameters, points, adsorptive
// data); the start-up calls it once, later calls change nothing.
void RegisterSampleObjectMetaTypes();
