#pragma once
// The curve dialog: edits one curve of a report graph (title, draw type,
// marker, smoothing, label placement, colours, line style, fill pattern and
// pen width). Controls that do not apply to the chosen drawing are disabled.

#include <cstdint>

#include "foundation/CStr.h"
#include "platform/window/Dialog.h"

class CRSGraphCurveData;

class CRSGraphCurveDlg : public plat::Dialog {
public:
    static constexpr int TemplateId = 1051;
    enum : int { Title = 1509, DrawType = 1510, Marker = 1511, Smooth = 1512, LabelPlacement = 1514,
                 ColorButton = 1515, UseDefaultWidth = 1516, PenWidthLabel = 1517, PenWidth = 1518,
                 FillColorButton = 1519, UseDefaultFill = 1520, FillPattern = 1521, LineStyle = 1522,
                 LabelPlacementLabel = 1539, MarkerLabel = 1540, LineStyleLabel = 1541, FillPatternLabel = 1542,
                 SmoothLabel = 1543 };

    CRSGraphCurveDlg();

    // Fills the members from the curve.
    void FillFrom(const CRSGraphCurveData& curve);
    // Stores the members into the curve (title and label placement on the
    // curve alone, the rest through its setters, which carry the twins).
    void StoreInto(CRSGraphCurveData& curve) const;

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    // Reads the controls that steer the enabling, then enables.
    void UpdateEnabling();

    CStr m_title;
    int m_drawType = 1;
    int m_marker = 0;
    int m_smooth = 0;
    int m_labelPlacement = 0;
    uint32_t m_color = 0;
    uint32_t m_fillColor = 0;
    int m_lineStyle = 0;    // list index
    int m_fillIndex = 0;    // list index
    bool m_hasLabels = false;
    bool m_useDefaultFill = true;
    bool m_useDefaultWidth = true;
    int m_penWidth = 1;

private:
    void FillList(int controlId, int firstText, int lastText, int index);
    int ListIndex(int controlId, int fallback) const;
    void EnableControl(int controlId, bool enable);
};

// What EditCurve needs of the window that owns the dialog: it keeps the
// open dialog (to end it when it closes) and parents it.
class IModalDialogOwner {
public:
    virtual ~IModalDialogOwner() = default;
    virtual void SetOpenModalDialog(plat::Dialog* dialog) = 0;
    virtual plat::Window* GetModalDialogParent() = 0;
};

// Runs the curve dialog for the curve and answers its result.
int EditCurve(CRSGraphCurveData& curve, IModalDialogOwner* owner);
