// The text of SDL's message box, wrapped to fit the screen. SDL's box is as wide as its
// longest line, and a line that names the folders tried runs to 160 characters: on a
// 1024-pixel screen the box was the whole width and the end of the hint was cut off.
#include "platform/sdl/message_box_internal.h"

#include <algorithm>

namespace {

// Where a line of at most `columns` characters ends within `rest`: after the last space
// that fits, else after the last '/' (a long path), else at the column itself.
std::size_t break_at(const std::string& rest, std::size_t columns)
{
    if (rest.size() <= columns) return rest.size();
    const std::size_t space = rest.rfind(' ', columns);
    if (space != std::string::npos && space > 0) return space;
    const std::size_t slash = rest.rfind('/', columns - 1);
    if (slash != std::string::npos && slash > 0) return slash + 1;
    return columns;
}

void wrap_line(const std::string& line, std::size_t columns, std::string* out)
{
    std::string rest = line;
    while (rest.size() > columns) {
        const std::size_t end = break_at(rest, columns);
        *out += rest.substr(0, end) + "\n";
        rest.erase(0, end);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);  // the space broken at
    }
    *out += rest;
}

}  // namespace

std::string message_box_wrap(const std::string& text, int columns)
{
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
    std::string wrapped;
    std::size_t from = 0;
    for (;;) {
        const std::size_t newline = text.find('\n', from);
        wrap_line(text.substr(from, newline - from), width, &wrapped);
        if (newline == std::string::npos) break;
        wrapped += "\n";
        from = newline + 1;
    }
    return wrapped;
}

int message_box_columns(int screen_width)
{
    // At most 60 % of the screen, in characters of the box's font (7.1 pixels on average
    // in a line of paths, measured; 8 keeps a margin), less the box's margins (2 x 10 px);
    // 80 where the screen is unknown.
    constexpr int CHARACTER_PX = 8;
    constexpr int MARGINS_PX = 20;
    if (screen_width <= 0) return 80;
    return std::max(20, (screen_width * 6 / 10 - MARGINS_PX) / CHARACTER_PX);
}
