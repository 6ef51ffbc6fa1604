// The cairo peer: draws the benchmark's segments into a 4096 x 4096 image surface, one stroke per
// segment, with antialiasing off (plain) and on. Prints "GROUP MILLISECONDS" per group, the best of
// three runs.
#include <cairo.h>

#include "bench/lines/segment_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double DrawMs(cairo_t* cr, const std::vector<SSegment>& segments, int width, bool aa) {
    cairo_set_antialias(cr, aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgb(cr, 250 / 255.0, 200 / 255.0, 30 / 255.0);
    const auto start = std::chrono::steady_clock::now();
    for (const SSegment& s : segments) {
        // Pixel centres, as the other sides address pixels.
        cairo_move_to(cr, s.x1 + 0.5, s.y1 + 0.5);
        cairo_line_to(cr, s.x2 + 0.5, s.y2 + 0.5);
        cairo_stroke(cr);
    }
    cairo_surface_flush(cairo_get_target(cr));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEGMENTS_FOLDER\n", argv[0]);
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4096, 4096);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 40 / 255.0, 40 / 255.0, 40 / 255.0);
    cairo_paint(cr);
    for (const char* set : {"short", "long", "tiny"}) {
        const std::vector<SSegment> segments = LoadSegments(std::string(argv[1]) + "/" + set + ".txt");
        for (int width : {1, 3, 4}) {
            for (bool aa : {false, true}) {
                double best = 1e300;
                for (int run = 0; run < 3; ++run) best = std::min(best, DrawMs(cr, segments, width, aa));
                std::printf("%s-w%d-%s %.1f\n", set, width, aa ? "aa" : "plain", best);
                std::fflush(stdout);
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
