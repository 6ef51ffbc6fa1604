/*
 * Computes tapered widths: width 8, branches 4, level 2 gives 2.
 */
#include "engine/branch_width.h"

#include <cmath>

double BranchWidth(double width, double branches, std::uint32_t level) {
    return width / std::pow(std::sqrt(branches), static_cast<double>(level));
}
