#include "engine/platform/band_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>

namespace Engine {

/// The bands of one picture, taken one at a time by whichever thread comes first.
struct BandPool::Work {
    std::size_t count = 0;
    const std::function<bool(std::size_t)>* each = nullptr;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    /// The helpers at work on it, under the pool's lock.
    int helping = 0;
    /// The first exception but a lack of memory that a band threw, under the pool's lock.
    std::exception_ptr thrown;

    /// Throws nothing: whatever a band throws stops the work, and is kept.
    void RunBands(std::mutex& guard) noexcept {
        for (std::size_t band = next++; band < count && !failed; band = next++) {
            try {
                if (!(*each)(band)) failed = true;
            } catch (const std::bad_alloc&) {
                failed = true;
            } catch (...) {
                failed = true;
                const std::scoped_lock lock(guard);
                if (!thrown) thrown = std::current_exception();
            }
        }
    }
};

unsigned BandPool::UsualHelpers() {
    return std::clamp(std::thread::hardware_concurrency(), 1U, 8U) - 1;
}

BandPool::BandPool(unsigned helpers) : helpers_(helpers) {}

BandPool::~BandPool() {
    for (std::jthread& thread : threads_) thread.request_stop();
    changed_.notify_all();
}

bool BandPool::Run(std::size_t count, const std::function<bool(std::size_t)>& each) {
    Work work{.count = count, .each = &each};
    {
        const std::scoped_lock lock(guard_);
        StartHelpers();
        queue_.push_back(&work);
    }
    // From here on the helpers may hold the work, until this lets go of it, however this scope is left.
    struct LetGo {
        BandPool& pool;
        Work& work;
        ~LetGo() {
            std::unique_lock lock(pool.guard_);
            std::erase(pool.queue_, &work);
            pool.done_.wait(lock, [&] { return work.helping == 0; });
        }
    };
    {
        const LetGo letGo{*this, work};
        changed_.notify_all();
        work.RunBands(guard_);
    }
    if (work.thrown) std::rethrow_exception(work.thrown);
    return !work.failed;
}

void BandPool::StartHelpers() {
    if (!threads_.empty() || helpers_ == 0) return;
    try {
        threads_.reserve(helpers_);
        for (unsigned helper = 0; helper < helpers_; ++helper)
            threads_.emplace_back([this](const std::stop_token& stop) { Help(stop); });
    } catch (const std::system_error&) {
        // Fewer threads help.
    }
}

void BandPool::Help(const std::stop_token& stop) {
    std::unique_lock lock(guard_);
    while (changed_.wait(lock, stop, [&] { return !queue_.empty(); })) {
        Work& work = *queue_.front();
        ++work.helping;
        lock.unlock();
        work.RunBands(guard_);
        lock.lock();
        // Its last bands are under way: nothing is left for others to take.
        std::erase(queue_, &work);
        --work.helping;
        done_.notify_all();
    }
}

}  // namespace Engine
