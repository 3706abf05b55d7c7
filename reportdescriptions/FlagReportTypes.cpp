/*
 * Names the flags of four small report types and registers their descriptions. Each type holds an
 * array of shorts indexed by an enumeration, and FlagArray joins the two by using the
 * enumeration's label as the name of each slot. The manufacturer isotherm adds a number and a
 * value after its flags.
 */
#include "reportdescriptions/FlagReportTypes.h"

CStr ESmpLogReportEnumLabel(const ESmpLogReportEnum& value)
{
    return int32_t(value) == 0 ? CStr(3567) : NMeta::GetUnknownValueText();
}

CStr OptionsReportEnumLabel(const OptionsReportEnum& value)
{
    return int32_t(value) == 0 ? CStr(3567) : NMeta::GetUnknownValueText();
}

CStr EManufactIsoLabel(const EManufactIso& value)
{
    const int32_t v = value;
    // Keeps the digit below in '1' to '4', which also matches the four flags of
    // CManuIsothermReport.
    if (v < 0 || v > 3)
        return NMeta::GetUnknownValueText();
    // Values count from 0 but are shown from 1, so value 2 becomes "3". The second element ends
    // the string.
    const char16_t digit[2] = {char16_t(u'1' + v), 0};
    return NMeta::AssignLabelPair(NMeta::LabelFunctionFromTextId(3465), NMeta::LabelFunctionFromText(CStr(digit)))();
}

CStr CValidationReportType::ESelLabel(const ESel& value)
{
    // Compared unsigned: a negative value is unknown too.
    const uint32_t v = uint32_t(int32_t(value));
    // The texts run on from 3400, so value 20 gives 3420 and the last value, 21, gives 3421. A
    // value of -1 turns into 4294967295 and fails the same test as 22.
    return v < uint32_t(SelCount) ? CStr(int(3400 + v)) : NMeta::GetUnknownValueText();
}

namespace {
// One on/off flag per value of E, named by E's label of the index.
template <class E, class C, size_t N>
NMeta::SMemberEntry FlagArray(short (C::*member)[N])
{
    using namespace NMeta;
    // N comes from the member, but E must be named by the caller. Nothing ties the array's length
    // to the labels, so a slot added without a label shows the unknown text.
    return MakeFixedArrayMember(member, LabelFunctionFromTextId(3564),
                                IntegerValueVisit<short>(std::function<CStr(const short&)>(ShortFlagLabel)),
                                EnumIndexLabel<E>(&TEnumLabel<E>::Label));
}
} // namespace

void RegisterSmpLogReportTypeMetaType()
{
    // The sample log and the options type share name text 3401; only the type tells their
    // descriptions apart.
    NMeta::RegisterMetaType<CSmpLogReportType>(NMeta::LabelFunctionFromTextId(3401),
                                               {FlagArray<ESmpLogReportEnum>(&CSmpLogReportType::flags)});
}

void RegisterOptionsReportTypeMetaType()
{
    NMeta::RegisterMetaType<COptionsReportType>(NMeta::LabelFunctionFromTextId(3401),
                                                {FlagArray<OptionsReportEnum>(&COptionsReportType::flags)});
}

void RegisterManuIsothermReportMetaType()
{
    using namespace NMeta;
    using R = CManuIsothermReport;
    RegisterMetaType<R>(LabelFunctionFromTextId(3411),
                        {
                            FlagArray<EManufactIso>(&R::flags),
                            MakeShortMember(&R::number, AssignLabelPair(LabelFunctionFromTextId(3635),
                                                                        LabelFunctionFromTextId(3434))),
                            MakeDoubleMember(&R::value, AssignLabelPair(LabelFunctionFromTextId(3525),
                                                                        LabelFunctionFromTextId(3641))),
                        });
}

void RegisterValidationReportTypeMetaType()
{
    NMeta::RegisterMetaType<CValidationReportType>(
        NMeta::LabelFunctionFromTextId(3422), {FlagArray<CValidationReportType::ESel>(&CValidationReportType::flags)});
}
