// The demo's command line: what each form of argument asks for, and what is refused.
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Feeds argument lists to the option parser and compares the action, the option values and the
// error text with tables of expected results. Every row goes through parse with a fresh
// DemoOptions, so a row shows the defaults plus its own arguments and nothing carried over. Option
// values are compared only for rows that are to run; for refused rows a fragment of the error is
// looked for. The last test ties the usage text to the help text.
struct Case {
    std::vector<const char*> args;  // after the program's name
    OptionsAction action;
    // This and the next two fields are compared only when action is run; in other rows they are
    // not looked at.
    bool windowed;
    int scale;
    const char* data_dir;
    const char* error_names;  // a part of the error line; null when none is expected
};

// Puts a program name in front, as main receives it, so that the real arguments begin at index 1.
// No null pointer follows the last argument, so the parser has to go by the count.
OptionsAction parse(const std::vector<const char*>& args, DemoOptions* o, std::string* error)
{
    std::vector<const char*> argv{"demo"};
    argv.insert(argv.end(), args.begin(), args.end());
    return options_parse(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, EachFormGivesWhatItNames)
{
    // The rows fix these rules. A later --data replaces an earlier one, and its value is split off
    // at the first '=', so --data=a=b gives a=b. A separate value is taken as it stands, even
    // --window. Help and version win at once, so a bad argument after them is not reported. Short
    // options cannot be joined or given values. Scale runs from 1 to 8: 0 and 9 are refused, while
    // 02 reads as 2.
    const Case cases[] = {
        {{}, OptionsAction::run, false, 2, "", nullptr},
        {{"--window"}, OptionsAction::run, true, 2, "", nullptr},
        {{"--window", "--scale", "1"}, OptionsAction::run, true, 1, "", nullptr},
        {{"--scale=8", "--window"}, OptionsAction::run, true, 8, "", nullptr},
        {{"--data", "pics", "--data=other dir"},
         OptionsAction::run,
         false,
         2,
         "other dir",
         nullptr},
        {{"--data=a=b"}, OptionsAction::run, false, 2, "a=b", nullptr},
        {{"--data", "--window"}, OptionsAction::run, false, 2, "--window", nullptr},
        {{"--help"}, OptionsAction::help, false, 2, "", nullptr},
        {{"-h"}, OptionsAction::help, false, 2, "", nullptr},
        {{"--window", "-V", "--bogus"}, OptionsAction::version, true, 2, "", nullptr},
        {{"--version", "--no-such-option"}, OptionsAction::version, false, 2, "", nullptr},
        {{"--window", "--help", "--scale", "0"}, OptionsAction::help, true, 2, "", nullptr},
        {{"--no-such-option"}, OptionsAction::bad, false, 2, "", "'--no-such-option'"},
        {{"--no-such=1"}, OptionsAction::bad, false, 2, "", "'--no-such'"},
        {{"-w"}, OptionsAction::bad, false, 2, "", "'-w'"},
        {{"-v"}, OptionsAction::bad, false, 2, "", "'-v'"},
        {{"-hV"}, OptionsAction::bad, false, 2, "", "'-hV'"},
        {{"-h=1"}, OptionsAction::bad, false, 2, "", "'-h=1'"},
        {{"-"}, OptionsAction::bad, false, 2, "", "argument '-'"},
        {{"picture.jpg"}, OptionsAction::bad, false, 2, "", "'picture.jpg'"},
        {{"--window=1"}, OptionsAction::bad, false, 2, "", "'--window' takes no value"},
        {{"--help=x"}, OptionsAction::bad, false, 2, "", "'--help'"},
        {{"--scale"}, OptionsAction::bad, false, 2, "", "'--scale' needs a value"},
        {{"--scale", "0"}, OptionsAction::bad, false, 2, "", "'0' for --scale"},
        {{"--scale=9"}, OptionsAction::bad, false, 2, "", "'9'"},
        {{"--scale=02"}, OptionsAction::run, false, 2, "", nullptr},
        {{"--scale=2x"}, OptionsAction::bad, false, 2, "", "'2x'"},
        {{"--scale=-1"}, OptionsAction::bad, false, 2, "", "'-1'"},
        {{"--scale="}, OptionsAction::bad, false, 2, "", "''"},
        {{"--data="}, OptionsAction::bad, false, 2, "", "--data"},
        {{"--data"}, OptionsAction::bad, false, 2, "", "'--data' needs a value"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Joins the arguments into one string so that a failure names its row; the table has no
        // other label.
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        DemoOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, &o, &error), c.action);
        if (c.action == OptionsAction::run) {
            EXPECT_EQ(o.windowed, c.windowed);
            EXPECT_EQ(o.scale, c.scale);
            EXPECT_EQ(o.data_dir, c.data_dir);
        }
        // A fragment is enough, so the wording around it may change, but the offending option or
        // value has to appear in the message.
        if (c.error_names) {
            EXPECT_NE(error.find(c.error_names), std::string::npos) << error;
            // The message must hold no newline, not even at its end.
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(Options, TimePauseRateAndIntegerScale)
{
    struct TimeCase {
        std::vector<const char*> args;
        OptionsAction action;
        // Empty means that no --time was given, which has to stay distinct from --time 0, a start
        // time in its own right.
        std::optional<std::uint32_t> time;
        bool paused, show_fps, integer;
        const char* error_names;
    };
    // 4294967295 is 2^32 - 1, the largest time that fits; one more must be refused and not wrap to
    // 0. A sign, a leading space and a unit are refused too, though the C library's strtoul would
    // accept the start of each of them.
    const TimeCase cases[] = {
        {{}, OptionsAction::run, std::nullopt, false, false, false, nullptr},
        {{"--time", "0"}, OptionsAction::run, 0u, false, false, false, nullptr},
        {{"--time=4294967295", "--paused"},
         OptionsAction::run,
         4294967295u,
         true,
         false,
         false,
         nullptr},
        {{"--paused", "--fps", "--integer"},
         OptionsAction::run,
         std::nullopt,
         true,
         true,
         true,
         nullptr},
        {{"--time", "4294967296"},
         OptionsAction::bad,
         std::nullopt,
         false,
         false,
         false,
         "'4294967296' for --time"},
        {{"--time=-1"}, OptionsAction::bad, std::nullopt, false, false, false, "'-1'"},
        {{"--time= 5"}, OptionsAction::bad, std::nullopt, false, false, false, "' 5'"},
        {{"--time=5ms"}, OptionsAction::bad, std::nullopt, false, false, false, "'5ms'"},
        {{"--time="}, OptionsAction::bad, std::nullopt, false, false, false, "''"},
        {{"--time"}, OptionsAction::bad, std::nullopt, false, false, false, "needs a value"},
        {{"--paused=1"}, OptionsAction::bad, std::nullopt, false, false, false, "takes no value"},
        {{"--fps=60"}, OptionsAction::bad, std::nullopt, false, false, false, "'--fps'"},
    };
    for (const TimeCase& c : cases) {
        // The first row has no arguments, and args[0] on an empty vector is undefined, hence the
        // test for empty.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        DemoOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, &o, &error), c.action);
        if (c.action == OptionsAction::run) {
            EXPECT_EQ(o.time, c.time);
            EXPECT_EQ(o.paused, c.paused);
            EXPECT_EQ(o.show_fps, c.show_fps);
            EXPECT_EQ(o.integer, c.integer);
        } else {
            // Reached by every row that is not to run, without a null check, so such a row must
            // give an error text: find on a null pointer is undefined.
            EXPECT_NE(error.find(c.error_names), std::string::npos) << error;
        }
    }
}

TEST(Options, StageAndGridChooseTheViewToStartWith)
{
    // The struct has no name, so the loop below has to take its rows with auto.
    const struct {
        std::vector<const char*> args;
        OptionsAction action;
        FrameStage stage;
        bool grid;
        const char* error_names;
    } cases[] = {
        {{}, OptionsAction::run, FrameStage::final, false, nullptr},
        {{"--stage", "map"}, OptionsAction::run, FrameStage::map, false, nullptr},
        {{"--grid", "--stage=texture"}, OptionsAction::run, FrameStage::texture, true, nullptr},
        {{"--stage=crossfade", "--stage", "final"},
         OptionsAction::run,
         FrameStage::final,
         false,
         nullptr},
        {{"--stage", "Map"}, OptionsAction::bad, FrameStage::final, false, "'Map' for --stage"},
        {{"--stage="},
         OptionsAction::bad,
         FrameStage::final,
         false,
         "map, crossfade, final or texture"},
        {{"--stage"}, OptionsAction::bad, FrameStage::final, false, "needs a value"},
        {{"--grid=on"}, OptionsAction::bad, FrameStage::final, false, "'--grid' takes no value"},
    };
    // Of two --stage options the last one counts, whichever way each is written, and --grid is
    // independent of their order. An empty stage name must be answered with the list of valid
    // names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        DemoOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, &o, &error), c.action);
        if (c.action == OptionsAction::run) {
            EXPECT_EQ(o.view.stage, c.stage);
            EXPECT_EQ(o.view.grid, c.grid);
        } else {
            EXPECT_NE(error.find(c.error_names), std::string::npos) << error;
        }
    }
}

TEST(Options, UsageIsTheFirstLineOfTheHelp)
{
    const std::string usage = options_usage();
    // An assertion, because the newline carries the next check: with it in the match, the help's
    // first line must end exactly where the usage ends.
    ASSERT_EQ(usage.back(), '\n');
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the help begins with the usage.
    EXPECT_EQ(std::string(options_help()).rfind(usage, 0), 0u);
}

}  // namespace
