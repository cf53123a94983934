#pragma once

// What the preview window decides, without a screen: the page shown, the zoom and the captions.

#include <string>

namespace report {

class TReportPreviewLogic {
public:
    // A preview of `pageCount` pages, on the first page at 100 %.
    explicit TReportPreviewLogic(int pageCount);

    int PageCount() const noexcept { return m_pages; }
    // 1-based; 0 when there are no pages.
    int CurrentPage() const noexcept { return m_current; }
    void First();
    void Prior();
    void Next();
    void Last();
    // Moves to `page`, kept within 1..PageCount().
    void GoTo(int page);
    bool CanGoBack() const noexcept { return m_current > 1; }
    bool CanGoForward() const noexcept { return m_current < m_pages; }

    // Zoom in percent, between 25 and 400, in steps of 25.
    int Zoom() const noexcept { return m_zoom; }
    void ZoomIn();
    void ZoomOut();
    void SetZoom(int percent);

    // "Página 2 de 5" (or "Nenhuma página").
    std::string PageCaption() const;
    // The file name offered when saving: the report's name (or "relatorio") with ".pdf", with
    // characters not allowed in file names replaced by "_".
    static std::string SuggestedFileName(const std::string& reportName);

private:
    int m_pages;
    int m_current;
    int m_zoom = 100;
};

} // namespace report
