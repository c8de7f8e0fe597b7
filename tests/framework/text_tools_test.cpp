/*
 * Checks encryption and decryption against known results and error messages, then the collector of
 * Chinese characters and the conversion to traditional script. The cipher takes its key from the
 * test's environment on each call, so a test sets the key before it encrypts or decrypts. The
 * collector is a singleton that remembers the file it last read, and its later writes go there.
 */
#include "framework/core/chinese_string_utility.h"
#include "framework/core/encryption.h"
#include "framework/core/txt_file_manager.h"
#include "framework/framework_test.h"

namespace Kestrune {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Every two digits become one byte, so "6b" gives 107. The number of digits should be even, as a
// single digit left over would become a byte of its own.
std::string FromHex(const std::string& digits) {
    std::string bytes;
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

struct Cipher : FrameworkTest {
    void SetKey(std::string key) {
        system.environment[std::string(Encryption::kKeySetting)] = std::move(key);
    }
    static std::string Encrypt(std::string_view text) {
        const auto bytes = Encryption::EncryptString(text);
        // Building the string from a range keeps zero bytes, which encrypted data may contain.
        return {bytes.begin(), bytes.end()};
    }

    const std::string digitKey = "12345678901234567890123456789012";
};

// NIST SP 800-38A, F.1.5.
TEST_F(Cipher, MatchesThePublishedVector) {
    SetKey(FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"));
    const std::string bytes =
        Encrypt(FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"));
    // The published vector covers two blocks without padding, so only the first 32 bytes are
    // compared. Text that fills its blocks gets a whole block of padding, which makes 48.
    EXPECT_EQ(bytes.substr(0, 32),
              FromHex("f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"));
    EXPECT_EQ(bytes.size(), 48);
}

// Made with `openssl enc -aes-256-ecb -K <the key in hex> -a`.
TEST_F(Cipher, AgreesWithTheOpensslCommand) {
    SetKey(digitKey);
    // Even an empty text gives one block of 16 bytes, all of it padding.
    EXPECT_EQ(Encrypt(""), FromHex("4198ab4081487c213a1c82bc404ad7c8"));
    // One of these ends in a line break, as the command prints it, and decryption has to accept
    // that.
    for (const auto& [encrypted, text] :
         {std::pair{"QZirQIFIfCE6HIK8QErXyA==", ""},
          {"KwANdVKm9aJSg5XEBBtIikGYq0CBSHwhOhyCvEBK18g=\n", "sixteen letters!"},
          {"L1Fsu5Q7oip2oArPG5zXRSzFgV7TtE/K284DW78MpjEZv16TWSCBMNIa4MMa2XEh",
           "门后有人 is what the note says"}}) {
        EXPECT_EQ(Encryption::DecryptString(encrypted), text);
    }
}

TEST_F(Cipher, SaysWhatIsWrong) {
    EXPECT_THAT([] { Encrypt("a"); }, ThrowsMessage<Error>(HasSubstr("is not set")));
    SetKey("short");
    EXPECT_THAT([] { Encrypt("a"); }, ThrowsMessage<Error>(HasSubstr("32 bytes")));
    SetKey(digitKey);
    // The first four are not valid Base64: a wrong length, a foreign character, and '=' in the
    // wrong place twice. The rest decode, but to no bytes, to three bytes, and to one full block
    // that does not end in valid padding.
    for (const auto& [encrypted, complaint] : {std::pair{"abc", "Base64"},
                                               {"ab!d", "Base64"},
                                               {"a=bc", "Base64"},
                                               {"====", "Base64"},
                                               {"", "padding"},
                                               {"abcd", "padding"},
                                               {"AAAAAAAAAAAAAAAAAAAAAA==", "padding"}}) {
        EXPECT_THAT([encrypted = encrypted] { Encryption::DecryptString(encrypted); },
                    ThrowsMessage<Error>(HasSubstr(complaint)))
            << encrypted;
    }
}

using TextTools = FrameworkTest;

TEST_F(TextTools, CollectsTheNewCharactersOfChineseTextsOnly) {
    TxtFileManager& collector = TxtFileManager::instance();
    EXPECT_EQ(collector.ReadFile("missing.txt"), "");
    // Nothing was collected, so saving must not create the missing file.
    collector.SaveFile();
    EXPECT_FALSE(data.Read("missing.txt"));

    data.Write("used.txt", "门");
    collector.ReadFile("used.txt");
    // A text without Chinese is skipped whole, but one with Chinese also gives its other
    // characters. 门 is already in the file and repeats count once, so only 开, a and ! are added.
    collector.CheckWord("xyz");
    collector.CheckWord("开门a开a!");
    collector.SaveFile();
    collector.AppendFile("end");
    EXPECT_EQ(data.Read("used.txt"), "门开a!\nend\n");
}

TEST_F(TextTools, ConvertsToTraditionalChinese) {
    EXPECT_EQ(ChineseStringUtility::ToTraditional("线索 3: 开门"), "線索 3: 開門");
    EXPECT_EQ(ChineseStringUtility::ToTraditional(""), "");
}

}  // namespace
}  // namespace Kestrune
