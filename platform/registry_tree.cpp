/*
 * Converts between .reg text and an in-memory tree of keys, and finds, creates and removes keys by
 * path. Parse joins continued lines first, then feeds section lines through SplitKeyPath into
 * Create; the node returned there receives the value lines that follow, until the next section.
 * Serialize goes the other way, with SerializeNode recursing over keys and FormatData choosing the
 * form that ParseValueLine reads back. m_top is a nameless node above the roots, so an empty path
 * means m_top in Find and Create.
 */
#include "platform/registry_tree.h"

#include <algorithm>
#include <cstdio>

#include "platform/ascii.h"
#include "platform/registry.h"

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
// Accepted when reading only; Serialize writes kHeader.
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Carriage returns are cut at the end only, which is what turns CRLF line ends into plain ones.
// Newlines are not touched.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Escapes exactly the two characters that TakeQuoted unescapes: C:\a becomes "C:\\a". Everything
// else is copied as it is, so control characters must be ruled out beforehand, as IsPlainString
// does for data.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A string that the quoted form carries unchanged: one terminating zero and no control characters.
bool IsPlainString(const RegistryValue& value) {
    if (value.type != REG_SZ || value.data.empty() || value.data.back() != '\0')
        return false;
    // The last byte is the terminator and is left out of the test. A zero inside the string counts
    // as a control character, so such data goes out as hex(1): with all its bytes. The cast keeps
    // bytes from 0x80 up from looking negative.
    return std::none_of(value.data.begin(), value.data.end() - 1,
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string FormatData(const RegistryValue& value) {
    if (IsPlainString(value))
        return Quote(std::string_view(value.data).substr(0, value.data.size() - 1));
    char text[32];
    // Stored low byte first, so the loop starts at the last byte: 01 02 00 00 gives 0x00000201 and
    // "dword:00000201". A REG_DWORD of another size falls through to the hex(4): form, which keeps
    // its bytes.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
        std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
        return text;
    }
    std::string out;
    // Binary data has the short prefix; other types carry their number in hex, as in hex(7): for
    // REG_MULTI_SZ. Empty data leaves the bare prefix, which ParseHexBytes reads back as no bytes.
    if (value.type == REG_BINARY) {
        out = "hex:";
    } else {
        std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(value.type));
        out = text;
    }
    for (size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(text, sizeof text, i == 0 ? "%02x" : ",%02x",
                      static_cast<unsigned char>(value.data[i]));
        out += text;
    }
    return out;
}

std::string JoinPath(const std::vector<const RegistryNode*>& path) {
    std::string joined;
    for (const RegistryNode* node : path) {
        if (!joined.empty())
            joined += '\\';
        joined += node->name;
    }
    return joined;
}

// path is a stack shared by the whole recursion: each call pushes its node and pops it again, so
// the caller finds path as it left it. A key is written before its subkeys, values in stored order
// and subkeys in name order.
void SerializeNode(const RegistryNode& node, std::vector<const RegistryNode*>& path, std::string& out) {
    path.push_back(&node);
    out += "[" + JoinPath(path) + "]\n";
    for (const RegistryValue& value : node.values) {
        // The default value must be written as @, because ParseValueLine refuses an empty quoted
        // name.
        out += (value.name.empty() ? std::string("@") : Quote(value.name)) + "=" + FormatData(value) + "\n";
    }
    out += "\n";
    for (const auto& [name, child] : node.children) SerializeNode(*child, path, out);
    path.pop_back();
}

// Reads a quoted string at the front of text and removes it from text.
std::optional<std::string> TakeQuoted(std::string_view& text) {
    // text is shortened only on success, and what follows the closing quote is left for the
    // caller: "a\"b"=1 returns a"b and leaves =1.
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string result;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        // Only an escaped backslash or quote is accepted; a sequence such as \n refuses the
        // string, and so does a backslash with nothing after it.
        if (text[i] == '\\') {
            if (++i == text.size())
                break;
            if (text[i] != '\\' && text[i] != '"')
                return std::nullopt;
        }
        result += text[i];
    }
    return std::nullopt;
}

// The digit limit is also the overflow guard: 8 digits just fill a DWORD and 2 digits a byte.
// Callers choose it to fit their target.
std::optional<DWORD> ParseHexNumber(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    DWORD number = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = (number << 4) | static_cast<DWORD>(digit);
    }
    return number;
}

