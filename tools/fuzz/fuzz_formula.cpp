// The formula parser of the summary reports: outside bytes are parsed as a
// formula (with names of variables and without) and evaluated. Nothing may
// crash; a parse without problems leaves the flag and the message empty,
// and every problem line ends with one line feed.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "servicetests/CSymExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSymExpressionContext context;
    uint8_t error = 0;
    CStr message;
    CSymExpression e = CSymExpression::Parse(text.c_str(), context, error, message);
    if ((error == 0) != message.IsEmpty())
        std::abort();
    if (!message.IsEmpty() && message.Text().back() != u'\n')
        std::abort();
    if (error == 0 && e.IsEmpty())
        std::abort();
    uint8_t flag = error;
    e.Evaluate(context, flag);
    if (error && !flag)
        std::abort();
    return 0;
}
