#include "chemisorption/editors/CHOAReportEditorChemStat.h"

#include <memory>

#include "services/IApp.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"
#include "forms/CMMButtonField.h"
#include "foundation/CLogger.h"

namespace {
constexpr int kHoaEdChemTemperatureOpenMode = 3;

// The menu command's subscriber: one instance, no data.
class CHOAReportHandler {
public:
    int Handler(zEvent*) { return CHOAReportEditorChemStat::OpenDialog(); }
};
CHOAReportHandler HoaEdChemGHandler;
} // namespace

CHOAReportEditorChemStat::CHOAReportEditorChemStat(plat::Window* parent) : CHOAReportEditor(parent, TemplateId) {}

void CHOAReportEditorChemStat::SetupMenuProcessing()
{
    if (zMenu* menu = GetAppMenu())
        SetupMenuProcessing(*menu);
}

void CHOAReportEditorChemStat::SetupMenuProcessing(zMenu& menu)
{
    menu.Subscribe(EventMenuCommand, &HoaEdChemGHandler, &CHOAReportHandler::Handler, MenuCommand);
}

int CHOAReportEditorChemStat::OpenDialog()
{
    CHOAReportEditorChemStat dialog(CLogger::MainWindow());
    dialog.LoadStateOrDefaults();
    dialog.RunModal();
    return 1;
}

bool CHOAReportEditorChemStat::HasChemisorptionSample() const
{
    for (const CStr& path : m_tables.files)
        if (CHOAReportChemStat::IsChemisorptionFile(CFileSpec(path)))
            return true;
    return false;
}

bool CHOAReportEditorChemStat::IsIsothermChoiceShown() const
{
    // The boxes are shown and hidden only by UpdateIsothermChoice.
    return m_choiceShown;
}

void CHOAReportEditorChemStat::UpdateIsothermChoice()
{
    m_choiceShown = HasChemisorptionSample();
    if (!IsCreated())
        return;
    ShowControl(FirstIsothermCheck, m_choiceShown);
    ShowControl(RepeatIsothermCheck, m_choiceShown);
}

bool CHOAReportEditorChemStat::AttachFields()
{
    const bool attached = CHOAReportEditor::AttachFields();
    UpdateIsothermChoice();
    return attached;
}

void CHOAReportEditorChemStat::SetupFields()
{
    CHOAReportEditor::SetupFields();
    AddField(new CMMCheckField(FirstIsothermCheck, &m_useFirst));
    AddField(new CMMCheckField(RepeatIsothermCheck, &m_useRepeat));
}

void CHOAReportEditorChemStat::ReadState(CHOAStateReader& reader)
{
    CHOAReportEditor::ReadState(reader);
    if (IsStateReadWhole() && !reader.Failed() && !reader.AtEnd()) {
        int16_t first = 0, repeat = 0;
        if (reader.ReadShort(first) && reader.ReadShort(repeat)) {
            m_useFirst = first;
            m_useRepeat = repeat;
        }
    }
    UpdateAllFields();
}

void CHOAReportEditorChemStat::WriteState(std::string& out)
{
    CHOAReportEditor::WriteState(out);
    out += std::to_string(m_useFirst) + " " + std::to_string(m_useRepeat) + " ";
}

void CHOAReportEditorChemStat::AddSample(const CFileSpec& file, double temperature, const CStr& marks,
                                         const CStr& name)
{
    CHOAReportEditor::AddSample(file, temperature, marks, name);
    UpdateIsothermChoice();
}

double CHOAReportEditorChemStat::ReadSampleTemperature(const CFileSpec& file)
{
    if (!CHOAReportChemStat::IsChemisorptionFile(file))
        return CHOAReportEditor::ReadSampleTemperature(file);
    CFileSubsystem* files = CFileSubsystem::Get();
    auto sample =
        std::make_unique<CChemStatSample>(files ? &files->GetFileManager() : nullptr, file, kHoaEdChemTemperatureOpenMode);
    sample->FinishConstruction(true);
    const double celsius = sample->GetData() ? sample->GetData()->GetAnalysisTemperature() : 0.0;
    return celsius + CelsiusOffset;
}

void CHOAReportEditorChemStat::ClearSamples()
{
    CHOAReportEditor::ClearSamples();
    UpdateIsothermChoice();
}

void CHOAReportEditorChemStat::RemoveSelectedSample()
{
    CHOAReportEditor::RemoveSelectedSample();
    UpdateIsothermChoice();
}

bool CHOAReportEditorChemStat::RunReport()
{
    CHOAReportChemStat report(static_cast<const CHOAChemSetup&>(*this));
    if (!report.GatherIsotherms())
        return false;
    report.GenerateReport();
    return true;
}
