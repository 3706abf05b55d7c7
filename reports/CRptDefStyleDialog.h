#pragma once
// The default-style dialog of reports: the shared report fonts 1 to 9 (kept
// in the style file) and the default curve style record (kept in the curve
// style file). Font changes stay in memory until saved; closing without
// saving reads the style file again.

#include <cstdint>
#include <memory>

#include "platform/window/Dialog.h"
#include "platform/window/ListView.h"

class CRptDefStyleDialog : public plat::Dialog {
public:
    static constexpr int TemplateId = 1057;
    enum : int { FontList = 1534, LineWidth = 1557, FillPattern = 1559, FrameWidth = 1561, ChangeFont = 1537,
                 SaveClose = 1536, CloseButton = 8 };

    explicit CRptDefStyleDialog(plat::Window* parent);
    ~CRptDefStyleDialog() override;

    bool OnInitDialog() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnCancel() override;

    // Change font of the selected row (1537, a double click on the list).
    void ChangeSelectedFont();
    void SaveAndClose();
    plat::ListView* GetFontList() const { return m_list.get(); }

    int m_lineWidth = 2;
    int m_fillIndex = 0;
    int m_frameWidth = 1;

private:
    plat::Window* m_parent;
    std::unique_ptr<plat::ListView> m_list;
};

// Runs the dialog modally; always true.
bool RunDefaultStyleDialog(plat::Window* parent);

// Fill pattern list index (texts 2881 to 2887) and pattern: index 0 solid
// (-1), then 2, 4, 5, 3, 0, 1; other patterns show as 0, other indices store -1.
int FillPatternToIndex(int32_t pattern);
int32_t FillIndexToPattern(int index);

// Reads a width of the curve styles: one character, 1 to 9; otherwise the
// range message is shown and the answer is false.
bool ReadStyleWidth(plat::Dialog& dialog, int controlId, int& value);
