#include "reports/CReportModel.h"

#include <algorithm>

#include <pugixml.hpp>

#include "reports/CReportTableData.h"

CReportModel::CReportModel() = default;

CReportModel::~CReportModel()
{
    m_reports.clear();
    m_columns.clear();
}

int32_t CReportModel::GetFreeColumnId() const
{
    for (int32_t id = 0;; ++id) {
        bool used = std::any_of(m_columns.begin(), m_columns.end(),
                                [id](const std::unique_ptr<CDataSetColumn>& c) { return c->GetId() == id; });
        if (!used)
            return id;
    }
}

CDataSetColumn* CReportModel::NewColumn()
{
    m_columns.push_back(std::make_unique<CDataSetColumn>(GetFreeColumnId()));
    return m_columns.back().get();
}

void CReportModel::DeleteColumn(CDataSetColumn* column)
{
    auto it = std::find_if(m_columns.begin(), m_columns.end(),
                           [column](const std::unique_ptr<CDataSetColumn>& c) { return c.get() == column; });
    if (it == m_columns.end())
        return;
    for (const auto& report : m_reports)
        for (const auto& e : report->GetItems())
            if (e.item->GetKind() == CReportDataItemBase::KindTable)
                static_cast<CReportTableData*>(e.item.get())->UnbindColumn(column);
    m_columns.erase(it);
}

CDataSetColumn* CReportModel::FindColumn(int32_t id) const
{
    for (const auto& c : m_columns)
        if (c->GetId() == id)
            return c.get();
    return nullptr;
}

CDataSetColumn* CReportModel::FindOrAddColumn(int32_t id)
{
    if (CDataSetColumn* column = FindColumn(id))
        return column;
    m_columns.push_back(std::make_unique<CDataSetColumn>(id));
    return m_columns.back().get();
}

CReportTypeData* CReportModel::AddReport(const CStr& title)
{
    return AddReport(std::make_unique<CReportTypeData>(title));
}

CReportTypeData* CReportModel::AddReport(std::unique_ptr<CReportTypeData> report)
{
    if (!report)
        return nullptr;
    for (const auto& r : m_reports)
        if (r.get() == report.get())
            return report.release();
    auto same = std::find_if(m_reports.begin(), m_reports.end(), [&report](const std::unique_ptr<CReportTypeData>& r) {
        return r->GetTitle().Text() == report->GetTitle().Text();
    });
    if (same != m_reports.end())
        m_reports.erase(same);
    m_reports.push_back(std::move(report));
    return m_reports.back().get();
}

void CReportModel::RemoveReport(CReportTypeData* report)
{
    auto it = std::find_if(m_reports.begin(), m_reports.end(),
                           [report](const std::unique_ptr<CReportTypeData>& r) { return r.get() == report; });
    if (it != m_reports.end())
        m_reports.erase(it);
}

CReportTypeData* CReportModel::FindReport(const CStr& title) const
{
    for (const auto& r : m_reports)
        if (r->GetTitle().Text() == title.Text())
            return r.get();
    return nullptr;
}

void CReportModel::WriteXml(pugi::xml_node& parent) const
{
    pugi::xml_node node = parent.append_child("reportmodel");
    node.append_child("title").text().set(m_title.ToUtf8().c_str());
    for (const auto& r : m_reports)
        r->WriteXml(node);
}
