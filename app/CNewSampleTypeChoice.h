#pragma once
// The new-sample-type choice (template 1371): one picture button per
// candidate type (ids 100 + i); a click chooses the type and ends the
// dialog with OK. Buttons of the template that no candidate uses are
// hidden; with more than four candidates the dialog grows.

#include <vector>

#include "forms/CMMFormDialog.h"

class CNewSampleTypeChoice : public CMMFormDialog {
public:
    CNewSampleTypeChoice(int openMode, std::vector<uint16_t> candidates);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    uint16_t GetChosenType() const { return m_chosen; }

    // The picture and caption text of a candidate type (0 when none).
    static int PictureFor(uint16_t type);
    static int CaptionFor(uint16_t type);
    static constexpr int FirstButton = 100;
    static constexpr int TemplateButtons = 4;

private:
    int m_openMode;
    std::vector<uint16_t> m_candidates;
    uint16_t m_chosen = 0;
    std::vector<std::unique_ptr<plat::Control>> m_made;
};
