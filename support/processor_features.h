// What the processor offers beyond the x86-64 baseline, asked once per process. Code compiled for
// more is chosen at run time by these, so every build runs on any x86-64.
//
// Only the two leaves these need are asked for, once: the compiler runtime's own feature table asks
// for many more when the server loads, and on a virtual machine each question is a trip to the host
// (about 3.5 us each on the machine this was measured on).
#pragma once

#include <cpuid.h>
#include <immintrin.h>

namespace processor_detail {

struct Leaves {
    unsigned ecx1 = 0;  // leaf 1
    unsigned ebx7 = 0;  // leaf 7, subleaf 0
};

// The extended control register 0: which register sets the system saves across a switch.
__attribute__((target("xsave"))) inline unsigned long long EnabledRegisterSets() {
    return _xgetbv(0);
}

inline Leaves AskLeaves() {
    Leaves leaves;
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &leaves.ecx1, &edx) == 0)
        return {};
    unsigned ecx = 0;
    if (__get_cpuid_count(7, 0, &eax, &leaves.ebx7, &ecx, &edx) == 0)
        leaves.ebx7 = 0;
    return leaves;
}

inline const Leaves& ProcessorLeaves() {
    static const Leaves leaves = AskLeaves();
    return leaves;
}

}  // namespace processor_detail

// Whether the processor runs AVX2 instructions and the system saves their registers.
inline bool ProcessorHasAvx2() {
    static const bool avx2 = [] {
        const processor_detail::Leaves& leaves = processor_detail::ProcessorLeaves();
        constexpr unsigned long long kSseAndAvxState = 0x6;
        return (leaves.ecx1 & bit_OSXSAVE) != 0 && (leaves.ecx1 & bit_AVX) != 0 &&
               (processor_detail::EnabledRegisterSets() & kSseAndAvxState) == kSseAndAvxState &&
               (leaves.ebx7 & bit_AVX2) != 0;
    }();
    return avx2;
}

// Whether the processor runs SSSE3 instructions.
inline bool ProcessorHasSsse3() {
    static const bool ssse3 = [] { return (processor_detail::ProcessorLeaves().ecx1 & bit_SSSE3) != 0; }();
    return ssse3;
}
