#pragma once
// A PDF document collected from drawn pages: a page-sized canvas records
// what is drawn on it (text stays text) and becomes a page of the document;
// the pages are written to a PDF file at the end.

#include <memory>
#include <string>

#include "platform/draw/DC.h"

class QIODevice;

namespace plat {

class PdfRecorder {
public:
    PdfRecorder();
    ~PdfRecorder();
    PdfRecorder(const PdfRecorder&) = delete;
    PdfRecorder& operator=(const PdfRecorder&) = delete;

    // A fresh canvas of the size in pixels (a canvas not yet added is
    // dropped). The answer is the canvas's native drawing handle, valid
    // until the next canvas or the recorder's end; nullptr for an empty size.
    void* NewCanvas(int width, int height);
    // The canvas becomes a page: the first page (replacing the document) or
    // a page after the last. The canvas is drawn at the resolution given in
    // pixels per inch. False when there is no canvas or the resolution is not positive.
    bool AddCanvasAsFirstPage(double resolution);
    bool AddCanvasAsPage(double resolution);
    int PageCount() const;
    // Writes the document beside the file and puts it in place whole; false
    // (the file as it was) when it has no pages or cannot be written.
    bool SaveToFile(const std::string& path);
    // The same with a UTF-16 path (as the library's callers hand it over).
    bool SaveToFile(const std::u16string& path);

private:
    bool AddCanvas(double resolution, bool first);
    bool Render(QIODevice& device);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A device context over a native drawing handle (as NewCanvas answers).
std::unique_ptr<DC> DCFromNativeHandle(void* handle);

} // namespace plat
