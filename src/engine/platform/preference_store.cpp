#include "engine/platform/preference_store.h"

#include <fmt/ranges.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
using Entry = Disk::Entry;

std::optional<PreferenceStore::Value> ValueOf(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_float()) {
        const double number = json.get<double>();
        if (std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    if (json.is_number_integer() && json == json.get<int>()) return json.get<int>();
    // JSON has no other way to write a float that is not finite.
    if (json.is_null()) return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

/// As it is written, so that what is read back gives the same text.
std::string Text(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ToJson(const PreferenceStore::Value& value) {
    return std::visit([](const auto& each) { return Json(each); }, value);
}

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

/// 64-bit FNV-1a: any one changed byte changes it.
std::uint64_t Hash(std::string_view bytes, std::uint64_t hash = kFnvOffset) {
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= kFnvPrime;
    }
    return hash;
}

/// Of the key and the value as written.
std::string Checksum(const std::string& key, const PreferenceStore::Value& value) {
    std::uint64_t hash = kFnvOffset;
    for (const std::string& part : {Text(key), Text(ToJson(value))}) {
        hash = Hash(part, hash);
        hash ^= 0xff;
        hash *= kFnvPrime;
    }
    return fmt::format("{:016x}", hash);
}

std::string Print(const PreferenceStore::Values& values, const std::set<std::string, std::less<>>& damaged) {
    Json json = Json::object();
    Json checksums = Json::object();
    for (const auto& [key, value] : values) {
        json[key] = ToJson(value);
        checksums[key] = damaged.contains(key) ? "" : Checksum(key, value);
    }
    json[PreferenceStore::kChecksumKey] = Text(checksums);
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool IsSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

bool IsHex(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f');
}

/// The members of a text that does not parse, whatever is broken between them: the store's own layout, a
/// member a line, is not relied on, but its places are, as a flipped bit moves nothing. Each JSON string is
/// taken for a key, and its value is looked for where JSON puts it, after the colon, and where the store
/// writes it, three bytes after the key's closing quote, whatever those bytes have become. A string whose
/// closing quote is damaged runs on to the end of its line, so it is also tried as ending at each of the last
/// bytes before that. Most of what is found is nonsense: only a checksum can vouch for a member.
///
/// Linear in the text, as where each string that starts at a byte would stop is worked out once.
class Salvage {
public:
    using Members = std::vector<std::pair<std::string, PreferenceStore::Value>>;

    explicit Salvage(std::string_view text) : text_(text), stops_(text.size() + 1, text.size()) {
        for (std::size_t at = text.size(); at-- > 0;) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte == '"' || byte < 0x20) {
                stops_[at] = at;
            } else if (byte != '\\') {
                stops_[at] = stops_[at + 1];
            } else {
                const std::size_t length = EscapeLength(at);
                stops_[at] = length == 0 ? at : stops_[at + length];
            }
        }
        for (std::size_t quote = text_.find('"'); quote != std::string_view::npos;) {
            const std::size_t close = stops_[quote + 1];
            if (!IsQuote(close)) {
                // A key whose closing quote is damaged into a byte that no string may hold.
                if (close + 2 < text_.size() && text_.substr(close + 1, 2) == ": ") AddMember(quote, close);
                quote = text_.find('"', quote + 1);
                continue;
            }
            AddMember(quote, close);
            // A key whose closing quote is damaged runs on to its value's opening one.
            if (close >= quote + 4 && text_.substr(close - 2, 2) == ": ") AddMember(quote, close - 3);
            // Where the damage put the reading out of step, a closing quote opens the next string.
            quote = close;
        }
        // A key whose opening quote is damaged, where the store writes it: after a newline and two spaces.
        for (std::size_t line = text_.find("\n  "); line != std::string_view::npos;
             line = text_.find("\n  ", line + 1)) {
            const std::size_t open = line + 3;
            if (open >= text_.size() || text_[open] == '"') continue;
            if (const std::size_t close = stops_[open + 1]; IsQuote(close)) AddMember(open, close);
        }
    }

    Members members;

private:
    bool IsQuote(std::size_t at) const { return at < text_.size() && text_[at] == '"'; }

    /// 0 if the backslash there starts no escape.
    std::size_t EscapeLength(std::size_t at) const {
        if (at + 1 >= text_.size()) return 0;
        const char kind = text_[at + 1];
        if (std::string_view("\"\\/bfnrt").find(kind) != std::string_view::npos) return 2;
        if (kind != 'u' || at + 5 >= text_.size()) return 0;
        const std::string_view digits = text_.substr(at + 2, 4);
        return std::ranges::all_of(digits, [](char digit) { return std::isxdigit(digit) != 0; }) ? 6 : 0;
    }

    std::size_t SkipSpace(std::size_t at) const {
        while (at < text_.size() && IsSpace(text_[at])) ++at;
        return at;
    }

    /// The bytes between two places read as a JSON string, whatever the bytes at those places are.
    std::optional<std::string> StringBetween(std::size_t open, std::size_t close) const {
        const Json json =
            Json::parse(fmt::format("\"{}\"", text_.substr(open + 1, close - open - 1)), nullptr, false);
        if (!json.is_string()) return std::nullopt;
        return json.get<std::string>();
    }

    /// Of a key between two places, whatever the bytes at those places are.
    void AddMember(std::size_t open, std::size_t close) {
        std::size_t afterKey = SkipSpace(close + 1);
        if (afterKey < text_.size() && text_[afterKey] == ':') afterKey = SkipSpace(afterKey + 1);
        std::vector<PreferenceStore::Value> values;
        if (close + 3 != afterKey) AddValues(afterKey, true, values);
        AddValues(close + 3, false, values);
        if (values.empty()) return;
        const std::optional<std::string> key = StringBetween(open, close);
        if (!key) return;
        for (PreferenceStore::Value& value : values) members.emplace_back(*key, std::move(value));
    }

    /// `isWhole`: the value must begin as JSON begins it, and not with a damaged quote.
    void AddValues(std::size_t at, bool isWhole, std::vector<PreferenceStore::Value>& values) const {
        if (at >= text_.size()) return;
        const char first = text_[at];
        if (first == '-' || (first >= '0' && first <= '9') || first == 'n') {
            const std::size_t end = first == 'n' ? at + 4 : text_.find_first_not_of("+-.0123456789Ee", at);
            if (const auto value = ValueOf(Json::parse(text_.substr(at, end - at), nullptr, false))) {
                values.push_back(*value);
                if (isWhole) return;
            }
        }
        if (isWhole && first != '"') return;
        const std::size_t stop = stops_[at + 1];
        if (IsQuote(stop)) {
            if (auto text = StringBetween(at, stop)) values.emplace_back(std::move(*text));
            return;
        }
        for (std::size_t close = stop; close > at && close + 3 > stop; --close) {
            if (auto text = StringBetween(at, close)) values.emplace_back(std::move(*text));
        }
    }

    std::string_view text_;
    /// Where a string whose bytes begin there stops: at its closing quote, or at the first byte that no
    /// string may hold.
    std::vector<std::size_t> stops_;
};

/// As a checksum is written, or the empty one of a damaged value.
bool IsChecksum(const PreferenceStore::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text && (text->empty() || (text->size() == 16 && std::ranges::all_of(*text, IsHex)));
}

/// Every run of exactly 16 hex digits, as a checksum is written.
std::set<std::string, std::less<>> Checksums(std::string_view text) {
    std::set<std::string, std::less<>> found;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && IsHex(text[end])) ++end;
        if (end - at == 16) found.emplace(text.substr(at, 16));
        at = end + 1;
    }
    return found;
}

