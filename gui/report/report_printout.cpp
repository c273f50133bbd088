// The report's printout: the page split into its category headings and asset blocks, each
// laid out on its own and packed into pages whole where it fits, and only the blocks of the
// page being drawn kept in memory while it is drawn.
#include "gui/report/report_printout.h"

#include "core/document/regular_file.h"
#include "gui/picture/picture_file_system.h"
#include "gui/picture/picture_reader.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/html/htmlcell.h>
#include <wx/html/winpars.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/tokenzr.h>
#include <wx/uri.h>

namespace {

// The resolution the toolkit's HTML printing takes a screen to have, as its own printout does.
constexpr double kTypicalScreenDpi = 96.0;
// The room between the header or footer and the text, as the toolkit's printout leaves it.
constexpr float kMarginSpaceMm = 5;

// The picture cell's fixed box, and its text in the page.
constexpr int kPictureBox = 300;
// Pictures are decoded for print at the printer's resolution, up to this many pixels a side
// (eight inches at 300 dpi): enough for any printer, and bounded whatever the picture.
constexpr int kLargestPrintBox = 2400;
const char kPictureBoxAttributes[] = "WIDTH=300 HEIGHT=300>";
const char kPictureSourceStart[] = "<IMG SRC=\"";
const char kPageNumber[] = "@PAGENUM@";
const char kPageCount[] = "@PAGESCNT@";
// The most pages the preview expects a block it has not measured yet to take: a block
// with pictures and a long description can take two or three.
constexpr int kMaxPagesPerBlock = 8;
// Read through the one opener for input files (a FIFO put in its place is not waited on);
// a larger file goes to the toolkit as it is.
constexpr size_t kLargestReportFile = size_t{256} << 20;
// The page count in a footer drawn while the preview is still counting the pages.
const char kCountNotKnownYet[] = "...";

// The text of an attribute value as the page escapes it.
wxString Unescaped(const wxString& text) {
    wxString plain = text;
    plain.Replace("&lt;", "<");
    plain.Replace("&gt;", ">");
    plain.Replace("&quot;", "\"");
    plain.Replace("&#39;", "'");
    plain.Replace("&amp;", "&");
    return plain;
}

// The file a picture cell's URL path names: the page percent-encodes a few characters.
wxString FileOfUrlPath(const wxString& url_path) {
    return wxURI::Unescape(Unescaped(url_path));
}

}  // namespace

struct ReportPrintout::Geometry {
    double ppmm_h = 1;
    double ppmm_v = 1;
    double pixel_scale = 1;
    double font_scale = 1;
    int page_height = 0;
    int header_height = 0;
    int footer_height = 0;
};

ReportPrintout::ReportPrintout(const wxString& title, const Texts& texts,
                               const wxPageSetupDialogData& page_setup)
    : wxHtmlPrintout(title), m_texts(texts) {
    SetStandardFonts(texts.font_size);
    SetHeader(texts.header, wxPAGE_ALL);
    SetFooter(texts.footer, wxPAGE_ALL);
    SetMargins(page_setup);
    const wxPoint top_left = page_setup.GetMarginTopLeft();
    const wxPoint bottom_right = page_setup.GetMarginBottomRight();
    m_margin_top = top_left.y;
    m_margin_left = top_left.x;
    m_margin_bottom = bottom_right.y;
    m_margin_right = bottom_right.x;
}

ReportPrintout::~ReportPrintout() {
    StopIdlePagination();
}

void ReportPrintout::LoadReport(const wxString& file) {
    // The program writes its reports as UTF-8 and says so; decoding it here spares the
    // toolkit a whole parse of the page to find the character set.
    std::string bytes;
    wxString error;
    const wxString text = ReadRegularFile(file, kLargestReportFile, bytes, error)
                              ? wxString::FromUTF8(bytes.data(), bytes.size())
                              : wxString();
    if (!text.empty()) {
        m_lines.clear();
        wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY_ALL);
        while (tokens.HasMoreTokens()) {
            wxString line = tokens.GetNextToken();
            if (line.EndsWith("\r")) {
                line.RemoveLast();
            }
            m_lines.push_back(line);
        }
        m_outline = OutlineReport(m_lines);
    }
    m_own = m_outline.ok && !m_outline.pieces.empty();
    if (!m_own) {
        // Read now, outside the picture file system below: the page is no picture.
        m_lines.clear();
        SetHtmlFile(file);
        return;
    }
    m_fs.ChangePathTo(file);
}

