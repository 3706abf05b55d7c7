#pragma once
// Where the table dialogs keep their remembered ranges (IsoRanges,
// PureSatRanges, MixSatRanges of the state module): the choice and field
// indexes by name, shared by the default ranges and the range dialogs.

namespace praxol::TableRanges {

// Fields of every range entry.
enum Field { Constant = 0, First = 1, Step = 2, Last = 3 };

// Isoproperty tables: IsoRanges(constant, varied, field); the constant
// property 1..6, the varied property 1..3.
enum IsoProperty { IsoTemperature = 1, IsoPressure, IsoDensity, IsoVolume, IsoEnthalpy, IsoEntropy };

// Saturation tables: PureSatRanges(type, vary, field) with the types of a
// pure fluid, MixSatRanges(basis, vary, field) with the composition bases
// 1..3 of a mixture; the composition tables keep the fixed temperature or
// pressure in Constant and the number of points in Step.
enum PureType { VaporLiquid = 1, Melting, Sublimation };
enum Vary { ByTemperature = 1, ByPressure, QualityAtT, QualityAtP, CompositionAtT, CompositionAtP };

} // namespace praxol::TableRanges