std::optional<std::string> ParseHexBytes(std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // For the last item comma is npos, and substr then takes the rest. Trimming each item
        // admits blanks around commas, including one left in front of a removed continuation
        // backslash.
        const auto byte = ParseHexNumber(Trim(text.substr(0, comma)), 2);
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        // A comma must be followed by another byte, so "01," is refused, although a wholly empty
        // list is valid and gives empty data.
        if (text.empty())
            return std::nullopt;
    }
    return bytes;
}

std::optional<RegistryValue> ParseValueLine(std::string_view line) {
    RegistryValue value;
    if (line.starts_with('@')) {
        line.remove_prefix(1);
    } else {
        auto name = TakeQuoted(line);
        if (!name || name->empty())
            return std::nullopt;
        value.name = std::move(*name);
    }
    line = Trim(line);
    if (!line.starts_with('='))
        return std::nullopt;
    line = Trim(line.substr(1));
    if (line.starts_with('"')) {
        auto text = TakeQuoted(line);
        // Only blanks may follow the closing quote; a trailing comment refuses the line.
        if (!text || !Trim(line).empty())
            return std::nullopt;
        value.type = REG_SZ;
        // Puts back the terminating zero that FormatData left out of the quoted form.
        value.data = std::move(*text) + '\0';
        return value;
    }
    if (line.starts_with("dword:")) {
        const auto number = ParseHexNumber(line.substr(6), 8);
        if (!number)
            return std::nullopt;
        value.type = REG_DWORD;
        // Low byte first, the reverse of FormatData: 0x00000201 is stored as 01 02 00 00.
        for (int i = 0; i < 4; ++i) value.data += static_cast<char>((*number >> (8 * i)) & 0xFF);
        return value;
    }
    value.type = REG_BINARY;
    if (line.starts_with("hex(")) {
        const size_t close = line.find("):");
        if (close == std::string_view::npos)
            return std::nullopt;
        // In "hex(2):" close is 5, so one character from position 4 is the type, and 7 characters
        // are then dropped. The bytes are kept raw whatever the type: no terminator is added and
        // no length is checked.
        const auto type = ParseHexNumber(line.substr(4, close - 4), 8);
        if (!type)
            return std::nullopt;
        value.type = *type;
        line.remove_prefix(close + 2);
    } else if (line.starts_with("hex:")) {
        line.remove_prefix(4);
    } else {
        return std::nullopt;
    }
    auto bytes = ParseHexBytes(line);
    if (!bytes)
        return std::nullopt;
    value.data = std::move(*bytes);
    return value;
}

// Returns at least one name. A leading, trailing or doubled backslash yields an empty name, which
// Parse uses to refuse the path.
RegistryPath SplitKeyPath(std::string_view text) {
    RegistryPath path;
    while (true) {
        const size_t slash = text.find('\\');
        path.emplace_back(text.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        text.remove_prefix(slash + 1);
    }
    return path;
}

// The file's logical lines: physical lines with CR removed, hex lists continued with a final backslash.
// A line of the file with its continuations joined, and the number of its first line (from 1).
struct LogicalLine {
    std::string text;
    size_t number = 0;
};

std::vector<LogicalLine> LogicalLines(std::string_view text) {
    std::vector<LogicalLine> lines;
    bool continued = false;
    size_t number = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = Trim(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++number;
        const bool continues = line.ends_with('\\') && !line.starts_with('[') &&
                               (continued || line.find("=hex") != std::string_view::npos);
        if (continues)
            line.remove_suffix(1);
        if (continued) {
            lines.back().text += line;
        } else {
            lines.push_back({std::string(line), number});
        }
        continued = continues;
    }
    return lines;
}

}  // namespace

bool RegistryNameLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

// The tree keeps ownership. Nodes sit on the heap, so the pointer survives later insertions and
// ends only when the child or a key above it is removed.
RegistryNode* RegistryNode::Child(const std::string& childName) const {
    const auto found = children.find(childName);
    return found == children.end() ? nullptr : found->second.get();
}

