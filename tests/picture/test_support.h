// Helpers for the picture tests: a scratch working directory with its own data/ folder,
// small files, and JPEGs made with libjpeg's compressor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

using Bytes = std::vector<std::uint8_t>;

// Writes exactly these bytes to path, replacing what was there; false when that fails.
bool write_file(const std::filesystem::path& path, const Bytes& bytes);

// Each test runs in a fresh temporary directory holding an empty data/ folder, so the
// loaders' relative path "data/<name>" is the real one; the directory goes afterwards.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes data/<name> with exactly these bytes.
    static void write_data_file(const std::string& name, const Bytes& bytes);

private:
    std::filesystem::path previous_;
    std::unique_ptr<ScratchDir> scratch_;
};

// EveryCoefficient: progressive with one scan for the DC terms and one for each AC
// coefficient of each component (190 scans in colour, 64 in gray).
enum class JpegKind { Baseline, Progressive, EveryCoefficient };

// Colour spaces of the encoded samples: 1 = grayscale, 3 = RGB (stored as YCbCr,
// chroma 2x2 subsampled unless full_chroma), 4 = CMYK.
struct JpegShape {
    int width;
    int height;
    int components;
    JpegKind kind;
    int quality;
    int restart_rows = 0;  // a restart marker every this many MCU rows
    bool arithmetic = false;
    bool full_chroma = false;
};

// Fills one line of width * components samples for line y.
using LineFill = std::function<void(int y, std::uint8_t* line)>;

Bytes encode_jpeg(const JpegShape& shape, const LineFill& fill);

// Offset of the first start-of-frame marker (0xFF 0xC0..0xC2, 0xC9, 0xCA), or -1.
long find_start_of_frame(const Bytes& jpeg);

// The same file announcing another size in its frame header.
Bytes with_frame_size(Bytes jpeg, int width, int height);

// The file cut right after its first start-of-scan header: all that the decoder needs to
// know the picture's size and kind, and no entropy-coded data.
Bytes header_only(const Bytes& jpeg);

// Names parameterised cases after their label field.
struct CaseLabel {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param_info) const
    {
        return param_info.param.label;
    }
};
