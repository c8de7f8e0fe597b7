// The preferences, kept as one JSON file with the last good copy beside it.
//
// Invariants:
// - Wherever a write is cut short, by an error or by a kill, the next start reads the state before it or the
//   state after it. The new state is written and synced under a temporary name; the current file becomes the
//   copy; the new one takes its name. A kill between the two renames leaves the new state whole under the
//   temporary name, and the next start takes it up.
// - After damage to one file, what the copy held is never lost, and nothing that the damaged file can vouch
//   for is. The file keeps a checksum of each value, so a value changed under the game is known from one that
//   the game wrote. A file that does not parse is searched for its values, and each whose checksum holds
//   counts, whatever is broken around it. A value that is changed, missing or of no type the store keeps is
//   taken from the copy. Where the copy has no sound one either, the best that still reads is kept, the
//   file's or else the copy's, and that is logged as an error. A file without checksums, from an earlier
//   version, is read as it is.
// - Only a sound state becomes the copy: the file, if it was read without damage or written while no value
//   was damaged, if no reader has found one of its values unusable since, and if its bytes are still those
//   that the store read or wrote.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "engine/core/platform.h"
#include "engine/platform/disk.h"

namespace Engine {

class PreferenceStore final : public Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// The member of the file that holds the checksums of the others. An empty checksum marks a value that
    /// was damaged and has not been set since.
    static constexpr std::string_view kChecksumKey = "#checksums";

    PreferenceStore(Disk& disk, const std::string& folder);

    /// Forgets what was not written, and reads the files as a new start would.
    void Reload();

    bool Has(std::string_view key) const override { return values_.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    /// A failure is logged once, and the write is tried again at every later call.
    void Flush() override;
    bool IsVouchedFor(std::string_view key) const override { return Has(key) && !damaged_.contains(key); }
    /// The copy's sound string, or failing that one that reads though its checksum does not hold.
    std::optional<std::string> GetCopyString(std::string_view key) const override;
    /// Also keeps the value as it stands in a file beside the save, `preferences.json.damaged` or the next
    /// free name, unless the damaged file that holds it is kept there already.
    void MarkDamaged(std::string_view key) override;

private:
    /// A file as it was read.
    struct Contents {
        Values sound;
        /// Values that read but that no checksum vouches for. In a salvaged file, also much that is no value.
        Values doubtful;
        /// Doubtful, missing, foreign, or of no type the store keeps.
        std::set<std::string, std::less<>> damaged;
        /// Without a checksum in a file whose checksums can be read: not written by the store.
        std::set<std::string, std::less<>> foreign;
        bool hasChecksums = false;
        /// False if it did not parse, and was searched for its values.
        bool isWhole = true;
        /// The keys it holds are known: it parsed, or the list of its checksums did.
        bool isListWhole = true;
        std::uint64_t hash = 0;
    };

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    void Undamage(std::string_view key);
    /// Throws if the text is not a JSON object, nor has anything in it that a checksum vouches for.
    static Contents Parse(const std::string& text);
    /// Nothing if the file is missing or cannot be read at all; such a file is set aside.
    std::optional<Contents> ReadFrom(const std::string& path);
    std::optional<Contents> TakeUpTemporary();
    /// Takes each damaged value from the copy, or keeps the best that reads, or drops it.
    void Mend(Contents& file);
    /// One error for all the keys that neither file has a sound value of, each with what became of it.
    void SayUnsound(const std::vector<std::string>& keys) const;
    /// `what` begins the line that says so. Throws if it cannot.
    void SetAside(const std::string& path, std::string_view what);
    void SetAsideIfNotAFile(const std::string& path);
    /// The bytes of the file are those that the store last read or wrote.
    bool IsFileAsLastSeen();
    void Write();

    Disk& disk_;
    std::string path_;
    std::string copyPath_;
    std::string temporaryPath_;
    Values values_;
    /// The sound values of the copy, as it was when the files were read.
    Values copy_;
    /// Its damaged values that still read.
    Values copyDoubtful_;
    /// The keys of all its damaged values.
    std::set<std::string, std::less<>> copyDamaged_;
    /// Values known to be damaged, until they are set again.
    std::set<std::string, std::less<>> damaged_;
    /// Keys whose value as it stands is kept beside the save.
    std::set<std::string, std::less<>> keptAside_;
    /// Of the bytes of the file as the store last read or wrote them.
    std::optional<std::uint64_t> fileHash_;
    bool isChanged_ = false;
    /// The file may become the copy.
    bool isFileGood_ = false;
    bool isFailing_ = false;
};

}  // namespace Engine
