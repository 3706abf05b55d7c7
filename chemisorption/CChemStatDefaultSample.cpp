/*
 * Stores one identification text as a sample document. The constructor sets the defaults first, so
 * that what AttachAndRead reads can replace them.
 */
#include "chemisorption/CChemStatDefaultSample.h"

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"

CChemStatDefaultSample::CChemStatDefaultSample(CFileManager* manager, const CFileSpec& file, const CStr& family,
                                               int mode)
    : CCoordSubset(manager, file, mode, 1)
{
    SetDefaults();
    AttachAndRead();
    // The family goes into attribute 0 only while that is empty, so a text already there stays.
    if (CSubsetFile* f = GetRootFile(); f && f->GetAttributeText(0).IsEmpty())
        f->SetAttributeText(0, family);
}

bool CChemStatDefaultSample::ReadBody(std::istream& in)
{
    // Read into a local text first, so a failed read keeps the old identification.
    CStr id;
    id.Read(in);
    if (!in)
        return false;
    m_identification = id;
    return true;
}

bool CChemStatDefaultSample::WriteBody(std::ostream& out) const
{
    m_identification.Write(out);
    return bool(out);
}

CChemStatDefaultSample* MakeDefaultChemiSample(CFileManager* manager, CCoordSubset*, const CStr& family, int mode,
                                               const CFileSpec& file)
{
    return new CChemStatDefaultSample(manager, file, family, mode);
}

void RegisterDocumentFactories(int)
{
    // The chemisorption documents register their subset creators themselves
    // once they exist; the default sample is made by the application.
}
