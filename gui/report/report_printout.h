// The printout of a report page this program wrote: laid out and paginated one asset block at
// a time, so that a page needs only its own blocks and nothing is laid out twice at once.
#pragma once

#include "core/picture/picture_probe.h"
#include "core/report/html_report.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <wx/filesys.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>

class wxHtmlContainerCell;
class wxIdleEvent;
class wxMemoryDC;
class wxPrintPreview;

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

    // The preview this printout draws for, which it tells of the pages it counts later.
    void AttachPreview(wxPrintPreview* preview) { m_preview = preview; }

    // Reads the report. A page this program did not write is handed to the toolkit's own
    // layout unchanged.
    void LoadReport(const wxString& file);
    // Blocks of HTML laid out from page 1 before the report, which then starts on a page of
    // its own; the header's and footer's page numbers count their pages too. After
    // LoadReport; false (and nothing added) for a page left to the toolkit.
    bool SetFrontBlocks(const std::vector<wxString>& blocks);
    // Asked after each block placed while the pages are counted; false stops the counting,
    // and the pages counted so far are not all there are.
    void SetLayoutCheck(std::function<bool()> check) { m_layout_check = std::move(check); }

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
    // After OnPreparePrinting; empty for a page left to the toolkit. Printing counts every
    // page before the first; the preview lays out its first page at once and counts the
    // rest while it waits, a slice at a time.
    const std::vector<std::vector<Slice>>& Pages() const { return m_pages; }
    const ReportOutline& Outline() const { return m_outline; }
    // Whether every block is on a page: the pages are all counted.
    bool Paginated() const;
    // The number of pages once they are all counted, else 0.
    int CountedPages() const;
    // A piece's lines as the renderer gets them: pictures sized to keep their proportions, and
    // a picture that cannot be shown replaced by the line that says why. With the pictures, each
    // is decoded through the picture reader for the layout to take (see LayOut).
    wxString PieceHtml(size_t piece, bool with_pictures);

private:
    struct Geometry;
    Geometry MeasurePage(wxDC& dc);
    int PieceHeight(size_t piece);
    std::unique_ptr<wxHtmlContainerCell> LayOut(const wxString& html);
    void PlaceNextPiece();
    void PaginateUntil(int page);
    int CompletePages() const;
    void OnIdle(wxIdleEvent& event);
    void StopIdlePagination();
    void ShowPageCount();
    void RenderPage(wxDC& dc, int page);
    wxString PageText(const wxString& text, int page) const;
    wxString FittedPicture(const wxString& line, bool with_pictures);
    wxSize PrintBox();

    // What the header of a picture said: its size in the page, or why it is not shown.
    struct PictureState {
        PictureProbe probe;
        wxSize size;
    };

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
    std::map<wxString, PictureState> m_pictures;  // by source in the page
    // The pictures of the piece being laid out, decoded for the layout, by name.
    std::map<wxString, wxImage> m_piece_pictures;
    std::unique_ptr<wxMemoryDC> m_measure_dc;
    double m_pixel_scale = 1;
    double m_font_scale = 1;
    size_t m_next_piece = 0;  // the first block not yet on a page
    int m_used = 0;           // the height filled on the last page
    bool m_paginating_in_idle = false;
    wxPrintPreview* m_preview = nullptr;
    // The report's first block, after the front blocks.
    size_t m_first_report_piece = 0;
    std::function<bool()> m_layout_check;
};
