// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionlines.h"

#include <algorithm>

namespace toolkit {

std::vector<std::wstring> CaptionLines(
    std::wstring_view caption, int width, const std::function<int(std::wstring_view)> &measure)
{
    const auto fits = [&](std::wstring_view text) { return measure(text) <= width; };

    std::vector<std::wstring> lines;
    std::wstring line;
    // Splitting at U+0020 alone leaves every no-break space inside its word. A run of spaces
    // gives empty words, which keep the run whole within a line.
    for (std::size_t start = 0; start <= caption.size();) {
        const std::size_t end = std::min(caption.find(L' ', start), caption.size());
        const std::wstring_view word = caption.substr(start, end - start);
        start = end + 1;

        std::wstring joined = line.empty() ? std::wstring(word) : line + L' ' + std::wstring(word);
        if (line.empty() || fits(joined)) {
            line = std::move(joined);
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
        while (line.size() > 1 && !fits(line)) {
            std::size_t letters = 1;
            while (fits(std::wstring_view(line).substr(0, letters + 1)))
                ++letters;
            lines.push_back(line.substr(0, letters));
            line.erase(0, letters);
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

} // namespace toolkit
