// demo-render as a user runs it: its options, its files and its failures.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/pictures.h"
#include "display/convert/convert.h"
#include "picture/png/frame_png.h"
#include "support/frame_drawer.h"
#include "support/run_command.h"
#include "support/scratch_dir.h"
#include "tests/app/png_pixels.h"
#include "tests/picture/test_support.h"

namespace fs = std::filesystem;

// demo-render as the tests run it: through the emulator of a cross build, and there on
// one thread (DEMO_RENDER_JOBS), which the emulator can run.
#define RENDER_COMMAND DEMO_RENDER_EMULATOR " '" DEMO_RENDER_PATH "' " DEMO_RENDER_JOBS

namespace {

constexpr bool EMULATED = sizeof DEMO_RENDER_EMULATOR > 1;

class DemoRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir_.empty());
        fs::create_directory(dir_ / "data");
        for (const char* name : {"texture.jpg", "image.jpg", "text.jpg"}) {
            fs::copy_file(fs::path(DEMO_DATA_DIR) / name, dir_ / "data" / name);
        }
    }

    // environment: assignments put before the command, such as "DEMO_SIMD=scalar".
    Outcome run(const std::string& args, const std::string& environment = "")
    {
        return run_in(dir_, environment + " " RENDER_COMMAND " " + args);
    }

    // Names in the folder (the test's own unless named) other than the pictures, the
    // captured output and the finished frames: FRAMES-NNNN.png ending in the picture's
    // last chunk, or FRAMES-NNNN.raw of the right size. What a run must not leave behind.
    std::vector<std::string> leftovers(const std::string& frames = "", fs::path folder = {})
    {
        if (folder.empty()) folder = dir_;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const bool frame = !frames.empty() && name.rfind(frames + "-", 0) == 0 &&
                               name.size() == frames.size() + 9 && is_whole_frame(entry.path());
            if (name != "data" && name != "stderr.txt" && !frame) names.push_back(name);
        }
        return names;
    }

    static bool is_whole_frame(const fs::path& file)
    {
        if (file.extension() == ".raw") return fs::file_size(file) == FRAME_PIXELS * 4;
        static const std::string IEND("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        const std::string bytes = read_file(file);
        return bytes.size() > IEND.size() &&
               bytes.compare(bytes.size() - IEND.size(), IEND.size(), IEND) == 0;
    }

    // The frames FRAMES-NNNN.* in folder, removed.
    static int remove_frames(const std::string& frames, const fs::path& folder)
    {
        int removed = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind(frames + "-", 0) == 0) {
                fs::remove(entry.path());
                ++removed;
            }
        }
        return removed;
    }

    // Waits (up to 5 s) for file to appear: the program started by start() is then past
    // its set-up, its signal dispositions included, and in the middle of its sequence.
    static void wait_for_file(const fs::path& file)
    {
        for (int i = 0; i < 5000 && !fs::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Waits for the process started by start(); its raw wait status.
    static int wait_for(pid_t pid)
    {
        int raw = 0;
        EXPECT_EQ(waitpid(pid, &raw, 0), pid);
        return raw;
    }

    // demo-render started in the folder, not waited for; its process id.
    pid_t start(const std::string& args, const std::string& environment = "")
    {
        const std::string env = environment.empty() ? "" : "env " + environment + " ";
        const std::string cmd = "cd '" + dir_.string() + "' && exec " + env + RENDER_COMMAND " " +
                                args + " 2>stderr.txt";
        // posix_spawn rather than fork and exec: under qemu-user (a cross build's tests) a
        // child forked from the emulated test never gets to its exec.
        const char* const argv[] = {"sh", "-c", cmd.c_str(), nullptr};
        pid_t pid = -1;
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv),
                        environ) != 0) {
            return -1;
        }
        return pid;
    }

    // The ways a frame file is made, as environment assignments for run and start: where
    // the file system has unnamed files (the test's own folder), and where it has not.
    static std::vector<std::string> file_ways()
    {
#ifdef NO_TMPFILE_PATH
        return {"", "LD_PRELOAD='" NO_TMPFILE_PATH "'"};
#else
        return {""};
#endif
    }

    // The frame drawn in this process from the same pictures.
    std::vector<Pixel> frame_at(std::uint32_t ticks)
    {
        FrameDrawer drawer((dir_ / "data").string());
        EXPECT_TRUE(drawer.loaded());
        return drawer.frame_at(ticks);
    }

    ScratchDir scratch_{"demo-render-test"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(DemoRender, RawAtEveryDepthHoldsTheConvertedFrame)
{
    const std::uint32_t ticks = 2718281;
    const std::vector<Pixel> frame = frame_at(ticks);
    for (const std::uint32_t depth : {32u, 24u, 16u, 15u}) {
        const std::string out = "f" + std::to_string(depth) + ".raw";
        const Outcome r = run("--ticks " + std::to_string(ticks) + " --depth " +
                              std::to_string(depth) + " --out " + out);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::uint32_t bpp = converter_bytes_per_pixel(depth);
        std::string expected(FRAME_PIXELS * bpp, '\0');
        const LineConverter convert = kernels_converter(kernels_for(SimdLevel::scalar), depth);
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            convert(reinterpret_cast<std::uint8_t*>(&expected[y * FRAME_WIDTH * bpp]),
                    &frame[y * FRAME_WIDTH], FRAME_WIDTH * 4);
        }
        EXPECT_EQ(read_file(dir_ / out), expected) << "depth " << depth;
    }
}

