/*
 * Turns analysed chemisorption samples into plain-value snapshots and later copies those snapshots
 * into the Python dictionary that a report script reads. BuildData does the first half and is
 * where the sample documents are read; FillParameters does the second half from m_samples alone,
 * so it needs no document. The position of a sample in m_samples decides its place in the
 * dictionary, with position 0 treated as the main sample. The metal functions at the end filter a
 * metal table and build the entry for one metal.
 */
#include "userreports/PythonApi.h"

#include "chemisorption/reports/CChemPyScript.h"

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "userreports/PyValues.h"

using namespace pyvalues;

namespace {
constexpr double kCelsiusOffset = 273.15;
// 273.15f widened to double is 273.149993896484375, about 6e-6 below 273.15, so the two constants
// are not interchangeable.
constexpr double kSinglePrecisionCelsiusOffset = double(273.15f);
} // namespace

namespace NStaticChemi {

CPyScript::CPyScript(std::shared_ptr<CUDRSubReport> outputs, const CStr& titlePrefix, const CStr& scriptText,
                     std::vector<std::shared_ptr<const SData>> samples)
    : CUDRScript(std::move(outputs), titlePrefix, scriptText)
{
    // Null entries are dropped here so that FillParameters can dereference the entries of
    // m_samples without a test. Later samples move up: from A, null, C the sample C gets position
    // 1.
    for (auto& sample : samples)
        if (sample)
            m_samples.push_back(std::move(sample));
}

CPyScript::CPyScript(std::shared_ptr<CUDRSubReport> outputs, const CStr& titlePrefix, const CStr& scriptText,
                     const CChemStatPressureRange& range, const CADList& list, uint16_t count)
    : CUDRScript(std::move(outputs), titlePrefix, scriptText)
{
    for (uint16_t i = 0; i < count; ++i)
        if (const CAD* sample = list.GetAt(i))
            m_samples.push_back(BuildData(*sample, range));
}

std::shared_ptr<const CPyScript::SData> CPyScript::BuildData(const CAD& sample, const CChemStatPressureRange& range)
{
    auto data = std::make_shared<SData>();
    // The document, its info and its collected data may each be missing. The fields read from them
    // then fall back to 0 or an empty text, and the temperature falls back to the sample's own.
    const CChemStatSample* document = sample.GetSample();
    const CChemStatSampleInfo* info = document ? document->GetInfo() : nullptr;
    const CollectedData* collected = document ? document->GetData() : nullptr;
    data->texts["analysis gas"] = sample.GetAdsorptiveName();
    data->texts["sample description"] = info ? info->GetDescriptionAt(1) : CStr();
    // Kelvin from the stored degrees Celsius, with 273.15 as the analysis
    // records have always held it (single precision).
    const double celsius =
        collected ? collected->GetAnalysisTemperature() : sample.GetTemperatureK() - kCelsiusOffset;
    // A collected 25 gives 298.149993896484375. Without collected data the sample's own 298.15 K
    // first loses 273.15 and then gains the single-precision offset, so both routes agree to
    // within rounding.
    data->numbers["analysis temperature"] = celsius + kSinglePrecisionCelsiusOffset;
    data->numbers["ambient freespace"] = sample.HasSecondFreeSpace() ? sample.GetSecondFreeSpace() : 0.0;
    data->numbers["analysis freespace"] = sample.GetFreeSpace();
    data->numbers["sample mass"] = info ? info->GetSampleMass().mass.GetValue() : 0.0;
    data->numbers["sample density"] = info ? info->GetSampleMass().density.GetValue() : 0.0;
    double molecularWeight = 0;
    if (collected && collected->GetConditions())
        molecularWeight = collected->GetConditions()->GetAnalysisGas().GetMolecularWeight().GetValue();
    data->numbers["molecular weight"] = molecularWeight;
    data->numbers["molecular csa"] = sample.GetMolecularArea();
    data->numbers["hard sphere diameter"] = sample.GetHardSphereDiameter();
    data->numbers["density conversion factor"] = sample.GetAdsorptiveValueAtTemperature();
    sample.GetIsothermColumns(data->primaryPressures, data->primaryQuantities, data->primaryTemperatures,
                              ReportKind, CAD::FirstTable, range, range, 0);
    sample.GetIsothermColumns(data->repeatPressures, data->repeatQuantities, data->repeatTemperatures, ReportKind,
                              CAD::RepeatTable, range, range, 0);
    // The call has to return pressures and temperatures for the difference rows too, but the
    // snapshot keeps just the quantities.
    std::vector<double> pressures, temperatures;
    sample.GetIsothermColumns(pressures, data->differenceQuantities, temperatures, ReportKind, CAD::DifferenceTable,
                              range, range, 0);
    if (const MetalTable* metals = sample.GetMetals())
        data->metals = MetalsInSample(*metals);
    return data;
}

CStr CPyScript::GetDataType() { return CStr(u"Chemisorption"); }

bool CPyScript::FillParameters(PyObject* params)
{
    // PyDict_SetItem, PyDict_SetItemString and PyList_Append take a reference of their own, so the
    // containers stay alive in params after the Ref locals here are gone.
    Ref overlays(PyDict_New()), information(PyDict_New()), metals(PyDict_New());
    Check(overlays && information && metals);
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const SData& data = *m_samples[i];
        Ref position(PyLong_FromSize_t(i));
        Check(position);
        Ref info(PyDict_New());
        Check(info);
        for (const auto& [key, value] : data.numbers)
            SetNumber(info.get(), key.c_str(), value);
        for (const auto& [key, value] : data.texts)
            SetText(info.get(), key.c_str(), value);
        Check(PyDict_SetItem(information.get(), position.get(), info.get()) == 0);
        Ref sampleMetals(PyDict_New());
        Check(sampleMetals);
        AddMetals(sampleMetals.get(), data.metals);
        Check(PyDict_SetItem(metals.get(), position.get(), sampleMetals.get()) == 0);
        Ref iso(PyList_New(0));
        Check(iso);
        // A script finds a column by its index in this list, so the order must not change: 0 to 2
        // are primary pressure, quantity and temperature, 3 to 5 the same for the repeat, and 6 is
        // the difference quantity.
        for (const std::vector<double>* column :
             {&data.primaryPressures, &data.primaryQuantities, &data.primaryTemperatures, &data.repeatPressures,
              &data.repeatQuantities, &data.repeatTemperatures, &data.differenceQuantities}) {
            Ref list(MakePyFloatList(*column));
            Check(list);
            Check(PyList_Append(iso.get(), list.get()) == 0);
        }
        // With three samples, Isotherm holds sample 0 and Overlay has the keys 1 and 2, while
        // SampleInfo and Metals have the keys 0, 1 and 2. With no samples the Isotherm key is not
        // set and the other three are empty dictionaries.
        if (i == 0)
            Check(PyDict_SetItemString(params, "Isotherm", iso.get()) == 0);
        else
            Check(PyDict_SetItem(overlays.get(), position.get(), iso.get()) == 0);
    }
    Check(PyDict_SetItemString(params, "Overlay", overlays.get()) == 0);
    Check(PyDict_SetItemString(params, "SampleInfo", information.get()) == 0);
    Check(PyDict_SetItemString(params, "Metals", metals.get()) == 0);
    return true;
}