// The pointer leads into the values vector, so adding a value may invalidate it.
RegistryValue* RegistryNode::FindValue(std::string_view valueName) {
    const std::string wanted(valueName);
    for (RegistryValue& value : values) {
        // Two names are equal when neither sorts before the other, so Path and PATH are one value,
        // just as they would be one key in children.
        if (!RegistryNameLess()(value.name, wanted) && !RegistryNameLess()(wanted, value.name))
            return &value;
    }
    return nullptr;
}

std::unique_ptr<RegistryTree> RegistryTree::Parse(std::string_view text, RegistryParseError* error) {
    auto tree = std::make_unique<RegistryTree>();
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // Blank text gives an empty tree, not a refusal. Past this point lines has at least one
    // element, which the header check relies on.
    if (Trim(text).empty())
        return tree;
    const std::vector<LogicalLine> lines = LogicalLines(text);
    const auto refuse = [&](const LogicalLine& line) {
        if (error != nullptr)
            *error = {line.number, line.text};
        return nullptr;
    };
    if (lines[0].text != kHeader && lines[0].text != kOldHeader)
        return refuse(lines[0]);
    RegistryNode* current = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i].text;
        if (line.empty() || line.starts_with(';'))
            continue;
        if (line.starts_with('[')) {
            // Refuses an empty section name, and the [-key] form that asks for a key to be
            // deleted.
            if (!line.ends_with(']') || line.size() < 3 || line[1] == '-')
                return refuse(lines[i]);
            const RegistryPath path = SplitKeyPath(line.substr(1, line.size() - 2));
            const bool badName = std::any_of(path.begin(), path.end(), [](const std::string& name) {
                return name.empty() || name.size() > kMaxRegistryKeyNameLength;
            });
            // The depth limit counts levels below the root, so with the root a path may have 513
            // names.
            if (badName || path.size() > kMaxRegistryDepth + 1)
                return refuse(lines[i]);
            // A section that appears twice gets the same node, so its values are merged.
            current = tree->Create(path, nullptr);
            continue;
        }
        auto value = ParseValueLine(line);
        // A value line ahead of the first section has no key to belong to.
        if (!current || !value)
            return refuse(lines[i]);
        // A repeated name keeps its place in the list but takes the later spelling, type and data.
        if (RegistryValue* existing = current->FindValue(value->name)) {
            *existing = std::move(*value);
        } else {
            current->values.push_back(std::move(*value));
        }
    }
    return tree;
}

std::string RegistryTree::Serialize() const {
    std::string out = std::string(kHeader) + "\n\n";
    std::vector<const RegistryNode*> path;
    for (const auto& [name, root] : m_top.children) {
        // A root is implied by its keys; it gets a section of its own only to carry values.
        if (!root->values.empty()) {
            SerializeNode(*root, path, out);
            continue;
        }
        // The root gets no section here, yet it must be on the path so that its subkeys are
        // written with their full names.
        path.push_back(root.get());
        for (const auto& [childName, child] : root->children) SerializeNode(*child, path, out);
        path.pop_back();
    }
    return out;
}

RegistryNode* RegistryTree::Find(const RegistryPath& path) {
    RegistryNode* node = &m_top;
    for (const std::string& name : path) {
        node = node->Child(name);
        if (!node)
            return nullptr;
    }
    return node;
}

RegistryNode* RegistryTree::Create(const RegistryPath& path, bool* created) {
    RegistryNode* node = &m_top;
    bool madeLast = false;
    for (const std::string& name : path) {
        RegistryNode* child = node->Child(name);
        // Overwritten at each step, so the last name decides: for A\B with only A present it is
        // false, then true. An empty path leaves it false.
        madeLast = child == nullptr;
        if (!child) {
            auto fresh = std::make_unique<RegistryNode>();
            fresh->name = name;
            // Taken before the move below, which leaves fresh null.
            child = fresh.get();
            node->children.emplace(name, std::move(fresh));
        }
        node = child;
    }
    if (created)
        *created = madeLast;
    return node;
}

bool RegistryTree::Remove(const RegistryPath& path) {
    // An empty path has no last name to split off, and m_top itself cannot be removed.
    if (path.empty())
        return false;
    RegistryNode* parent = Find(RegistryPath(path.begin(), path.end() - 1));
    // Erasing the entry destroys the whole subtree, so pointers to any node in it become invalid.
    return parent && parent->children.erase(path.back()) == 1;
}
