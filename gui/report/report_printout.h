// The printout of a report page this program wrote: laid out and paginated one asset block at
// a time, so that a page needs only its own blocks and nothing is laid out twice at once.
#pragma once

#include "core/report/html_report.h"

#include <map>
#include <memory>
#include <vector>

#include <wx/filesys.h>
#include <wx/html/htmprint.h>

class wxHtmlContainerCell;

class ReportPrintout : public wxHtmlPrintout {
public:
    struct Texts {
        wxString header;
        wxString footer;
        int font_size = 0;
    };
    ReportPrintout(const wxString& title, const Texts& texts,
                   const wxPageSetupDialogData& page_setup);
    ~ReportPrintout() override;

    // Reads the report. A page this program did not write is handed to the toolkit's own
    // layout unchanged.
    void LoadReport(const wxString& file);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page) override;

    // What a page holds: a part of a piece, from one height to another within it.
    struct Slice {
        size_t piece;
        int from;
        int to;
    };
    // After OnPreparePrinting; empty for a page left to the toolkit.
    const std::vector<std::vector<Slice>>& Pages() const { return m_pages; }
    const ReportOutline& Outline() const { return m_outline; }
    // A piece's lines as the renderer gets them: pictures sized to keep their proportions.
    wxString PieceHtml(size_t piece, bool with_pictures);

private:
    struct Geometry;
    Geometry MeasurePage(wxDC& dc);
    int PieceHeight(size_t piece);
    std::unique_ptr<wxHtmlContainerCell> LayOut(const wxString& html);
    void Paginate();
    void RenderPage(wxDC& dc, int page);
    wxString PageText(const wxString& text, int page) const;
    wxString FittedPicture(const wxString& line, bool with_pictures);

    Texts m_texts;
    float m_margin_top;
    float m_margin_bottom;
    float m_margin_left;
    float m_margin_right;
    bool m_own = false;  // false: the toolkit's layout
    std::vector<wxString> m_lines;
    ReportOutline m_outline;
    wxFileSystem m_fs;
    std::unique_ptr<wxHtmlWinParser> m_parser;
    int m_area_width = 0;
    int m_area_height = 0;
    std::vector<int> m_heights;
    std::vector<std::vector<Slice>> m_pages;
    std::map<wxString, wxSize> m_picture_sizes;
};
