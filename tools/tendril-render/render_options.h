// The command line of tendril-render:
//   tendril-render [--new] [--set KEY=VALUE]... [--save FILE.tdl] [--open] [DOCUMENT.tdl] [OUTPUT]
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RenderOptions {
    bool newDocument = false;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
    std::optional<std::string> savePath;                        // --save FILE.tdl
    bool open = false;                                          // --open
    bool help = false;                                          // --help
    std::optional<std::string> documentPath;
    std::optional<std::string> outputPath;
};

// The options, or the one-line reason why the arguments cannot be used (in `error`).
std::optional<RenderOptions> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                  std::string& error);

// The text --help prints.
const char* RenderUsage();
