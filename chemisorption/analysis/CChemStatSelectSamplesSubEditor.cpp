/*
 * Adds two free-space columns to the base class's rows of analysis samples, and settles file names
 * and ID counters for samples made from a method. The fields of one column share a single value
 * member, so RefreshRow and CommitRow must finish with one field before they turn to the next
 * port. The row overrides let the base class act first and then treat their own two fields. For
 * the numbering, the method's open window comes before its stored file, and the default sample
 * document serves when the method has no numbering of its own.
 */
#include "chemisorption/analysis/CChemStatSelectSamplesSubEditor.h"

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "forms/CMMNumericEditField.h"
#include "services/IMainFrame.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "foundation/Format.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/NewSampleIDControl.h"

namespace chem_select_samples {
// Null for no sample, another sample type or a sample without conditions. The pointer leads into
// the sample and does not keep it alive.
CFreeSpaceOptions* FreeSpaceOf(const std::shared_ptr<CSampleBase>& sample)
{
    auto* chemi = dynamic_cast<CChemStatSample*>(sample.get());
    return chemi && chemi->GetConditions() ? &chemi->GetConditions()->GetFreeSpace() : nullptr;
}
} // namespace chem_select_samples


CChemStatSelectSamplesSubEditor::CChemStatSelectSamplesSubEditor(CMMBaseView* view,
                                                                 std::shared_ptr<CAnalysisSamplesData> list,
                                                                 bool withMass)
    : CAnalysisSamplesSubEditor(view, list, withMass, MethodFileType)
{
    const uint32_t ports = GetPortCount();
    m_first.assign(ports, nullptr);
    m_second.assign(ports, nullptr);
    for (uint32_t p = 0; p < ports; ++p) {
        // A control's id is the column's base plus the port. Where the form lacks the control the
        // entry stays null, which is why the row methods test each pointer.
        if (HasControl(FirstFreeSpaceBase + p)) {
            m_first[p] = new CMMNumericEditField<double>(FirstFreeSpaceBase + p, &m_firstValue);
            AddField(m_first[p]);
        }
        if (HasControl(SecondFreeSpaceBase + p)) {
            m_second[p] = new CMMNumericEditField<double>(SecondFreeSpaceBase + p, &m_secondValue);
            AddField(m_second[p]);
        }
    }
    // Until this is set the row overrides stop after the base call, as the field arrays may not be
    // complete.
    m_ready = true;
    for (uint32_t p = 0; p < ports; ++p)
        RefreshRow(p);
}

CChemStatSelectSamplesSubEditor::~CChemStatSelectSamplesSubEditor() = default;

void CChemStatSelectSamplesSubEditor::RefreshRow(uint32_t port)
{
    CAnalysisSamplesSubEditor::RefreshRow(port);
    if (!m_ready || port >= m_first.size())
        return;
    CFreeSpaceOptions* freeSpace = chem_select_samples::FreeSpaceOf(m_list->GetSampleAt(port).lock());
    if (!freeSpace) {
        // Without free-space options there is nothing to edit, so the fields are disabled and
        // their shown values left alone.
        for (CMMNumericEditField<double>* f : {m_first[port], m_second[port]})
            if (f)
                f->Disable();
        return;
    }
    // The shared member must be loaded right before UpdateControl. With 25 for port 0 and 30 for
    // port 1, it holds 25 while the first row is shown and 30 for the second.
    m_firstValue = freeSpace->GetFirstCurrent();
    if (m_first[port]) {
        m_first[port]->Enable(true);
        m_first[port]->UpdateControl();
    }
    m_secondValue = freeSpace->GetSecondCurrent();
    if (m_second[port]) {
        m_second[port]->Enable(true);
        m_second[port]->UpdateControl();
    }
}

void CChemStatSelectSamplesSubEditor::CommitRow(uint32_t port)
{
    CAnalysisSamplesSubEditor::CommitRow(port);
    if (!m_ready || port >= m_first.size())
        return;
    CFreeSpaceOptions* freeSpace = chem_select_samples::FreeSpaceOf(m_list->GetSampleAt(port).lock());
    // A field with an input error is not committed: the sample keeps its value.
    if (m_first[port] && !m_first[port]->HasError()) {
        // Brings the edited value into the shared member, which has to be stored in the sample
        // before another row uses it. Without free-space options the value goes no further.
        m_first[port]->CommitChange();
        if (freeSpace)
            freeSpace->SetFirstCurrent(m_firstValue);
    }
    if (m_second[port] && !m_second[port]->HasError()) {
        m_second[port]->CommitChange();
        if (freeSpace)
            freeSpace->SetSecondCurrent(m_secondValue);
    }
}

void CChemStatSelectSamplesSubEditor::ShowRow(uint32_t port, bool show)
{
    CAnalysisSamplesSubEditor::ShowRow(port, show);
    if (!m_ready || port >= m_first.size())
        return;
    for (CMMNumericEditField<double>* f : {m_first[port], m_second[port]})
        if (f) {
            // A hidden row is disabled as well as hidden, and a shown one is enabled again.
            f->Enable(show);
            f->Show(show);
        }
}

