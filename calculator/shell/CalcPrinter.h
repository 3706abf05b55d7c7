#pragma once
// The printer as the calculator's printing code sees it: a page of a given
// printable width with a current line; text is measured and printed at a
// horizontal position on the current line, which then moves down.

#include <string>

namespace plat {
class DC;
struct Rect;
}

namespace praxol {

class CalcPrinter {
public:
    virtual ~CalcPrinter() = default;
    virtual int PageWidth() const = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    // Prints text at x on the current line and moves to the next line.
    virtual void PrintLine(int x, const std::string& text) = 0;
};

// Printing on a device context of the platform's print job, from the top of
// the printable rectangle down.
class DCPrinter : public CalcPrinter {
public:
    DCPrinter(plat::DC& dc, int left, int top, int width);
    int PageWidth() const override { return m_width; }
    int TextWidth(const std::string& text) const override;
    void PrintLine(int x, const std::string& text) override;
    int CurrentY() const { return m_y; }

private:
    plat::DC& m_dc;
    int m_left, m_y, m_width;
};

} // namespace praxol
