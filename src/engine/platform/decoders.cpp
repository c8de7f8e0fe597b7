#include "engine/platform/decoders.h"

#include <algorithm>

namespace Engine {

Decoders::Decoders(const AssetFiles& assets, int maxSide, unsigned threads)
    : assets_(assets), maxSide_(maxSide) {
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
}

Decoders::~Decoders() {
    for (std::jthread& thread : threads_) thread.request_stop();
    queued_.notify_all();
}

bool Decoders::IsOpaque(const Pixels& pixels) {
    for (std::size_t at = 3; at < pixels.rgba.size(); at += 4) {
        if (pixels.rgba[at] != 255) return false;
    }
    return !pixels.rgba.empty();
}

bool Decoders::IsKnown(const std::string& file) const {
    return decoding_.contains(file) ||
           std::ranges::any_of(done_, [&](const Picture& picture) { return picture.file == file; });
}

void Decoders::Want(const std::string& file, bool isUrgent) {
    const std::scoped_lock lock(guard_);
    const auto queued = std::ranges::find(queue_, file, &Job::file);
    if (queued != queue_.end()) {
        if (!isUrgent || queued->isUrgent) return;
        queue_.erase(queued);
    } else if (IsKnown(file)) {
        return;
    }
    if (isUrgent) {
        // Behind the urgent ones already queued.
        const auto firstCalm = std::ranges::find(queue_, false, &Job::isUrgent);
        queue_.insert(firstCalm, {file, true});
    } else {
        queue_.push_back({file, false});
    }
    queued_.notify_one();
}

void Decoders::Forget(const std::string& file) {
    const std::scoped_lock lock(guard_);
    std::erase_if(queue_, [&](const Job& job) { return job.file == file && !job.isUrgent; });
}

std::vector<Decoders::Picture> Decoders::Take(bool wait) {
    std::unique_lock lock(guard_);
    if (wait) decoded_.wait(lock, [this] { return !done_.empty() || (queue_.empty() && decoding_.empty()); });
    return std::exchange(done_, {});
}

bool Decoders::IsBusy() const {
    const std::scoped_lock lock(guard_);
    return !queue_.empty() || !decoding_.empty() || !done_.empty();
}

void Decoders::Work(const std::stop_token& stop) {
    std::unique_lock lock(guard_);
    while (queued_.wait(lock, stop, [this] { return !queue_.empty(); })) {
        const std::string file = std::move(queue_.front().file);
        queue_.pop_front();
        decoding_.insert(file);
        lock.unlock();
        Picture picture = Decode(file);
        lock.lock();
        decoding_.erase(file);
        done_.push_back(std::move(picture));
        decoded_.notify_all();
    }
}

Decoders::Picture Decoders::Decode(const std::string& file) const {
    Picture picture{.file = file};
    try {
        const std::optional<std::string> bytes = assets_.Read(file);
        picture.isMissing = !bytes;
        if (bytes) picture.pixels = assets_.DecodePicture(*bytes, maxSide_);
        // A JPEG has no alpha to look through.
        if (picture.pixels) picture.isOpaque = bytes->starts_with("\xFF\xD8") || IsOpaque(*picture.pixels);
    } catch (...) {
        picture.failure = std::current_exception();
    }
    return picture;
}

}  // namespace Engine
