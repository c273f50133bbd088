// Writing the report as a PDF: the printout driven page by page as the toolkit's printer
// drives it, onto a cairo PDF surface through the toolkit's own cairo graphics context.
#include "gui/report/pdf_report.h"

#include "core/document/safe_save.h"
#include "core/report/inventory_summary.h"
#include "core/report/summary_page.h"
#include "gui/app/frame_context.h"
#include "gui/app/main_frame.h"
#include "gui/document/my_document.h"
#include "gui/models/asset_tree_model.h"
#include "gui/report/printing.h"
#include "gui/report/report_commands.h"
#include "gui/report/report_printout.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <cairo.h>
#include <cairo-pdf.h>
#include <gtk/gtk.h>

#include <wx/datetime.h>
#include <wx/dcgraph.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/print.h>
#include <wx/progdlg.h>
#include <wx/translation.h>

namespace {

// Pictures and text are placed on a grid of this many points per inch: photos keep their
// detail in print, where the PDF's own unit (1/72 inch) would reduce them to 72 dpi.
constexpr int kPdfDpi = 300;
constexpr double kPointsPerInch = 72.0;
constexpr double kMmPerInch = 25.4;
// The screen resolution the printout's fonts are scaled from, as the toolkit's HTML printing
// assumes it; a fixed value, so that the file does not depend on the monitor it was made on.
constexpr int kScreenDpi = 96;

constexpr auto kPulseInterval = std::chrono::milliseconds(50);
// Photos in the file: a quality at which JPEG shows no loss on paper.
constexpr int kJpegQuality = 85;
const char kProgressTitle[] = wxTRANSLATE("Writing the PDF report");
const char kLayingOut[] = wxTRANSLATE("Laying out the pages...");
const char kPageOfPages[] = wxTRANSLATE("Page %d of %d");
const char kNotOurLayout[] = wxTRANSLATE("the report file is not one this program wrote");
const char kPageNotDrawn[] = wxTRANSLATE("page %d could not be drawn");

int MmToPixels(double mm) {
    return static_cast<int>(mm / kMmPerInch * kPdfDpi + 0.5);
}

// A graphics DC over the PDF page that knows the page's size, which a context made from a
// bare cairo_t cannot tell.
class PdfPageDCImpl : public wxGCDCImpl {
public:
    PdfPageDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& pixels,
                  const wxSize& millimetres)
        : wxGCDCImpl(owner, context), m_pixels(pixels), m_millimetres(millimetres) {}

    wxSize GetPPI() const override { return wxSize(kPdfDpi, kPdfDpi); }

    // A picture goes into the file at no more than the page's grid, and an opaque one as
    // JPEG: a few inches of photo in a hundred kilobytes or so, where cairo's lossless
    // compression keeps several times that (see bench/README.md).
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool use_mask) override {
        const int width = std::abs(LogicalToDeviceXRel(bitmap.GetWidth()));
        const int height = std::abs(LogicalToDeviceYRel(bitmap.GetHeight()));
        if (width <= 0 || height <= 0) {
            return;
        }
        wxImage image = bitmap.ConvertToImage();
        if (!use_mask) {
            image.SetMask(false);
        }
        if (image.GetWidth() > width) {
            image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
        }
        if (image.HasAlpha() || image.HasMask() || !DrawAsJpeg(image, x, y, bitmap.GetSize())) {
            m_graphicContext->DrawBitmap(wxBitmap(image), x, y, bitmap.GetWidth(),
                                         bitmap.GetHeight());
        }
    }

protected:
    void DoGetSize(int* width, int* height) const override {
        if (width)
            *width = m_pixels.x;
        if (height)
            *height = m_pixels.y;
    }
    void DoGetSizeMM(int* width, int* height) const override {
        if (width)
            *width = m_millimetres.x;
        if (height)
            *height = m_millimetres.y;
    }

