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
           std::ranges::any_of(done_, [&](const Done& done) { return done.picture.file == file; });
}

void Decoders::Want(const std::string& file, bool isUrgent) {
    const std::scoped_lock lock(guard_);
    const auto queued = std::ranges::find(queue_, file, &Job::file);
    if (queued != queue_.end()) {
        if (queued->isUrgent) return;
        queue_.erase(queued);
    } else if (IsKnown(file)) {
        return;
    }
    // Behind the urgent ones already queued, and a calm one ahead of the calm ones: what was asked for last
    // is wanted soonest.
    const auto firstCalm = std::ranges::find(queue_, false, &Job::isUrgent);
    queue_.insert(firstCalm, {file, isUrgent});
    queued_.notify_one();
}

void Decoders::Forget(const std::string& file) {
    const std::scoped_lock lock(guard_);
    std::erase_if(queue_, [&](const Job& job) { return job.file == file && !job.isUrgent; });
}

std::vector<Decoders::Picture> Decoders::Take(bool wait) {
    std::unique_lock lock(guard_);
    if (wait) decoded_.wait(lock, [this] { return !done_.empty() || (queue_.empty() && decoding_.empty()); });
    std::vector<Picture> pictures;
    pictures.reserve(done_.size());
    for (Done& done : done_) {
        calmOnes_ -= done.isUrgent ? 0 : 1;
        pictures.push_back(std::move(done.picture));
    }
    done_.clear();
    // A calm one may go ahead now.
    if (calmOnes_ == 0 && !queue_.empty()) queued_.notify_one();
    return pictures;
}

bool Decoders::IsBusy() const {
    const std::scoped_lock lock(guard_);
    return !queue_.empty() || !decoding_.empty() || !done_.empty();
}

std::deque<Decoders::Job>::iterator Decoders::Next() {
    if (queue_.empty() || queue_.front().isUrgent || calmOnes_ == 0) return queue_.begin();
    return queue_.end();
}

void Decoders::Work(const std::stop_token& stop) {
    std::unique_lock lock(guard_);
    while (queued_.wait(lock, stop, [this] { return Next() != queue_.end(); })) {
        const Job job = std::move(*Next());
        queue_.pop_front();
        decoding_.insert(job.file);
        calmOnes_ += job.isUrgent ? 0 : 1;
        lock.unlock();
        Picture picture = Decode(job.file);
        lock.lock();
        decoding_.erase(job.file);
        done_.push_back({std::move(picture), job.isUrgent});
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