std::string AsideName(Disk& disk, const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; disk.EntryAt(aside) != Entry::Missing; ++number) {
        aside = fmt::format("{}.damaged{}", path, number);
    }
    return aside;
}

}  // namespace

PreferenceStore::PreferenceStore(Disk& disk, const std::string& folder)
    : disk_(disk),
      path_(folder + "/preferences.json"),
      copyPath_(path_ + ".bak"),
      temporaryPath_(path_ + ".tmp") {
    Reload();
}

void PreferenceStore::Reload() {
    values_.clear();
    copy_.clear();
    copyDoubtful_.clear();
    copyDamaged_.clear();
    damaged_.clear();
    keptAside_.clear();
    fileHash_.reset();
    isChanged_ = false;
    isFileGood_ = false;
    std::optional<Contents> copy = ReadFrom(copyPath_);
    if (copy) {
        if (const std::size_t count = copy->damaged.size(); count > 0) {
            Log::Warning("The last good copy {} has {} damaged value{}", copyPath_, count,
                         count == 1 ? "" : "s");
        }
        copy_ = std::move(copy->sound);
        copyDamaged_ = copy->damaged;
        for (const std::string& key : copy->damaged) {
            if (const auto found = copy->doubtful.find(key); found != copy->doubtful.end())
                copyDoubtful_.insert(*found);
        }
    }
    std::optional<Contents> file = ReadFrom(path_);
    if (!file && disk_.EntryAt(path_) == Entry::Missing) file = TakeUpTemporary();
    if (file) {
        fileHash_ = file->hash;
        Mend(*file);
    } else if (copy) {
        values_ = copy_;
        Log::Warning("Using the last good copy of the save, {}", copyPath_);
        std::vector<std::string> unsound;
        for (const auto& [key, value] : copyDoubtful_) {
            values_.insert_or_assign(key, value);
            damaged_.insert(key);
            unsound.push_back(fmt::format("\"{}\" (the copy's, as it reads)", key));
        }
        SayUnsound(unsound);
    }
}

