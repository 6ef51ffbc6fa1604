// The cairo peer of tendril-render's antialiased pictures: draws the exact segments dragon_segments
// wrote, antialiased at their width, into a new 24-bit image surface of the picture's background, and
// writes it as a PNG (cairo's own writer). Each segment is stroked by itself (butt ends), as ours draws
// it, or with "joined" all in one path (one stroke, whose covered area is the union of the segments).
// Prints "draw_ms save_ms bytes" of the fastest of RUNS runs; reading the segments is left out.
// Usage: cairo_render SEGMENTS.txt OUTPUT.png RUNS [joined]
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

struct SPicture {
    int width = 0, height = 0;
    unsigned background = 0, line = 0;
    double pen = 1;
    std::vector<double> ends;  // x1 y1 x2 y2 of each segment
};

bool Load(const char* path, SPicture& picture) {
    std::FILE* in = std::fopen(path, "r");
    if (in == nullptr)
        return false;
    int antialiased = 0;
    bool ok = std::fscanf(in, "%d %d %x %x %lf %d", &picture.width, &picture.height, &picture.background,
                          &picture.line, &picture.pen, &antialiased) == 6;
    double end = 0;
    while (ok && std::fscanf(in, "%lf", &end) == 1) picture.ends.push_back(end);
    std::fclose(in);
    return ok && !picture.ends.empty() && picture.ends.size() % 4 == 0;
}

void SetColour(cairo_t* cr, unsigned colour) {
    cairo_set_source_rgb(cr, (colour >> 16 & 255) / 255.0, (colour >> 8 & 255) / 255.0,
                         (colour & 255) / 255.0);
}

double Ms(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SEGMENTS.txt OUTPUT.png RUNS [joined]\n", argv[0]);
        return 2;
    }
    SPicture picture;
    if (!Load(argv[1], picture)) {
        std::fprintf(stderr, "can't read the segments in %s\n", argv[1]);
        return 2;
    }
    const bool joined = argc > 4 && std::strcmp(argv[4], "joined") == 0;
    double bestDraw = 1e300, bestSave = 1e300;
    for (int run = 0; run < std::atoi(argv[3]); ++run) {
        const auto start = std::chrono::steady_clock::now();
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
        cairo_t* cr = cairo_create(surface);
        SetColour(cr, picture.background);
        cairo_paint(cr);
        SetColour(cr, picture.line);
        cairo_set_line_width(cr, picture.pen);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        // Pixel centres, as ours addresses pixels.
        for (std::size_t k = 0; k < picture.ends.size(); k += 4) {
            cairo_move_to(cr, picture.ends[k] + 0.5, picture.ends[k + 1] + 0.5);
            cairo_line_to(cr, picture.ends[k + 2] + 0.5, picture.ends[k + 3] + 0.5);
            if (!joined)
                cairo_stroke(cr);
        }
        if (joined)
            cairo_stroke(cr);
        cairo_surface_flush(surface);
        const auto drawn = std::chrono::steady_clock::now();
        const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        const auto saved = std::chrono::steady_clock::now();
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cairo can't write %s\n", argv[2]);
            return 1;
        }
        bestDraw = std::min(bestDraw, Ms(start, drawn));
        bestSave = std::min(bestSave, Ms(drawn, saved));
    }
    std::printf("%.3f %.3f %ju\n", bestDraw, bestSave,
                static_cast<std::uintmax_t>(std::filesystem::file_size(argv[2])));
    return 0;
}