TEST_F(DemoRender, DataDirectoryCanBeNamed)
{
    fs::rename(dir_ / "data", dir_ / "pictures");
    const Outcome r = run("--data pictures --ticks 5 --out a.raw");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir_ / "a.raw"), FRAME_PIXELS * 4);
    // A folder given is not searched past, even when it holds nothing.
    const Outcome empty = run("--data nowhere --ticks 5 --out b.raw");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(
        empty.err,
        "demo-render: nowhere/texture.jpg: No such file or directory\ncould not load texture\n");
    EXPECT_FALSE(fs::exists(dir_ / "b.raw"));
}

TEST_F(DemoRender, PngAndNumberedSequence)
{
    const Outcome r = run("--ticks 1000 --depth 16 --out anim.png --count 3 --step 40");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"anim-0000.png", "anim-0001.png", "anim-0002.png"}) {
        EXPECT_EQ(read_file(dir_ / name).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
    }
    ASSERT_EQ(run("--ticks 1000 --out seq.raw --count 2 --step 40").status, 0);
    ASSERT_EQ(run("--ticks 1040 --out one.raw").status, 0);
    EXPECT_EQ(read_file(dir_ / "seq-0001.raw"), read_file(dir_ / "one.raw"));
}

TEST_F(DemoRender, EveryInstructionSetWritesTheSameBytes)
{
    ASSERT_EQ(run("--ticks 99999 --out scalar.raw --simd scalar").status, 0);
    for (const char* level : {"sse2", "avx2"}) {
        const std::optional<SimdLevel> l = simd_parse(level);
        ASSERT_TRUE(l.has_value());
        if (kernels_for(*l).level != *l) continue;
        const std::string out = std::string(level) + ".raw";
        ASSERT_EQ(run("--ticks 99999 --out " + out + " --simd " + level).status, 0);
        EXPECT_EQ(read_file(dir_ / out), read_file(dir_ / "scalar.raw")) << level;
    }
}

TEST_F(DemoRender, DemoSimdLowersTheLevelAndAnUnknownValueIsNamed)
{
    ASSERT_EQ(run("--ticks 4242 --out best.raw").status, 0);
    const Outcome scalar = run("--ticks 4242 --out scalar.raw", "DEMO_SIMD=scalar");
    EXPECT_EQ(scalar.status, 0);
    EXPECT_EQ(scalar.err, "");
    EXPECT_EQ(read_file(dir_ / "scalar.raw"), read_file(dir_ / "best.raw"));

    const Outcome bogus = run("--ticks 4242 --out bogus.raw", "DEMO_SIMD=bogus");
    EXPECT_EQ(bogus.status, 0);
    EXPECT_EQ(std::count(bogus.err.begin(), bogus.err.end(), '\n'), 1) << bogus.err;
    EXPECT_NE(bogus.err.find("DEMO_SIMD=bogus"), std::string::npos) << bogus.err;
    EXPECT_NE(bogus.err.find("scalar, sse2, avx2"), std::string::npos) << bogus.err;
    EXPECT_NE(bogus.err.find(simd_name(simd_supported())), std::string::npos) << bogus.err;
    EXPECT_EQ(read_file(dir_ / "bogus.raw"), read_file(dir_ / "best.raw"));

    // --simd wins: the environment is not read.
    const Outcome option = run("--ticks 4242 --out option.raw --simd scalar", "DEMO_SIMD=bogus");
    EXPECT_EQ(option.status, 0);
    EXPECT_EQ(option.err, "");
    EXPECT_EQ(read_file(dir_ / "option.raw"), read_file(dir_ / "best.raw"));
}