private:
    // Paints the picture into the box (logical units) with its JPEG form attached, which the
    // PDF then holds in place of the pixels; false when it could not be encoded.
    bool DrawAsJpeg(const wxImage& image, wxCoord x, wxCoord y, const wxSize& box) {
        auto* const cairo = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        if (cairo == nullptr || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) {
            return false;
        }
        wxMemoryOutputStream jpeg_stream;
        wxImage encoded = image;
        encoded.SetOption(wxIMAGE_OPTION_QUALITY, kJpegQuality);
        if (!encoded.SaveFile(jpeg_stream, wxBITMAP_TYPE_JPEG)) {
            return false;
        }
        const int width = image.GetWidth();
        const int height = image.GetHeight();
        cairo_surface_t* const surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        // The pixels too: cairo falls back to them wherever it cannot use the JPEG.
        cairo_surface_flush(surface);
        unsigned char* const data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* rgb = image.GetData();
        for (int row = 0; row < height; ++row) {
            auto* pixel = reinterpret_cast<uint32_t*>(data + row * stride);
            for (int column = 0; column < width; ++column, rgb += 3) {
                pixel[column] = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
            }
        }
        cairo_surface_mark_dirty(surface);
        const size_t size = jpeg_stream.GetSize();
        auto* const bytes = static_cast<unsigned char*>(std::malloc(size));
        jpeg_stream.CopyTo(bytes, size);
        cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, bytes, size, std::free, bytes);

        cairo_save(cairo);
        cairo_translate(cairo, x, y);
        cairo_scale(cairo, static_cast<double>(box.x) / width, static_cast<double>(box.y) / height);
        cairo_set_source_surface(cairo, surface, 0, 0);
        cairo_paint(cairo);
        cairo_restore(cairo);
        cairo_surface_destroy(surface);
        return true;
    }

    wxSize m_pixels;
    wxSize m_millimetres;
};

class PdfPageDC : public wxDC {
public:
    PdfPageDC(wxGraphicsContext* context, const wxSize& pixels, const wxSize& millimetres)
        : wxDC(new PdfPageDCImpl(this, context, pixels, millimetres)) {}
};

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::ostream*>(closure);
    out->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    return out->good() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

// The document's file name as the user knows it, without its folder.
wxString DocumentName(const MyDocument& document) {
    if (document.m_file_name.empty() || document.m_file_name == kUntitled) {
        return kUntitled;
    }
    return wxFileName(document.m_file_name).GetFullName();
}

}  // namespace

PdfPaper LocalePaper() {
    PdfPaper paper;
    // The C locale names no country, and GTK takes A4 for it; the report's own paper is
    // Letter (the frame's page setup), so that is what a user without a locale gets.
    const char* const locale = std::setlocale(LC_PAPER, nullptr);
    const std::string name = locale ? locale : "";
    const bool no_country =
        name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
    GtkPaperSize* const size =
        gtk_paper_size_new(no_country ? GTK_PAPER_NAME_LETTER : gtk_paper_size_get_default());
    paper.name = wxString::FromUTF8(gtk_paper_size_get_name(size));
    const double width = gtk_paper_size_get_width(size, GTK_UNIT_MM);
    const double height = gtk_paper_size_get_height(size, GTK_UNIT_MM);
    gtk_paper_size_free(size);
    paper.width_mm = std::max(width, height);
    paper.height_mm = std::min(width, height);
    return paper;
}

bool WritePdfPages(wxPrintout& printout, const PdfPaper& paper, std::ostream& out,
                   const PdfPageProgress& progress, bool* cancelled, wxString* error) {
    const auto fail = [error](const wxString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_pdf_surface_create_for_stream(WriteToStream, &out,
                                            paper.width_mm / kMmPerInch * kPointsPerInch,
                                            paper.height_mm / kMmPerInch * kPointsPerInch));
    const std::unique_ptr<cairo_t, CairoDeleter> cairo(cairo_create(surface.get()));
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
        return fail(cairo_status_to_string(cairo_status(cairo.get())));
    }
    cairo_scale(cairo.get(), kPointsPerInch / kPdfDpi, kPointsPerInch / kPdfDpi);

    const wxSize pixels(MmToPixels(paper.width_mm), MmToPixels(paper.height_mm));
    const wxSize millimetres(static_cast<int>(paper.width_mm + 0.5),
                             static_cast<int>(paper.height_mm + 0.5));
    bool stopped = false;
    int failed_page = 0;
    {
        // The DC owns the graphics context, which holds its own reference to the cairo_t.
        PdfPageDC dc(
            wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo.get()),
            pixels, millimetres);
        // Set up as the toolkit's printer sets up a printout before it prints.
        printout.SetDC(&dc);
        printout.SetPPIScreen(kScreenDpi, kScreenDpi);
        printout.SetPPIPrinter(kPdfDpi, kPdfDpi);
        printout.SetPageSizePixels(pixels.x, pixels.y);
        printout.SetPageSizeMM(millimetres.x, millimetres.y);
        printout.SetPaperRectPixels(wxRect(pixels));
        printout.OnPreparePrinting();
        int min_page = 0;
        int max_page = 0;
        int from_page = 0;
        int to_page = 0;
        printout.GetPageInfo(&min_page, &max_page, &from_page, &to_page);
        printout.OnBeginPrinting();
        if (!printout.OnBeginDocument(from_page, to_page)) {
            printout.OnEndPrinting();
            printout.SetDC(nullptr);
            return fail(wxGetTranslation(kNotOurLayout));
        }
        for (int page = from_page; page <= to_page && printout.HasPage(page); ++page) {
            if (progress && !progress(page, to_page)) {
                stopped = true;
                break;
            }
            if (!printout.OnPrintPage(page)) {
                failed_page = page;
                break;
            }
            // The page is complete only once the DC has handed everything to cairo.
            dc.GetGraphicsContext()->Flush();
            cairo_show_page(cairo.get());
        }
        printout.OnEndDocument();
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    if (stopped) {
        if (cancelled) {
            *cancelled = true;
        }
        return false;
    }
    if (failed_page > 0) {
        return fail(wxString::Format(wxGetTranslation(kPageNotDrawn), failed_page));
    }
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        return fail(cairo_status_to_string(status));
    }
    return out.good();
}

