// The segment files of make_segments.py, as the C++ sides of the benchmark read them: one segment
// "x1 y1 x2 y2" per line.
#pragma once

#include <fstream>
#include <string>
#include <vector>

struct SSegment {
    int x1, y1, x2, y2;
};

inline std::vector<SSegment> LoadSegments(const std::string& path) {
    std::vector<SSegment> out;
    std::ifstream in(path);
    SSegment s{};
    while (in >> s.x1 >> s.y1 >> s.x2 >> s.y2) out.push_back(s);
    return out;
}