// Each bad command line names the argument that is wrong on the first line, then gives
// the usage line and the pointer to --help, and writes nothing.
TEST_F(DemoRender, BadOptionsNameTheArgumentAndGiveTheUsageLine)
{
    const struct {
        const char* args;
        const char* named;
    } cases[] = {
        {"", "--ticks"},
        {"--ticks 1", "--out"},
        {"--out a.raw", "--ticks"},
        {"--ticks 1 --out a.bmp", "a.bmp"},
        {"--ticks -1 --out a.raw", "--ticks"},
        {"--ticks 4294967296 --out a.raw", "4294967296"},
        {"--ticks 1x --out a.raw", "1x"},
        {"--ticks 1 --depth 8 --out a.raw", "--depth"},
        {"--ticks 1 --out a.raw --frobnicate 3", "--frobnicate"},
        {"--ticks 1 --out a.raw stray", "stray"},
        {"--ticks 1 --out a.raw --count 0", "--count"},
        {"--ticks 1 --out a.raw --count 100001", "--count"},
        {"--ticks 1 --out a.raw --count 4294967295", "4294967295"},
        {"--ticks 1 --out a.raw --simd mmx", "--simd"},
        {"--ticks 1 --out", "--out"},
        {"--ticks=1 --out=a.raw --depth=12", "--depth"},
        {"--ticks 1 --out a.raw --count 2 --fps 0", "--fps"},
        {"--ticks 1 --out a.raw --count 2 --fps 1001", "1001"},
        {"--ticks 1 --out a.raw --count 2 --fps 25 --step 40", "--step"},
        {"--ticks 1 --out a.raw --scale 0", "--scale"},
        {"--ticks 1 --out a.raw --scale 9", "'9'"},
        {"--ticks 1 --out a.txt", "or - for stdout"},
        {"--ticks 1 --out a.raw -v", "'-v'"},
        {"--ticks 1 --out a.raw --jobs 0", "--jobs"},
        {"--ticks 1 --out a.raw --jobs 65", "'65'"},
        {"--ticks 1 --out a.png --png-level 10", "--png-level"},
        {"--ticks 1 --out a.png --png-level=-1", "'-1'"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        const std::size_t end = r.err.find('\n');
        ASSERT_NE(end, std::string::npos) << c.args;
        const std::string first = r.err.substr(0, end);
        EXPECT_EQ(first.rfind("demo-render: ", 0), 0u) << first;
        EXPECT_NE(first.find(c.named), std::string::npos) << first;
        EXPECT_EQ(r.err.substr(end + 1).rfind("usage: demo-render", 0), 0u) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << c.args;
        const std::string last = "\nTry 'demo-render --help' for more information.\n";
        ASSERT_GT(r.err.size(), last.size()) << c.args;
        EXPECT_EQ(r.err.substr(r.err.size() - last.size()), last) << c.args;
        EXPECT_FALSE(fs::exists(dir_ / "a.raw")) << c.args;
    }
}

// Help and version go to stdout with status 0, in long and short forms; when stdout
// cannot take them, the write error is named and the status is 1.
TEST_F(DemoRender, HelpAndVersionAnswerOnStdout)
{
    const struct {
        const char* args;
        int status;
        const char* out_starts;  // the start of out.txt, where the case writes stdout
        const char* out_holds;   // somewhere in out.txt
        const char* err;
    } cases[] = {
        {"--help >out.txt", 0, "usage: demo-render", "--count N", ""},
        {"-h --frobnicate >out.txt", 0, "usage: demo-render", "-V, --version", ""},
        {"--ticks 1 --out a.raw --help >out.txt", 0, "usage: demo-render", "--help", ""},
        {"--version >out.txt", 0, "demo-render ", "\nReleased under the MIT licence.\n", ""},
        {"-V >out.txt", 0, "demo-render ", "MIT", ""},
        {"--help >/dev/full", 1, "", "",
         "demo-render: could not write to standard output: No space left on device\n"},
        {"-V >/dev/full", 1, "", "",
         "demo-render: could not write to standard output: No space left on device\n"},
    };
    for (const auto& c : cases) {
        fs::remove(dir_ / "out.txt");
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        const std::string out = read_file(dir_ / "out.txt");
        EXPECT_EQ(out.rfind(c.out_starts, 0), 0u) << c.args << ": " << out;
        EXPECT_NE(out.find(c.out_holds), std::string::npos) << c.args << ": " << out;
        EXPECT_FALSE(fs::exists(dir_ / "a.raw")) << c.args;
    }
}

// The temporary file has a short name of its own beside the output, so output names up
// to the folder's limit work, and the values of the option form --opt=value are read.
TEST_F(DemoRender, OutputNamesUpToTheFoldersLimitAreWritten)
{
    for (const std::size_t length : {std::size_t{250}, std::size_t{255}}) {
        const std::string name = std::string(length - 4, 'n') + ".raw";
        const Outcome r = run("--ticks=7 --out=" + name);
        EXPECT_EQ(r.status, 0) << length << ": " << r.err;
        EXPECT_EQ(fs::file_size(dir_ / name), FRAME_PIXELS * 4) << length;
        fs::remove(dir_ / name);
    }
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Each case spoils one picture; demo-render names the file and the reason, then gives
// the program's own message, and writes nothing. Files that would cost much to read or
// decode (a FIFO, a device, a 2 GiB file, a huge header) are refused before that.
TEST_F(DemoRender, BadPicturesWriteNothing)
{
    using Spoil = void (*)(const fs::path& data);
    struct Case {
        const char* what;
        Spoil spoil;
        const char* line;
    };
    const Case cases[] =
        {
            {"missing image", [](const fs::path& d) { fs::remove(d / "image.jpg"); },
             "data/image.jpg: No such file or directory"},
            {"text not a picture",
             [](const fs::path& d) { std::ofstream(d / "text.jpg") << "hello"; },
             "data/text.jpg: not a JPEG file"},
            {"texture of the wrong size",
             [](const fs::path& d) {
        fs::copy_file(d / "image.jpg", d / "texture.jpg", fs::copy_options::overwrite_existing);
             },
             "data/texture.jpg: 320x240, the texture must be 256x256"},
            {"background of the wrong size",
             [](const fs::path& d) {
        fs::copy_file(d / "texture.jpg", d / "image.jpg", fs::copy_options::overwrite_existing);
             },
             "data/image.jpg: 256x256, the background must be 320x240"},
               {"texture a huge progressive header",
                [](const fs::path& d) {
        write_file(
            d / "texture.jpg",
            with_frame_size(header_only(encode_jpeg(
                                {16, 16, 3, JpegKind::Progressive, 75},
                                [](int, std::uint8_t* line) { std::fill(line, line + 48, 7); })),
                            16384, 4096));
                },
                "data/texture.jpg: 16384x4096, the texture must be 256x256"},
        {"texture a FIFO",
         [](const fs::path& d) {
        fs::remove(d / "texture.jpg");
        mkfifo((d / "texture.jpg").c_str(), 0600);
         },
         "data/texture.jpg: a FIFO, not a regular file"},
        {"image the zero device",
         [](const fs::path& d) {
        fs::remove(d / "image.jpg");
        fs::create_symlink("/dev/zero", d / "image.jpg");
         },
         "data/image.jpg: a device, not a regular file"},
        {"text a 2 GiB file",
         [](const fs::path& d) { fs::resize_file(d / "text.jpg", std::uintmax_t{2} << 30); },
         "data/text.jpg: 2147483648 bytes, more than the 4 MiB a picture file may have"},
        };
    const fs::path data = dir_ / "data";
    const fs::path good = dir_ / "good";
    fs::copy(data, good);
    for (const Case& c : cases) {
        fs::remove_all(data);
        fs::copy(good, data);
        c.spoil(data);
        std::ofstream(dir_ / "keep.raw") << "previous contents";
        // Named, so that the search does not pass over a folder whose texture is spoilt.
        const Outcome kept = run("--data data --ticks 1 --out keep.raw");
        EXPECT_EQ(kept.status, 1) << c.what;
        EXPECT_EQ(kept.err, "demo-render: " + std::string(c.line) + "\ncould not load texture\n")
            << c.what;
        EXPECT_EQ(read_file(dir_ / "keep.raw"), "previous contents") << c.what;
        EXPECT_EQ(run("--data data --ticks 1 --out fresh.png").status, 1) << c.what;
        EXPECT_FALSE(fs::exists(dir_ / "fresh.png")) << c.what;
    }
}

// A signal in the middle of a sequence ends it as the signal does, and leaves the frames
// that were finished and nothing else: no temporary file, no partial frame. The moments
// are counted from the start (0 ms: before the program has set itself up) or from the
// first frame's file, within the frames that follow (on one thread a PNG frame takes
// about 10 ms, so 0 to 33 ms fall through the next three). SIGPIPE, which a closed stderr
// pipe sends, is ignored, so that the run goes on to its end. Each case is tried in
// every way a frame file is made.
TEST_F(DemoRender, SignalsDuringASequenceLeaveOnlyFinishedFrames)
{
    enum From { start_of_run, first_frame };
    const struct {
        const char* out;  // the sequence's name, which gives its format
        int sig;
        From from;
        int delay_ms;
    } cases[] = {
        {"s.raw", SIGTERM, start_of_run, 0}, {"s.raw", SIGINT, start_of_run, 3},
        {"s.raw", SIGHUP, start_of_run, 17}, {"s.raw", SIGTERM, start_of_run, 41},
        {"s.raw", SIGINT, start_of_run, 90}, {"s.raw", SIGHUP, first_frame, 0},
        {"p.png", SIGUSR1, first_frame, 0},  {"p.png", SIGTERM, first_frame, 2},
        {"p.png", SIGINT, first_frame, 7},   {"p.png", SIGTERM, first_frame, 19},
        {"p.png", SIGINT, first_frame, 27},  {"p.png", SIGUSR1, first_frame, 33},
        {"p.png", SIGPIPE, first_frame, 5},
    };
    for (const std::string& way : file_ways()) {
        for (const auto& c : cases) {
            const fs::path out(c.out);
            const std::string name = out.stem().string();
            // Raw frames are written faster than any of the moments; PNG frames are few,
            // so that the run that goes on to its end is short.
            const int frames = out.extension() == ".raw" ? 1000 : 6;
            const pid_t pid = start(std::string("--ticks 0 --jobs 1 --out ") + c.out + " --count " +
                                        std::to_string(frames),
                                    way);
            ASSERT_GT(pid, 0);
            if (c.from == first_frame)
                wait_for_file(dir_ / (name + "-0000" + out.extension().string()));
            std::this_thread::sleep_for(std::chrono::milliseconds(c.delay_ms));
            kill(pid, c.sig);
            const int raw = wait_for(pid);
            const std::string moment = way + " " + c.out + ": signal " + std::to_string(c.sig) +
                                       " after " + std::to_string(c.delay_ms) + " ms";
            const bool ended_by_signal = WIFSIGNALED(raw) && WTERMSIG(raw) == c.sig;
            const bool finished = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
            EXPECT_TRUE(c.sig == SIGPIPE ? finished : ended_by_signal || finished)
                << moment << ": " << raw;
            EXPECT_EQ(leftovers(name), std::vector<std::string>{}) << moment;
            const int written = remove_frames(name, dir_);
            if (finished) {
                EXPECT_EQ(written, frames) << moment;
            }
        }
    }
}

// A file-size limit makes the write fail with the system's reason instead of ending the
// program silently; a file of the name that was there before is kept as it was.
TEST_F(DemoRender, AFileSizeLimitIsReportedAndLeavesNoFile)
{
    const struct {
        const char* args;
        const char* file;
    } cases[] = {
        {"--ticks 1 --out f.png", "f.png"},
        {"--ticks 1 --out f.raw", "f.raw"},
        {"--ticks 1 --out f.png --count 3", "f-0000.png"},
    };
    for (const std::string& way : file_ways()) {
        for (const auto& c : cases) {
            std::ofstream(dir_ / c.file) << "previous contents";
            const Outcome r = run(c.args, "ulimit -f 1; " + way);
            EXPECT_EQ(r.status, 1) << way << c.args;
            EXPECT_EQ(r.err,
                      "demo-render: cannot write " + std::string(c.file) + ": File too large\n")
                << way << c.args;
            EXPECT_EQ(read_file(dir_ / c.file), "previous contents") << way << c.args;
            fs::remove(dir_ / c.file);
            EXPECT_EQ(leftovers(), std::vector<std::string>{}) << way << c.args;
        }
    }
}

// The output folder is held from the first frame to the last: moved in the middle of a
// sequence, it receives every frame in its new place, and nothing is orphaned.
TEST_F(DemoRender, MovingTheOutputFolderDuringASequenceOrphansNothing)
{
    constexpr int FRAMES = 20;
    std::mt19937 random(1224);
    std::uniform_int_distribution<int> moment_us(0, 150000);
    for (const std::string& way : file_ways()) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            fs::create_directory(dir_ / "out");
            const pid_t pid =
                start("--ticks 0 --out out/m.png --count " + std::to_string(FRAMES), way);
            ASSERT_GT(pid, 0);
            // Once the folder is held, at a moment within the sequence.
            wait_for_file(dir_ / "out/m-0000.png");
            const int delay_us = moment_us(random);
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
            fs::rename(dir_ / "out", dir_ / "moved");
            const int raw = wait_for(pid);
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
                << delay_us << " us: " << read_file(dir_ / "stderr.txt");
            EXPECT_FALSE(fs::exists(dir_ / "out")) << delay_us << " us";
            EXPECT_EQ(leftovers("m", dir_ / "moved"), std::vector<std::string>{}) << delay_us;
            EXPECT_EQ(remove_frames("m", dir_ / "moved"), FRAMES) << delay_us << " us";
            fs::remove_all(dir_ / "moved");
        }
    }
}

