// Inside the layer: who is told of each message box, for the test hooks, and how its text
// is wrapped to fit the screen.
#pragma once

#include <string>

using MessageBoxWatch = void (*)(const char* text, const char* caption);

// Every MessageBoxA hands its text and caption (null: none given) to watch first, shown
// or not; null: nobody is told.
extern MessageBoxWatch message_box_watch;

// The text with each line longer than `columns` characters broken at spaces (else after a
// '/', else at the column); the lines that the text has kept as they are.
std::string message_box_wrap(const std::string& text, int columns);
// How many characters a line of the box may have on a screen of that width in pixels
// (0: unknown), so that the box takes at most about 60 % of it.
int message_box_columns(int screen_width);
