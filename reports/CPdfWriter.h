#pragma once
// Writing reports as PDF through the outside PDF library ("quickpdf.dll",
// libquickpdf.so in the program folder): its pages are canvases at screen
// resolution of an A4 page, drawn as printed pages, then saved as a file.
// The library is loaded while a writer lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/CStr.h"
#include "platform/draw/DC.h"
#include "platform/os/Library.h"

// The library's module name.
extern const char* const kPdfLibraryName;

// True when the library file is in the program folder.
bool IsPdfAvailable();

class CPdfWriter {
public:
    CPdfWriter();
    ~CPdfWriter();
    CPdfWriter(const CPdfWriter&) = delete;
    CPdfWriter& operator=(const CPdfWriter&) = delete;

    bool IsAvailable() const { return m_available; }
    // A fresh page canvas; none when unavailable.
    plat::DC* GetCanvasDC();
    void AddFirstPage();
    void AddPage();
    // True when the file was written.
    bool SaveToFile(const CStr& fileName);
    void ReportLastError();

    int GetResolution() const { return m_resolution; }
    int32_t GetCanvasWidth() const { return m_canvasWidth; }
    int32_t GetCanvasHeight() const { return m_canvasHeight; }
    // The A4 canvas at a resolution: x 8.27 and y 11.7 inches, in single
    // precision, truncated.
    static void CanvasSizeFor(int dpiX, int dpiY, int32_t& width, int32_t& height);
    // The text id of a library error code; 0 for a code outside the table.
    static int ErrorTextId(int code);

    // Where messages go: error (shown) or log (log only). Tests replace it.
    using MessageSink = std::function<void(bool error, const CStr& text)>;
    static void SetMessageSink(MessageSink sink);

private:
    using CreateFn = int (*)();
    using ReleaseFn = int (*)(int);
    using CanvasFn = void* (*)(int, int, int);
    using PageFn = int (*)(int, double, int);
    using SaveFn = int (*)(int, const char16_t*);
    using ErrorFn = int (*)(int);

    plat::Library m_library;
    bool m_available = false;
    int m_instance = 0;
    int m_resolution = 96;
    int32_t m_canvasWidth = 0, m_canvasHeight = 0;
    std::unique_ptr<plat::DC> m_canvas;
    CreateFn m_create = nullptr;
    ReleaseFn m_release = nullptr;
    CanvasFn m_getCanvas = nullptr;
    PageFn m_loadFromCanvas = nullptr;
    PageFn m_newPage = nullptr;
    SaveFn m_save = nullptr;
    ErrorFn m_lastError = nullptr;
};
