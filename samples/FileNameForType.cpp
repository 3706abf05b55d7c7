/*
 * Finds unused file names for new documents: one overload counts through numbered names itself,
 * the other leaves the naming to the type's default document.
 */
#include "samples/FileNameForType.h"

#include "services/CDefaults.h"
#include "files/CFileSubsystem.h"
#include "foundation/Format.h"
#include "samples/CSampleBase.h"

CFileSpec MakeFileSpecForType(uint16_t typeId)
{
    CStr folder;
    if (CFileSubsystem* files = CFileSubsystem::Get())
        folder = files->GetDirectoryForDocKind(5); // sample information
    if (folder.IsEmpty() && CDefaults::Get())
        folder = CDefaults::Get()->GetProgramFolder();
    const std::u16string pattern = CDefaults::GetFilePatternForType(typeId).Text(); // "*.SMP"
    // Drops the star, so "*.SMP" gives ".SMP"; a pattern of one character or none gives no
    // extension.
    const std::u16string ext = pattern.size() > 1 ? pattern.substr(1) : std::u16string();
    for (int n = 1; n < 100000; ++n) {
        CFileSpec fileSpec(CStr(folder, CStr(wformat(u"Sample-%d%s") % n % CStr(ext))));
        if (!fileSpec.FileExists())
            return fileSpec;
    }
    // All 99999 names exist; the empty spec tells the caller so.
    return CFileSpec();
}

bool MakeFileSpecForType(CFileSpec& fileSpec, uint16_t typeId)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    auto* holder = files ? dynamic_cast<CSampleBase*>(files->GetDefaultDocument(typeId)) : nullptr;
    return MakeUniqueSampleFileSpec(fileSpec, holder, holder);
}
