// The sample values a script-defined report receives from a gas-adsorption
// sample: every key, the point lists over the adsorption points in point
// order, and none of the lists when the points cannot be reduced.

#include "userreports/PythonApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/conditions/GasAdsServices.h"
#include "platform/os/TestFolder.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace script_dictionary_test {
namespace {

struct ScriptDictionaryOfASample : ::testing::Test {
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        CFileManager::SetApp(&manager);
        RegisterGasAdsSampleParts();
        RegisterGasAdsConditions();
        if (!Py_IsInitialized())
            Py_InitializeEx(0);
        gil = PyGILState_Ensure();
        dictionary = PyDict_New();
    }
    void TearDown() override
    {
        Py_XDECREF(dictionary);
        PyGILState_Release(gil);
        CFileManager::SetApp(nullptr);
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        Py_ssize_t at = 0;
        while (PyDict_Next(dictionary, &at, &key, &value))
            keys.push_back(PyUnicode_AsUTF8(key));
        return keys;
    }
    std::vector<double> List(const char* key) const
    {
        std::vector<double> values;
        PyObject* list = PyDict_GetItemString(dictionary, key);
        EXPECT_TRUE(list && PyList_Check(list)) << key;
        for (Py_ssize_t i = 0; list && i < PyList_Size(list); ++i)
            values.push_back(PyFloat_AsDouble(PyList_GetItem(list, i)));
        return values;
    }
    std::string Text(const char* key) const
    {
        PyObject* text = PyDict_GetItemString(dictionary, key);
        return text && PyUnicode_Check(text) ? PyUnicode_AsUTF8(text) : "(none)";
    }

    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    PyGILState_STATE gil{};
    PyObject* dictionary = nullptr;
};

CPressureData Point(double pressure, int16_t minutes)
{
    CPressureData row;
    row.m_values[0] = row.m_values[3] = pressure;
    row.m_values[2] = 1.0;
    row.m_kind = minutes;
    return row;
}

} // namespace

TEST_F(ScriptDictionaryOfASample, EveryKeyIsSetAndTheListsFollowTheAdsorptionPoints)
{
    auto sample = CreateGasAdsSample(CFileSpec(CStr(folder.Path("s.SMP"))), 4);
    ASSERT_TRUE(sample->IsOpen());
    sample->GetInfo()->SetDescriptionAt(1, CStr(u"Zeolite \u00e9"));
    sample->GetInfo()->GetSampleMass().mass = DSampleMass(0.125);
    sample->GetCollectedData()->SetModelId(CStr(u"7640"));
    sample->GetCollectedData()->SetSerialNumber(CStr(u"SN 17"));
    CGasCollPressTable& points = sample->GetCollectedData()->GetPressureTable();
    int16_t minute = 0;
    for (double r : {0.1, 0.3, 0.5, 0.3})
        points.GetTable().Append(Point(r * 760.0, minute++));
    points.SetAdsorptionPoints(3);
    sample->GetCollectedData()->GetPoAndTPart().havePoOverSample = 1;

    sample->BuildScriptDictionary(dictionary);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"sample description", "sample mass", "analysis gas",
                                                "average temperature", "model id", "serial number", "port number",
                                                "relative pressure", "absolute pressure", "quantity adsorbed"}));
    EXPECT_EQ(Text("sample description"), "Zeolite \u00e9");
    EXPECT_EQ(Text("model id"), "7640");
    EXPECT_EQ(Text("serial number"), "SN 17");
    EXPECT_EQ(Text("analysis gas"), sample->GetAdsorptive()->GetAdsorptiveName().ToUtf8());
    EXPECT_DOUBLE_EQ(PyFloat_AsDouble(PyDict_GetItemString(dictionary, "sample mass")), 0.125);
    EXPECT_TRUE(PyLong_Check(PyDict_GetItemString(dictionary, "port number")));
    const std::vector<double> absolute = List("absolute pressure");
    ASSERT_EQ(absolute.size(), 3u);
    const std::vector<double> expected = {76.0, 228.0, 380.0};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(absolute[i], expected[i]);
    EXPECT_EQ(List("relative pressure").size(), 3u);
    EXPECT_EQ(List("quantity adsorbed").size(), 3u);
}

TEST_F(ScriptDictionaryOfASample, PointsThatCannotBeReducedLeaveTheListsOut)
{
    auto sample = CreateGasAdsSample(CFileSpec(CStr(folder.Path("z.SMP"))), 4);
    ASSERT_TRUE(sample->IsOpen());
    sample->GetCollectedData()->GetPressureTable().GetTable().Append(Point(100.0, 0));
    sample->GetCollectedData()->GetPressureTable().SetAdsorptionPoints(1);
    // A Po of 0 stops the relative pressures.
    CGasAdsAnalysisCond& conditions = *sample->GetAnalysisConditions();
    conditions.poAndT.SetApplicablePo(0.0);
    sample->GetCollectedData()->AttachAnalysisSettings(conditions.poAndT, 0, 16.0, 45.0, 0.0);
    sample->BuildScriptDictionary(dictionary);
    const std::vector<std::string> keys = Keys();
    EXPECT_EQ(keys.size(), 7u);
    EXPECT_EQ(PyDict_GetItemString(dictionary, "relative pressure"), nullptr);
}

TEST(GasAdsSourceTexts, TheSourcesShowTheirTextsAndUnlistedValuesShow3433)
{
    chemitest::UseResourceTexts();
    struct Case {
        uint16_t po;
        int poText;
    };
    for (const Case& c : {Case{0, 3460}, Case{1, 8750}, Case{8, 8757}, Case{9, 3433}})
        EXPECT_EQ(PoSourceText(c.po).Text(), CStr(c.poText).Text()) << c.po;
    for (auto [value, text] : {std::pair<uint16_t, int>{0, 3460}, {1, 3461}, {2, 3433}})
        EXPECT_EQ(TempSourceText(value).Text(), CStr(text).Text()) << value;
}

} // namespace script_dictionary_test
