#pragma once
// The port rows of the chemisorption analysis page: the general port rows
// with, per port, the first and second free-space value of the sample
// loaded on the port (controls 300 + p and 310 + p, where the form has
// them). One buffer per value serves the fields of all ports: it is loaded
// from the port's sample before its field shows it, and written to the
// sample after its field was committed.

#include <memory>
#include <vector>

#include "adsorptives/ChemiQuantities.h"
#include "samples/CAnalysisSamplesSubEditor.h"

template <class T> class CMMNumericEditField;

class CChemStatSelectSamplesSubEditor : public CAnalysisSamplesSubEditor {
public:
    static constexpr uint32_t FirstFreeSpaceBase = 300, SecondFreeSpaceBase = 310;
    static constexpr uint16_t MethodFileType = 341;

    CChemStatSelectSamplesSubEditor(CMMBaseView* view, std::shared_ptr<CAnalysisSamplesData> list, bool withMass);
    ~CChemStatSelectSamplesSubEditor() override;

    void RefreshRow(uint32_t port) override;
    void CommitRow(uint32_t port) override;
    void ShowRow(uint32_t port, bool show) override;
    void UpdateRowEnable(uint32_t port, bool loaded, bool busy) override;
    // The method that numbered the new sample (its own numbering, else the
    // default sample's) counts on past the sample's number and is saved, so
    // that the next sample made from it gets the next ID.
    void OnSampleMadeFromMethod(uint32_t port, CSampleBase& sample, const CFileSpec& methodFile) override;
    // A sample made from a method gets a name that no file has yet, from the
    // numbering its ID will come from (the method's own, else the default
    // sample's) and the method's file-name pattern; the empty name when every
    // name of the numbering is taken.
    void AdjustNewSampleFile(CFileSpec& newFile, const CFileSpec& methodFile) override;

    CMMNumericEditField<double>* GetFirstField(uint32_t port) const
    {
        return port < m_first.size() ? m_first[port] : nullptr;
    }
    CMMNumericEditField<double>* GetSecondField(uint32_t port) const
    {
        return port < m_second.size() ? m_second[port] : nullptr;
    }
    const DManualFreespace& GetFirstBuffer() const { return m_firstValue; }
    const DManualFreespace& GetSecondBuffer() const { return m_secondValue; }

private:
    std::vector<CMMNumericEditField<double>*> m_first;
    std::vector<CMMNumericEditField<double>*> m_second;
    DManualFreespace m_firstValue{20.0};
    DManualFreespace m_secondValue{20.0};
    bool m_ready = false;
};
