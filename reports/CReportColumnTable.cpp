#include "reports/CReportColumnTable.h"

#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"

void CReportColumnTable::Init(CReportTypeData* report, const CStr& title, uint16_t count, int32_t left,
                              int32_t right, CReportModel& model)
{
    m_report = report;
    m_table = report ? report->AddTableItem() : new CReportTableData();
    m_table->SetRect(left, 0, right, 50, true);
    m_table->ClearLinks();
    m_table->SetFlag1(false);
    m_table->SetShowHeadings(true);
    m_table->SetFlag2(false);
    m_table->SetTitle(title);
    m_count = count;
    m_columns.clear();
    for (uint16_t i = 0; i < count; ++i)
        m_columns.push_back(model.NewColumn());
    m_table->SetNominalWidth(right - left);
    m_untitled = 0;
}

void CReportColumnTable::Chain(CReportDataItemBase*& previous)
{
    if (previous)
        m_table->LinkTo(previous, ChainSpacing);
    previous = m_table;
}

void CReportColumnTable::Create(CReportTypeData* report, CReportDataItemBase*& previous, const CStr& title,
                                uint16_t count, int32_t left, int32_t right, CReportModel& model)
{
    Init(report, title, count, left, right, model);
    Chain(previous);
}

void CReportColumnTable::InitTitled(bool titled, CReportTypeData* report, const CStr& title, uint16_t count,
                                    int32_t left, int32_t right, CReportModel& model)
{
    Init(report, title, count, left, right, model);
    if (!titled) {
        m_table->SetTitle(CStr(u" "));
        m_table->SetShowHeadings(false);
        m_untitled = 1;
    }
}

void CReportColumnTable::CreateTitled(bool titled, CReportTypeData* report, CReportDataItemBase*& previous,
                                      const CStr& title, uint16_t count, int32_t left, int32_t right,
                                      CReportModel& model)
{
    InitTitled(titled, report, title, count, left, right, model);
    Chain(previous);
}

void CReportColumnTable::Release()
{
    m_columns.clear();
    m_columns.shrink_to_fit();
    m_table = nullptr;
    m_report = nullptr;
    m_count = 0;
}

void CReportColumnTable::SetHeading(int index, const CStr& heading)
{
    CDataSetColumn* column = GetColumn(index);
    if (!m_table || !column)
        return;
    STableColumnInfo* info = m_table->AddColumn(column->GetId(), m_untitled || heading.IsEmpty() ? CStr(u" ") : heading, column);
    const SReportRect& r = m_table->GetRect();
    int32_t share = (r.right - r.left + 1) / int32_t(m_count);
    if (share < info->columnWidth)
        info->columnWidth = share;
}

void CReportColumnTable::AddText(int index, const CStr& text)
{
    if (CDataSetColumn* c = GetColumn(index))
        c->AddText(text);
}

void CReportColumnTable::AddNumber(int index, double value)
{
    if (CDataSetColumn* c = GetColumn(index))
        c->AddNumbers(&value, 1);
}

void CReportColumnTable::AddEmptyRow()
{
    for (CDataSetColumn* c : m_columns)
        c->AddEmptyCell();
}

STableColumnInfo* CReportColumnTable::GetColumnInfo(int index) const
{
    CDataSetColumn* c = GetColumn(index);
    return m_table && c ? m_table->FindColumnInfo(c->GetId()) : nullptr;
}

void CReportColumnTable::ClearColumn(int index)
{
    if (CDataSetColumn* c = GetColumn(index))
        c->Clear();
}

void CReportColumnTable::ClearColumns()
{
    for (CDataSetColumn* c : m_columns)
        c->Clear();
}

void CReportColumnTable::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (m_table)
        m_table->SetRect(left, top, right, bottom, true);
}

void CReportColumnTable::SetInteractive(bool on)
{
    if (m_table)
        m_table->SetFlag(CReportDataItemBase::FlagInteractive, on);
}

void CReportColumnTable::HideHeadings()
{
    if (m_table)
        m_table->SetShowHeadings(false);
}