// A frame written over an existing file takes its place whole, whichever way the file
// is made, and nothing else is left.
TEST_F(DemoRender, AnExistingFrameFileIsReplaced)
{
    ASSERT_EQ(run("--ticks 5000 --out expected.raw").status, 0);
    for (const std::string& way : file_ways()) {
        ASSERT_EQ(run("--ticks 0 --out f.raw", way).status, 0) << way;
        const Outcome r = run("--ticks 5000 --out f.raw", way);
        ASSERT_EQ(r.status, 0) << way << r.err;
        EXPECT_EQ(read_file(dir_ / "f.raw"), read_file(dir_ / "expected.raw")) << way;
        fs::remove(dir_ / "f.raw");
        EXPECT_EQ(leftovers(), std::vector<std::string>{"expected.raw"}) << way;
    }
}

// A run killed outright (SIGKILL) where the file system makes no unnamed files leaves its
// temporary file; the next run that writes into that folder removes it once it is older
// than a minute, and nothing else: not a younger one (a run writing right now), not a
// name of another pattern, not a folder.
TEST_F(DemoRender, TheNextRunRemovesAKilledRunsOldTemporaryFile)
{
    const auto minutes_ago = [](int n) {
        return fs::file_time_type::clock::now() - std::chrono::minutes(n);
    };
    const struct {
        const char* name;
        bool folder;
        int age_minutes;
        bool removed;
    } cases[] = {
        {".demo-render-a1B2c3", false, 2, true},  {".demo-render-zZ9yY8", false, 0, false},
        {".demo-render-a1B2c", false, 2, false},  {".demo-render-a1B2c34", false, 2, false},
        {".demo-render-a1-2c3", false, 2, false}, {".demo-a1B2c3", false, 2, false},
        {".demo-render-dir123", true, 2, false},  {"keep.raw", false, 2, false},
    };
    fs::create_directory(dir_ / "out");
    for (const auto& c : cases) {
        const fs::path path = dir_ / "out" / c.name;
        if (c.folder) fs::create_directory(path);
        if (!c.folder) std::ofstream(path) << "left";
        fs::last_write_time(path, minutes_ago(c.age_minutes));
    }
    const Outcome r = run("--ticks 5 --out out/f.raw");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(dir_ / "out" / c.name), !c.removed) << c.name;
    }
}

