#pragma once
// The words of a PDF file with their boxes, as poppler places them
// (pdftotext -bbox), for tests of what a saved report shows where.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct PdfWord {
    double x0, y0, x1, y1;
    std::string text;
};

// The words of each page; empty where pdftotext cannot be run.
inline std::vector<std::vector<PdfWord>> PdfWords(const std::string& pdf)
{
    std::vector<std::vector<PdfWord>> pages;
    FILE* pipe = popen(("pdftotext -bbox '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!pipe)
        return pages;
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    pclose(pipe);
    size_t at = 0;
    while ((at = out.find('<', at)) != std::string::npos) {
        if (out.compare(at, 5, "<page") == 0) {
            pages.emplace_back();
        } else if (out.compare(at, 5, "<word") == 0 && !pages.empty()) {
            const size_t close = out.find('>', at), end = out.find("</word>", at);
            if (close == std::string::npos || end == std::string::npos)
                break;
            const std::string head = out.substr(at, close - at);
            auto value = [&head](const char* name) {
                const size_t k = head.find(std::string(name) + "=\"");
                return k == std::string::npos ? 0.0 : std::atof(head.c_str() + k + std::strlen(name) + 2);
            };
            pages.back().push_back(
                {value("xMin"), value("yMin"), value("xMax"), value("yMax"), out.substr(close + 1, end - close - 1)});
        }
        ++at;
    }
    return pages;
}
