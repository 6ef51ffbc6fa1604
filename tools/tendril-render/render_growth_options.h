// The options of a growth animation on tendril-render's command line:
//   --frames N  --fps F  --by-steps  --loop  --once
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "document/growth_frames.h"

enum class OptionRead {
    kNotMine,  // the argument is none of these options
    kRead,
    kBad,  // one of them, with a value it does not take (the reason in `error`)
};

// Reads the option at arguments[i] into `timing`, moving i onto its value when it takes one.
OptionRead ReadGrowthOption(const std::vector<std::string>& arguments, std::size_t& i, CGrowthTiming& timing,
                            std::string& error);
