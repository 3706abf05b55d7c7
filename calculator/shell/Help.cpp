#include "calculator/shell/Help.h"

#include "calculator/shell/State.h"
#include "platform/os/Shell.h"

namespace praxol {

std::string HelpPagePath(int topic)
{
    const std::string start = StartDir.empty() ? std::string(".") : StartDir;
    const std::string page = topic > 0 ? std::to_string(topic) : topic == 0 ? std::string("index") : std::string("using");
    return start + "/help/" + page + ".html";
}

void ShowHelpTopic(int topic) { plat::ShellOpen(HelpPagePath(topic)); }

} // namespace praxol
