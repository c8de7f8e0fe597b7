/*
 * Decodes picture files on worker threads and keeps the results until they are taken. A file moves
 * from the queue to the map of those being decoded, then to the finished list, and leaves it
 * through `Take`. One lock guards all three, and is let go only while a thread sleeps or decodes.
 * A count of calm pictures, begun but not taken, holds back the next calm one, so `Take` must be
 * called for them to go on.
 */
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

// All are told to stop before any is joined, so they wind down side by side. A thread in the
// middle of a picture finishes it first.
Decoders::~Decoders() {
    for (std::jthread& thread : threads_) thread.request_stop();
    queued_.notify_all();
}

bool Decoders::IsOpaque(const Pixels& pixels) {
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on. A picture with no pixels does
    // not count as opaque.
    for (std::size_t at = 3; at < pixels.rgba.size(); at += 4) {
        if (pixels.rgba[at] != 255) return false;
    }
    return !pixels.rgba.empty();
}

// The caller must hold the lock, and use the pointer before the map or the list changes.
bool* Decoders::UrgencyOf(const std::string& file) {
    if (const auto decoding = decoding_.find(file); decoding != decoding_.end()) return &decoding->second;
    const auto done =
        std::ranges::find_if(done_, [&](const Done& each) { return each.picture.file == file; });
    return done == done_.end() ? nullptr : &done->isUrgent;
}

void Decoders::Want(std::span<const std::string> files, bool isUrgent) {
    const std::scoped_lock lock(guard_);
    for (const std::string& file : files) {
        const auto queued = std::ranges::find(queue_, file, &Job::file);
        if (queued != queue_.end()) {
            // An urgent file keeps its place. A calm one is taken out and put in again below,
            // which moves it forward or makes it urgent.
            if (queued->isUrgent) continue;
            queue_.erase(queued);
        } else if (bool* const urgency = UrgencyOf(file)) {
            // It no longer holds back the calm ones.
            if (isUrgent && !std::exchange(*urgency, true)) --calmOnes_;
            continue;
        }
        // Behind the urgent ones already queued, and a calm one ahead of the calm ones: what was asked for
        // last is wanted soonest.
        const auto firstCalm = std::ranges::find(queue_, false, &Job::isUrgent);
        // With urgent A and calm B and C queued, asking calmly for D gives A, D, B, C. Asking
        // urgently for C then gives A, C, D, B.
        queue_.insert(firstCalm, {file, isUrgent});
    }
    if (CanStart()) WakeThreads();
}

void Decoders::Forget(const std::string& file) {
    const std::scoped_lock lock(guard_);
    std::erase_if(queue_, [&](const Job& job) { return job.file == file && !job.isUrgent; });
}

std::vector<Decoders::Picture> Decoders::Take(bool wait) {
    std::unique_lock lock(guard_);
    if (wait) {
        // Also answered when nothing urgent is queued or being decoded, since the wait would
        // otherwise have no end; the result may then be empty.
        const auto isAnswered = [this] {
            return std::ranges::any_of(done_, &Done::isUrgent) ||
                   (std::ranges::none_of(queue_, &Job::isUrgent) &&
                    std::ranges::none_of(decoding_, [](const auto& each) { return each.second; }));
        };
        if (!isAnswered()) {
            isWaiting_ = true;
            // Not for the decoding threads: it wakes a test that waits for a frame to begin
            // waiting.
            decoded_.notify_all();
            decoded_.wait(lock, isAnswered);
            isWaiting_ = false;
        }
    }
    std::vector<Picture> pictures;
    pictures.reserve(done_.size());
    std::erase_if(done_, [&](Done& done) {
        // A calm picture left here still counts in `calmOnes_`, and so holds back the next.
        if (wait && !done.isUrgent) return false;
        calmOnes_ -= done.isUrgent ? 0 : 1;
        pictures.push_back(std::move(done.picture));
        return true;
    });
    // A calm one may go ahead now.
    if (CanStart()) WakeThreads();
    return pictures;
}

