// The user's own folders, as the desktop names them.
#pragma once

#include <string>

// The folder the user keeps pictures in, when the system names one that exists: on
// Linux XDG_PICTURES_DIR of the user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs), else ~/Pictures; on Windows the user's Pictures folder.
// Empty when there is none.
std::string platform_pictures_folder();
