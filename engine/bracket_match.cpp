#include "engine/bracket_match.h"

std::size_t FindMatchingBracket(char open, char close, std::string_view text, std::size_t start) {
    int level = 1;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == open) {
            ++level;
        } else if (text[i] == close) {
            if (--level == 0)
                return i;
        }
    }
    return kNoMatch;
}