PreferenceStore::Contents PreferenceStore::Parse(const std::string& text) {
    Contents contents;
    contents.hash = Hash(text);
    // In the order found; a salvaged key may come more than once.
    std::vector<std::pair<std::string, Value>> members;
    std::vector<std::string> checksumTexts;
    if (const Json json = Json::parse(text, nullptr, false); json.is_object()) {
        for (const auto& [key, member] : json.items()) {
            if (key == kChecksumKey) {
                contents.hasChecksums = true;
                if (member.is_string()) checksumTexts.push_back(member.get<std::string>());
            } else if (const std::optional<Value> value = ValueOf(member)) {
                members.emplace_back(key, *value);
            } else {
                contents.damaged.emplace(key);
            }
        }
    } else {
        contents.isWhole = false;
        for (auto& [key, value] : Salvage(text).members) {
            if (key != kChecksumKey) {
                members.emplace_back(std::move(key), std::move(value));
            } else if (auto* checksums = std::get_if<std::string>(&value)) {
                contents.hasChecksums = true;
                checksumTexts.push_back(std::move(*checksums));
            }
        }
    }

    // The keys of the checksums, as listed or, failing that, as a damaged list still names them. Any checksum
    // in the file vouches for its value, as it is of the key as much as of the value, whatever is broken
    // around it.
    std::optional<Json> checksums;
    std::set<std::string, std::less<>> listed;
    const std::set<std::string, std::less<>> found = Checksums(text);
    for (const std::string& each : checksumTexts) {
        Json parsed = Json::parse(each, nullptr, false);
        if (parsed.is_object()) {
            checksums = std::move(parsed);
            break;
        }
        for (auto& [key, checksum] : Salvage(each).members) {
            if (IsChecksum(checksum)) listed.insert(std::move(key));
        }
    }
    if (checksums) {
        listed.clear();
        for (const auto& [key, checksum] : checksums->items()) listed.insert(key);
    }
    const auto isVouchedFor = [&](const std::string& key, const Value& value) {
        return (!contents.hasChecksums && contents.isWhole) || found.contains(Checksum(key, value));
    };
    for (auto& [key, value] : members) {
        if (contents.sound.contains(key)) continue;
        if (isVouchedFor(key, value)) {
            contents.sound.insert_or_assign(key, std::move(value));
            continue;
        }
        if (!contents.isWhole || !checksums || checksums->contains(key)) {
            contents.doubtful.emplace(key, value);
        } else {
            // In a whole file with checksums that can be read, a value without one is not one that the store
            // wrote.
            contents.foreign.insert(key);
        }
        if (contents.isWhole) contents.damaged.insert(key);
    }
    if (!contents.isWhole && !contents.hasChecksums && contents.sound.empty()) {
        throw Error("it is not a JSON object");
    }
    for (const std::string& key : listed) {
        if (!contents.sound.contains(key)) contents.damaged.insert(key);
    }
    for (const auto& [key, value] : contents.sound) {
        contents.damaged.erase(key);
        contents.doubtful.erase(key);
    }
    // What a salvaged file holds is known only from a list that can be read whole.
    contents.isListWhole = contents.isWhole || checksums.has_value();
    return contents;
}

