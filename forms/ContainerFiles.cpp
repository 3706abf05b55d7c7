/*
 * Holds the registered file subsystem as a callable returning a reference; the object itself stays
 * with whoever registered it.
 */
#include "forms/ContainerFiles.h"

#include "services/Registration.h"

namespace container_files_cpp {
CRegistration<IContainerFiles&()> g_files("SetContainerFiles");
} // namespace container_files_cpp
using namespace container_files_cpp;

void SetContainerFiles(IContainerFiles& files)
{
    g_files.Set([&files]() -> IContainerFiles& { return files; });
}

IContainerFiles& ContainerFiles() { return g_files(); }
