/*
 * Passes the arguments after the program's name to RunRegsvr and returns its status.
 */
#include <iostream>

#include "platform/sanitizer_options.h"
#include "tools/regsvr/regsvr_run.h"

int main(int argc, char** argv) {
    return RunRegsvr(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
