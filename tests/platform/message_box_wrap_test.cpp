// The failure box's text wrapped to fit the screen: lines broken at spaces, long paths
// after a '/', the text's own lines kept, and the width taken from the screen's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/sdl/message_box_internal.h"

namespace {

TEST(MessageBoxWrap, LongLinesBreakAtSpacesThenAfterSlashes)
{
    const struct {
        const char* text;
        int columns;
        const char* wrapped;
    } cases[] = {
        {"short enough", 12, "short enough"},
        {"one two three", 8, "one two\nthree"},
        {"one two three", 7, "one two\nthree"},
        {"first line\nsecond line here", 11, "first line\nsecond line\nhere"},
        {"in /usr/share/softrender or x", 12, "in\n/usr/share/\nsoftrender\nor x"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"", 10, ""},
        {"a\n\nb", 1, "a\n\nb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message_box_wrap(c.text, c.columns), c.wrapped) << c.text << " at " << c.columns;
    }
}

// The line that names the folders tried, as a 1024-pixel screen gets it: no line longer
// than the columns, every word of it still there in its order.
TEST(MessageBoxWrap, TheFoldersHintFitsASmallScreenWhole)
{
    const std::string hint =
        "could not load texture\nno usable texture.jpg in data, /usr/local/share/softrender or "
        "/home/someone/.local/share/softrender; name the pictures' folder with --data DIR";
    const int columns = message_box_columns(1024);
    EXPECT_LE(columns * 8 + 20, 1024 * 6 / 10);
    const std::string wrapped = message_box_wrap(hint, columns);
    std::istringstream lines(wrapped);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << line;
    }
    std::string joined = wrapped;
    for (char& ch : joined) ch = ch == '\n' ? ' ' : ch;
    std::string flat = hint;
    for (char& ch : flat) ch = ch == '\n' ? ' ' : ch;
    EXPECT_EQ(joined, flat);
    EXPECT_EQ(message_box_columns(0), 80);  // no screen known
}

}  // namespace
