#include "platform/window/ClipboardPicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace plat {

bool SetClipboardPicture(const std::string& svg, const Image& image)
{
    QClipboard* c = QGuiApplication::clipboard();
    if (!c)
        return false;
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), QByteArray(svg.data(), qsizetype(svg.size())));
    if (!image.IsNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.Native()->save(&buffer, "PNG");
        data->setData(QStringLiteral("image/png"), png);
        data->setImageData(*image.Native());
    }
    c->setMimeData(data);
    return true;
}

std::string GetClipboardSvg()
{
    QClipboard* c = QGuiApplication::clipboard();
    const QMimeData* data = c ? c->mimeData() : nullptr;
    if (!data || !data->hasFormat(QStringLiteral("image/svg+xml")))
        return {};
    const QByteArray b = data->data(QStringLiteral("image/svg+xml"));
    return std::string(b.constData(), size_t(b.size()));
}

Image GetClipboardImage()
{
    QClipboard* c = QGuiApplication::clipboard();
    const QMimeData* data = c ? c->mimeData() : nullptr;
    if (!data || !data->hasFormat(QStringLiteral("image/png")))
        return Image();
    const QByteArray b = data->data(QStringLiteral("image/png"));
    Image out;
    out.LoadFromData(std::vector<unsigned char>(b.begin(), b.end()));
    return out;
}

} // namespace plat
