/*
 * Keeps two replaceable dialog function pointers, both null until assigned through the returned
 * references.
 */
#include "reports/graph/GraphFontEdit.h"

GraphEditItemFontFn& GraphEditItemFont()
{
    static GraphEditItemFontFn editor = nullptr;
    return editor;
}

#include "reports/graph/GraphCurveDialogSeam.h"

GraphCurveDialogFn& GraphCurveDialog()
{
    static GraphCurveDialogFn dialog = nullptr;
    return dialog;
}
