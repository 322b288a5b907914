/*
 * read_seg splits the text into lines and walks them with one cursor, so each check reads the line
 * after the previous one. It checks the seven header lines, then reads splines until the text runs
 * out. Each spline is a count line, and each of its points takes four lines: an entry, a position
 * or a reference, and two lines "0". The first malformed line ends the read, and the report comes
 * back as far as it got. Only a complete read goes on to compare the spline count with the header
 * and each position with the box.
 */
#pragma once
// A small reader of the SEG files the Animation Master exporter writes: the
// header, every spline with its points, the numbering (each point entry takes
// the next number from 1) and the shared points (an entry that names an
// earlier point with a position). Anything it cannot account for is an error
// in the report.

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/vec3.h"

struct seg_point_entry {
    int flag = 0;      // 1, or 5 for the last point of a closed spline
    int shared = 0;    // 0 a point with a position, 1 a reference
    int number = 0;    // the entry's own number
    int refers_to = 0; // the point a reference names
};

struct seg_report {
    std::vector<std::string> errors;
    std::vector<std::string> header;  // the seven header lines
    float box[6] = {};
    int declared_splines = 0;
    std::vector<std::vector<seg_point_entry>> splines;
    // Holds only entries with shared 0; references are checked against this map and never added to
    // it.
    std::map<int, vec3> positions;  // by point number
};

inline seg_report read_seg(const std::string& text)
{
    seg_report report;
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Stripping a trailing CR lets files with CRLF line ends match the fixed header
            // strings exactly.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    size_t at = 0;
    auto next = [&](std::string& out) {
        if (at >= lines.size()) {
            report.errors.push_back("the file ends early");
            return false;
        }
        out = lines[at++];
        return true;
    };
    auto fail = [&](const std::string& what) {
        report.errors.push_back("line " + std::to_string(at) + ": " + what);
        return report;
    };
    std::string line;
    for (int i = 0; i < 7; ++i) {
        if (!next(line))
            return report;
        report.header.push_back(line);
    }
    if (report.header[0] != "SCUL 4 0 1 0 0 0" || report.header[1] != "0" || report.header[3] != "0 0 0" ||
        report.header[4] != "NOMARKERS" || report.header[5] != "NOROTOSCOPES")
        return fail("a fixed header line is wrong");
    float* b = report.box;
    // The trailing %c catches anything after the numbers, even one space, because the count then
    // comes out one higher and the line is rejected.
    char rest = 0;
    if (std::sscanf(report.header[2].c_str(), "%f %f %f %f %f %f%c", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &rest) !=
        6)
        return fail("the box line is not six numbers");
    if (std::sscanf(report.header[6].c_str(), "%d%c", &report.declared_splines, &rest) != 1)
        return fail("the spline count is not a number");

    // Numbering runs on across splines: after a spline of 4 points, the next spline starts at 5.
    int next_number = 1;
    while (at < lines.size()) {
        int count = 0;
        // This call cannot fail, because the loop condition has just checked that a line remains.
        next(line);
        if (std::sscanf(line.c_str(), "%d%c", &count, &rest) != 1 || count <= 0)
            return fail("a spline does not start with its point count");
        std::vector<seg_point_entry> spline;
        for (int k = 0; k < count; ++k) {
            seg_point_entry e;
            if (!next(line) || std::sscanf(line.c_str(), "%d %d %d%c", &e.flag, &e.shared, &e.number, &rest) != 3)
                return fail("a point entry is not three numbers");
            if (e.flag != 1 && e.flag != 5)
                return fail("flag " + std::to_string(e.flag));
            if (e.number != next_number++)
                return fail("point " + std::to_string(e.number) + " out of order");
            // If the file ends here, next has already recorded the error, and the unfinished entry
            // is dropped.
            if (!next(line))
                return report;
            if (e.shared == 0) {
                vec3 p;
                if (std::sscanf(line.c_str(), "%f %f %f%c", &p.x, &p.y, &p.z, &rest) != 3)
                    return fail("a position is not three numbers");
                report.positions[e.number] = p;
            } else if (e.shared == 1) {
                if (std::sscanf(line.c_str(), "%d%c", &e.refers_to, &rest) != 1)
                    return fail("a reference is not a number");
                // A reference must name an earlier entry that had a position; a reference to
                // another reference fails, because references never enter the map.
                if (!report.positions.count(e.refers_to))
                    return fail("a reference to " + std::to_string(e.refers_to) + ", no point with a position");
            } else {
                return fail("kind " + std::to_string(e.shared));
            }
            for (int z = 0; z < 2; ++z)
                if (!next(line) || line != "0")
                    return fail("a point does not end with two lines \"0\"");
            spline.push_back(e);
        }
        report.splines.push_back(spline);
    }
    // A count mismatch is recorded, but the splines already read stay in the report.
    if (int(report.splines.size()) != report.declared_splines)
        report.errors.push_back("the header counts " + std::to_string(report.declared_splines) + " splines, the file has " +
                                std::to_string(report.splines.size()));
    // Each coordinate is checked on its own, so a point outside the box on two axes gives two
    // errors.
    for (const auto& [number, p] : report.positions) {
        const float v[3] = {p.x, p.y, p.z};
        for (int c = 0; c < 3; ++c)
            if (v[c] < b[c] - 1e-4f || v[c] > b[c + 3] + 1e-4f)
                report.errors.push_back("point " + std::to_string(number) + " lies outside the box");
    }
    return report;
}
