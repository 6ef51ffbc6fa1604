// The command line of tendril-render:
//   tendril-render [--new] [--set KEY=VALUE]... [--seed N] [--size N] [--format NAME] [--in-place]
//                  [--time-limit S] [--save FILE.tdl] [--frames N] [--fps F] [--by-steps] [--loop | --once]
//                  [--open] [DOCUMENT.tdl] [OUTPUT]
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/growth_frames.h"

struct RenderOptions {
    bool newDocument = false;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE and --seed N, in order
    std::optional<std::string> savePath;                        // --save FILE.tdl
    bool open = false;                                          // --open
    std::optional<int> fitSize;                                 // --size N: fit the picture into N x N
    std::optional<std::string> formatName;                      // --format NAME: OUTPUT's format
    bool inPlace = false;                                       // --in-place: write into OUTPUT itself
    std::optional<double> timeLimit;                            // --time-limit S: seconds for the build
    bool help = false;                                          // --help
    CGrowthTiming growth;                                       // --frames, --fps, --by-steps, --loop, --once
    bool growthAsked = false;                                   // one of them was given
    std::optional<std::string> documentPath;
    std::optional<std::string> outputPath;
};

// The options, or the one-line reason why the arguments cannot be used (in `error`).
std::optional<RenderOptions> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                  std::string& error);

// The largest side --size takes.
inline constexpr int kMaxFitSize = 16384;
// The longest --time-limit, in seconds: a day.
inline constexpr double kMaxTimeLimit = 86400;

// The text --help prints.
const char* RenderUsage();
