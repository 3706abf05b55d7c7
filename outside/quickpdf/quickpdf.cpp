// The PDF library: instances collect pages drawn on page canvases and save
// them as a PDF file. Every call names its instance first.
//
// Error codes: 0 no failure, 101 no such instance, 201 no canvas to add,
// 202 a resolution that is not positive, 301 the document has no pages,
// 302 the file cannot be written, 303 no file name.

#include <map>
#include <memory>
#include <string>

#include "platform/pdf/PdfRecorder.h"

namespace {

struct QuickPdfInstance {
    plat::PdfRecorder recorder;
    int lastError = 0;
};

std::map<int, std::unique_ptr<QuickPdfInstance>>& QuickPdfInstances()
{
    static std::map<int, std::unique_ptr<QuickPdfInstance>> instances;
    return instances;
}

QuickPdfInstance* QuickPdfFind(int instance)
{
    auto it = QuickPdfInstances().find(instance);
    return it == QuickPdfInstances().end() ? nullptr : it->second.get();
}

int QuickPdfAdd(int instance, double resolution, bool first)
{
    QuickPdfInstance* q = QuickPdfFind(instance);
    if (!q)
        return 0;
    if (!(resolution > 0)) {
        q->lastError = 202;
        return 0;
    }
    const bool ok = first ? q->recorder.AddCanvasAsFirstPage(resolution) : q->recorder.AddCanvasAsPage(resolution);
    q->lastError = ok ? 0 : 201;
    return ok ? 1 : 0;
}

} // namespace

#define QUICKPDF_EXPORT extern "C" __attribute__((visibility("default")))

QUICKPDF_EXPORT int DPLCreateLibrary()
{
    static int next = 0;
    QuickPdfInstances()[++next] = std::make_unique<QuickPdfInstance>();
    return next;
}

QUICKPDF_EXPORT int DPLReleaseLibrary(int instance) { return QuickPdfInstances().erase(instance) ? 1 : 0; }

QUICKPDF_EXPORT void* DPLGetCanvasDC(int instance, int width, int height)
{
    QuickPdfInstance* q = QuickPdfFind(instance);
    return q ? q->recorder.NewCanvas(width, height) : nullptr;
}

QUICKPDF_EXPORT int DPLLoadFromCanvasDC(int instance, double resolution, int) { return QuickPdfAdd(instance, resolution, true); }

QUICKPDF_EXPORT int DPLNewPageFromCanvasDC(int instance, double resolution, int)
{
    return QuickPdfAdd(instance, resolution, false);
}

QUICKPDF_EXPORT int DPLSaveToFile(int instance, const char16_t* fileName)
{
    QuickPdfInstance* q = QuickPdfFind(instance);
    if (!q)
        return 0;
    if (!fileName || !*fileName) {
        q->lastError = 303;
        return 0;
    }
    if (q->recorder.PageCount() == 0) {
        q->lastError = 301;
        return 0;
    }
    const bool ok = q->recorder.SaveToFile(std::u16string(fileName));
    q->lastError = ok ? 0 : 302;
    return ok ? 1 : 0;
}

QUICKPDF_EXPORT int DPLLastErrorCode(int instance)
{
    QuickPdfInstance* q = QuickPdfFind(instance);
    return q ? q->lastError : 101;
}
