// Ours and a peer timed by turns, round after round, in one process: each round times ours, then the
// peer, and keeps their ratio, so a load that comes and goes on the machine falls on both sides alike.
// Prints the median of each side's times and the min / median / max of the per-round ratios.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Milliseconds `work` takes, the fastest of `times` calls.
inline double FastestMs(const std::function<void()>& work, int times) {
    double best = 1e300;
    for (int k = 0; k < times; ++k) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct SRounds {
    std::vector<double> ours, peer, ratio;  // ratio: `ratioOf(ours, peer)` of each round
};

// `rounds` rounds of ours then the peer, each a time in milliseconds.
inline SRounds Interleave(int rounds, const std::function<double()>& ours,
                          const std::function<double()>& peer,
                          const std::function<double(double, double)>& ratioOf) {
    SRounds r;
    for (int k = 0; k < rounds; ++k) {
        r.ours.push_back(ours());
        r.peer.push_back(peer());
        r.ratio.push_back(ratioOf(r.ours.back(), r.peer.back()));
    }
    return r;
}

// "NAME  ours 1.234 ms  peer 5.678 ms  RATIO min / median / max"
inline void PrintRounds(const std::string& name, const SRounds& r, const char* ratioName) {
    const auto [low, high] = std::minmax_element(r.ratio.begin(), r.ratio.end());
    std::printf("%-28s ours %9.3f ms  peer %9.3f ms  %s %.2f / %.2f / %.2f  (%zu rounds)\n", name.c_str(),
                Median(r.ours), Median(r.peer), ratioName, *low, Median(r.ratio), *high, r.ratio.size());
    std::fflush(stdout);
}