bool ReportPrintout::SetFrontBlocks(const std::vector<wxString>& blocks) {
    if (!m_own) {
        return false;
    }
    // Kept after the report's lines, so that the outline's line numbers stay as they are.
    std::vector<ReportPiece> front;
    for (const wxString& block : blocks) {
        front.push_back({ReportPiece::kOther, m_lines.size(), m_lines.size() + 1});
        m_lines.push_back(block);
    }
    m_outline.pieces.insert(m_outline.pieces.begin(), front.begin(), front.end());
    m_first_report_piece += front.size();
    return true;
}

ReportPrintout::Geometry ReportPrintout::MeasurePage(wxDC& dc) {
    Geometry g;
    int page_width = 0;
    int mm_width = 0;
    int mm_height = 0;
    GetPageSizePixels(&page_width, &g.page_height);
    GetPageSizeMM(&mm_width, &mm_height);
    g.ppmm_h = static_cast<double>(page_width) / mm_width;
    g.ppmm_v = static_cast<double>(g.page_height) / mm_height;
    int ppi_x = 0;
    int ppi_printer_y = 0;
    int ppi_screen_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_printer_y);
    GetPPIScreen(&ppi_x, &ppi_screen_y);
    g.pixel_scale = ppi_printer_y / kTypicalScreenDpi;
    g.font_scale = static_cast<double>(ppi_printer_y) / ppi_screen_y;
    m_pixel_scale = g.pixel_scale;
    m_font_scale = g.font_scale;
    int dc_width = 0;
    int dc_height = 0;
    dc.GetSize(&dc_width, &dc_height);
    dc.SetUserScale(static_cast<double>(dc_width) / page_width,
                    static_cast<double>(dc_height) / g.page_height);

    if (!m_parser) {
        m_parser = std::make_unique<wxHtmlWinParser>();
        m_parser->SetFS(&m_fs);
        m_parser->SetStandardFonts(m_texts.font_size);
    }
    m_parser->SetDC(&dc, g.pixel_scale, g.font_scale);

    m_area_width = static_cast<int>(g.ppmm_h * (mm_width - m_margin_left - m_margin_right));
    m_area_height = static_cast<int>(g.ppmm_v * (mm_height - m_margin_top - m_margin_bottom));
    wxHtmlDCRenderer texts;
    texts.SetDC(&dc, g.pixel_scale, g.font_scale);
    texts.SetStandardFonts(m_texts.font_size);
    texts.SetSize(m_area_width, m_area_height);
    if (!m_texts.header.empty()) {
        texts.SetHtmlText(PageText(m_texts.header, 1));
        g.header_height = texts.GetTotalHeight();
        m_area_height -= static_cast<int>(g.header_height + kMarginSpaceMm * g.ppmm_v);
    }
    if (!m_texts.footer.empty()) {
        texts.SetHtmlText(PageText(m_texts.footer, 1));
        g.footer_height = texts.GetTotalHeight();
        m_area_height -= static_cast<int>(g.footer_height + kMarginSpaceMm * g.ppmm_v);
    }
    return g;
}

void ReportPrintout::OnPreparePrinting() {
    if (!m_own) {
        // The toolkit lays the page out, and its pictures come through the reader.
        const ScopedPictureFileSystem pictures(m_piece_pictures, PrintBox());
        wxHtmlPrintout::OnPreparePrinting();
        return;
    }
    wxDC& dc = *GetDC();
    MeasurePage(dc);
    // Blocks are measured on a DC of the printout's own, scaled as the page's: the preview
    // goes on measuring between its paints, when the DC it draws on is gone.
    m_measure_dc = std::make_unique<wxMemoryDC>(&dc);
    double scale_x = 1;
    double scale_y = 1;
    dc.GetUserScale(&scale_x, &scale_y);
    m_measure_dc->SetUserScale(scale_x, scale_y);
    m_parser->SetDC(m_measure_dc.get(), m_pixel_scale, m_font_scale);
    m_heights.assign(m_outline.pieces.size(), -1);
    m_pages.assign(1, {});
    m_next_piece = 0;
    m_used = 0;
    if (IsPreview() && m_preview) {
        // The first page now, the rest while the preview waits for the person.
        PaginateUntil(1);
        if (!Paginated()) {
            wxTheApp->Bind(wxEVT_IDLE, &ReportPrintout::OnIdle, this);
            m_paginating_in_idle = true;
        }
    } else {
        PaginateUntil(INT_MAX);
    }
}