PdfExportResult ExportReportPdf(FrameContext& context, const wxString& path) {
    PdfExportResult result;
    auto* const printer = dynamic_cast<ReportEasyPrinting*>(&context.Printer());
    if (printer == nullptr) {
        result.error = wxGetTranslation(kNotOurLayout);
        return result;
    }
    const wxDateTime today = wxDateTime::Today();
    const std::vector<wxString> summary =
        BuildSummaryBlocks(SummariseInventory(context.TreeModel().Tree(), today), today,
                           DocumentName(context.Document()));
    std::unique_ptr<wxHtmlPrintout> printout;
    ReportPrintout* report = nullptr;
    // The report Print would print; one the user has changed since it was written is no
    // longer laid out by the program, and is written afresh.
    for (int attempt = 0; attempt < 2 && report == nullptr; ++attempt) {
        if (attempt > 0) {
            context.Report().stale = true;
        }
        const wxString file = PrepareReportPages(context);
        if (file.empty()) {
            result.quiet = true;  // the report writer has told the user
            return result;
        }
        printout.reset(printer->NewPrintout(file));
        report = dynamic_cast<ReportPrintout*>(printout.get());
        if (report && !report->SetFrontBlocks(summary)) {
            report = nullptr;
        }
    }
    if (report == nullptr) {
        result.error = wxGetTranslation(kNotOurLayout);
        return result;
    }

    bool cancelled = false;
    wxString render_error;
    SaveResult saved;
    {
        wxProgressDialog progress(wxGetTranslation(kProgressTitle), wxGetTranslation(kLayingOut), 1,
                                  &context.Window(),
                                  wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress.Pulse();
        // Counting the pages of a full inventory takes seconds: the dialog moves, and its
        // Cancel is heard, meanwhile too.
        auto last_pulse = std::chrono::steady_clock::now();
        report->SetLayoutCheck([&progress, &last_pulse] {
            const auto now = std::chrono::steady_clock::now();
            if (now - last_pulse < kPulseInterval) {
                return !progress.WasCancelled();
            }
            last_pulse = now;
            return progress.Pulse();
        });
        const PdfPaper paper = LocalePaper();
        saved = SaveFileSafely(path, [&](std::ostream& out) {
            return WritePdfPages(
                *printout, paper, out,
                [&progress](int page, int pages) {
                    if (page > 1 && PdfPageObserverSlot()) {
                        PdfPageObserverSlot()(page - 1);
                    }
                    progress.SetRange(pages);
                    return progress.Update(
                        page - 1, wxString::Format(wxGetTranslation(kPageOfPages), page, pages));
                },
                &cancelled, &render_error);
        });
        report->SetLayoutCheck(nullptr);  // the dialog it asks goes now
    }
    result.ok = saved.ok;
    result.quiet = cancelled;
    result.error = render_error.empty() ? saved.error : render_error;
    return result;
}

PdfPageObserver& PdfPageObserverSlot() {
    static PdfPageObserver slot;
    return slot;
}
