#pragma once
// The Calculate menu's table dialogs: "Specify Isoproperty Table"
// (IsoProperty1), the range dialog "Input Property Range" (IsoProperty2,
// modeless, shared by the isoproperty and saturation tables), and the
// saturation-table dialogs of a pure fluid (SatPureTable) and of a mixture
// (SatMixTable) with their example pictures; the Window menu's Rename
// Window. Registered at start-up.

#include <cstdint>
#include <functional>

namespace plat {
class Dialog;
}

namespace praxol {

// Which table the range dialog starts: 1 isoproperty, 2 saturation.
extern int16_t RangeDialogMode;

namespace TableDialogIds {
enum : int {
    IsoProperty1 = 2800, FirstConstant = 2801, /* Constant(i) = 2801 + i, i = 0..5 */
    FirstVary = 2807, /* Vary(i) = 2807 + i, i = 0..2 */
    IsoProperty2 = 2820, FirstLabel = 2821, /* Label(k) = 2821 + k */
    FirstProperty = 2825, /* Property(k) = 2825 + k */
    FirstUnit = 2829, /* Unit(k) = 2829 + k */
    RangeFrame = 2833, LeaveActive = 2834, AddTableBox = 2835,
    SatPureTable = 2840, FirstPureType = 2841, /* SatTypeSelect(i) = 2841 + i, i = 0..2 */
    FirstPureVary = 2844, /* SatVarySelect(i) = 2844 + i, i = 0..3 */
    PurePicture = 2848,
    SatMixTable = 2860, FirstMixType = 2861, /* i = 0..2 */
    FirstMixVary = 2864, /* i = 0..5 */
    MixPicture = 2870,
    FirstPurePicture = 2880, /* SatPictures(i) of SatPureTable = 2880 + i */
    FirstMixPicture = 2890,  /* SatPictures(i) of SatMixTable = 2890 + i */
};
}

// The dialogs (loaded once, then shown and hidden).
plat::Dialog& IsoProperty1Window();
plat::Dialog& IsoProperty2Window();
plat::Dialog& SatPureTableWindow();
plat::Dialog& SatMixTableWindow();

// Calculate > "&Isoproperty Tables" and "&Saturation Tables".
void ShowIsopropertyTables();
void ShowSaturationTables();
// Window > "&Rename Window": the active table or plot window and its
// Window-menu entries.
void RenameActiveWindow();
// The picture index of SatMixTable for a basis (0..2) and variable (0..5);
// -1 where the combination cannot be chosen.
int MixturePictureIndex(int basis, int variable);
// The index of the example picture SatMixTable shows (-1 before the first).
int ShownMixturePicture();

// The varying-composition tables (SatMixTable's "Co&mposition at fixed T"
// and "Compositio&n at fixed p"): the composition dialog in its
// saturation-table mode (registered at start-up) takes the end compositions
// and the number of points and starts the table itself. Without one the
// table runs with InitialComposition, FinalComposition and the remembered
// count.
void SetCompositionTableStep(std::function<void()> step);
// The step registered at start-up: the composition dialog asks for the
// inputs, and OK computes the table.
void VaryingCompositionTable();

void RegisterTableDialogCommands();

} // namespace praxol
