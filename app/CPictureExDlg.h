#pragma once
// The splash shown before the main window when "ShowSplash" is 1. (The
// animated picture and its sound are the splash's own; here the run only
// counts, so that start-up can be followed.)

#include "foundation/CStr.h"

class CPictureExDlg {
public:
    explicit CPictureExDlg(const CStr& programFolder) : m_folder(programFolder) {}
    int RunModal() { ++s_runs; return 1; }
    static int RunCount() { return s_runs; }
    static void ResetRunCount() { s_runs = 0; }

private:
    CStr m_folder;
    static inline int s_runs = 0;
};
