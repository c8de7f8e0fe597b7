/*
 * Encrypts and decrypts whole texts in memory with OpenSSL. Both directions run through
 * Transform(), which reads the key from the environment at each call, so a missing key shows at
 * first use. DecryptString() undoes Base64 first, while EncryptString() returns raw bytes; its
 * result must be encoded before DecryptString() can take it back.
 */
#include "framework/core/encryption.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace Kestrune::Encryption {

using Engine::Error;

namespace {

using Bytes = std::vector<std::uint8_t>;
enum class Direction { Decrypt, Encrypt };

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;

// The characters of the setting are the key bytes themselves; they are not decoded from hex or
// Base64.
Bytes Key() {
    const auto key = Engine::Runtime::Current().GetPlatform().system.Environment(kKeySetting);
    if (!key) throw Error("{} is not set", kKeySetting);
    if (key->size() != kKeySize) throw Error("{} must be {} bytes long", kKeySetting, kKeySize);
    return {key->begin(), key->end()};
}

Bytes DecodeBase64(std::string_view text) {
    std::string digits(text);
    // Line breaks and blanks are removed first, because the length and padding checks below count
    // characters.
    std::erase_if(digits,
                  [](char each) { return each == ' ' || each == '\t' || each == '\r' || each == '\n'; });
    // Counts from the first '=' to the end: "QUI=" gives 4 - 3 = 1. Without a '=' the position is
    // clamped to the size, which gives 0.
    const std::size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    // Rejects a '=' in the middle: in "QQ=A" the count is 2, but the text does not end in "==".
    const bool isPaddedAtEnd = padding <= 2 && digits.ends_with(std::string(padding, '='));

    const Bytes input(digits.begin(), digits.end());
    Bytes bytes(input.size());
    const int size = EVP_DecodeBlock(bytes.data(), input.data(), static_cast<int>(input.size()));
    if (input.size() % 4 != 0 || !isPaddedAtEnd || size < 0) throw Error("the encrypted text is not Base64");
    // EVP_DecodeBlock counts padding as zero bytes. "QUI=" decodes to 3 bytes, and cutting 1
    // leaves the 2 real ones, "AB".
    bytes.resize(static_cast<std::size_t>(size) - padding);
    return bytes;
}

Bytes Transform(const Bytes& input, Direction direction) {
    const Bytes key = Key();
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes on encryption, so one spare block is enough: 5 bytes become 16,
    // 16 become 32, and an empty text becomes 16.
    Bytes output(input.size() + kBlockSize);
    int body = 0;
    int tail = 0;
    // The chain stops at the first failing call, so a null context is never used. The null IV is
    // right for ECB, which takes none.
    const bool succeeded = cipher &&
                           EVP_CipherInit_ex(cipher.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr,
                                             direction == Direction::Encrypt ? 1 : 0) == 1 &&
                           EVP_CipherUpdate(cipher.get(), output.data(), &body, input.data(),
                                            static_cast<int>(input.size())) == 1 &&
                           EVP_CipherFinal_ex(cipher.get(), output.data() + body, &tail) == 1;
    if (!succeeded) throw Error("the cipher failed: bad padding, so the data is damaged or the key is wrong");
    // The final call writes behind the bytes of the update, so the true length is the sum of both.
    // Encrypting 5 bytes gives a body of 0 and a tail of 16.
    output.resize(static_cast<std::size_t>(body) + static_cast<std::size_t>(tail));
    return output;
}

}  // namespace

std::vector<std::uint8_t> EncryptString(std::string_view text) {
    return Transform({text.begin(), text.end()}, Direction::Encrypt);
}

std::string DecryptString(std::string_view data) {
    const Bytes text = Transform(DecodeBase64(data), Direction::Decrypt);
    return {text.begin(), text.end()};
}

}  // namespace Kestrune::Encryption
