#pragma once
// The analysis conditions of a gas-adsorption sample or method (subset 302,
// also the root of its own "*.ANC" file): how the isotherm is collected,
// the eight parts (preparation, free space, equilibration, backfill,
// pressure table and options, dosing, Po and temperature) and the four
// adsorptives they use, which are stored as subsets of their own (334, 336,
// 335, 320) after the conditions' record.
//
// Record "AnlCond", version 11: description (string record),
// isoCollectType i16, the part records in the order preparation, free
// space, equilibration, backfill, pressure table, pressure options, dosing,
// Po and T, then highPressure i16 and auxiliaryFlag i16. Versions 0 to 10
// are read: 0 to 4 hold a flat layout with four part records, 0 to 8 a
// narrow description of 60 or 41 bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "files/CCoordSubset.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "gasads/conditions/CGasAdsAnalysisBackf.h"
#include "gasads/conditions/CGasAdsAnalysisEquil.h"
#include "gasads/conditions/CGasAdsAnalysisPrep.h"
#include "gasads/conditions/CGasAdsDoseOpt.h"
#include "gasads/conditions/CGasAdsFreespace.h"
#include "gasads/conditions/CGasAdsPressureOpt.h"
#include "gasads/conditions/CPressureTable.h"
#include "gasads/conditions/PoAndTDC.h"

class CLegacyRecordView;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
class HIshFileData;

class CGasAdsAnalysisCond : public CCoordSubset {
public:
    enum EIsoCollectType : int16_t { CollectByTable = 0, CollectByDosing = 1 };

    static constexpr uint16_t SubsetId = 302;
    static constexpr uint8_t CurrentVersion = 11;
    static constexpr int OldDescriptionBytes = 60;
    static constexpr int NarrowDescriptionBytes = 41;
    // The export options the report reads: titles shown, target table shown.
    static constexpr int ExportOptionTitles = 1;
    static constexpr int ExportOptionTable = 2;

    // A child of a sample or method.
    explicit CGasAdsAnalysisCond(CCoordSubset* owner);
    // The root of a conditions file.
    CGasAdsAnalysisCond(Hub* hub, const CFileSpec& file, int mode);
    ~CGasAdsAnalysisCond() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    // Versions 0 to 11; a newer one sets the defaults and fails.
    bool Read(std::istream& in) override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t Edit(void* container) override;
    CStr GetName() const override { return description; }
    void SetName(const CStr& text) override { description = text; }
    void* AddReportSection(void* report, void* model, void* previous) override;

    // The conditions' part of the options report; the export options are the
    // six option bytes (none: titles and the target table shown).
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, const uint8_t* exportOptions,
                                     CReportDataItemBase* previous, bool full) const;

    // For the report header.
    double GetDoseAmount() const;
    void GetEquilibrationIntervalRange(uint16_t& minimum, uint16_t& maximum) const;
    static CStr GetPropertyLibraryName();

    // The template of the editor by the document's options (5180, 5459,
    // 5032, else 5466).
    int GetEditorTemplateId() const;
    // The editors of the conditions come with their own code: the opener is
    // called with the conditions, the measured template and the container.
    using EditorOpener = std::function<void(CGasAdsAnalysisCond&, int templateId, void* container)>;
    static void SetEditorOpener(EditorOpener opener);

    static void RegisterMeta();

    // The conditions of older records: the 19,604-byte MGD record, the data
    // of a .HIsh file, and the conditions block of an SK, SM or SI record
    // (mode byte, the block, the Po handed in, and for SI the gas code and
    // flag). Counts beyond a list's room take the room; a count of 0 or less
    // takes nothing. Only the SI import adds to the messages (text 1791 when
    // it leaves points out).
    void ImportFromMgd(CStr& messages, const CLegacyRecordView& record);
    void ImportFromHish(CStr& messages, const HIshFileData& data);
    void ImportFromSk(CStr& messages, uint8_t mode, const CLegacyRecordView& block, double po);
    void ImportFromSm(CStr& messages, uint8_t mode, const CLegacyRecordView& block, double po, double unused1,
                      double unused2);
    void ImportFromSi(CStr& messages, uint8_t mode, const CLegacyRecordView& block, double po, uint8_t gasCode,
                      uint8_t flag);

    std::unique_ptr<CAnalysisCondAdsorptiveData> adsorptive;
    std::unique_ptr<CPrepBackfillAdsorptiveData> prepBackfillAdsorptive;
    std::unique_ptr<CPsatAdsorptiveData> psatAdsorptive;
    std::unique_ptr<CTermBackfillAdsorptiveData> termBackfillAdsorptive;
    CStr description;
    int16_t isoCollectType = CollectByTable;
    CGasAdsPressureOpt pressureOptions;
    CGasAdsDoseOpt doseOptions;
    CGasAdsAnalysisPrep preparation;
    CGasAdsFreespace freeSpace;
    CGasAdsAnalysisEquil equilibration;
    CGasAdsAnalysisBackf backfill;
    CPressureTable pressureTable;
    PoAndTDC poAndT;
    int16_t highPressure = 0;
    int16_t auxiliaryFlag = 0;

private:
    enum class ELegacyKind { Sk, Sm, Si };
    void ImportLegacyBlock(CStr& messages, ELegacyKind kind, uint8_t mode, const CLegacyRecordView& block, double po,
                           uint8_t gasCode, uint8_t flag);
    void ReplaceTargets(const std::vector<double>& relativePressures);
    void Construct();
    bool ReadFlatLayout(std::istream& in, uint8_t version);
    bool IsOptionSet(int32_t key) const { return GetSubsetOptions().GetOption(key) != 0; }
};

// The model check before a saturation-pressure editor opens: message 1400
// and true when the current model is a 7640 or 7470 and the conditions come
// from a 7310 or 7180 file.
bool RejectOlderModelFile(const CGasAdsAnalysisCond& conditions);

// The subset factory's creator of id 302 and the member descriptions of the
// conditions and their parts; start-up runs it.
void RegisterGasAdsConditions();
