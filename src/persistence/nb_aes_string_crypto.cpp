#include "persistence/nb_aes_string_crypto.hpp"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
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

const EVP_CIPHER* CipherForKey(std::size_t bytes) {
  switch (bytes) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      throw CipherError("AES key must be 16, 24 or 32 bytes, not " + std::to_string(bytes));
  }
}

}  // namespace

NbAESStringCrypto::NbAESStringCrypto(std::string_view key) {
  const EVP_CIPHER* cipher = CipherForKey(key.size());
  auto contexts = std::make_unique<Contexts>();
  contexts->encrypt = EVP_CIPHER_CTX_new();
  contexts->decrypt = EVP_CIPHER_CTX_new();
  contexts_ = contexts.release();
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (contexts_->encrypt == nullptr || contexts_->decrypt == nullptr ||
      EVP_EncryptInit_ex(contexts_->encrypt, cipher, nullptr, keyBytes, kZeroVector) != 1 ||
      EVP_DecryptInit_ex(contexts_->decrypt, cipher, nullptr, keyBytes, kZeroVector) != 1) {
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
  sealed_.resize(plain_.size() + kBlock);
  EVP_CIPHER_CTX* ctx = contexts_->encrypt;
  // Each call starts again from the zero vector, which makes the cipher deterministic.
  int written = 0;
  int tail = 0;
  if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, kZeroVector) != 1 ||
      EVP_EncryptUpdate(ctx, sealed_.data(), &written, plain_.data(), static_cast<int>(plain_.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx, sealed_.data() + written, &tail) != 1) {
    ThrowOpenSsl("cannot encrypt");
  }
  return Base64Encode(std::span(sealed_.data(), static_cast<std::size_t>(written + tail)));
}

std::string NbAESStringCrypto::Decrypt(std::string_view cipherText) {
  if (cipherText.empty()) return {};
  CheckLive();
  std::vector<std::uint8_t> sealed;
  if (cipherText.find(' ') != std::string_view::npos) {
    std::string repaired(cipherText);
    for (char& c : repaired) {
      if (c == ' ') c = '+';
    }
    sealed = Base64Decode(repaired);
  } else {
    sealed = Base64Decode(cipherText);
  }
  if (sealed.empty() || sealed.size() % kBlock != 0) {
    throw CipherError("cannot decrypt: the cipher text is not a whole number of AES blocks");
  }
  plain_.resize(sealed.size() + kBlock);
  EVP_CIPHER_CTX* ctx = contexts_->decrypt;
  int written = 0;
  int tail = 0;
  if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, kZeroVector) != 1 ||
      EVP_DecryptUpdate(ctx, plain_.data(), &written, sealed.data(), static_cast<int>(sealed.size())) != 1) {
    ThrowOpenSsl("cannot decrypt");
  }
  if (EVP_DecryptFinal_ex(ctx, plain_.data() + written, &tail) != 1) {
    ERR_clear_error();
    throw CipherError("cannot decrypt: bad padding (another key, or a damaged cipher text)");
  }
  const std::size_t size = static_cast<std::size_t>(written + tail);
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
