/*
 * Reads one growth-animation option at a time for the command-line parser. Plain flags set a field
 * of the caller's timing directly; the two options with a value take the next argument, parse the
 * whole of it and check its range. A bad value leaves its reason in error, while an argument that
 * is none of these options changes nothing, so the caller can go on to report it.
 */
#include "tools/tendril-render/render_growth_options.h"

#include <charconv>
#include <cmath>

namespace {

// from_chars skips no leading blank, and the stop test refuses a tail: "30x" returns false,
// although number already holds 30 by then.
template <class Number>
bool ParseWhole(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

std::string Between(const std::string& low, const std::string& high, const std::string& text) {
    return " from " + low + " to " + high + ", not \"" + text + "\"";
}

}  // namespace

OptionRead ReadGrowthOption(const std::vector<std::string>& arguments, std::size_t& i, CGrowthTiming& timing,
                            std::string& error) {
    const std::string& argument = arguments[i];
    if (argument == "--by-steps") {
        timing.bySteps = true;
    } else if (argument == "--loop" || argument == "--once") {
        // Both flags write the same field, so the last one given wins.
        timing.loop = argument == "--loop";
    } else if (argument == "--frames" || argument == "--fps") {
        if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return OptionRead::kBad;
        }
        // The caller's index is left on the value, so its loop steps on to the next argument.
        const std::string& text = arguments[++i];
        // "nan" parses as a number and would pass both range comparisons, hence the isfinite test
        // on the rate.
        if (argument == "--frames") {
            if (!ParseWhole(text, timing.frames) || timing.frames < 1 || timing.frames > kMaxGrowthFrames) {
                error = "--frames takes a number of frames" +
                        Between("1", std::to_string(kMaxGrowthFrames), text);
                return OptionRead::kBad;
            }
        } else if (!ParseWhole(text, timing.fps) || !std::isfinite(timing.fps) ||
                   timing.fps < kMinGrowthFps || timing.fps > kMaxGrowthFps) {
            // The limits are typed out here, so a change of kMinGrowthFps or kMaxGrowthFps needs
            // this text changed too.
            error = "--fps takes frames a second" + Between("0.1", "100", text);
            return OptionRead::kBad;
        }
    } else {
        return OptionRead::kNotMine;
    }
    return OptionRead::kRead;
}
