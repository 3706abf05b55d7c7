#include "chemisorption/editors/CHOAVolumeEditor.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>

#include "chemisorption/editors/CHOAReportEditor.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMMinMaxSubEditor.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/FilePath.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/Files.h"

CHOAVolumeEditor::CHOAVolumeEditor(plat::Window* parent, std::vector<double>& quantities)
    : CMessageFormDlg(parent, TemplateId), m_quantities(quantities), m_copy(quantities)
{
    m_grid = new CHOAVolumeGrid(this, m_quantities);
    m_grid->AttachButtons(new CMMButtonField(InsertId), new CMMButtonField(DeleteId), new CMMButtonField(ClearId),
                          new CMMButtonField(AppendId));
    for (auto [id, handler] : {std::pair{RangeButton, &CHOAVolumeEditor::OnRange},
                               std::pair{SaveButton, &CHOAVolumeEditor::OnSave},
                               std::pair{LoadButton, &CHOAVolumeEditor::OnLoad}}) {
        auto* button = new CMMButtonField(id);
        AddField(button);
        button->SubscribeClick(this, handler, id);
    }
}

bool CHOAVolumeEditor::CanClose()
{
    if (m_grid && m_grid->GetGrid()->HasError()) {
        CUserMessage().ErrorById(TextGridError, this);
        return false;
    }
    return CMessageFormDlg::CanClose();
}

int CHOAVolumeEditor::OnRange(zEvent*)
{
    DVolumeAds start = m_start, end = m_end;
    UINVolumePoints points = m_points;
    CHOAVolumeRangeEditor range(this, start, end, points);
    if (!range.Accepted())
        return 1;
    m_start = start;
    m_end = end;
    m_points = points;
    m_grid->FillRange(m_start.GetValue(), m_end.GetValue(), int(m_points.GetValue()));
    return 1;
}

std::string CHOAVolumeEditor::FormatQuantities(const std::vector<double>& quantities)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    for (double q : quantities)
        out << q << '\n';
    return out.str();
}

bool CHOAVolumeEditor::SaveQuantities(const std::vector<double>& quantities, const CFileSpec& file)
{
    if (plat::WriteFileReplacing(file.GetFullPath().ToUtf8(), FormatQuantities(quantities)))
        return true;
    CUserMessage().FileError(errno != 0 ? errno : EIO, file.GetFullPath());
    return false;
}

int CHOAVolumeEditor::OnSave(zEvent*)
{
    std::vector<CStr> chosen;
    if (CHOAReportEditor::ChooseFiles(CHOAReportEditor::SaveQuantities, chosen, this) && !chosen.empty())
        SaveQuantities(m_quantities, CFileSpec(chosen.front()));
    return 1;
}

bool CHOAVolumeEditor::LoadQuantities(const CFileSpec& file)
{
    std::ifstream in(file.GetFullPath().ToUtf8(), std::ios::binary);
    if (!in) {
        CUserMessage().Error(CStr(wformat(CStr(TextCannotOpen)) % file.GetFullPath()), this);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::istringstream numbers(content.str());
    numbers.imbue(std::locale::classic());
    SetText(file.GetFullPath().Text());
    m_grid->ResetToDefault();
    bool ok = true;
    for (;;) {
        numbers >> std::ws;
        if (numbers.eof())
            break;
        double q = 0;
        if (!(numbers >> q)) {
            CUserMessage().Error(CStr(wformat(CStr(TextReadError)) % file.GetFullPath()), this);
            ok = false;
            break;
        }
        m_grid->AddSorted(q);
    }
    m_grid->Refresh();
    return ok;
}

int CHOAVolumeEditor::OnLoad(zEvent*)
{
    std::vector<CStr> chosen;
    if (CHOAReportEditor::ChooseFiles(CHOAReportEditor::LoadQuantities, chosen, this) && !chosen.empty())
        LoadQuantities(CFileSpec(chosen.front()));
    return 1;
}

// --- range dialog -------------------------------------------------------------------

CHOAVolumeRangeEditor::CHOAVolumeRangeEditor(plat::Window* parent, DVolumeAds& start, DVolumeAds& end,
                                             UINVolumePoints& points)
    : CMessageFormDlg(parent, TemplateId)
{
    auto* first = new CMMNumericEditField<double>(StartEdit, &start, 0, StartUnits);
    auto* last = new CMMNumericEditField<double>(EndEdit, &end, 0, EndUnits);
    AddField(first);
    AddField(last);
    new CMMMinMaxSubEditor<double>(this, first, last, 0.0);
    AddField(new CMMNumericEditField<unsigned short>(PointsEdit, &points));
    m_accepted = RunModal();
}
