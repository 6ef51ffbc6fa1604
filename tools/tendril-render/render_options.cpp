/*
 * Turns the command line into a RenderOptions in one pass over the arguments. Options are matched
 * by name, and those not known here are offered to ReadGrowthOption before being refused. The
 * other arguments are collected and given their places only after the loop, because --new may
 * stand anywhere and decides whether the first of them is the document. Sizes and times are
 * checked here, while setting keys and format names are passed on as given. The first problem ends
 * the parse with its reason in error.
 */
#include "tools/tendril-render/render_options.h"

#include <charconv>

#include "tools/tendril-render/render_growth_options.h"

namespace {

// A whole number from 1 to kMaxFitSize, nothing else.
std::optional<int> ParseFitSize(const std::string& text) {
    int size = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    // A number too large for int sets error, and "12px" stops before the end; both are refused, as
    // are 0 and 16385.
    if (error != std::errc() || stop != end || size < 1 || size > kMaxFitSize)
        return std::nullopt;
    return size;
}

// A number of seconds above 0 and at most kMaxTimeLimit, such as 5 or 0.5.
std::optional<double> ParseTimeLimit(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    // The fixed format takes no exponent: for "1e3" the scan stops at the e, short of the end, and
    // the text is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    // Written as !(seconds > 0) so that NaN is refused too, which seconds <= 0 would let through;
    // positive infinity fails the upper limit.
    if (error != std::errc() || stop != end || !(seconds > 0) || seconds > kMaxTimeLimit)
        return std::nullopt;
    return seconds;
}

}  // namespace

std::optional<RenderOptions> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                  std::string& error) {
    RenderOptions options;
    std::vector<std::string> positional;
    // Set by "--", after which every argument is positional, so a file name may begin with a dash.
    bool flagsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The size test makes a lone "-" positional. Option values are not seen here, since the
        // option before them has already moved i past them.
        const bool isFlag = !flagsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isFlag) {
            positional.push_back(argument);
            continue;
        }
        // Takes the next argument whatever it looks like, so a value may begin with a dash:
        // "--save --new" saves to a file named --new and does not set newDocument. The message can
        // still name the option, because argument refers to the element itself and does not follow
        // i.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < arguments.size())
                return arguments[++i];
            error = argument + " needs a value";
            return std::nullopt;
        };
        if (argument == "--") {
            flagsEnded = true;
        } else if (argument == "--new") {
            options.newDocument = true;
        } else if (argument == "--open") {
            options.open = true;
        } else if (argument == "--in-place") {
            options.inPlace = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--set") {
            const std::optional<std::string> assignment = value();
            if (!assignment)
                return std::nullopt;
            // Only the first equals sign splits, so "A=b=c" gives the key A the value "b=c". The
            // value may be empty, the key may not.
            const std::size_t equals = assignment->find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "--set takes KEY=VALUE, not \"" + *assignment + "\"";
                return std::nullopt;
            }
            options.settings.emplace_back(assignment->substr(0, equals), assignment->substr(equals + 1));
        } else if (argument == "--seed") {
            const std::optional<std::string> seed = value();
            if (!seed)
                return std::nullopt;
            // The seed joins the same list as the --set pairs and keeps its place among them,
            // which matters because the renderer applies them in order. Its number is not checked
            // here.
            options.settings.emplace_back("Seed", *seed);  // as --set Seed=N
        } else if (argument == "--save") {
            const std::optional<std::string> path = value();
            if (!path)
                return std::nullopt;
            options.savePath = *path;
        } else if (argument == "--size") {
            const std::optional<std::string> text = value();
            if (!text)
                return std::nullopt;
            options.fitSize = ParseFitSize(*text);
            if (!options.fitSize) {
                error = "--size takes a number of pixels from 1 to " + std::to_string(kMaxFitSize) +
                        ", not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (argument == "--time-limit") {
            const std::optional<std::string> text = value();
            if (!text)
                return std::nullopt;
            options.timeLimit = ParseTimeLimit(*text);
            if (!options.timeLimit) {
                // to_string of the double itself would print 86400.000000; the cast makes it
                // 86400.
                error = "--time-limit takes a number of seconds above 0 and at most " +
                        std::to_string(static_cast<int>(kMaxTimeLimit)) + ", not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (argument == "--format") {
            const std::optional<std::string> name = value();
            if (!name)
                return std::nullopt;
            // Render looks the name up among the export formats and refuses an unknown one there.
            options.formatName = *name;
        } else if (const OptionRead read = ReadGrowthOption(arguments, i, options.growth, error);
                   read != OptionRead::kNotMine) {
            // ReadGrowthOption has already put the reason in error.
            if (read == OptionRead::kBad)
                return std::nullopt;
            // Set even when the option only repeats a default, so the renderer can refuse it for
            // an output that is not an animation.
            options.growthAsked = true;
        } else {
            error = "unknown option " + argument + " (try --help)";
            return std::nullopt;
        }
    }
    // Tested before the positional arguments, so --help works without a document. A bad option
    // anywhere on the line still fails first, as the loop has returned by then.
    if (options.help)
        return options;

    // Counts the positional arguments used so far. "a.tdl b.png" gives a document and an output;
    // with --new the first one is already the output, so the same pair fails with "b.png" as one
    // too many.
    std::size_t next = 0;
    if (!options.newDocument) {
        if (positional.empty()) {
            error = "name a DOCUMENT.tdl or give --new (try --help)";
            return std::nullopt;
        }
        options.documentPath = positional[next++];
    }
    // A missing output is no error here, since --save alone or a scene can do without one; Render
    // decides.
    if (next < positional.size())
        options.outputPath = positional[next++];
    if (next < positional.size()) {
        error = "too many arguments: \"" + positional[next] + "\"";
        return std::nullopt;
    }
    return options;
}

