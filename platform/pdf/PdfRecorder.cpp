#include "platform/pdf/PdfRecorder.h"
#include "platform/os/Files.h"

#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QPicture>
#include <vector>

namespace plat {

struct PdfRecorder::Impl {
    struct Page {
        QPicture picture;
        int width = 0, height = 0;
        double resolution = 96;
    };
    std::vector<Page> pages;
    std::unique_ptr<QPicture> canvas;
    std::unique_ptr<QPainter> painter;
    int width = 0, height = 0;

    void DropCanvas()
    {
        if (painter && painter->isActive())
            painter->end();
        painter.reset();
        canvas.reset();
    }
};

PdfRecorder::PdfRecorder() : m_impl(std::make_unique<Impl>()) {}

PdfRecorder::~PdfRecorder() { m_impl->DropCanvas(); }

void* PdfRecorder::NewCanvas(int width, int height)
{
    m_impl->DropCanvas();
    if (width <= 0 || height <= 0)
        return nullptr;
    m_impl->canvas = std::make_unique<QPicture>();
    m_impl->canvas->setBoundingRect(QRect(0, 0, width, height));
    m_impl->painter = std::make_unique<QPainter>(m_impl->canvas.get());
    m_impl->painter->fillRect(QRect(0, 0, width, height), Qt::white);
    m_impl->width = width;
    m_impl->height = height;
    return m_impl->painter.get();
}

bool PdfRecorder::AddCanvas(double resolution, bool first)
{
    if (!m_impl->canvas || !(resolution > 0))
        return false;
    m_impl->painter->end();
    Impl::Page page;
    page.picture = *m_impl->canvas;
    page.width = m_impl->width;
    page.height = m_impl->height;
    page.resolution = resolution;
    if (first)
        m_impl->pages.clear();
    m_impl->pages.push_back(std::move(page));
    m_impl->DropCanvas();
    return true;
}

bool PdfRecorder::AddCanvasAsFirstPage(double resolution) { return AddCanvas(resolution, true); }
bool PdfRecorder::AddCanvasAsPage(double resolution) { return AddCanvas(resolution, false); }

int PdfRecorder::PageCount() const { return int(m_impl->pages.size()); }

bool PdfRecorder::SaveToFile(const std::string& path)
{
    if (m_impl->pages.empty())
        return false;
    // The document is made in memory and then put in place of the file
    // whole: a file that cannot be written whole keeps its old contents.
    QByteArray document;
    QBuffer buffer(&document);
    if (!buffer.open(QIODevice::WriteOnly) || !Render(buffer))
        return false;
    buffer.close();
    return WriteFileReplacing(path, std::string_view(document.constData(), size_t(document.size())));
}

bool PdfRecorder::Render(QIODevice& device)
{
    QPdfWriter writer(&device);
    const Impl::Page& first = m_impl->pages.front();
    auto pageSizeOf = [](const Impl::Page& p) {
        return QPageSize(QSizeF(p.width / p.resolution, p.height / p.resolution), QPageSize::Inch);
    };
    writer.setPageSize(pageSizeOf(first));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(int(first.resolution));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (size_t i = 0; i < m_impl->pages.size(); ++i) {
        const Impl::Page& p = m_impl->pages[i];
        if (i > 0) {
            writer.setPageSize(pageSizeOf(p));
            if (!writer.newPage())
                return false;
        }
        painter.save();
        const double scale = double(writer.resolution()) / p.resolution;
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, p.picture);
        painter.restore();
    }
    return painter.end();
}

bool PdfRecorder::SaveToFile(const std::u16string& path)
{
    return SaveToFile(QString::fromStdU16String(path).toStdString());
}

} // namespace plat
