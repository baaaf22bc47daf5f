// Inside the layer: who is told of each message box, for the test hooks.
#pragma once

using MessageBoxWatch = void (*)(const char* text, const char* caption);

// Every MessageBoxA hands its text and caption (null: none given) to watch first, shown
// or not; null: nobody is told.
extern MessageBoxWatch message_box_watch;
