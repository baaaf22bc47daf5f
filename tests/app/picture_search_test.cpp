// Where demo and demo-render find their pictures, as a user meets it: each program is
// copied into an install of the test's own (bin/ beside share/softrender) and started
// from a folder of the test's own, so that every place of the search is a real folder.
// demo runs without any display: when it gets past its pictures it ends at the display
// ("could not initialize directdraw"), which shows that they were found.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The name serves three times: as the file name of the copy in prefix/bin, as the prefix expected
// on every error line, and to choose the extra arguments and checks that differ between the two
// programs.
struct Program {
    const char* name;
    const char* path;
};

// Without DEMO_PATH the table holds demo-render alone, and the test below runs its cases for that
// program only.
const Program PROGRAMS[] = {
    {"demo-render", DEMO_RENDER_PATH},
#ifdef DEMO_PATH
    {"demo", DEMO_PATH},
#endif
};

enum class Found { yes, no };

using Setup = void (*)(const fs::path& work, const fs::path& installed);

// One arrangement of the folders and what a program must make of it. The setup runs after a fresh
// install, so it only has to describe how it departs from a complete one.
struct Case {
    const char* what;
    Setup setup;
    const char* args;  // before the program's own
    Found found;
    // Expected at the very start of stderr, in this order, each with the program's name in front.
    // An empty list asks for no particular line.
    std::vector<std::string> lines;  // {WORK} and {BESIDE} stand for those folders
};

void copy_pictures(const fs::path& to)
{
    fs::create_directories(to);
    for (const char* name : {"texture.jpg", "image.jpg", "text.jpg"}) {
        fs::copy_file(fs::path(DEMO_DATA_DIR) / name, to / name,
                      fs::copy_options::overwrite_existing);
    }
}

// The file has to go first, since create_directories fails where a regular file holds the name.
// Neither call needs the folder to exist: a missing file is no error to remove, and missing
// parents are created.
void make_directory_texture(const fs::path& folder)
{
    fs::remove(folder / "texture.jpg");
    fs::create_directories(folder / "texture.jpg");
}

class PictureSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir_.empty());
        // Pictures in the build's real data folder would turn the cases that expect a failure into
        // successes, so the test is skipped, not failed.
        if (fs::exists(fs::path(DEMO_INSTALLED_DATA_DIR) / "texture.jpg")) {
            GTEST_SKIP() << "pictures are installed in " DEMO_INSTALLED_DATA_DIR
                            ", which every search below would find";
        }
    }

    // The program installed afresh with its pictures, and an empty working folder.
    void install(const Program& program)
    {
        // Both trees are wiped because the setups delete pictures and leave directories or a FIFO
        // behind, which would otherwise decide the next case. The very first call finds nothing to
        // remove, which is no error.
        fs::remove_all(dir_ / "prefix");
        fs::remove_all(work_);
        fs::create_directories(dir_ / "prefix/bin");
        fs::create_directories(work_);
        // A copy, not a link: the program resolves links in its own path, so a link would lead it
        // back to the build's folder and away from this prefix.
        fs::copy_file(program.path, dir_ / "prefix/bin" / program.name);
        copy_pictures(beside());
    }

    // As the program names it, from its own path with every link and ".." resolved.
    fs::path beside() const
    {
        // weakly_canonical accepts a path whose end does not exist. That matters twice: install()
        // asks before the folder is created, and expand() asks after a setup has removed it.
        return fs::weakly_canonical(dir_ / "prefix/bin" / DEMO_DATA_FROM_BIN);
    }

    Outcome run(const Program& program, const std::string& args)
    {
        // demo-render gets a fixed clock value and an output file whose presence can be checked;
        // demo takes no such options here.
        const std::string own =
            std::string(program.name) == "demo-render" ? " --ticks 0 --out frame.raw" : "";
        // With both display variables unset and SDL held to its x11 driver, demo cannot open a
        // window even on a desktop machine. The program's path is quoted, but args is left to the
        // shell to split, so "--data pictures" arrives as two words, and pictures is looked up
        // below work_.
        return run_in(work_, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " +
                                 std::string(DEMO_RENDER_EMULATOR) + " '" +
                                 (dir_ / "prefix/bin" / program.name).string() + "' " + args + own);
    }

    std::string expand(std::string line) const
    {
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"{BESIDE}", beside()},
                                         {"{INSTALLED}", DEMO_INSTALLED_DATA_DIR}}) {
            // Searches again from the start after each replacement, so a key may occur more than
            // once. A value must not contain its own key, or the loop would never end.
            for (std::size_t at; (at = line.find(key)) != std::string::npos;) {
                line.replace(at, key.size(), value);
            }
        }
        return line;
    }

    // Members are initialised in the order declared: dir_ takes its path from scratch_, and work_
    // is built from dir_, so the three must stay in this order.
    ScratchDir scratch_{"picture-search"};
    const fs::path& dir_ = scratch_.path();
    const fs::path work_ = dir_ / "work";
};

