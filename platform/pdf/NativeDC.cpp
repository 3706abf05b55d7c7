#include "platform/pdf/PdfRecorder.h"

#include <QPainter>

namespace plat {

std::unique_ptr<DC> DCFromNativeHandle(void* handle)
{
    if (!handle)
        return nullptr;
    return std::make_unique<DC>(static_cast<QPainter*>(handle));
}

} // namespace plat
