/*
 * Keeps the family and has the record attached and read during construction.
 */
#include "servicetests/CScrSampleInfo.h"

#include "samples/CSampleLog.h"

CScrSampleInfo::CScrSampleInfo(uint32_t family, CCoordSubset* document)
    : CSampleInformationBase(document), m_family(family)
{
    AttachAndRead();
}

CScrSampleInfo::~CScrSampleInfo() = default;
