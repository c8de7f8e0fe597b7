// Threads that help to read the bands of pictures, owned by whoever reads them: the assets folder. Only for
// this folder's source files.
//
// The helpers are shared by every picture read at once, so that several pictures read side by side take no
// more threads, nor memory, than one read alone. They start at the first picture read in bands.
//
// Invariant: a helper touches only the work of a call of `Run` that has not returned, which holds it on its
// stack. `Run` takes its work out of the queue and waits until no helper holds it before it returns, and
// nothing that a band throws leaves it sooner.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace Engine {

class BandPool {
public:
    /// One fewer than the cores, and at most seven.
    static unsigned UsualHelpers();

    /// With no helpers, `Run` reads every band on its caller's thread.
    explicit BandPool(unsigned helpers = UsualHelpers());
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    /// Runs `each` for bands 0 to `count` - 1, on this thread and on the helpers that are free. False if a
    /// band returned false or ran out of memory; once every helper has let go of the work, rethrows anything
    /// else that a band threw.
    bool Run(std::size_t count, const std::function<bool(std::size_t)>& each);

private:
    struct Work;

    void StartHelpers();
    void Help(const std::stop_token& stop);

    const unsigned helpers_;
    std::mutex guard_;
    std::condition_variable_any changed_;
    std::condition_variable done_;
    std::deque<Work*> queue_;
    /// Declared last, so that they stop first.
    std::vector<std::jthread> threads_;
};

}  // namespace Engine
