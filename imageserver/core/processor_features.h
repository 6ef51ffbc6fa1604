// What the processor offers beyond the x86-64 baseline, asked once per process. Code compiled for
// more is chosen at run time by these, so every build runs on any x86-64.
#pragma once

// Whether the processor runs AVX2 instructions.
inline bool ProcessorHasAvx2() {
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

// Whether the processor runs SSSE3 instructions.
inline bool ProcessorHasSsse3() {
    static const bool ssse3 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return ssse3;
}
