/*
 * Switches Qt's process-wide default locale, which QLocale objects made earlier do not follow.
 */
#include "platform/testing/ToolkitLocale.h"

#include <QLocale>
#include <QString>

namespace plat {

ToolkitLocale::ToolkitLocale(const std::string& name) { QLocale::setDefault(QLocale(QString::fromStdString(name))); }

// Sets the system locale, whatever default stood before construction.
ToolkitLocale::~ToolkitLocale() { QLocale::setDefault(QLocale::system()); }

} // namespace plat
