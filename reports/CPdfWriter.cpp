/*
 * Loads the outside PDF library at run time and drives it page by page. A caller takes a canvas,
 * draws on it, hands it over with AddFirstPage or, for later pages, AddPage, and ends with
 * SaveToFile. These steps share one library instance and one current canvas; without the library
 * the page steps do nothing and the save reports an error.
 */
#include "reports/CPdfWriter.h"

#include "foundation/FilePath.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/pdf/PdfRecorder.h"

const char* const kPdfLibraryName = "quickpdf.dll";

namespace {
CPdfWriter::MessageSink& PdfMessageSinkSlot()
{
    static CPdfWriter::MessageSink sink;
    return sink;
}

void PdfMessage(bool error, const CStr& text)
{
    if (PdfMessageSinkSlot()) {
        PdfMessageSinkSlot()(error, text);
        return;
    }
    if (error)
        CUserMessage().Error(text);
    else
        CUserMessage().Log(text);
}
} // namespace

// An empty sink brings back the program's own user messages.
void CPdfWriter::SetMessageSink(MessageSink sink) { PdfMessageSinkSlot() = std::move(sink); }

// Looks for the file only and loads nothing, so a writer can still turn out unavailable when an
// entry point is absent.
bool IsPdfAvailable() { return CFileSpec(CStr(plat::Library::PathForModule(kPdfLibraryName))).FileExists(); }

void CPdfWriter::CanvasSizeFor(int dpiX, int dpiY, int32_t& width, int32_t& height)
{
    // At 96 dpi this gives 793.92 and 1123.2, cut to 793 by 1123 pixels.
    width = static_cast<int32_t>(float(dpiX) * 8.27f);
    height = static_cast<int32_t>(float(dpiY) * 11.7f);
}

int CPdfWriter::ErrorTextId(int code)
{
    // The code groups map to one unbroken run of text ids, 2980 to 3003: code 403 gives 2990 +
    // (403 - 401) = 2992. Code 0 has a text too.
    if (code == 0)
        return 2980;
    if (code >= 101 && code <= 104)
        return 2981 + (code - 101);
    if (code >= 201 && code <= 202)
        return 2985 + (code - 201);
    if (code >= 301 && code <= 303)
        return 2987 + (code - 301);
    if (code >= 401 && code <= 412)
        return 2990 + (code - 401);
    if (code == 501)
        return 3002;
    if (code == 999)
        return 3003;
    return 0;
}

CPdfWriter::CPdfWriter()
{
    if (m_library.Load(kPdfLibraryName)) {
        m_create = m_library.Entry<CreateFn>("DPLCreateLibrary");
        m_release = m_library.Entry<ReleaseFn>("DPLReleaseLibrary");
        m_getCanvas = m_library.Entry<CanvasFn>("DPLGetCanvasDC");
        m_loadFromCanvas = m_library.Entry<PageFn>("DPLLoadFromCanvasDC");
        m_newPage = m_library.Entry<PageFn>("DPLNewPageFromCanvasDC");
        m_save = m_library.Entry<SaveFn>("DPLSaveToFile");
        m_lastError = m_library.Entry<ErrorFn>("DPLLastErrorCode");
        // One absent function makes the whole writer unavailable, so the other methods test just
        // this flag before calling through a pointer.
        m_available = m_create && m_release && m_getCanvas && m_loadFromCanvas && m_newPage && m_save && m_lastError;
        if (m_available)
            m_instance = m_create();
    }
    // The screen's logical resolution: the program lays reports out at 96.
    m_resolution = 96;
    CanvasSizeFor(96, 96, m_canvasWidth, m_canvasHeight);
}

CPdfWriter::~CPdfWriter()
{
    // The canvas goes before the instance that supplied it, and the library is unloaded last
    // because m_release points into it.
    m_canvas.reset();
    if (m_available && m_instance > 0)
        m_release(m_instance);
    m_library.Free();
}

plat::DC* CPdfWriter::GetCanvasDC()
{
    if (!m_available)
        return nullptr;
    // The old canvas is dropped before a new one is requested. The writer owns the result; the
    // pointer dies at the next canvas, page or save call.
    m_canvas.reset();
    m_canvas = plat::DCFromNativeHandle(m_getCanvas(m_instance, m_canvasWidth, m_canvasHeight));
    return m_canvas.get();
}

void CPdfWriter::AddFirstPage()
{
    if (!m_available)
        return;
    m_canvas.reset();
    if (m_loadFromCanvas(m_instance, double(m_resolution), 3) == 0)
        ReportLastError();
}

void CPdfWriter::AddPage()
{
    if (!m_available)
        return;
    m_canvas.reset();
    if (m_newPage(m_instance, double(m_resolution), 3) == 0)
        ReportLastError();
}

bool CPdfWriter::SaveToFile(const CStr& fileName)
{
    if (!m_available) {
        PdfMessage(true, CStr(wformat(CStr(3005)) % CStr(kPdfLibraryName)));
        return false;
    }
    m_canvas.reset();
    if (m_save(m_instance, fileName.Text().c_str()) != 0) {
        PdfMessage(false, CStr(wformat(CStr(3004)) % fileName));
        return true;
    }
    ReportLastError();
    return false;
}

void CPdfWriter::ReportLastError()
{
    if (!m_available)
        return;
    const int id = ErrorTextId(m_lastError(m_instance));
    if (id != 0)
        PdfMessage(false, CStr(id));
}
