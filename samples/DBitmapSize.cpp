/*
 * Builds the formatters behind the logo height and width once, on first call; they share limits
 * and unit and differ only in the third argument, 0.25 against 2.0.
 */
#include "samples/DBitmapSize.h"

TFormatter<double>& GetBitmapHeightFormatter()
{
    static TFormatter<double> formatter(0.1, 7.5, 0.25, SNumberFormat::Fixed(5, 3), SNumberFormat::Fixed(0, 3),
                                        CUnitsList(GraphicSize_T::Instance()));
    return formatter;
}

TFormatter<double>& GetBitmapWidthFormatter()
{
    static TFormatter<double> formatter(0.1, 7.5, 2.0, SNumberFormat::Fixed(5, 3), SNumberFormat::Fixed(0, 3),
                                        CUnitsList(GraphicSize_T::Instance()));
    return formatter;
}
