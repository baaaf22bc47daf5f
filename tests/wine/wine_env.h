// Running the Windows programs under Wine from a test: the test's own prefix, quiet, with
// no add-on installers (they would reach for the network), and Windows paths for files.
#pragma once

#include <filesystem>
#include <string>

// Sets the environment that every Wine process started from here inherits.
void wine_use_prefix();

// Ends the prefix's Wine server and waits for it. Its desktop process keeps the X display
// it was started on, so a test that starts an X server of its own calls this first and
// last.
void wine_stop();

// The same file as Wine's programs see it: the drive Z: is the Unix root.
std::string windows_path(const std::filesystem::path& path);
