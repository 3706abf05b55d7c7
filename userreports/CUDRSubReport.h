#pragma once
// What one script configuration produced: its failure output, graphs, table
// sets and summaries, in the order the run read them.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/CStr.h"

struct SUDRRange {
    bool minUnset = true;
    bool maxUnset = true;
    double min = 0;
    double max = 0;
};

struct SUDRCurve {
    CStr name;
    bool onYAxis = true; // false: on the second (yy) axis
    int32_t colour = -1; // -1 automatic, else red + 256 green + 65536 blue
    int32_t lineStyle = 0;
    uint8_t marker = 10;
    uint8_t graphType = 3;
    std::vector<std::pair<double, double>> points;
};

struct SUDRGraph {
    CStr name;
    CStr xLabel, yLabel, yyLabel;
    bool xLinear = true, yLinear = true, yyLinear = true;
    SUDRRange xRange, yRange, yyRange;
    std::vector<SUDRCurve> curves;
    CStr xbarsId;
};

struct SUDRSubTable {
    CStr name;
    std::vector<std::vector<CStr>> columns; // heading first, then the cells
};

struct SUDRTable {
    CStr name;
    std::vector<SUDRSubTable> tables;
};

struct SUDRSummaryRow {
    CStr label;
    CStr value;
};

struct SUDRSummarySection {
    CStr name;
    std::vector<SUDRSummaryRow> rows;
};

struct SUDRSummary {
    CStr name;
    std::vector<SUDRSummarySection> sections;
};

// What a script that wrote to standard error leaves.
struct SUDROutput {
    CStr title;
    CStr standardOutput;
    CStr standardError;
    CStr message;
};

// Exactly one of the four is set.
struct SUDRSubReportEntry {
    std::shared_ptr<SUDROutput> output;
    std::shared_ptr<SUDRGraph> graph;
    std::shared_ptr<SUDRTable> table;
    std::shared_ptr<SUDRSummary> summary;

    std::shared_ptr<SUDROutput> GetOutput() const { return output; }
    std::shared_ptr<SUDRGraph> GetGraph() const { return graph; }
    std::shared_ptr<SUDRTable> GetTable() const { return table; }
    std::shared_ptr<SUDRSummary> GetSummary() const { return summary; }
};

class CUDRSubReport : public std::vector<SUDRSubReportEntry> {};
