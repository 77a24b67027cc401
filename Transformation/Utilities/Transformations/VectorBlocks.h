// Vectorised blocks of the array loops.
//
// An element functor may offer, besides its scalar law operator()(x), a lane form Lane(x): the same
// law written branch-free (both sides of every choice computed, one picked with Select, no throw),
// so that the compiler turns a loop of it into SIMD code. The contract of a lane:
//  * where Lane(x) is finite it has the scalar law's bits: every operation is the law's, in the
//    law's order (the build keeps FMA contraction off, and the AVX2 target below adds no FMA);
//  * where the scalar law fails (throws), Lane(x) is not finite (a NaN from the square root of a
//    negative discriminant, say).
// ConvertBlock runs a lane over a block and says whether every result came out finite. The array
// loops take a block's results only then; a block with any non-finite result is converted again by
// the scalar law, so errors, failed slots and the collected error stay exactly those of the scalar
// loop (a NaN input only costs its block the scalar path).
//
// An element whose law is an iteration (a root search, say) may offer a block form instead,
// LaneBlock(in, out, count): it converts a whole block at once, so that its lanes run the
// iteration's steps side by side, each lane taking exactly the scalar law's steps and finishing on
// its own (a lane the block cannot finish may be converted by a non-throwing scalar form of the
// law). Each result keeps a lane's contract: the scalar law's bits where finite, not finite where
// the scalar law fails. `in` is an input array or BlockIndices, so LaneBlock is a template; it is
// always inlined, so that its loops are compiled for the instruction set of the loop below.
//
// The lane loop is compiled twice, for AVX2 and for the x86-64 baseline SSE2, and the CPU's best
// is chosen at run time (tests force SSE2 through UseInstructionSet).
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Veln::QEL::Transformation {

/// condition ? a : b with both already computed, without a branch: a choice the compiler may not
/// turn into a blend itself when either side could raise a floating-point exception.
[[gnu::always_inline]] inline double Select(bool condition, double a, double b) {
    const std::uint64_t mask = -static_cast<std::uint64_t>(condition);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) |
                                 (std::bit_cast<std::uint64_t>(b) & ~mask));
}

/// Elements per block: a block's results fit the first-level cache with its inputs.
inline constexpr std::int64_t kVectorBlock = 256;

/// 0, 1, .. kVectorBlock - 1 as doubles: the offsets of a block's indices from its first.
inline constexpr auto kBlockOffsets = [] {
    std::array<double, kVectorBlock> offsets{};
    for (std::size_t j = 0; j < offsets.size(); ++j)
        offsets[j] = static_cast<double>(j);
    return offsets;
}();

/// The inputs of an index-range block, base + k for k < kVectorBlock, computed where the lane
/// reads them. Whole numbers below 2^53 add exactly: base + k is the index itself.
struct BlockIndices {
    double base;
    double operator[](std::int64_t k) const { return base + kBlockOffsets[k]; }
};

/// An element functor with a lane form.
template <class Element>
concept HasLane = requires(const Element& element, double x) {
    { element.Lane(x) } -> std::same_as<double>;
};

/// An element functor with a block form.
template <class Element>
concept HasLaneBlock = requires(const Element& element, const double* in, double* out,
                                std::int64_t count) {
    element.LaneBlock(in, out, count);
};

/// An element functor the array loops convert in SIMD blocks.
template <class Element>
concept HasVectorForm = HasLane<Element> || HasLaneBlock<Element>;

enum class InstructionSet { kSSE2, kAVX2 };

namespace detail {
inline std::atomic<InstructionSet>& ChosenInstructionSet() {
    static std::atomic<InstructionSet> chosen{
        __builtin_cpu_supports("avx2") ? InstructionSet::kAVX2 : InstructionSet::kSSE2};
    return chosen;
}
} // namespace detail

/// The instruction set ConvertBlock uses.
inline InstructionSet ActiveInstructionSet() {
    return detail::ChosenInstructionSet().load(std::memory_order_relaxed);
}

/// Chooses the instruction set of later conversions; AVX2 is taken only where the CPU has it.
/// Results are the same on both.
inline void UseInstructionSet(InstructionSet set) {
    if (set == InstructionSet::kAVX2 && !__builtin_cpu_supports("avx2"))
        set = InstructionSet::kSSE2;
    detail::ChosenInstructionSet().store(set, std::memory_order_relaxed);
}

namespace detail {

// `in` is an input array or BlockIndices; in[k] is element k's input.
template <class Element, class Input>
[[gnu::always_inline]] inline bool LaneLoop(const Element& element, const Input in,
                                            double* __restrict out, std::int64_t count) {
    if constexpr (HasLaneBlock<Element>) {
        element.LaneBlock(in, out, count);
    } else {
#pragma omp simd
        for (std::int64_t k = 0; k < count; ++k)
            out[k] = element.Lane(static_cast<double>(in[k]));
    }
    // A result is not finite when its exponent bits are all ones; integer operations only, so the
    // check vectorises as well.
    std::uint64_t nonFinite = 0;
    for (std::int64_t k = 0; k < count; ++k)
        nonFinite |= (((std::bit_cast<std::uint64_t>(out[k]) >> 52) & 0x7ff) + 1) >> 11;
    return nonFinite == 0;
}

template <class Element, class Input>
[[gnu::target("avx2"), gnu::noinline]] bool LaneLoopAVX2(const Element& element, const Input in,
                                                         double* out, std::int64_t count) {
    return LaneLoop(element, in, out, count);
}

template <class Element, class Input>
[[gnu::noinline]] bool LaneLoopSSE2(const Element& element, const Input in, double* out,
                                    std::int64_t count) {
    return LaneLoop(element, in, out, count);
}

} // namespace detail

/// work() compiled for AVX2 or for the baseline (the caller picks by ActiveInstructionSet): for
/// hand-written vector code (the compiler's vector types), whose always-inline body is compiled
/// for the instruction set of the function it is inlined into.
template <class Work> [[gnu::target("avx2"), gnu::noinline]] auto RunAVX2(const Work& work) {
    return work();
}
template <class Work> [[gnu::noinline]] auto RunSSE2(const Work& work) {
    return work();
}

/// out[k] := element.Lane(in[k]) for k < count, or the block form's results (`in` an array not
/// overlapping out, or the BlockIndices of a range block); true when every result is finite, so
/// that the block may be taken as the scalar law's.
template <class Element, class Input>
bool ConvertBlock(const Element& element, const Input in, double* out, std::int64_t count) {
    if (ActiveInstructionSet() == InstructionSet::kAVX2)
        return detail::LaneLoopAVX2(element, in, out, count);
    return detail::LaneLoopSSE2(element, in, out, count);
}

} // namespace Veln::QEL::Transformation
