// Where the demo's pictures are read from. The first of these that applies wins: the
// folder given on the command line; data/ below the working directory when it holds
// texture.jpg; the installed data folder; the data folder beside the program, where a
// build tree and a relocated install keep it.
#pragma once

#include <string>

struct DataSearch {
    std::string given;      // from --data; empty when not given
    std::string working;    // the working directory's own data folder
    std::string installed;  // the data folder of the install, fixed when the program is built
    std::string beside;     // the data folder relative to the program's own folder
};

// The folder to read from. When no candidate holds texture.jpg the working directory's
// folder is the answer, so that the failure names the file where it was first looked for.
std::string data_dir_search(const DataSearch& search);

// The search for the program at program_path (its executable's path, as the system or,
// failing that, argv[0] gives it).
std::string data_dir_find(const std::string& given, const std::string& program_path);
