// What the two benchmark programs share: their clocks, and how they report a figure.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Bench {

inline constexpr int kTimedFrames = 300;

inline double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// bench/report.py notes the same clock just before it starts a program, so loading its libraries counts.
inline double MsSinceLaunch() {
    const char* launch = std::getenv("BENCH_LAUNCH_MS");
    return launch != nullptr ? NowMs() - std::atof(launch) : 0;
}

inline double PeakMemoryMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

template <class Frame>
double MedianFrameMs(Frame frame) {
    std::vector<double> times;
    for (int i = 0; i < kTimedFrames; ++i) {
        const double start = NowMs();
        frame();
        times.push_back(NowMs() - start);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

inline void Report(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
}

}  // namespace Bench