std::vector<std::string> Decoders::WaitUntilStill(std::span<const std::string> held) const {
    std::unique_lock lock(guard_);
    decoded_.wait(lock, [&] {
        const bool isEachHeld = std::ranges::all_of(
            decoding_, [&](const auto& each) { return std::ranges::find(held, each.first) != held.end(); });
        // A thread that was woken but has not looked for a job yet is in neither number, so the
        // sum falls short until it settles. With four threads and one held file, three must be
        // asleep.
        return isEachHeld && asleep_ + decoding_.size() == threads_.size();
    });
    std::vector<std::string> files;
    for (const auto& each : decoding_) files.push_back(each.first);
    return files;
}

bool Decoders::WaitUntilAFrameWaitsOnlyFor(const std::string& file, const std::stop_token& stop) const {
    std::unique_lock lock(guard_);
    return decoded_.wait(lock, stop, [&] {
        const auto isUrgentOther = [&](const std::string& each, bool isUrgent) {
            return isUrgent && each != file;
        };
        const auto decoding = decoding_.find(file);
        return isWaiting_ && decoding != decoding_.end() && decoding->second &&
               std::ranges::none_of(done_, &Done::isUrgent) &&
               std::ranges::none_of(queue_,
                                    [&](const Job& job) { return isUrgentOther(job.file, job.isUrgent); }) &&
               std::ranges::none_of(decoding_,
                                    [&](const auto& each) { return isUrgentOther(each.first, each.second); });
    });
}

bool Decoders::IsBusy() const {
    const std::scoped_lock lock(guard_);
    return !queue_.empty() || !decoding_.empty() || !done_.empty();
}

bool Decoders::CanStart() const {
    // The front job speaks for the whole queue: if it is calm, no urgent one is behind it.
    return !queue_.empty() && (queue_.front().isUrgent || calmOnes_ == 0);
}

void Decoders::WakeThreads() {
    ++wakeUps_;
    // Reset here and not by the threads as they wake, so that none counts as asleep before it has
    // seen this wake-up.
    asleep_ = 0;
    queued_.notify_all();
}

void Decoders::Work(const std::stop_token& stop) {
    std::unique_lock lock(guard_);
    while (!stop.stop_requested()) {
        if (!CanStart()) {
            // Until the next wake-up; counted meanwhile as asleep, which a test may wait for.
            const std::uint64_t seen = wakeUps_;
            ++asleep_;
            decoded_.notify_all();
            queued_.wait(lock, stop, [&] { return wakeUps_ != seen; });
            continue;
        }
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        decoding_.emplace(job.file, job.isUrgent);
        calmOnes_ += job.isUrgent ? 0 : 1;
        lock.unlock();
        Picture picture = Decode(job.file);
        lock.lock();
        // Read from the map and not from the job, as `Want` may have made the file urgent during
        // the decoding.
        const bool isUrgent = decoding_.extract(job.file).mapped();
        done_.push_back({std::move(picture), isUrgent});
        decoded_.notify_all();
    }
}

// Runs without the lock. Nothing thrown may leave it, as that would end the program from a thread.
// A file that is read but gives no pixels is neither missing nor a failure.
Decoders::Picture Decoders::Decode(const std::string& file) const {
    Picture picture{.file = file};
    try {
        const std::optional<std::string> bytes = assets_.Read(file);
        picture.isMissing = !bytes;
        if (bytes) picture.pixels = assets_.DecodePicture(*bytes, maxSide_);
        // A JPEG has no alpha to look through.
        if (picture.pixels) picture.isOpaque = bytes->starts_with("\xFF\xD8") || IsOpaque(*picture.pixels);
    } catch (const std::exception& error) {
        picture.failure = error.what();
    } catch (...) {
        picture.failure = "an error of no known kind";
    }
    return picture;
}

}  // namespace Engine