void ReportPrintout::OnIdle(wxIdleEvent& event) {
    event.Skip();
    // A slice of the work at a time, short enough that the window keeps answering.
    constexpr auto kSlice = std::chrono::milliseconds(30);
    const auto start = std::chrono::steady_clock::now();
    while (!Paginated() && std::chrono::steady_clock::now() - start < kSlice) {
        PlaceNextPiece();
    }
    ShowPageCount();
    if (!Paginated()) {
        event.RequestMore();
        return;
    }
    StopIdlePagination();
    // The page on show was drawn before the count was known: draw it again with it.
    if (wxPrintPreview* const preview = m_preview) {
        const int zoom = preview->GetZoom();
        preview->SetZoom(zoom + 1);
        preview->SetZoom(zoom);
    }
}

void ReportPrintout::StopIdlePagination() {
    if (m_paginating_in_idle) {
        wxTheApp->Unbind(wxEVT_IDLE, &ReportPrintout::OnIdle, this);
        m_paginating_in_idle = false;
    }
}

// The preview's page counter follows the pages counted so far.
void ReportPrintout::ShowPageCount() {
    wxPrintPreview* const preview = m_preview;
    auto* const frame = preview ? dynamic_cast<wxPreviewFrame*>(preview->GetFrame()) : nullptr;
    if (frame && frame->GetControlBar()) {
        frame->GetControlBar()->SetPageInfo(1, CompletePages());
    }
}

int ReportPrintout::CountedPages() const {
    return Paginated() ? CompletePages() : 0;
}

bool ReportPrintout::Paginated() const {
    return m_next_piece >= m_outline.pieces.size();
}

int ReportPrintout::CompletePages() const {
    // The last page may still take more blocks until every block is placed.
    return static_cast<int>(Paginated() ? m_pages.size() : m_pages.size() - 1);
}

void ReportPrintout::PaginateUntil(int page) {
    while (!Paginated() && CompletePages() < page) {
        PlaceNextPiece();
        if (m_layout_check && !m_layout_check()) {
            return;
        }
    }
}

std::unique_ptr<wxHtmlContainerCell> ReportPrintout::LayOut(const wxString& html) {
    std::unique_ptr<wxHtmlContainerCell> cell;
    {
        // The pictures the parser opens come from the reader: those PieceHtml decoded, and no
        // file of the page's own.
        const ScopedPictureFileSystem pictures(m_piece_pictures, PrintBox());
        cell.reset(static_cast<wxHtmlContainerCell*>(m_parser->Parse(html)));
    }
    m_piece_pictures.clear();
    if (cell) {
        cell->SetIndent(0, wxHTML_INDENT_ALL, wxHTML_UNITS_PIXELS);
        cell->Layout(m_area_width);
    }
    return cell;
}

int ReportPrintout::PieceHeight(size_t piece) {
    if (m_heights[piece] < 0) {
        // Without the pictures: their boxes have the same size, and decoding photos only to
        // measure a block would be most of the time. The sources left out are no error.
        wxLogNull no_log;
        const std::unique_ptr<wxHtmlContainerCell> cell = LayOut(PieceHtml(piece, false));
        m_heights[piece] = cell ? cell->GetHeight() : 0;
    }
    return m_heights[piece];
}

