/*
 * Names the values of the DFT column, plot and data enumerations, and describes the DFT
 * sub-reports to the meta system. The descriptions form a chain: each table or graph refers to
 * CDFTSubReport as its base part, which in turn refers to CBaseReport. Kinds with nothing of their
 * own to describe go through one template, while the pore result table and the result graph list
 * their extra fields.
 */
#include "reportdescriptions/DFTSubReports.h"

namespace {

NMeta::LabelFunction DftText(int id) { return NMeta::LabelFunctionFromTextId(id); }
CStr DftOne(int a, int b) { return NMeta::AssignLabelPair(DftText(a), DftText(b))(); }
// {a} ({3581}, {b})
CStr DftTwo(int a, int b)
{
    // The inner pair becomes the qualifier of a, so DftTwo(3525, 3584) gives text 3525 followed by
    // 3581 and 3584 in parentheses.
    return NMeta::AssignLabelPair(DftText(a), NMeta::MakeLabelPair(DftText(3581), DftText(b)))();
}

// For a kind whose description is just its CDFTSubReport part. A kind that gains a field to be
// described needs a registration written out like that of the result graph.
template <class Kind>
void RegisterSubReportKind()
{
    using namespace NMeta;
    RegisterMetaType<Kind>(EmptyLabel(), {MakeBasePartMember<Kind, CDFTSubReport>(EmptyLabel())});
}

} // namespace

// Values 2 to 5 and 6 to 9 run in parallel, the first group led by 3525 and the second by 3585:
// value 3 is 3525 (3581, 3584) and value 7 is 3585 (3581, 3584).
CStr NPoreCols::EPoreColsLabel(const EPoreCols& value)
{
    switch (uint16_t(value)) {
    case 0:
        return CStr(3590);
    case 1:
        return DftOne(3642, 3581);
    case 2:
        return DftTwo(3525, 3532);
    case 3:
        return DftTwo(3525, 3584);
    case 4:
        return DftOne(8815, 3581);
    case 5:
        return DftOne(8816, 3581);
    case 6:
        return DftTwo(3585, 3532);
    case 7:
        return DftTwo(3585, 3584);
    case 8:
        return DftOne(8817, 3581);
    case 9:
        return DftOne(8818, 3581);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr CDFTResultGraph::EPlotTypeLabel(const EPlotType& value)
{
    switch (uint16_t(value)) {
    case 0:
        return CStr(3572);
    case 1:
        return CStr(3636);
    default:
        return NMeta::GetUnknownValueText();
    }
}

// Some names differ by their qualifier alone: value 7 is 8815 with 3581, while value 10 is 8815 by
// itself. The numbering is separate from EPoreCols, where 8815 is value 4.
CStr CDFTResultGraph::ETypeLabel(const EType& value)
{
    switch (uint16_t(value)) {
    case 0:
        return CStr(3590);
    case 1:
        return CStr(3434);
    case 2:
        return DftOne(3627, 3584);
    case 3:
        return DftOne(3627, 3532);
    case 4:
        return DftOne(8818, 3627);
    case 5:
        return DftTwo(3525, 3584);
    case 6:
        return DftTwo(3525, 3532);
    case 7:
        return DftOne(8815, 3581);
    case 8:
        return CStr(3598);
    case 9:
        return CStr(8817);
    case 10:
        return CStr(8815);
    default:
        return NMeta::GetUnknownValueText();
    }
}

void RegisterPoreColumnArrayMetaType()
{
    using namespace NMeta;
    using A = CColumnArray<NPoreCols::EPoreCols, 6>;
    // Six slots, each showing a column name, with positions counted from one.
    RegisterMetaType<A>(EmptyLabel(), {MakeFixedArrayMember(&A::columns, DftText(3589),
                                                            EnumValueVisit<NPoreCols::EPoreCols>({}),
                                                            OneBasedIndexLabel())});
}

void RegisterPoreColumnsMetaType()
{
    using namespace NMeta;
    // The fields are all in the template base, so the column list is described by its base part
    // alone.
    RegisterMetaType<CPoreColumns>(
        EmptyLabel(), {MakeBasePartMember<CPoreColumns, CColumnArray<NPoreCols::EPoreCols, 6>>(EmptyLabel())});
}

void RegisterDFTSubReportMetaType()
{
    using namespace NMeta;
    RegisterMetaType<CDFTSubReport>(EmptyLabel(), {MakeBasePartMember<CDFTSubReport, CBaseReport>(EmptyLabel())});
}

void RegisterDFTIsothermTableMetaType() { RegisterSubReportKind<CDFTIsothermTable>(); }

void RegisterDFTPoreResultTableMetaType()
{
    using namespace NMeta;
    using T = CDFTPoreResultTable;
    // The table refers to its column list through a pointer to const, hence a pointer entry here
    // where the BJH options use a nested one.
    RegisterMetaType<T>(EmptyLabel(), {
                                          MakeBasePartMember<T, CDFTSubReport>(EmptyLabel()),
                                          MakePointerMember<CPoreColumns, const CPoreColumns*>(&T::columns,
                                                                                               DftText(3589)),
                                      });
}

void RegisterDFTSurfaceEnergyResultTableMetaType() { RegisterSubReportKind<CDFTSurfaceEnergyResultTable>(); }
void RegisterDFTGoodnessOfFitGraphMetaType() { RegisterSubReportKind<CDFTGoodnessOfFitGraph>(); }
void RegisterDFTGoodnessVsSmoothingMetaType() { RegisterSubReportKind<CDFTGoodnessVsSmoothing>(); }

void RegisterDFTResultGraphMetaType()
{
    using namespace NMeta;
    using G = CDFTResultGraph;
    // Of the sub-report kinds described here, this one alone has a type label, 3634. Its two plots
    // share text 3569 and are told apart by 3596 for the main plot and 3597 for the overlay.
    RegisterMetaType<G>(DftText(3634),
                        {
                            MakeBasePartMember<G, CDFTSubReport>(EmptyLabel()),
                            MakeEnumMember<G::EPlotType>(&G::plotType, DftText(3465)),
                            MakeEnumMember<G::EType>(&G::type, DftText(3635)),
                            MakeNestedMember<CPlotData>(&G::plot, AssignLabelPair(DftText(3569), DftText(3596))),
                            MakeNestedMember<CPlotData>(&G::overlayPlot, AssignLabelPair(DftText(3569), DftText(3597))),
                        });
}
