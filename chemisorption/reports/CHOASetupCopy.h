/*
 * Reads a setup once through the CHOASetup interface and afterwards answers the same calls from
 * its own members, so nothing refers back to the source. Further pure virtuals that the Setup
 * parameter adds to CHOASetup are not answered here and fall to a class derived from the template.
 */
#pragma once
// What a heat-of-adsorption run was set up with, copied from its dialog,
// so that the shown report can be made again after the dialog is gone.

#include <vector>

#include "chemisorption/reports/CHOAReport.h"
#include "files/CReportDest.h"

template <class Setup>
class THOASetupCopy : public Setup {
public:
    explicit THOASetupCopy(const CHOASetup& s) : m_header(s.GetHeaderInfo()), m_dest(s.GetReportDest())
    {
        for (int i = 0; i < s.GetSampleCount(); ++i) {
            m_files.push_back(s.GetSampleFile(i));
            m_temperatures.push_back(s.GetSampleTemperature(i));
        }
        for (int j = 0; j < s.GetQuantityCount(); ++j)
            m_quantities.push_back(s.GetQuantity(j));
        // Flattened sample by sample, in the order UsesQuantity indexes it: with 3 quantities,
        // sample 2 and quantity 1 are found at 2 * 3 + 1 = 7.
        for (int i = 0; i < s.GetSampleCount(); ++i)
            for (int j = 0; j < s.GetQuantityCount(); ++j)
                m_uses.push_back(s.UsesQuantity(i, j));
        for (int kind : {CHOASetup::ResultsTable, CHOASetup::IsostereGraph, CHOASetup::HeatGraph})
            m_flags[kind] = s.GetReportFlag(kind);
    }
    int GetSampleCount() const override { return int(m_files.size()); }
    CFileSpec GetSampleFile(int i) const override { return m_files[size_t(i)]; }
    double GetSampleTemperature(int i) const override { return m_temperatures[size_t(i)]; }
    int GetQuantityCount() const override { return int(m_quantities.size()); }
    double GetQuantity(int j) const override { return m_quantities[size_t(j)]; }
    bool UsesQuantity(int i, int j) const override { return m_uses[size_t(i) * m_quantities.size() + size_t(j)]; }
    // A kind outside 0 to 2 answers false instead of reading past m_flags.
    bool GetReportFlag(int kind) const override { return kind >= 0 && kind < 3 && m_flags[kind]; }
    CHOAHeaderInfo GetHeaderInfo() const override { return m_header; }
    // The reference points into this copy and ends with it.
    const CReportDest& GetReportDest() const override { return m_dest; }

private:
    std::vector<CFileSpec> m_files;
    std::vector<double> m_temperatures;
    std::vector<double> m_quantities;
    std::vector<bool> m_uses;
    bool m_flags[3] = {};
    CHOAHeaderInfo m_header;
    CReportDest m_dest;
};
