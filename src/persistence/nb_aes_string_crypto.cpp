#include "persistence/nb_aes_string_crypto.hpp"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>

#include "persistence/base64.hpp"
#include "persistence/errors.hpp"
#include "persistence/utf16.hpp"

namespace pinlock {

struct NbAESStringCrypto::Contexts {
  EVP_CIPHER_CTX* encrypt = nullptr;
  EVP_CIPHER_CTX* decrypt = nullptr;
};

namespace {

constexpr unsigned char kZeroVector[16] = {};
constexpr int kBlock = 16;

[[noreturn]] void ThrowOpenSsl(const char* what) {
  const unsigned long code = ERR_get_error();
  char reason[256] = "no detail";
  if (code != 0) ERR_error_string_n(code, reason, sizeof reason);
  ERR_clear_error();
  throw CipherError(std::string(what) + " (" + reason + ")");
}

// The single-block cipher: chaining and padding are done here, because setting the vector again through the
// library for every short text costs several times the encryption itself.
const EVP_CIPHER* BlockCipherForKey(std::size_t bytes) {
  switch (bytes) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw CipherError("AES key must be 16, 24 or 32 bytes, not " + std::to_string(bytes));
  }
}

// Most stored texts are numbers and plain words: their UTF-16LE bytes map straight to ASCII. Empty when
// a unit is not ASCII (or the length is odd), which the general conversion handles.
std::string AsciiFromUtf16Le(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 2 != 0) return {};
  std::string text(bytes.size() / 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (bytes[2 * i] >= 0x80 || bytes[2 * i + 1] != 0) return {};
    text[i] = static_cast<char>(bytes[2 * i]);
  }
  return text;
}

}  // namespace

NbAESStringCrypto::NbAESStringCrypto(std::string_view key) {
  const EVP_CIPHER* cipher = BlockCipherForKey(key.size());
  auto contexts = std::make_unique<Contexts>();
  contexts->encrypt = EVP_CIPHER_CTX_new();
  contexts->decrypt = EVP_CIPHER_CTX_new();
  contexts_ = contexts.release();
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (contexts_->encrypt == nullptr || contexts_->decrypt == nullptr ||
      EVP_EncryptInit_ex(contexts_->encrypt, cipher, nullptr, keyBytes, nullptr) != 1 ||
      EVP_DecryptInit_ex(contexts_->decrypt, cipher, nullptr, keyBytes, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(contexts_->encrypt, 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(contexts_->decrypt, 0) != 1) {
    Dispose();
    ThrowOpenSsl("cannot set up AES");
  }
}

NbAESStringCrypto::~NbAESStringCrypto() { Dispose(); }

void NbAESStringCrypto::Dispose() noexcept {
  if (contexts_ == nullptr) return;
  EVP_CIPHER_CTX_free(contexts_->encrypt);  // also wipes the key schedule
  EVP_CIPHER_CTX_free(contexts_->decrypt);
  delete contexts_;
  contexts_ = nullptr;
  OPENSSL_cleanse(plain_.data(), plain_.size());
  plain_.clear();
  sealed_.clear();
}

void NbAESStringCrypto::CheckLive() const {
  if (contexts_ == nullptr) throw std::logic_error("cipher used after Dispose");
}

std::string NbAESStringCrypto::Encrypte(std::string_view plainText) {
  if (plainText.empty()) return {};
  CheckLive();
  plain_.clear();
  ForEachUtf16Unit(plainText, [&](char16_t c) {
    plain_.push_back(static_cast<std::uint8_t>(c & 0xFF));
    plain_.push_back(static_cast<std::uint8_t>(c >> 8));
  });
  // PKCS#7: one to a whole block of fill, each byte its count.
  const std::size_t fill = kBlock - plain_.size() % kBlock;
  plain_.insert(plain_.end(), fill, static_cast<std::uint8_t>(fill));
  sealed_.resize(plain_.size());
  EVP_CIPHER_CTX* ctx = contexts_->encrypt;
  // CBC from the zero vector: each block is mixed with the cipher of the one before, the first with zeros,
  // which makes the cipher deterministic.
  std::uint8_t block[kBlock];
  for (std::size_t at = 0; at < plain_.size(); at += kBlock) {
    const std::uint8_t* before = at == 0 ? kZeroVector : sealed_.data() + at - kBlock;
    for (std::size_t i = 0; i < kBlock; ++i) block[i] = plain_[at + i] ^ before[i];
    int written = 0;
    if (EVP_EncryptUpdate(ctx, sealed_.data() + at, &written, block, kBlock) != 1 || written != kBlock) {
      OPENSSL_cleanse(block, sizeof block);
      ThrowOpenSsl("cannot encrypt");
    }
  }
  OPENSSL_cleanse(block, sizeof block);
  OPENSSL_cleanse(plain_.data(), plain_.size());
  return Base64Encode(sealed_);
}

std::string NbAESStringCrypto::Decrypt(std::string_view cipherText) {
  if (cipherText.empty()) return {};
  CheckLive();
  std::vector<std::uint8_t>& sealed = sealed_;
  if (cipherText.find(' ') != std::string_view::npos) {
    std::string repaired(cipherText);
    for (char& c : repaired) {
      if (c == ' ') c = '+';
    }
    Base64Decode(repaired, sealed);
  } else {
    Base64Decode(cipherText, sealed);
  }
  if (sealed.empty() || sealed.size() % kBlock != 0) {
    throw CipherError("cannot decrypt: the cipher text is not a whole number of AES blocks");
  }
  plain_.resize(sealed.size());
  EVP_CIPHER_CTX* ctx = contexts_->decrypt;
  int written = 0;
  if (EVP_DecryptUpdate(ctx, plain_.data(), &written, sealed.data(), static_cast<int>(sealed.size())) != 1 ||
      static_cast<std::size_t>(written) != sealed.size()) {
    ThrowOpenSsl("cannot decrypt");
  }
  // Undo the chaining: every block but the first was mixed with the cipher block before it.
  for (std::size_t i = sealed.size(); i-- > kBlock;) plain_[i] ^= sealed[i - kBlock];
  const std::size_t fill = plain_.back();
  const bool padded = fill >= 1 && fill <= kBlock &&
                      std::all_of(plain_.end() - static_cast<std::ptrdiff_t>(fill), plain_.end(),
                                  [fill](std::uint8_t byte) { return byte == fill; });
  if (!padded) {
    OPENSSL_cleanse(plain_.data(), plain_.size());
    throw CipherError("cannot decrypt: bad padding (another key, or a damaged cipher text)");
  }
  const std::size_t size = sealed.size() - fill;
  std::string text = AsciiFromUtf16Le(std::span(plain_.data(), size));
  if (!text.empty() || size == 0) {
    OPENSSL_cleanse(plain_.data(), plain_.size());
    return text;
  }
  std::u16string units;
  units.reserve(size / 2 + 1);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    units.push_back(static_cast<char16_t>(plain_[i] | (plain_[i + 1] << 8)));
  }
  if (size % 2 != 0) units.push_back(u'\uFFFD');  // half a code unit left over
  OPENSSL_cleanse(plain_.data(), plain_.size());
  return Utf16ToUtf8(units);
}

}  // namespace pinlock
