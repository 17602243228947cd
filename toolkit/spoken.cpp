// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken.h"

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {

constexpr std::string_view NoBreakSpace = "\u00A0";

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A letter, a space, a letter and so on, three characters at least: each letter may take more
// than one byte.
bool SpeltOut(std::string_view word)
{
    int character = -1;
    for (const char byte : word) {
        if (IsContinuation(byte))
            continue;
        ++character;
        if ((byte == ' ') != (character % 2 == 1))
            return false;
    }
    return character >= 2;
}

bool IsSpace(std::string_view text, std::size_t at)
{
    return std::string_view(" \t\n\v\f\r").find(text[at]) != std::string_view::npos
        || text.substr(at, NoBreakSpace.size()) == NoBreakSpace;
}

// Trimmed, with every run of spaces of any kind made one plain space.
std::string Simplified(std::string_view text)
{
    std::string simple;
    bool space = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsSpace(text, at)) {
            space = !simple.empty();
            if (text[at] != ' ' && text.substr(at, NoBreakSpace.size()) == NoBreakSpace)
                at += NoBreakSpace.size() - 1;
            continue;
        }
        if (std::exchange(space, false))
            simple += ' ';
        simple += text[at];
    }
    return simple;
}

} // namespace

std::string Spoken(std::string_view caption)
{
    std::string joined;
    for (std::size_t start = 0; start <= caption.size();) {
        const std::size_t end = std::min(caption.find("  ", start), caption.size());
        std::string word(caption.substr(start, end - start));
        if (SpeltOut(word))
            std::erase(word, ' ');
        if (!word.empty())
            joined.append(joined.empty() ? "" : " ").append(word);
        start = end + 2;
    }
    return Simplified(joined);
}

} // namespace toolkit