// The text is one string literal, so the pointer stays valid for the whole run and the caller must
// not free it. Its limits and defaults are typed in and not built from the constants: a change of
// a limit such as kMaxGrowthFrames, or of a default in the timing, has to be made here by hand as
// well.
const char* RenderUsage() {
    return "usage: tendril-render [--new] [--set KEY=VALUE]... [--seed N] [--size N] [--format NAME]\n"
           "                      [--in-place] [--time-limit S] [--save FILE.tdl] [--frames N] [--fps F]\n"
           "                      [--by-steps] [--loop | --once] [--open] [DOCUMENT.tdl] [OUTPUT]\n"
           "\n"
           "Renders the picture of a Tendril document without a window.\n"
           "\n"
           "  DOCUMENT.tdl     the document to render\n"
           "  --new            start from the values of a new document instead (the Koch snowflake)\n"
           "  --set KEY=VALUE  change one setting, named by its key in the document file\n"
           "                   (--set steps=4 --set \"Line Color=255\")\n"
           "  --seed N         choose between the productions' alternatives by seed N, 0 to 4294967295\n"
           "                   (the same as --set Seed=N); the same seed draws the same picture\n"
           "  --size N         fit the picture into N x N pixels, keeping its proportions\n"
           "  --format NAME    write OUTPUT as bmp, png, svg, pdf, gif or webp whatever its name ends in\n"
           "  --in-place       write the picture into the file OUTPUT itself (truncated, then written), for\n"
           "                   a caller that made the file and holds it, such as a thumbnail service;\n"
           "                   without it a new file replaces OUTPUT in one step\n"
           "  --time-limit S   stop the build once S seconds have passed since the start: nothing is "
           "written\n"
           "                   and the exit status is 1, as for a build that fails\n"
           "  --save FILE.tdl  write the settings as a document file, as the program's Save does\n"
           "  --frames N       a growth animation's frames, each after an equal share of the drawing\n"
           "                   (1 to 1000, default 60)\n"
           "  --fps F          its frames a second (0.1 to 100, default 30); the last one shows a second\n"
           "  --by-steps       one frame per generation instead, from 1 to the document's steps\n"
           "  --loop, --once   play it again and again (the default) or once\n"
           "  --open           hand the written scene to the desktop's viewer\n"
           "  OUTPUT           FILE.bmp or FILE.png for a picture; FILE.svg (SVG 1.1) or FILE.pdf for the\n"
           "                   same lines as vectors; FILE.gif or FILE.webp (lossless) for the picture\n"
           "                   growing, a GIF of more than 256 colours dithered; with \"VRML\" set a\n"
           "                   picture is the scene as its viewpoint sees it; FILE.wrl for a scene (with "
           "\"VRML\" set, the scene otherwise goes\n"
           "                   beside the document); FILE.glb or FILE.gltf (glTF 2.0, with the scene's\n"
           "                   viewpoint as its camera), FILE.obj (beside it its FILE.mtl) or FILE.stl\n"
           "                   (binary, for printing) for a mesh of a 3-D document's branches as square\n"
           "                   tubes, one unit a turtle step\n"
           "\n"
           "Exit status: 0 done, 1 the build failed (\"Too complex script!\"), 2 bad arguments, a file that\n"
           "cannot be read or written, or a missing image server.\n";
}
