#pragma once
// Registers the meta descriptions of the common sample objects (report
// list and options, pressure ranges, user parameters, points; the
// adsorptive data registers its own in adsorptives/); the start-up calls it
// once, later calls change nothing.
void RegisterSampleObjectMetaTypes();