void ReportPrintout::PlaceNextPiece() {
    const std::vector<ReportPiece>& pieces = m_outline.pieces;
    const size_t p = m_next_piece++;
    const int height = PieceHeight(p);
    // A heading stays with the block after it.
    int needed = height;
    if (pieces[p].kind == ReportPiece::kHeading && p + 1 < pieces.size()) {
        needed += std::min(PieceHeight(p + 1), m_area_height - height);
    }
    const bool report_starts = p > 0 && p == m_first_report_piece;
    if (m_used > 0 && (report_starts || m_used + needed > m_area_height)) {
        m_pages.emplace_back();
        m_used = 0;
    }
    if (m_used + height <= m_area_height) {
        m_pages.back().push_back({p, 0, height});
        m_used += height;
        return;
    }
    // Taller than a page: cut where the toolkit would, between lines and rows.
    const std::unique_ptr<wxHtmlContainerCell> cell = LayOut(PieceHtml(p, false));
    wxHtmlDCRenderer cutter;
    cutter.SetDC(m_parser->GetDC(), 1.0);
    cutter.SetSize(m_area_width, m_area_height);
    cutter.SetHtmlCell(*cell);
    int from = 0;
    while (from < height) {
        int to = cutter.FindNextPageBreak(from);
        if (to <= from || to > height) {
            to = std::min(height, from + m_area_height);
        }
        if (m_used > 0) {
            m_pages.emplace_back();
            m_used = 0;
        }
        m_pages.back().push_back({p, from, to});
        m_used = to - from;
        from = to;
    }
}

wxSize ReportPrintout::PrintBox() {
    int ppi_x = 0;
    int ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    const double scale = std::max(ppi_x, ppi_y) / kTypicalScreenDpi;
    const int side =
        std::clamp(static_cast<int>(std::ceil(kPictureBox * scale)), kPictureBox, kLargestPrintBox);
    return wxSize(side, side);
}

wxString ReportPrintout::FittedPicture(const wxString& line, bool with_pictures) {
    const int start = line.Find(kPictureSourceStart);
    const int box = line.Find(kPictureBoxAttributes);
    if (start == wxNOT_FOUND || box == wxNOT_FOUND) {
        return line;
    }
    const size_t source_start = start + wxStrlen(kPictureSourceStart);
    const size_t source_end = line.find('"', source_start);
    if (source_end == wxString::npos) {
        return line;
    }
    const size_t tag_end = box + wxStrlen(kPictureBoxAttributes);
    const wxString source = line.substr(source_start, source_end - source_start);
    const wxString path = FileOfUrlPath(source);
    auto known = m_pictures.find(source);
    if (known == m_pictures.end()) {
        PictureState state;
        // The header only: decoding photos only to measure a block would be most of the time.
        state.probe = ProbePictureFile(path);
        if (state.probe.Ok()) {
            // Fitted into the box with its proportions, as the page's style block asks of a
            // browser; the sides are below 2^32, so their products fit in 64 bits.
            const uint64_t width = state.probe.ShownWidth();
            const uint64_t height = state.probe.ShownHeight();
            const auto side = [](uint64_t shorter, uint64_t longer) {
                return static_cast<int>(std::max<uint64_t>(1, kPictureBox * shorter / longer));
            };
            state.size = width >= height ? wxSize(kPictureBox, side(height, width))
                                         : wxSize(side(width, height), kPictureBox);
        }
        known = m_pictures.emplace(source, state).first;
    }
    PictureState& state = known->second;
    const auto problem = [&]() {
        // The picture's place says why it is not there, in the page's language.
        return line.substr(0, start) + EscapeHtml(PictureProblemText(state.probe, path, false)) +
               line.substr(tag_end);
    };
    if (!state.probe.Ok()) {
        return problem();
    }
    wxString url;  // measured without the picture: its box has the same size
    if (with_pictures) {
        const PictureRead read = ReadPicture(path, PrintBox());
        if (!read.Ok()) {
            state.probe = read.probe;  // damaged past its header: said from now on
            return problem();
        }
        const wxString name = wxString::Format("%zu", m_piece_pictures.size());
        m_piece_pictures[name] = read.picture;
        url = PictureUrl(name);
    }
    wxString fitted = line.substr(0, source_start);
    fitted += url;
    fitted += line.substr(source_end, box - source_end);
    fitted += wxString::Format("WIDTH=%d HEIGHT=%d>", state.size.x, state.size.y);
    fitted += line.substr(tag_end);
    return fitted;
}