// "data, INSTALLED or BESIDE" with the places of this build.
std::string tried()
{
    // A build with an empty installed folder names two places instead of three. The braces stay in
    // the text until expand() fills them in.
    const std::string installed = DEMO_INSTALLED_DATA_DIR;
    return installed.empty() ? "data or {BESIDE}" : "data, {INSTALLED} or {BESIDE}";
}

TEST_F(PictureSearch, BothProgramsFindThePicturesAndSayWhyNot)
{
    const std::string nowhere =
        "no usable texture.jpg in " + tried() + "; name the pictures' folder with --data DIR";
    const Case cases[] =
        {
            {"an empty working folder: the installed pictures",
             [](const fs::path&, const fs::path&) {},
             "",
             Found::yes,
             {}},
            {"data/ below the working folder comes first",
             [](const fs::path& work, const fs::path& installed) {
        copy_pictures(work / "data");
        // Leaves the installed set incomplete, so a successful run must have taken its pictures
        // from data/.
        fs::remove(installed / "image.jpg");
             },
             "",
             Found::yes,
             {}},
            {"--data DIR comes before all",
             [](const fs::path& work, const fs::path& installed) {
        copy_pictures(work / "pictures");
        // Now data/ is unusable and the installed set incomplete, leaving only the named folder.
        // As demo-render's stderr must also be empty, a complaint about data/ would fail the case
        // too.
        make_directory_texture(work / "data");
        fs::remove(installed / "image.jpg");
             },
             "--data pictures",
             Found::yes,
             {}},
               {"an unusable texture in data/ is named and passed over",
                [](const fs::path& work, const fs::path&) {
        copy_pictures(work / "data");
        make_directory_texture(work / "data");
                },
                "",
                Found::yes,
                {"data/texture.jpg: a directory, not a regular file"}},
        {"an unusable installed texture is named",
         [](const fs::path&, const fs::path& installed) { make_directory_texture(installed); },
         "",
         Found::no,
         {"{BESIDE}/texture.jpg: a directory, not a regular file", nowhere}},
        {"an unreadable FIFO in data/ and nothing installed",
         [](const fs::path& work, const fs::path& installed) {
        fs::create_directory(work / "data");
        // Nobody ever writes to this FIFO, so a program that opened it for reading in the ordinary
        // way would hang; it has to be recognised by its type.
        ASSERT_EQ(mkfifo((work / "data/texture.jpg").c_str(), 0600), 0);
        fs::remove_all(installed);
         },
         "",
         Found::no,
         {"data/texture.jpg: a FIFO, not a regular file", nowhere}},
        {"no pictures anywhere",
         [](const fs::path&, const fs::path& installed) { fs::remove_all(installed); },
         "",
         Found::no,
         {nowhere}},
        };
    for (const Program& program : PROGRAMS) {
        for (const Case& c : cases) {
            install(program);
            // Runs between install() and run(): it alters the fresh install that the program is
            // about to search.
            c.setup(work_, beside());
            const Outcome r = run(program, c.args);
            const std::string what = std::string(program.name) + ", " + c.what;
            std::string said;
            for (const std::string& line : c.lines) {
                said += std::string(program.name) + ": " + expand(line) + "\n";
            }
            // Only the beginning is compared, because demo goes on to report the display it could
            // not open.
            EXPECT_EQ(r.err.substr(0, said.size()), said) << what << "\n" << r.err;
            const bool loaded = r.err.find("could not load texture") == std::string::npos;
            EXPECT_EQ(loaded, c.found == Found::yes) << what << "\n" << r.err;
            if (std::string(program.name) == "demo-render") {
                EXPECT_EQ(r.status, c.found == Found::yes ? 0 : 1) << what << "\n" << r.err;
                EXPECT_EQ(fs::exists(work_ / "frame.raw"), c.found == Found::yes) << what;
                if (c.found == Found::yes) {
                    // On success demo-render may say nothing beyond the expected lines, which the
                    // comparison of the beginning alone would let through.
                    EXPECT_EQ(r.err, said) << what;
                }
            } else {
                // demo exits with 1 whether the pictures or the display stopped it, so only the
                // message tells the two apart.
                EXPECT_EQ(r.status, 1) << what;
                EXPECT_EQ(r.err.find("could not initialize directdraw") != std::string::npos,
                          c.found == Found::yes)
                    << what << "\n"
                    << r.err;
            }
        }
    }
}

}  // namespace
