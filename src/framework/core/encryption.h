// The cipher of encrypted data files: AES-256 in ECB mode with PKCS7 padding. ECB is that format's, and shows
// which blocks are equal; use it for nothing new.
//
// The key is the 32 bytes of the setting `KESTRUNE_AES_KEY`. A missing or wrong-sized key, bad Base64 and bad
// padding throw `Engine::Error`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Encryption {

inline constexpr std::string_view kKeySetting = "KESTRUNE_AES_KEY";

/// The raw cipher bytes.
std::vector<std::uint8_t> EncryptString(std::string_view text);
/// `data` is the cipher bytes in Base64.
std::string DecryptString(std::string_view data);

}  // namespace Kestrune::Encryption
