// Library errors as the calculations report them.
#include <cstdlib>

#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"

namespace praxol::PropertyCode {

void ReportLibraryError()
{
    if (IgnoreErrorMessages)
        return;
    if (LibErrorNumber < 0 && IgnoreWarningMessages)
        return;
    // A nonzero answer silences only its own error number, sign ignored: with ErrorAnswer -5,
    // error 5 stays quiet, but error 7 resets it and is shown.
    if (std::abs(ErrorAnswer) != std::abs(LibErrorNumber))
        ErrorAnswer = 0;
    if (ErrorAnswer == 0)
        ShowErrorWindow(LibErrorText);
}

void ClearRowErrorAnswer()
{
    // A negative answer is kept, so it goes on silencing its number in later rows.
    if (ErrorAnswer > 0)
        ErrorAnswer = 0;
}

} // namespace praxol::PropertyCode
