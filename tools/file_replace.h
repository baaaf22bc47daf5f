// Putting a finished file in the place of another in one step, as the last step of an
// atomic write: readers see either the old file or the whole new one.
#pragma once

// Renames from to to, replacing a file already named to. 0 on success; -1 with errno set.
int file_replace(const char* from, const char* to);