// Watched all through a PNG sequence, the folder never shows a frame under a temporary
// name where the file system has unnamed files, and shows one where it has not (so the
// tests above run that way too). The frames are compressed before their files are made,
// so they are large and stored (920 KB) for the writing to take a while.
TEST_F(DemoRender, AFrameBeingWrittenHasNoName)
{
    for (const std::string& way : file_ways()) {
        const pid_t pid = start("--ticks 0 --out w.png --count 20 --scale 2 --png-level 0", way);
        ASSERT_GT(pid, 0);
        bool temporary_seen = false;
        int raw = 0;
        while (waitpid(pid, &raw, WNOHANG) == 0) {
            for (const auto& entry : fs::directory_iterator(dir_)) {
                if (entry.path().filename().string().rfind(".demo-render-", 0) == 0) {
                    temporary_seen = true;
                }
            }
        }
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << way;
        EXPECT_EQ(temporary_seen, !way.empty()) << way;
        EXPECT_EQ(remove_frames("w", dir_), 20) << way;
    }
}

#ifdef FAIL_ALLOC_PATH
// How many times part occurs in text.
std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Every single allocation of a run failing in turn, counted by the preloaded library:
// demo-render ends with 0 or 1 (an out-of-memory line when it is 1), never by abort or
// crash, and leaves no temporary file.
TEST_F(DemoRender, EachFailedAllocationEndsCleanly)
{
    const std::string args = "--ticks 5 --out f.png --count 2";
    const std::string preload = "LD_PRELOAD='" FAIL_ALLOC_PATH "'";
    const Outcome counted = run(args, preload + " FAIL_ALLOC_REPORT=1");
    ASSERT_EQ(counted.status, 0) << counted.err;
    const std::size_t at = counted.err.find("allocations: ");
    ASSERT_NE(at, std::string::npos) << counted.err;
    const long total = std::strtol(counted.err.c_str() + at + 13, nullptr, 10);
    ASSERT_GT(total, 10);
    for (long n = 1; n <= total; ++n) {
        const Outcome r = run(args, preload + " FAIL_ALLOC_AT=" + std::to_string(n));
        EXPECT_TRUE(r.status == 0 || r.status == 1)
            << "allocation " << n << ": " << r.status << " " << r.err;
        if (r.status == 1) {
            EXPECT_NE(r.err.find("out of memory"), std::string::npos)
                << "allocation " << n << ": " << r.err;
        }
        // Said once, and every line the program's own (no library speaking for itself).
        EXPECT_LE(count_of(r.err, "ut of memory"), 1) << "allocation " << n << ": " << r.err;
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(line.rfind("demo-render: ", 0) == 0 || line == "could not load texture")
                << "allocation " << n << ": " << line;
        }
        EXPECT_EQ(leftovers("f"), std::vector<std::string>{}) << "allocation " << n;
        fs::remove(dir_ / "f-0000.png");
        fs::remove(dir_ / "f-0001.png");
    }
}
#endif

