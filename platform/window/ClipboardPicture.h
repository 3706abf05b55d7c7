#pragma once
// Pictures on the system clipboard: a scalable picture (SVG) and a bitmap
// (PNG) offered together, so that each receiving program takes what it can.

#include <string>

#include "platform/draw/DC.h"

namespace plat {

// Replaces the clipboard's content with the SVG document and the image;
// false when there is no clipboard.
bool SetClipboardPicture(const std::string& svg, const Image& image);
// The clipboard's SVG document (empty when it holds none).
std::string GetClipboardSvg();
// The clipboard's image (null when it holds none).
Image GetClipboardImage();

} // namespace plat
