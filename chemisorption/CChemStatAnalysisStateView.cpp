/*
 * Shows the port files of an analysis run as plain text, one compact path per line, and calls the
 * m_onDestroyed hook, if one is set, when the view goes.
 */
#include "chemisorption/CChemStatAnalysisStateView.h"

#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleBase.h"

CChemStatAnalysisStateView::CChemStatAnalysisStateView(CMMViewFrame* frame, const plat::Rect& rect,
                                                       std::shared_ptr<CAnalysisSamplesData> samples)
    : CTextView(frame, rect), m_samples(std::move(samples))
{
    RefreshSamples();
}

CChemStatAnalysisStateView::~CChemStatAnalysisStateView()
{
    if (m_onDestroyed)
        m_onDestroyed();
}

void CChemStatAnalysisStateView::RefreshSamples()
{
    // Stays empty without a sample list, which clears the view.
    CStr text;
    if (m_samples)
        for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port) {
            const CFileSpec& file = m_samples->GetPortFileSpec(port);
            // Ports without a file leave no empty line.
            if (file.IsEmpty())
                continue;
            if (!text.IsEmpty())
                text = text + CStr(u"\n");
            text = text + file.GetCompactPath(54);
        }
    SetText(text);
}