// The frame's surface bytes at a depth, as the demo's converters make them.
std::string converted(const std::vector<Pixel>& frame, int width, int height, std::uint32_t depth)
{
    const std::uint32_t bpp = converter_bytes_per_pixel(depth);
    std::string bytes(static_cast<std::size_t>(width) * height * bpp, '\0');
    const LineConverter convert = kernels_converter(kernels_for(SimdLevel::scalar), depth);
    for (int y = 0; y < height; ++y) {
        convert(reinterpret_cast<std::uint8_t*>(&bytes[static_cast<std::size_t>(y) * width * bpp]),
                &frame[static_cast<std::size_t>(y) * width], static_cast<std::uint32_t>(width) * 4);
    }
    return bytes;
}

// Every pixel of the frame a factor x factor block.
std::vector<Pixel> enlarged(const std::vector<Pixel>& frame, int factor)
{
    std::vector<Pixel> out(frame.size() * factor * factor);
    const int w = FRAME_WIDTH * factor;
    for (int y = 0; y < FRAME_HEIGHT * factor; ++y) {
        for (int x = 0; x < w; ++x) {
            out[static_cast<std::size_t>(y) * w + x] =
                frame[(y / factor) * FRAME_WIDTH + x / factor];
        }
    }
    return out;
}

TEST_F(DemoRender, StdoutHoldsTheSequencesSingleFramesOneAfterTheOther)
{
    const std::uint32_t T = 4294967000u;  // the sequence runs across the clock's wrap
    const struct {
        const char* timing;
        std::uint32_t count, depth;
        std::vector<std::uint32_t> offsets;  // of each frame's clock value from T
    } cases[] = {
        {"--fps 50", 3, 32, {0, 20, 40}},
        {"--fps 60", 4, 16, {0, 16, 33, 50}},  // floor(i * 1000 / 60): exact at whole seconds
        {"--fps 7", 3, 24, {0, 142, 285}},
        {"--fps 1000", 2, 15, {0, 1}},
        {"--step 300", 2, 32, {0, 300}},
        {"", 2, 32, {0, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timing);
        const Outcome r = run("--ticks " + std::to_string(T) + " " + c.timing + " --count " +
                              std::to_string(c.count) + " --depth " + std::to_string(c.depth) +
                              " --out - >clip.raw");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "") << "no progress line when stderr is no terminal";
        std::string expected;
        for (const std::uint32_t offset : c.offsets) {
            const std::uint32_t ticks = T + offset;
            ASSERT_EQ(run("--ticks " + std::to_string(ticks) + " --depth " +
                          std::to_string(c.depth) + " --out one.raw")
                          .status,
                      0);
            const std::string one = read_file(dir_ / "one.raw");
            EXPECT_EQ(one, converted(frame_at(ticks), FRAME_WIDTH, FRAME_HEIGHT, c.depth));
            expected += one;
        }
        EXPECT_TRUE(read_file(dir_ / "clip.raw") == expected);
        EXPECT_FALSE(fs::exists(dir_ / "-")) << "stdout, not a file named -";
    }
}

