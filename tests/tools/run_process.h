// Runs a program with an argument vector (never through a shell) and collects what it says.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // -1 when the program did not exit by itself (killed after the time limit)
    std::string out;
    std::string err;
};

// `environment` entries are set on top of this process's environment; a program that runs longer
// than `limitSeconds` is killed, so a hang fails the test instead of stopping the run.
ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment = {}, int limitSeconds = 120);

// Where a program is found on PATH; empty when it is not installed.
std::string FindProgram(const std::string& name);
