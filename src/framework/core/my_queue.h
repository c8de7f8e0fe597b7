// A pool of reusable records, handed out oldest first.
#pragma once

#include <deque>
#include <memory>
#include <utility>

namespace Kestrune {

template <class T>
class MyQueue {
public:
    /// The oldest free record, or a new one when none is free.
    std::unique_ptr<T> Dequeue() {
        if (queue_.empty()) return std::make_unique<T>();
        auto oldest = std::move(queue_.front());
        queue_.pop_front();
        return oldest;
    }

    void Enqueue(std::unique_ptr<T> target) { queue_.push_back(std::move(target)); }
    void Destroy() { queue_.clear(); }

private:
    std::deque<std::unique_ptr<T>> queue_;
};

}  // namespace Kestrune
