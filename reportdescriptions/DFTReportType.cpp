/*
 * Describes the shared DFT options once, then the three concrete report types as that description
 * under a label of their own.
 */
#include "reportdescriptions/DFTReportType.h"

void RegisterDFTReportMetaTypes()
{
    using namespace NMeta;
    using R = CDFTReportType;
    auto text = [](int id) { return LabelFunctionFromTextId(id); };
    auto qualified = [text](int a, int b) { return AssignLabelPair(text(a), text(b)); };
    // The second name, model and range carry 3629 in their labels, which separates them from the
    // first set. The sub-report list is held by pointer and not owned, so it has a pointer entry.
    // The inherited pressure range needs the cast to become a member pointer of R.
    RegisterMetaType<R>(
        EmptyLabel(),
        {
            MakeNestedMember<CPlotData>(&R::plot, qualified(3569, 3626)),
            MakeNestedMember<CPlotData>(&R::model, qualified(3628, 3614)),
            MakeNestedMember<CPressureRange>(static_cast<CPressureRange R::*>(&CReportType::pressureRange),
                                             qualified(3566, 3514)),
            MakePointerToTableMember<CBaseReport, CBaseReportList>(&R::subReports, text(3564)),
            MakeTextMember(&R::secondName, qualified(3563, 3629)),
            MakeNestedMember<CPlotData>(&R::secondModel, qualified(3628, 3629)),
            MakeNestedMember<CPressureRange>(&R::secondRange,
                                             AssignLabelPair(text(3566), MakeLabelPair(text(3514), text(3629)))),
        });
    // The argument serves only to carry the type: T is deduced from the pointer, which is null at
    // each call and never dereferenced.
    auto base = [](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return std::vector<SMemberEntry>{MakeBasePartMember<T, R>(EmptyLabel())};
    };
    RegisterMetaType<CDFTPoreSizeReportType>(text(3418), base((CDFTPoreSizeReportType*)nullptr));
    RegisterMetaType<CDFTDualModelReportType>(text(3425), base((CDFTDualModelReportType*)nullptr));
    RegisterMetaType<CDFTSurfaceEnergyReportType>(text(3419), base((CDFTSurfaceEnergyReportType*)nullptr));
}
