#include "platform/report/ReportPreviewLogic.h"

#include <algorithm>

namespace report {

TReportPreviewLogic::TReportPreviewLogic(int pageCount) : m_pages(std::max(pageCount, 0)), m_current(m_pages > 0 ? 1 : 0) {}

void TReportPreviewLogic::First() { GoTo(1); }
void TReportPreviewLogic::Prior() { GoTo(m_current - 1); }
void TReportPreviewLogic::Next() { GoTo(m_current + 1); }
void TReportPreviewLogic::Last() { GoTo(m_pages); }

void TReportPreviewLogic::GoTo(int page)
{
    if (m_pages == 0) return;
    m_current = std::clamp(page, 1, m_pages);
}

void TReportPreviewLogic::ZoomIn() { SetZoom(m_zoom + 25); }
void TReportPreviewLogic::ZoomOut() { SetZoom(m_zoom - 25); }
void TReportPreviewLogic::SetZoom(int percent) { m_zoom = std::clamp(percent, 25, 400); }

std::string TReportPreviewLogic::PageCaption() const
{
    if (m_pages == 0) return "Nenhuma página";
    return "Página " + std::to_string(m_current) + " de " + std::to_string(m_pages);
}

std::string TReportPreviewLogic::SuggestedFileName(const std::string& reportName)
{
    std::string name = reportName.empty() ? "relatorio" : reportName;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
            static_cast<unsigned char>(c) < 32)
            c = '_';
    return name + ".pdf";
}

} // namespace report
