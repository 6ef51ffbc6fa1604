// The command line of the thumbnailer entry, as a file manager runs it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/common/test_env.h"

// The entry's Exec line with the size, input and output filled in for %s, %i and %o, and the
// renderer at `renderer`; empty when the entry has no Exec line.
inline std::vector<std::string> ThumbnailerCommand(const std::string& entryFile, const std::string& renderer,
                                                   const std::string& size, const std::string& input,
                                                   const std::string& output) {
    const std::string entry = testenv::ReadFile(entryFile);
    const std::size_t exec = entry.find("\nExec=");
    if (exec == std::string::npos)
        return {};
    std::istringstream words(entry.substr(exec + 6, entry.find('\n', exec + 1) - exec - 6));
    std::vector<std::string> command;
    for (std::string word; words >> word;)
        command.push_back(word == "%s" ? size : word == "%i" ? input : word == "%o" ? output : word);
    if (!command.empty())
        command[0] = renderer;
    return command;
}