TEST_F(DemoRender, ScaleMakesEveryPixelABlockInPngRawAndStdout)
{
    const std::uint32_t ticks = 31415;
    const std::vector<Pixel> frame = frame_at(ticks);
    ASSERT_EQ(run("--ticks 31415 --scale 2 --out f.png").status, 0);
    int width = 0, height = 0;
    const std::vector<Pixel> png = png_pixels((dir_ / "f.png").string(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_TRUE(png == enlarged(frame, 2)) << "the PNG is not the frame at twice its size";

    for (const int factor : {1, 3, 8}) {
        SCOPED_TRACE(factor);
        const std::string f = std::to_string(factor);
        ASSERT_EQ(run("--ticks 31415 --depth 16 --scale " + f + " --out f.raw").status, 0);
        const std::string expected =
            converted(enlarged(frame, factor), FRAME_WIDTH * factor, FRAME_HEIGHT * factor, 16);
        EXPECT_TRUE(read_file(dir_ / "f.raw") == expected);
        ASSERT_EQ(run("--ticks 31415 --depth 16 --scale " + f + " --out - >s.raw").status, 0);
        EXPECT_TRUE(read_file(dir_ / "s.raw") == expected);
    }
}

TEST_F(DemoRender, ALongSequenceShowsItsProgressOnATerminal)
{
    // script(1) gives the program a terminal for stderr and copies what it shows.
    for (const int count : {49, 50}) {
        SCOPED_TRACE(count);
        const std::string cmd = "script -qec \"" RENDER_COMMAND " --ticks 1 --count " +
                                std::to_string(count) + " --out - >/dev/null\" /dev/null >tty.txt";
        ASSERT_EQ(run_in(dir_, cmd).status, 0);
        const std::string tty = read_file(dir_ / "tty.txt");
        if (count < 50) {
            EXPECT_EQ(tty, "") << "a short sequence says nothing";
        } else {
            EXPECT_EQ(tty.rfind("\rdemo-render: frame 1 of 50\r", 0), 0u) << tty;
            const std::string end = "\rdemo-render: frame 50 of 50\r\n";
            EXPECT_EQ(tty.substr(tty.size() - end.size()), end) << "the last frame ends the line";
        }
    }
}

TEST_F(DemoRender, ABrokenPipeEndsTheRunQuietlyWithAFailure)
{
    // The reader takes a frame and a half and goes; the writer has 1000 frames to go.
    const std::string cmd = "{ " RENDER_COMMAND
                            " --ticks 1 --count 1000 --out - 2>pipe-err.txt; echo $? >status.txt; "
                            "} | head -c 460800 >head.raw";
    const Outcome r = run_in(dir_, cmd);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_file(dir_ / "status.txt"), "0\n");
    EXPECT_NE(read_file(dir_ / "status.txt"), "");
    EXPECT_EQ(read_file(dir_ / "pipe-err.txt"), "");
    EXPECT_EQ(fs::file_size(dir_ / "head.raw"), 460800u);
    std::vector<std::string> left = leftovers();
    std::erase_if(left, [](const std::string& n) {
        return n == "status.txt" || n == "pipe-err.txt" || n == "head.raw";
    });
    EXPECT_TRUE(left.empty()) << left.front();
}

// A sequence drawn on several threads is the one drawn on one: the same files and the
// same stream (of a view, whose scratch each thread has of its own), frame for frame in
// clock order, also where the frames in flight wrap around the pool's window (seven
// threads hold fourteen) and the clock wraps.
TEST_F(DemoRender, AnyNumberOfJobsWritesTheSameBytes)
{
    if (EMULATED) GTEST_SKIP() << "the emulator runs one thread";
    constexpr int FRAMES = 23;
    const std::string clip = "--ticks 4294966000 --fps 60 --count " + std::to_string(FRAMES);
    for (const char* jobs : {"1", "2", "7"}) {
        const std::string j = jobs;
        ASSERT_EQ(run(clip + " --jobs " + j + " --out j" + j + ".png").status, 0) << j;
        ASSERT_EQ(run(clip + " --jobs " + j +
                      " --scale 2 --depth 16 --stage map --grid --out - >s" + j + ".raw")
                      .status,
                  0)
            << j;
    }
    for (const char* jobs : {"2", "7"}) {
        const std::string j = jobs;
        EXPECT_TRUE(read_file(dir_ / ("s" + j + ".raw")) == read_file(dir_ / "s1.raw")) << j;
        for (int i = 0; i < FRAMES; ++i) {
            char leaf[16];
            std::snprintf(leaf, sizeof leaf, "-%04d.png", i);
            EXPECT_TRUE(read_file(dir_ / ("j" + j + leaf)) ==
                        read_file(dir_ / ("j1" + std::string(leaf))))
                << j << " jobs, frame " << i;
        }
    }
    EXPECT_EQ(fs::file_size(dir_ / "s1.raw"), std::uintmax_t{FRAMES} * FRAME_PIXELS * 4 * 2);
}

// A frame that cannot be written in the middle of a sequence (its name taken by a
// folder) ends the run there, said once, with every frame before it written whole and
// none after it, however many threads were drawing ahead.
TEST_F(DemoRender, AFailureInTheMiddleLeavesTheFramesBeforeIt)
{
    for (const std::string& way : file_ways()) {
        for (const char* jobs : {"1", "7"}) {
            if (EMULATED && std::string(jobs) != "1") continue;
            SCOPED_TRACE(way + " --jobs " + jobs);
            fs::create_directories(dir_ / "m-0005.png" / "taken");
            const Outcome r =
                run("--ticks 0 --count 12 --jobs " + std::string(jobs) + " --out m.png", way);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "demo-render: cannot write m-0005.png: Is a directory\n");
            fs::remove_all(dir_ / "m-0005.png");
            EXPECT_EQ(leftovers("m"), std::vector<std::string>{});
            EXPECT_EQ(remove_frames("m", dir_), 5);
        }
    }
}

