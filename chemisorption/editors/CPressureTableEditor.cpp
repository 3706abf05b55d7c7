/*
 * Builds a page around one pressure table grid and decides how far it may be changed. The
 * constructor asks the document's hub for an edit state, keeps it in m_state and makes the grid
 * read-only for some states. SetUpTableFields applies the same state to the fields, then rebuilds
 * the grid.
 */
#include "chemisorption/editors/CPressureTableEditor.h"

#include "adsorptives/CPressureTableBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "forms/CMMButtonField.h"
#include "files/CCoordSubset.h"
#include "adsorptives/CPTable.h"

CPressureTableEditor::CPressureTableEditor(CCoordSubset* document, CPressureTableBase& table, CContainer* container,
                                           int templateId, bool showDoseAndInterval, bool highRange)
    : CMMIEditor(templateId, container, &table, document ? document->GetHub() : nullptr,
                 document ? document->GetFileSpec() : CFileSpec()),
      m_document(document)
{
    m_grid = new CPTable(this, GridId, CPTable::RangeLayout, table);
    m_grid->SetFlags(showDoseAndInterval, highRange);
    m_grid->AttachButtons(new CMMButtonField(2162), new CMMButtonField(2164), new CMMButtonField(2160),
                          new CMMButtonField(2163));
    Hub* hub = Binding().GetHub();
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    // Without a hub the answer counts as 2, so m_state stays 8 and the grid remains editable.
    const int answer = hub ? hub->Ask(&Binding(), GetHubKey(), &request) : 2;
    if (answer == 1)
        m_state = request.m_value;
    const bool lockMask5 = document && document->GetSubsetOptions().GetOption(NChemiOption::LockMask5) != 0;
    if (m_state == 1 || m_state == 4 || (m_state == 2 && !lockMask5))
        m_grid->SetReadOnly(true);
}

void CPressureTableEditor::SetUpTableFields()
{
    ApplyLockMask(m_state, true);
    if (m_grid)
        m_grid->Rebuild();
}
