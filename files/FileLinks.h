#pragma once
// What the file subsystem registers for the form framework on the floor
// below it: the editor container's way to its document and to the subsystem
// (forms/ContainerFiles.h). The program's start-up installs it, as do the
// test programs that open editor containers.

void InstallFileLinks();
