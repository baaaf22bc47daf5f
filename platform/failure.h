// Why the display could not be had, for the user: the display that was tried and the
// reason, as one line without a newline. The display services keep it as they fail; the
// program reads it after an open of the display has failed.
#pragma once

// Empty when no display service has failed.
const char* platform_display_failure();
