// Threads that read and decode picture files for the painter. Only for this folder's source files.
//
// Invariants: the threads touch nothing but the asset files and this object's own queue, under its lock, and
// are joined before it goes; a decoded picture reaches the main thread only through `Take`. A picture that is
// not urgent is decoded only while no other is being decoded or waits to be taken, so that pictures wanted
// ahead take the memory of one at a time, and one thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/platform.h"

namespace Engine {

class Decoders {
public:
    struct Picture {
        std::string file;
        bool isMissing = true;
        std::optional<Pixels> pixels;
        /// Every pixel's alpha is full.
        bool isOpaque = false;
        /// What reading or decoding it threw, if it threw: the file is there, but cannot be read.
        std::optional<std::string> failure;
    };

    Decoders(const AssetFiles& assets, int maxSide, unsigned threads);
    ~Decoders();
    Decoders(const Decoders&) = delete;
    Decoders& operator=(const Decoders&) = delete;

    /// Queues each file unless it is queued, being decoded or decoded and not yet taken. An urgent one goes
    /// behind the urgent ones and ahead of those that are not; one that is not urgent goes ahead of the
    /// others that are not, as does a file asked for again. A file wanted as not urgent becomes urgent. The
    /// files are queued together, so that no thread starts on one before the last of them is queued.
    void Want(std::span<const std::string> files, bool isUrgent);
    void Want(const std::string& file, bool isUrgent) { Want(std::span(&file, 1), isUrgent); }
    /// Takes back a file that was wanted, not urgently, and is not being decoded yet.
    void Forget(const std::string& file);
    /// The pictures decoded since the last call, in the order they were finished. With `wait`, only the
    /// urgent ones, and waits for one if there is none yet and one is queued or being decoded: a frame that
    /// waits does not take on the uploads of the others too.
    std::vector<Picture> Take(bool wait);
    /// Whether anything is queued, being decoded or decoded and not yet taken.
    bool IsBusy() const;

    static bool IsOpaque(const Pixels& pixels);

    /// For tests, which then go on in step: waits until no thread can go on alone. Each is asleep, having
    /// seen every wake-up sent, or decodes one of the `held` files, whose reads the test holds; what is
    /// queued then waits for a picture to be taken, or for a wake-up that never came. Returns the files being
    /// decoded then.
    std::vector<std::string> WaitUntilStill(std::span<const std::string> held = {}) const;
    /// For tests: waits until a frame waits in `Take` and could be answered only by `file`, which is being
    /// decoded. False if `stop` is asked for first.
    bool WaitUntilAFrameWaitsOnlyFor(const std::string& file, const std::stop_token& stop) const;

private:
    struct Job {
        std::string file;
        bool isUrgent = false;
    };
    struct Done {
        Picture picture;
        bool isUrgent = false;
    };

    void Work(const std::stop_token& stop);
    /// Whether a thread may take the first job now.
    bool CanStart() const;
    /// Wakes every thread that is asleep, to look for a job.
    void WakeThreads();
    Picture Decode(const std::string& file) const;
    /// Of one being decoded or not yet taken; null for any other.
    bool* UrgencyOf(const std::string& file);

    const AssetFiles& assets_;
    const int maxSide_;
    mutable std::mutex guard_;
    /// Told of each wake-up.
    std::condition_variable_any queued_;
    /// Told of each picture decoded, and of a frame that begins to wait.
    mutable std::condition_variable_any decoded_;
    /// The urgent ones first.
    std::deque<Job> queue_;
    /// With whether each is urgent.
    std::map<std::string, bool> decoding_;
    /// Those not urgent that are being decoded, or wait to be taken.
    int calmOnes_ = 0;
    std::vector<Done> done_;
    /// A frame waits in `Take`.
    bool isWaiting_ = false;
    /// Counts the wake-ups sent.
    std::uint64_t wakeUps_ = 0;
    /// The threads asleep since the last wake-up.
    std::size_t asleep_ = 0;
    /// Declared last, so that the threads stop before what they use goes.
    std::vector<std::jthread> threads_;
};

}  // namespace Engine
