#pragma once
// One adsorbate entry (a text and two values) and the array of eight of
// them. The program keeps one static entry and reads nothing from it.
//
// AdsData body (no version byte): 0xE0, the text as a string record, value 1
// and value 2 (doubles). The older body has no leading 0xE0: 8 narrow bytes
// of text, then the two values.

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/MetaMarkers.h"

class AdsData : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(text.GetStreamSize()) + 17; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr text;
    double value1 = 0;
    double value2 = 0;
};

class AdsParameters {
public:
    virtual ~AdsParameters() = default;
    AdsData entries[8];
};

// The one static entry (empty text, both values 0).
const AdsData& GetStaticAdsData();

void RegisterAdsDataMetaType();
void RegisterAdsParametersMetaType();
