#pragma once
// The header at the top of every report of a gas-adsorption sample: the
// report options' title and picture, the program, instrument, page and
// sample cells, the sample-information rows, the run's information pairs
// (times, adsorptive, temperatures or equilibration, free spaces, mass,
// density), the notes and, for a tube that is degassed in place, the degas
// steps. The report run keeps one builder and fills every report's header
// with it.

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CGasAdsAnalysisCond;
class CReportHeaderData;
class CReportOptionsBase;
class CSampleBase;
class CSampleTube;

// What the header reads of a gas-adsorption sample. The sample document
// answers it; a part the sample lacks is null and the header shows that
// part's empty or zero values.
class IGasAdsHeaderSample {
public:
    virtual ~IGasAdsHeaderSample() = default;
    virtual CReportOptionsBase* GetReportOptions() = 0;
    virtual CFileSpec GetFileSpec() const = 0;
    // The document: its status, run times, serial and unit number, option
    // table, sample information, collected data and file.
    virtual CSampleBase* GetDocument() { return nullptr; }
    virtual CGasAdsAnalysisCond* GetAnalysisConditions() { return nullptr; }
    virtual CSampleTube* GetSampleTube() { return nullptr; }
};

class CGasAdsReportHeader {
public:
    // Subset options that choose the header's lines.
    static constexpr int32_t OptionEquilibrationLines = 1030;
    static constexpr int32_t OptionPortNumber = 1046;

    void SetSample(IGasAdsHeaderSample* sample) { m_sample = sample; }
    IGasAdsHeaderSample* GetSample() const { return m_sample; }

    // The whole header: the common part, the information pairs, the notes
    // and the degas steps.
    void Fill(CReportHeaderData* header);
    // Title, picture, program, instrument, page, sample-information and
    // sample cells.
    void FillCommon(CReportHeaderData* header);

    // The collected data's application name; else the file's type label.
    static CStr GetInstrumentText(IGasAdsHeaderSample* sample);
    // The model of the other instrument line by its type letter.
    static CStr GetModelText(char letter);

private:
    void AddPairs(CReportHeaderData& header);
    void AddFreeSpacePairs(CReportHeaderData& header, bool equilibrationLines);
    void AddNotes(CReportHeaderData& header);
    void AddDegasSteps(CReportHeaderData& header);
    bool IsOptionSet(int32_t key) const;

    IGasAdsHeaderSample* m_sample = nullptr;
};
