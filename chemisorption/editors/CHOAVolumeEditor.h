#pragma once
// The quantity dialogs of the heat-of-adsorption set-up: the list of
// quantities adsorbed (template 5281) edited in place, with a range fill
// (template 5282) and "*.QNT" quantity files.

#include <string>
#include <vector>

#include "chemisorption/editors/CHOAGrid.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMFormDialog.h"

class CHOAVolumeEditor : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 5281;
    static constexpr uint32_t RangeButton = 151, SaveButton = 152, LoadButton = 153;
    static constexpr uint32_t InsertId = 2162, DeleteId = 2164, ClearId = 2163, AppendId = 2160;
    static constexpr int TextGridError = 1713, TextCannotOpen = 7192, TextReadError = 7193;

    CHOAVolumeEditor(plat::Window* parent, std::vector<double>& quantities);

    bool CanClose() override;
    int OnRange(zEvent*);
    int OnSave(zEvent*);
    int OnLoad(zEvent*);

    // The quantities as a "*.QNT" file: one number a line, 6 significant
    // digits, classic locale.
    static std::string FormatQuantities(const std::vector<double>& quantities);
    // Writes them through a temporary beside the file; the file error with
    // its path when it cannot be written: false.
    static bool SaveQuantities(const std::vector<double>& quantities, const CFileSpec& file);
    // Resets the grid and adds the file's numbers in order; false when the
    // file cannot be opened (7192) or holds a number that cannot be read
    // (7193, the numbers before it stay).
    bool LoadQuantities(const CFileSpec& file);

    CHOAVolumeGrid* GetGrid() const { return m_grid; }
    DVolumeAds& RangeStart() { return m_start; }
    DVolumeAds& RangeEnd() { return m_end; }
    UINVolumePoints& Points() { return m_points; }

private:
    std::vector<double>& m_quantities;
    std::vector<double> m_copy;
    DVolumeAds m_start;
    DVolumeAds m_end;
    UINVolumePoints m_points;
    CHOAVolumeGrid* m_grid = nullptr;
};

// Edits copies of the range start, end and number of points; runs modally
// from its constructor.
class CHOAVolumeRangeEditor : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 5282;
    static constexpr uint32_t StartEdit = 170, EndEdit = 171, PointsEdit = 172, StartUnits = 173, EndUnits = 174;

    CHOAVolumeRangeEditor(plat::Window* parent, DVolumeAds& start, DVolumeAds& end, UINVolumePoints& points);
    bool Accepted() const { return m_accepted; }

private:
    bool m_accepted = false;
};
