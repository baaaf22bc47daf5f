// Where the pictures are read from, for the demo and demo-render alike. The first of
// these that applies wins: the folder given on the command line; data/ below the working
// directory when it holds texture.jpg; the installed data folder; the data folder beside
// the program, where a build tree, a relocated install and the Windows programs keep it.
#pragma once

#include <string>
#include <vector>

struct DataSearch {
    std::string given;      // from --data; empty when not given
    std::string working;    // the working directory's own data folder
    std::string installed;  // the data folder of the install, fixed when the program is built
    std::string beside;     // the data folder relative to the program's own folder
};

struct DataFolder {
    std::string dir;  // the folder to read from; empty when no folder holds the texture
    std::vector<std::string> tried;     // the folders looked in, in order
    std::vector<std::string> unusable;  // "FOLDER/texture.jpg: reason" for each folder
                                        // passed over for a texture that cannot be read
};

// The folder to read from. A folder counts when its texture.jpg is a regular file that
// can be read; one whose texture.jpg exists but cannot be used is passed over with its
// reason kept.
DataFolder data_dir_search(const DataSearch& search);

// The search for the program at program_path (its executable's path, as the system or,
// failing that, argv[0] gives it).
DataFolder data_dir_find(const std::string& given, const std::string& program_path);

// What the user is told, one line each (no newlines): why each unusable folder was passed
// over and, when no folder was found, which folders were tried and what to do.
std::vector<std::string> data_dir_lines(const DataFolder& found);

// data_dir_find, with why each unusable folder was passed over said on stderr after
// "program: ". The folder; or empty, with *failure set to the line that says which folders
// were tried and what to do, for the caller's own failure report.
std::string data_dir_choose(const char* program, const std::string& given,
                            const std::string& program_path, std::string* failure);
