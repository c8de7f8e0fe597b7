/*
 * Runs bands of work on a BandPool, without helpers and with three, and checks what `Run` returns
 * or throws. A band fails by returning false or by throwing. The same pool is used again after the
 * failures, so nothing left over from one run may spoil the next.
 */
#include "engine/platform/band_pool.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(BandPool, RunsEveryBandOnceAndReturnsOnlyOnceNoHelperHoldsTheWork) {
    for (const unsigned helpers : {0U, 3U}) {
        BandPool pool(helpers);
        // Atomic, because bands on different threads count here; each must end at exactly one.
        std::vector<std::atomic<int>> runs(64);
        EXPECT_TRUE(pool.Run(runs.size(), [&](std::size_t band) { return ++runs[band] > 0; })) << helpers;
        EXPECT_TRUE(std::ranges::all_of(runs, [](const auto& count) { return count == 1; })) << helpers;
        EXPECT_FALSE(pool.Run(64, [](std::size_t band) { return band != 5; })) << helpers;
        EXPECT_FALSE(pool.Run(64, [](std::size_t band) -> bool {
            // Running out of memory makes Run return false, whereas the runtime_error below is
            // passed on to the caller.
            if (band == 0) throw std::bad_alloc();
            return true;
        })) << helpers;
        // On whichever thread takes the band: the work on this stack is let go of first, whoever holds it.
        EXPECT_THROW(pool.Run(64,
                              [](std::size_t band) -> bool {
                                  if (band % 2 == 0) throw std::runtime_error("a band");
                                  return true;
                              }),
                     std::runtime_error)
            << helpers;
        EXPECT_TRUE(pool.Run(8, [](std::size_t) { return true; })) << helpers;
    }
}

TEST(BandPool, PassesOnWhatABandThrewOnAHelper) {
    BandPool pool(3);
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex guard;
    std::condition_variable changed;
    bool isHelped = false;
    // The caller's first band waits for a helper to take one, which throws.
    EXPECT_THROW(pool.Run(64,
                          [&](std::size_t) -> bool {
                              std::unique_lock lock(guard);
                              if (std::this_thread::get_id() == caller) {
                                  // Waiting lets go of the mutex, so a helper can get in. It also
                                  // keeps the caller from taking the other bands first, which
                                  // leaves one for a helper to throw from.
                                  changed.wait(lock, [&] { return isHelped; });
                                  return true;
                              }
                              isHelped = true;
                              changed.notify_all();
                              throw std::runtime_error("a band");
                          }),
                 std::runtime_error);
    EXPECT_TRUE(pool.Run(8, [](std::size_t) { return true; }));
}

}  // namespace
}  // namespace Engine