// Adds the rows of the table unfiltered, metals at 0 percent included, whereas the list
// FillParameters hands to AddMetals has been through MetalsInSample in BuildData.
bool CPyScript::AddMetalTable(PyObject* dictionary, const MetalTable& metals)
{
    for (uint16_t i = 0; i < metals.GetCount(); ++i)
        AddMetal(dictionary, metals.GetRow(i));
    return true;
}

bool CPyScript::AddMetals(PyObject* dictionary, const std::vector<Metal>& metals)
{
    for (const Metal& metal : metals)
        AddMetal(dictionary, metal);
    return true;
}

std::vector<Metal> MetalsInSample(const MetalTable& table)
{
    std::vector<Metal> metals;
    for (uint16_t i = 0; i < table.GetCount(); ++i)
        if (table.GetRow(i).GetPercentOfSample().GetValue() > 0)
            metals.push_back(table.GetRow(i));
    return metals;
}

// The metal's name is the key in the dictionary, so a second metal of the same name replaces the
// entry of the first.
void AddMetal(PyObject* dictionary, const Metal& metal)
{
    Ref entry(PyDict_New());
    Check(entry);
    SetNumber(entry.get(), "atomic weight", metal.GetAtomicWeight().GetValue());
    SetNumber(entry.get(), "cross sectional area", metal.GetCrossSectionalArea().GetValue());
    SetNumber(entry.get(), "percent of sample mass", metal.GetPercentOfSample().GetValue());
    SetNumber(entry.get(), "percent reduced", metal.GetPercentReduced().GetValue());
    SetItem(entry.get(), "metal atoms", PyLong_FromLong(metal.GetMetalAtoms().GetValue()));
    SetItem(entry.get(), "oxygen atoms", PyLong_FromLong(metal.GetOxygenAtoms().GetValue()));
    SetNumber(entry.get(), "density", metal.GetDensity().GetValue());
    for (int k = 0; k < StoParameters::EntryCount; ++k) {
        const StoichiometryItem& item = metal.Stoichiometry().GetItem(k);
        const CStr& gas = item.Gas().GetDescription();
        // An item with no gas description would give a key that names no gas, so it is left out. A
        // gas described as CO gives the key "stoichiometry CO".
        if (gas.IsEmpty())
            continue;
        std::string key = "stoichiometry " + gas.ToUtf8();
        SetNumber(entry.get(), key.c_str(), item.GetFactor());
    }
    std::string name = metal.GetName().ToUtf8();
    Check(PyDict_SetItemString(dictionary, name.c_str(), entry.get()) == 0);
}

} // namespace NStaticChemi