void CChemStatSelectSamplesSubEditor::UpdateRowEnable(uint32_t port, bool loaded, bool busy)
{
    CAnalysisSamplesSubEditor::UpdateRowEnable(port, loaded, busy);
    // Only locking is done here. A row that is not busy is left as it is, since RefreshRow decides
    // by the sample whether its fields can be enabled.
    if (!m_ready || port >= m_first.size() || !busy)
        return;
    // A locked row keeps its free-space values too.
    for (CMMNumericEditField<double>* f : {m_first[port], m_second[port]})
        if (f)
            f->Disable();
}

void CChemStatSelectSamplesSubEditor::AdjustNewSampleFile(CFileSpec& newFile, const CFileSpec& methodFile)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    CSampleBase* defaults = files ? dynamic_cast<CSampleBase*>(files->GetDefaultDocument(CChemStatSample::SampleId))
                                  : nullptr;
    CSampleBase* method = nullptr;
    std::unique_ptr<CChemStatMethod> read;
    if (methodFile.HasExtensionOf(CStr(u"*.MTH"))) {
        // The method as its open window holds it, else as it is stored.
        if (IMainFrame* frame = IMainFrame::Get())
            if (CContainer* shown = frame->FindContainerForFile(methodFile))
                method = dynamic_cast<CChemStatMethod*>(shown->GetSubset());
        if (!method) {
            // The smart pointer keeps the stored method alive to the end of this call, while
            // method only points to it. If it did not open, method stays null and the defaults
            // take over.
            read.reset(NewChemStatMethodForFile(methodFile, 4, true));
            method = read && read->IsOpen() ? read.get() : nullptr;
        }
    }
    // The method's numbering counts only when it has both its own settings and its own sequence.
    // Otherwise the default document is the holder, though the method is still passed as the
    // pattern.
    const bool ownNumbering =
        method && method->GetIdTemplate().HasOwnSettings() && method->GetIdTemplate().HasOwnSequence();
    CSampleBase* holder = ownNumbering ? method : defaults;
    CSampleBase* pattern = method ? method : defaults;
    if (!holder) {
        // No numbering to follow: a free name after the proposed one.
        const CStr base = newFile.GetName();
        // The suffix goes on the saved base, so suffixes do not pile up: if "A" is taken, "A-2" is
        // tried, then "A-3", up to 99999. A name that is free from the start is kept.
        for (int n = 2; newFile.FileExists() && n < 100000; ++n)
            newFile.SetName(CStr(wformat(u"%s-%d") % base % n));
        return;
    }
    // An empty file name is how the caller learns that no unique name was made.
    if (!MakeUniqueSampleFileSpec(newFile, holder, pattern))
        newFile.SetFileName(CStr());
}

void CChemStatSelectSamplesSubEditor::OnSampleMadeFromMethod(uint32_t, CSampleBase& sample, const CFileSpec& methodFile)
{
    if (!dynamic_cast<CChemStatSample*>(&sample))
        return;
    const NewSampleIDControl& taken = sample.GetIdTemplate();
    CFileSubsystem* files = CFileSubsystem::Get();
    // The default document's counter is advanced unless the sample's template has its own settings
    // and sequence and came from a method file.
    CSampleBase* holder = files ? dynamic_cast<CSampleBase*>(files->GetDefaultDocument(CChemStatSample::SampleId))
                                : nullptr;
    std::unique_ptr<CChemStatMethod> read;
    const bool ownNumbering = taken.HasOwnSettings() && taken.HasOwnSequence();
    if (ownNumbering && methodFile.HasExtensionOf(CStr(u"*.MTH"))) {
        // The method as its open window holds it, else as it is stored.
        holder = nullptr;
        if (IMainFrame* frame = IMainFrame::Get())
            if (CContainer* shown = frame->FindContainerForFile(methodFile))
                holder = dynamic_cast<CChemStatMethod*>(shown->GetSubset());
        if (!holder) {
            read.reset(NewChemStatMethodForFile(methodFile, 4, true));
            holder = read.get();
        }
    }
    // A method that cannot be read ends the work here; the default document's counter is not
    // advanced in its place.
    if (!holder || !holder->IsOpen())
        return;
    NewSampleIDControl& numbering = holder->GetIdTemplate();
    // If the sample took 7 and the holder already stands at 8, nothing is done. If the holder
    // stands at 7 or below, it is set to 7 and then moved on, so a counter never goes back.
    if (numbering.GetCounter() > taken.GetCounter())
        return; // counted on already
    numbering.SetCounter(taken.GetCounter());
    numbering.NextCounter();
    // The holder may be the method read just above, which is gone when this call ends, so the new
    // counter has to be written out now.
    holder->WriteTo(CFileSpec());
}