// Every level holds the same picture, smaller the higher the level; no level given is
// the default.
TEST_F(DemoRender, EveryPngLevelHoldsTheSamePixels)
{
    ASSERT_EQ(run("--ticks 2500 --out plain.png").status, 0);
    int width = 0, height = 0;
    const std::vector<Pixel> pixels = png_pixels((dir_ / "plain.png").string(), &width, &height);
    ASSERT_EQ(pixels.size(), FRAME_PIXELS);
    std::vector<std::uintmax_t> sizes;
    for (int level = FRAME_PNG_LEVEL_MIN; level <= FRAME_PNG_LEVEL_MAX; ++level) {
        SCOPED_TRACE(level);
        const std::string leaf = "l" + std::to_string(level) + ".png";
        ASSERT_EQ(
            run("--ticks 2500 --png-level " + std::to_string(level) + " --out " + leaf).status, 0);
        EXPECT_TRUE(png_pixels((dir_ / leaf).string(), &width, &height) == pixels);
        sizes.push_back(fs::file_size(dir_ / leaf));
        if (level == FRAME_PNG_LEVEL_DEFAULT) {
            EXPECT_TRUE(read_file(dir_ / leaf) == read_file(dir_ / "plain.png"));
        }
    }
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], sizes[9]);
}

}  // namespace