std::optional<PreferenceStore::Contents> PreferenceStore::ReadFrom(const std::string& path) {
    if (disk_.EntryAt(path) == Entry::Missing) return std::nullopt;
    try {
        return Parse(disk_.Read(path));
    } catch (const std::runtime_error& error) {
        Log::Warning("The save {} is damaged: {}", path, error.what());
        try {
            SetAside(path, "It");
        } catch (const std::system_error& failure) {
            Log::Warning("It could not be set aside: {}", failure.what());
        }
        return std::nullopt;
    }
}

std::optional<PreferenceStore::Contents> PreferenceStore::TakeUpTemporary() {
    if (disk_.EntryAt(temporaryPath_) != Entry::File) return std::nullopt;
    try {
        Contents contents = Parse(disk_.Read(temporaryPath_));
        // A write cut short leaves no file that checks out whole.
        if (!contents.hasChecksums || !contents.isWhole || !contents.damaged.empty()) return std::nullopt;
        disk_.Rename(temporaryPath_, path_);
        Log::Warning("A save was cut short after it was written; it is taken up from {}", temporaryPath_);
        return contents;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

void PreferenceStore::Mend(Contents& file) {
    values_ = std::move(file.sound);
    if (!file.isListWhole) {
        // Whatever the copy holds may have been lost with the damage.
        for (const Values* copy : {&copy_, &copyDoubtful_}) {
            for (const auto& [key, value] : *copy) {
                if (!values_.contains(key)) file.damaged.insert(key);
            }
        }
    }
    isFileGood_ = file.isWhole && file.damaged.empty();
    if (isFileGood_) return;
    if (!file.isWhole) Log::Warning("The save {} is damaged; what can be read of it is used", path_);
    // The file's own values, which it is kept aside with.
    std::set<std::string, std::less<>> ownKeys;
    for (const auto& [key, value] : values_) ownKeys.insert(key);
    // The keys that neither file can vouch for, and what became of each.
    std::vector<std::string> unsound;
    for (const std::string& key : file.damaged) {
        if (const auto found = copy_.find(key); found != copy_.end()) {
            values_.insert_or_assign(key, found->second);
            Log::Warning("The save {} has a damaged \"{}\"; the last good copy's is used", path_, key);
            continue;
        }
        if (const auto found = file.doubtful.find(key); found != file.doubtful.end()) {
            values_.insert_or_assign(key, found->second);
            ownKeys.insert(key);
            unsound.push_back(fmt::format("\"{}\" (the save's, as it reads)", key));
        } else if (const auto old = copyDoubtful_.find(key); old != copyDoubtful_.end()) {
            values_.insert_or_assign(key, old->second);
            unsound.push_back(fmt::format("\"{}\" (the copy's, as it reads)", key));
        } else if (file.foreign.contains(key)) {
            Log::Warning("The save {} has a \"{}\" that the store did not write; it is dropped", path_, key);
            continue;
        } else if (copyDamaged_.contains(key)) {
            unsound.push_back(fmt::format("\"{}\" (lost)", key));
            continue;
        } else {
            // Perhaps never a value: a damaged list of checksums may name what is not there.
            Log::Warning("The save {} has a damaged \"{}\", and no copy of it; it is dropped", path_, key);
            continue;
        }
        damaged_.insert(key);
    }
    SayUnsound(unsound);
    // The mended state is written at once, and the damaged file is kept for whoever wants to see it.
    isChanged_ = true;
    try {
        const std::string aside = AsideName(disk_, path_);
        disk_.Write(aside, disk_.Read(path_));
        Log::Warning("The damaged save is kept as {}", aside);
        keptAside_ = std::move(ownKeys);
    } catch (const std::system_error& error) {
        Log::Warning("The damaged save could not be kept: {}", error.what());
    }
}

void PreferenceStore::SayUnsound(const std::vector<std::string>& keys) const {
    if (keys.empty()) return;
    Log::Error(
        "Neither the save {} nor its last good copy {} has a sound {}; the best that still reads is kept",
        path_, copyPath_, fmt::join(keys, ", "));
}

void PreferenceStore::SetAside(const std::string& path, std::string_view what) {
    const std::string aside = AsideName(disk_, path);
    disk_.Rename(path, aside);
    Log::Warning("{} has been set aside as {}", what, aside);
}

void PreferenceStore::SetAsideIfNotAFile(const std::string& path) {
    if (disk_.EntryAt(path) == Entry::Other)
        SetAside(path, fmt::format("{}, which is not a plain file,", path));
}

template <class T>
T PreferenceStore::Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    if (value) return *value;
    return fallback;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

std::optional<std::string> PreferenceStore::GetCopyString(std::string_view key) const {
    for (const Values* copy : {&copy_, &copyDoubtful_}) {
        const auto found = copy->find(key);
        if (found == copy->end()) continue;
        if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    }
    return std::nullopt;
}

void PreferenceStore::MarkDamaged(std::string_view key) {
    damaged_.emplace(key);
    isFileGood_ = false;
    const auto found = values_.find(key);
    if (found == values_.end() || !keptAside_.emplace(key).second) return;
    try {
        const std::string aside = AsideName(disk_, path_);
        disk_.Write(aside, Print({{std::string(key), found->second}}, damaged_));
        Log::Warning("The damaged \"{}\" is kept as {}", key, aside);
    } catch (const std::system_error& error) {
        Log::Warning("The damaged \"{}\" could not be kept: {}", key, error.what());
    }
}

void PreferenceStore::Undamage(std::string_view key) {
    if (const auto found = damaged_.find(key); found != damaged_.end()) damaged_.erase(found);
    if (const auto found = keptAside_.find(key); found != keptAside_.end()) keptAside_.erase(found);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    if (key == kChecksumKey) throw Error("\"{}\" is the store's own key", key);
    Undamage(key);
    if (const auto found = values_.find(key); found != values_.end() && found->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    isChanged_ = true;
}

void PreferenceStore::Delete(std::string_view key) {
    Undamage(key);
    if (values_.erase(std::string(key)) > 0) isChanged_ = true;
}

void PreferenceStore::DeleteAll() {
    damaged_.clear();
    keptAside_.clear();
    if (!values_.empty()) isChanged_ = true;
    values_.clear();
}

void PreferenceStore::Flush() {
    if (!isChanged_) return;
    try {
        Write();
        isChanged_ = false;
        isFailing_ = false;
    } catch (const std::system_error& error) {
        if (!isFailing_) Log::Error("Progress cannot be saved: {}", error.what());
        isFailing_ = true;
    }
}

bool PreferenceStore::IsFileAsLastSeen() {
    if (!fileHash_ || disk_.EntryAt(path_) != Entry::File) return false;
    try {
        return Hash(disk_.Read(path_)) == *fileHash_;
    } catch (const std::system_error&) {
        return false;
    }
}

void PreferenceStore::Write() {
    SetAsideIfNotAFile(temporaryPath_);
    const std::string text = Print(values_, damaged_);
    disk_.Write(temporaryPath_, text);
    // Bytes changed under the store since are no sound state, whatever they were when it saw them.
    if (isFileGood_ && IsFileAsLastSeen()) {
        SetAsideIfNotAFile(copyPath_);
        disk_.Rename(path_, copyPath_);
    }
    SetAsideIfNotAFile(path_);
    disk_.Rename(temporaryPath_, path_);
    fileHash_ = Hash(text);
    isFileGood_ = damaged_.empty();
}

}  // namespace Engine
