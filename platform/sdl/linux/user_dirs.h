// Reading the desktop's user-dirs file, whose lines name the user's folders in a
// shell-like form: XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path in quotes.
#pragma once

#include <string>

// The folder that the file's text names for key (such as "XDG_PICTURES_DIR"), $HOME at
// its start replaced by home; the last line for the key counts, and lines starting with
// '#' are comments. Empty when the key is missing or its value is neither absolute nor
// under $HOME, or names $HOME itself (the desktop's way to turn a folder off).
std::string user_dirs_folder(const std::string& text, const std::string& key,
                             const std::string& home);
