#pragma once
// The analysed data of one chemisorption sample as every report type sees
// it: a working copy of the first and repeat isotherm with their quantities
// computed, the difference between them, the pairing of first and repeat
// points by pressure, the analysis temperature, the free space and a few
// values of the analysis gas. CADList holds the sample's CAD (element 0)
// and those of its overlay samples (1 to 25, in the order of the overlay
// slots).
//
// A point's report bit n excludes it from the point-selecting report type
// at index n of the table's report list; the bits move between a CAD and
// the sample's collected data through GetPointMask, SetPointMask and
// WritePointMask.

#include <cstdint>
#include <vector>

#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "foundation/FilePath.h"
#include "foundation/TDynamicTable.h"
#include "foundation/CMMPoint.h"

class CChemStatSample;
class CollectedData;
class CAdsorptiveDataSubset;
class CPressureRange;
class MetalTable;

class CAD {
public:
    // Results of filling a CAD (other codes come from the collected data).
    enum : int { Ok = 0, SmoothingFailed = 2, NothingToShow = 3 };
    // Table kinds of GetTable and the point operations.
    enum : int { FirstTable = 0, RepeatTable = 1, DifferenceTable = 2 };
    // Guards the pairing loop of one first point.
    static constexpr int MaxPairSteps = 100000;

    // A first row and a repeat row at about the same pressure; either may
    // be missing. The rows belong to the CAD's own tables.
    struct PointPair {
        CPressureData* first = nullptr;
        CPressureData* repeat = nullptr;
        // Sets report bit n of both rows that are there.
        void SetReport(int bit, bool on);
    };

    explicit CAD(CChemStatSample* sample = nullptr);
    CAD(const CAD&) = delete;
    CAD& operator=(const CAD&) = delete;
    virtual ~CAD() = default;

    virtual void Clear();
    void SetFileSpec(const CFileSpec& file) { m_file = file; }
    const CFileSpec& GetFileSpec() const { return m_file; }
    CChemStatSample* GetSample() const { return m_sample; }

    // Called by the collected data's fill (after it set the file name).
    void SetEnvironment(const CAdsorptiveDataSubset* adsorptive, const CollectedData& data);
    // Copies both isotherms, computes their quantities, pairs the points
    // and forms the difference: 0, 2 (smoothing failed) or the
    // collected data's code (3: quantities could not be computed).
    int Load(const CChemStatPressureTable& first, const CChemStatPressureTable& repeat, CollectedData& data);

    bool HasRepeat() const;
    // Whether the first isotherm holds a row that is not blank.
    bool HasFirstPoints() const;
    // 1 repeat, 2 difference, any other the first isotherm.
    const CChemStatPressureTable& GetTable(int kind) const;
    CChemStatPressureTable& GetTable(int kind);
    const std::vector<PointPair>& GetPointPairs() const { return m_pairs; }

    // The points of a table for a report type. Selection 0: rows not
    // excluded and inside range A; 1: also inside range B; 2: also outside
    // range B; any other: every row. Selections 0 to 2 of the difference
    // table leave out its (0, 0) rows, where no difference was formed.
    void CollectPoints(std::vector<double>& x, std::vector<double>& y, std::vector<double>& value,
                       uint16_t kindCode, int tableKind, const CPressureRange& rangeA, const CPressureRange& rangeB,
                       int selection) const;
    // The pressure, cumulative quantity and sample temperature of the rows
    // of a table (branch: 1 repeat, 2 difference, any other the first), the
    // vectors cleared first; the rows are chosen as CollectPoints chooses
    // them with the mode as its selection.
    void GetIsothermColumns(std::vector<double>& pressures, std::vector<double>& quantities,
                            std::vector<double>& temperatures, uint16_t kindCode, int branch,
                            const CPressureRange& rangeA, const CPressureRange& rangeB, int mode) const;
    void BuildPointTable(TDynamicTableBase<CMMPoint, 0>& points, uint16_t kindCode, int tableKind,
                         const CPressureRange& rangeA, const CPressureRange& rangeB, int selection) const;
    // With the ranges of the sample's report type of that kind (0 to the
    // pressure formatter's maximum when the sample has none).
    void BuildPointTableFor(TDynamicTableBase<CMMPoint, 0>& points, uint16_t kindCode, int tableKind,
                            int selection) const;

    // Table kind 0: one entry per first row; another kind: one per row of
    // that table with a nonzero pressure. 1 = excluded.
    void GetPointMask(uint16_t kindCode, std::vector<int16_t>& mask, int tableKind) const;
    void SetPointMask(uint16_t kindCode, const std::vector<int16_t>& mask);
    // Writes the bits of the kind into the sample's collected isotherms.
    void WritePointMask(uint16_t kindCode);
    // The report bit of a kind code, -1 when its points are not selected.
    int GetReportBit(uint16_t kindCode) const;

    CStr GetTitle() const;
    double GetTemperatureK() const { return m_temperatureK; }
    double GetFreeSpace() const { return m_firstFreeSpace; }
    double GetSecondFreeSpace() const { return m_secondFreeSpace; }
    bool HasSecondFreeSpace() const { return m_hasSecondFreeSpace; }
    bool HasFreeSpaceState() const;
    const MetalTable* GetMetals() const { return m_metals; }
    const CStr& GetAdsorptiveSubsetName() const { return m_adsorptiveSubsetName; }
    const CStr& GetAdsorptiveName() const { return m_adsorptiveName; }
    double GetMolecularArea() const { return m_molecularArea; }
    double GetAdsorptiveValueAtTemperature() const { return m_valueAtTemperature; }
    double GetHardSphereDiameter() const { return m_hardSphereDiameter; }
    double GetAdsorptiveRecordValue() const { return m_recordValue; }

    // The steps of Load, open to the report types and their tests.
    static void RemoveDuplicateRows(CChemStatPressureTable& table);
    int FindPartnerRow(uint16_t firstRow) const;
    void PairPoints();
    void ComputeDifference();
    void SyncPointMasks();
    int SmoothIsotherms();

private:
    void RestoreDefaults();

    CChemStatSample* m_sample;
    CFileSpec m_file;
    const MetalTable* m_metals = nullptr;
    CChemStatPressureTable m_first;
    CChemStatPressureTable m_repeat;
    CChemStatPressureTable m_difference;
    std::vector<PointPair> m_pairs;
    double m_temperatureK = double(273.15f);
    bool m_hasSecondFreeSpace = false;
    bool m_firstFreeSpaceState = true;
    bool m_secondFreeSpaceState = true;
    double m_firstFreeSpace = 0;
    double m_secondFreeSpace = 0;
    CStr m_adsorptiveSubsetName;
    CStr m_adsorptiveName;
    double m_molecularArea = 0;
    double m_valueAtTemperature = 0;
    double m_hardSphereDiameter = 0;
    double m_recordValue = 0;
};

// The owning list of the CADs of a sample (element 0) and its overlays.
class CADList : public PtrTable<CAD> {
public:
    CADList() : PtrTable<CAD>(true) {}
    CAD* GetAt(uint16_t index) const { return index < GetCount() ? m_items[index] : nullptr; }
    void Append(CAD* cad) { m_items.push_back(cad); }
};
