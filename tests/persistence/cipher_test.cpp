/*
 * Pins the exact results of the string cipher, the Base64 codec and the device hash. Text passes
 * through UTF-16LE, AES-CBC and Base64, so the expected sizes and values depend on all three
 * steps. Error cases separate bad Base64, which is a FormatError, from bytes or keys the cipher
 * refuses, which are a CipherError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/base64.hpp"
#include "persistence/errors.hpp"
#include "persistence/hash_key_for_device.hpp"
#include "persistence/nb_aes_string_crypto.hpp"
#include "store_fixture.hpp"

namespace {

using persistence_test::kKeyA;
using persistence_test::kKeyB;
using pinlock::NbAESStringCrypto;

TEST(NbAESStringCrypto, MatchesAesCbcOverUtf16WithAZeroVector) {
  // Made with: printf TEXT | iconv -t UTF-16LE | openssl enc -aes-256-cbc -K <key hex> -iv 0 | base64
  NbAESStringCrypto crypto(kKeyA);
  EXPECT_EQ(crypto.Encrypte("settings"), "/9BcYik1qzQmhQewEgwaLlCuXlcbDcQBiWURLQ+i9IE=");
  EXPECT_EQ(crypto.Encrypte("é🎲x"), "kicWkD3PSQENNTWAhlv7Zg==");
  EXPECT_EQ(crypto.Decrypt("kicWkD3PSQENNTWAhlv7Zg=="), "é🎲x");
}

TEST(NbAESStringCrypto, CipherTextLengthFollowsTheBlockCount) {
  NbAESStringCrypto crypto(kKeyA);
  // Eight code units are 16 bytes, which already fill a block, so padding adds another: 32 bytes
  // give 4 * 11 = 44 characters. The 28 units below are 56 bytes, padded to 64, hence 88.
  EXPECT_EQ(crypto.Encrypte("settings").size(), 44u);
  EXPECT_EQ(crypto.Encrypte("unlockAnimalProgressionIndex").size(), 88u);
  for (std::size_t n = 1; n <= 40; ++n) {
    // The integer division drops the partial block and the + 1 puts the padded one back: n = 7
    // gives 16 bytes, n = 8 gives 32.
    const std::size_t bytes = 16 * (2 * n / 16 + 1);
    const std::size_t expected = 4 * ((bytes + 2) / 3);
    EXPECT_EQ(crypto.Encrypte(std::string(n, 'a')).size(), expected) << n << " code units";
  }
  // A character outside the basic plane is two code units.
  EXPECT_EQ(crypto.Encrypte("1234567🎲").size(), crypto.Encrypte("123456789").size());
}

TEST(NbAESStringCrypto, RoundTripsAnyTextAndIsDeterministic) {
  NbAESStringCrypto crypto(kKeyA);
  // The explicit length of 8 keeps the zero byte inside the last text; without it the string would
  // end after "with".
  const std::vector<std::string> texts = {"a",
                                          "levelNumber",
                                          "{\"list\":[9,3]}",
                                          "héllo wörld",
                                          "日本語のテキスト",
                                          "🎲🐢🦊 outside the basic plane",
                                          std::string(1000, 'z'),
                                          std::string("with\0nul", 8)};
  for (const auto& text : texts) {
    const std::string sealed = crypto.Encrypte(text);
    EXPECT_EQ(crypto.Encrypte(text), sealed);
    EXPECT_EQ(crypto.Decrypt(sealed), text);
  }
  // Empty text is a special case in both directions: no padding block is produced for it.
  EXPECT_EQ(crypto.Encrypte(""), "");
  EXPECT_EQ(crypto.Decrypt(""), "");
}

TEST(NbAESStringCrypto, BlanksInACipherTextAreReadAsPlus) {
  NbAESStringCrypto crypto(kKeyA);
  for (int n = 1; n < 60; ++n) {
    const std::string text = "value " + std::to_string(n * 7919);
    std::string sealed = crypto.Encrypte(text);
    // Not every cipher text contains a plus sign, so the loop searches for one that does, tests
    // that one and returns. Reaching the end of the loop means nothing was tested, which counts as
    // a failure.
    if (sealed.find('+') == std::string::npos) continue;
    for (char& c : sealed) {
      if (c == '+') c = ' ';
    }
    EXPECT_EQ(crypto.Decrypt(sealed), text);
    return;
  }
  FAIL() << "no cipher text with a plus sign was found";
}

TEST(NbAESStringCrypto, AnotherKeyOrADamagedTextDoesNotDecrypt) {
  NbAESStringCrypto mine(kKeyA);
  NbAESStringCrypto other(kKeyB);
  int refused = 0;
  for (int n = 0; n < 20; ++n) {
    const std::string text = "coins " + std::to_string(n);
    const std::string sealed = mine.Encrypte(text);
    EXPECT_NE(other.Encrypte(text), sealed);
    try {
      EXPECT_NE(other.Decrypt(sealed), text);
    } catch (const pinlock::CipherError&) {
      ++refused;  // the padding check catches most; the rest decrypt to other text
    }
  }
  // Keys and texts are fixed, so the count is the same on each run. Random bytes rarely end in
  // valid padding, about once in 256, which leaves a wide margin above 10.
  EXPECT_GT(refused, 10);
  EXPECT_THROW((void)mine.Decrypt("not base64!"), pinlock::FormatError);
  EXPECT_THROW((void)mine.Decrypt("QUJD"), pinlock::CipherError) << "three bytes are no AES block";
}

TEST(NbAESStringCrypto, RefusesKeysThatAreNotAnAesKeyLength) {
  for (const std::string& key : std::vector<std::string>{"", "short", std::string(31, 'a'), std::string(33, 'a')}) {
    EXPECT_THROW(NbAESStringCrypto{key}, pinlock::CipherError) << key.size();
  }
  EXPECT_NO_THROW(NbAESStringCrypto{std::string(16, 'a')});
  EXPECT_NO_THROW(NbAESStringCrypto{std::string(24, 'a')});
}

TEST(NbAESStringCrypto, IsNotUsedAfterDispose) {
  NbAESStringCrypto crypto(kKeyA);
  crypto.Dispose();
  EXPECT_THROW((void)crypto.Encrypte("x"), std::logic_error);
  // A repeated Dispose must be harmless, unlike a use of the cipher after it.
  crypto.Dispose();
}

TEST(Base64, DecodesOnlyTheStandardForm) {
  const std::vector<std::uint8_t> bytes = {0xFB, 0xFF, 0x00, 0x41};
  // FB FF 00 splits into the six-bit values 62, 63, 60 and 0, so the result holds both plus and
  // slash, the two characters in which the URL alphabet differs.
  EXPECT_EQ(pinlock::Base64Encode(bytes), "+/8AQQ==");
  EXPECT_EQ(pinlock::Base64Decode("+/8AQQ=="), bytes);
  EXPECT_EQ(pinlock::Base64Decode("+/8A\r\nQQ=="), bytes);
  std::vector<std::uint8_t> reused(40, 0xAA);
  pinlock::Base64Decode("+/8AQQ==", reused);
  EXPECT_EQ(reused, bytes) << "a buffer that held more is cut to the decoded bytes";
  pinlock::Base64Decode("+/8AQQE=", reused);
  EXPECT_EQ(reused, (std::vector<std::uint8_t>{0xFB, 0xFF, 0x00, 0x41, 0x01}));
  // In order: a length that is no multiple of four, padding inside a group, the URL alphabet,
  // three padding signs, and data after the padding.
  for (const char* bad : {"+/8AQQ=", "+/8A=QQ=", "-_8AQQ==", "+/8AQ===", "QQ==QQ=="}) {
    EXPECT_THROW((void)pinlock::Base64Decode(bad), pinlock::FormatError) << bad;
  }
}

TEST(HashKeyForDevice, FoldsTheIdentifiersCodeUnitsWithTheChangerAndSecret) {
  // h = 3; h = (3 + 'a' * 5) * 3 = 1464; h = (1464 + 'b' * 5) * 3 = 5862
  EXPECT_EQ(pinlock::HashKeyForDevice::GetHash(5, 3, "ab"), 5862);
  // With no code units to fold, the hash is the secret it starts from.
  EXPECT_EQ(pinlock::HashKeyForDevice::GetHash(5, 3, ""), 3);
  // A character outside the basic plane counts as its two surrogate units.
  const std::int64_t s = 3, k = 5;
  // With s = 3 and k = 5 the high unit 55356 gives (3 + 276780) * 3 = 830349, and the low unit
  // 57266 then gives (830349 + 286330) * 3 = 3350037.
  const std::int64_t high = (s + 0xD83C * k) * s;
  EXPECT_EQ(pinlock::HashKeyForDevice::GetHash(k, s, "🎲"), (high + 0xDFB2 * k) * s);
}

TEST(HashKeyForDevice, DiffersPerChangerAndStaysTheSameForOne) {
  const std::int64_t secret = -570101295700992893;
  const std::string device = "52a1226a2956dd675499d113891faab6";
  const auto user = pinlock::HashKeyForDevice::GetHash(414652962241, secret, device);
  EXPECT_EQ(pinlock::HashKeyForDevice::GetHash(414652962241, secret, device), user);
  EXPECT_NE(pinlock::HashKeyForDevice::GetHash(225667713825, secret, device), user);
  // Only the last character of the device identifier differs, 7 instead of 6.
  EXPECT_NE(pinlock::HashKeyForDevice::GetHash(414652962241, secret, "521606198dc2e54c5464c47339bb1cae"), user);
}

}  // namespace