wxString ReportPrintout::PieceHtml(size_t piece, bool with_pictures) {
    const ReportPiece& range = m_outline.pieces[piece];
    // The body line first: it sets the page's colours for every piece.
    wxString html = m_lines[m_outline.body_line];
    html += '\n';
    if (piece == m_first_report_piece) {
        for (size_t i = m_outline.body_line + 1; i < m_outline.head_end; ++i) {
            html += m_lines[i];
            html += '\n';
        }
    }
    for (size_t i = range.first; i < range.end; ++i) {
        html += FittedPicture(m_lines[i], with_pictures);
        html += '\n';
    }
    return html;
}

bool ReportPrintout::OnPrintPage(int page) {
    if (!m_own) {
        const ScopedPictureFileSystem pictures(m_piece_pictures, PrintBox());
        return wxHtmlPrintout::OnPrintPage(page);
    }
    wxDC* const dc = GetDC();
    if (dc == nullptr || !dc->IsOk()) {
        return false;
    }
    if (HasPage(page)) {
        RenderPage(*dc, page);
    }
    if (m_measure_dc) {
        m_parser->SetDC(m_measure_dc.get(), m_pixel_scale, m_font_scale);
    }
    return true;
}

void ReportPrintout::RenderPage(wxDC& dc, int page) {
    const Geometry g = MeasurePage(dc);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int left = static_cast<int>(g.ppmm_h * m_margin_left);
    const int top = static_cast<int>(g.ppmm_v * m_margin_top);
    int y =
        top +
        (g.header_height == 0 ? 0 : static_cast<int>(g.header_height + kMarginSpaceMm * g.ppmm_v));
    wxHtmlDCRenderer renderer;
    renderer.SetDC(&dc, g.pixel_scale, g.font_scale);
    renderer.SetSize(m_area_width, m_area_height);
    for (const Slice& slice : m_pages[page - 1]) {
        const std::unique_ptr<wxHtmlContainerCell> cell = LayOut(PieceHtml(slice.piece, true));
        if (!cell) {
            continue;
        }
        renderer.SetHtmlCell(*cell);
        renderer.Render(left, y, slice.from, slice.to);
        y += slice.to - slice.from;
    }

    wxHtmlDCRenderer texts;
    texts.SetDC(&dc, g.pixel_scale, g.font_scale);
    texts.SetStandardFonts(m_texts.font_size);
    texts.SetSize(m_area_width, m_area_height);
    if (!m_texts.header.empty()) {
        texts.SetHtmlText(PageText(m_texts.header, page));
        texts.Render(left, top);
    }
    if (!m_texts.footer.empty()) {
        texts.SetHtmlText(PageText(m_texts.footer, page));
        texts.Render(
            left, static_cast<int>(g.page_height - g.ppmm_v * m_margin_bottom - g.footer_height));
    }
}

wxString ReportPrintout::PageText(const wxString& text, int page) const {
    wxString out = text;
    out.Replace(kPageNumber, wxString::Format("%d", page));
    out.Replace(kPageCount, Paginated() ? wxString::Format("%zu", m_pages.size())
                                        : wxString(kCountNotKnownYet));
    return out;
}

bool ReportPrintout::HasPage(int page) {
    if (!m_own) {
        return wxHtmlPrintout::HasPage(page);
    }
    if (page < 1) {
        return false;
    }
    // While the preview counts, the page after the last counted one is counted now, so that
    // the person can page on; a page further on is not known to exist until it is counted.
    if (page == CompletePages() + 1 || !m_paginating_in_idle) {
        PaginateUntil(page);
    }
    return page <= CompletePages();
}

void ReportPrintout::GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page) {
    if (!m_own) {
        wxHtmlPrintout::GetPageInfo(min_page, max_page, from_page, to_page);
    } else {
        *min_page = 1;
        // While the preview still counts it is offered room for every block left to take
        // kMaxPagesPerBlock pages, so that it is never kept from a page that exists; its
        // page counter shows the pages counted so far, and the pages past the end do not
        // exist (HasPage).
        *max_page = m_pages.empty() ? INT_MAX
                    : Paginated()   ? CompletePages()
                                    : CompletePages() + 1 +
                                        static_cast<int>(m_outline.pieces.size() - m_next_piece) *
                                            kMaxPagesPerBlock;
    }
    // Before the pages are counted the toolkit proposes pages 1 to -1, which the print
    // dialog shows as "Pages: 1", so that printing with its defaults printed the first page
    // only. Propose every page, counted or not.
    *from_page = *min_page;
    *to_page = *max_page;
}
