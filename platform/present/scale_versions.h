// The scaler's row kernels per instruction set, behind the tables of scale_kernels_for:
// private to platform/present/ (its dispatch and the versions' files) and its tests. The
// SSE2 and AVX2 ones are built with the other SIMD code; every version gives the scalar
// one's bytes in the line itself.
#pragma once

#include <cstddef>
#include <cstdint>

void scale_expand_by_scalar(std::uint32_t* dst, const std::uint32_t* src, int src_count,
                            int factor);
void scale_expand_runs_scalar(std::uint32_t* dst, const std::uint32_t* src,
                              const std::uint8_t* runs, int src_count);
void scale_stream_line_scalar(std::uint8_t* dst, const std::uint8_t* src, std::size_t bytes);
void scale_stream_end_scalar();
void scale_expand_by_sse2(std::uint32_t* dst, const std::uint32_t* src, int src_count, int factor);
void scale_expand_runs_sse2(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* runs,
                            int src_count);
void scale_stream_line_sse2(std::uint8_t* dst, const std::uint8_t* src, std::size_t bytes);
void scale_stream_end_sse2();
void scale_expand_by_avx2(std::uint32_t* dst, const std::uint32_t* src, int src_count, int factor);
void scale_expand_runs_avx2(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* runs,
                            int src_count);
