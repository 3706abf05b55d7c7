/*
 * Reads, writes and describes one adsorbate entry, and describes the array that holds eight of
 * them. Writing produces the current form with its lead byte, while reading also accepts the older
 * form without one.
 */
#include "reportdescriptions/AdsData.h"

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"

void AdsData::SetDefaults()
{
    text.Empty();
    value1 = 0;
    value2 = 0;
}

bool AdsData::ReadBody(std::istream& in)
{
    // Peeking leaves the byte in the stream, because in the older form it is already the first
    // character of the text. At end of stream the narrow branch runs and the final stream test
    // returns false.
    const int next = in.peek();
    if (next == 0xE0) {
        in.get();
        text.Read(in);
    } else {
        text.ReadNarrow(in, 8);
    }
    value1 = NBinary::GetDouble(in);
    value2 = NBinary::GetDouble(in);
    return bool(in);
}

bool AdsData::WriteBody(std::ostream& out) const
{
    // This lead byte and the two 8-byte doubles are the 17 that GetStreamSize adds to the text
    // size, so a change to the body must change both.
    out.put(char(0xE0));
    text.Write(out);
    NBinary::PutDouble(out, value1);
    NBinary::PutDouble(out, value2);
    return bool(out);
}

const AdsData& GetStaticAdsData()
{
    static const AdsData data;
    return data;
}

void RegisterAdsDataMetaType()
{
    using namespace NMeta;
    RegisterMetaType<AdsData>(EmptyLabel(), {
                                                MakeTextMember(&AdsData::text, LabelFunctionFromTextId(3464)),
                                                MakeDoubleMember(&AdsData::value1, LabelFunctionFromTextId(8781)),
                                                MakeIgnoredMember(EmptyLabel()),
                                            });
}

void RegisterAdsParametersMetaType()
{
    using namespace NMeta;
    RegisterMetaType<AdsParameters>(EmptyLabel(), {MakeFixedArrayMember(&AdsParameters::entries,
                                                                        LabelFunctionFromTextId(3475),
                                                                        ObjectVisit<AdsData>(), OneBasedIndexLabel())});
}
