#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pinlock {

// Deterministic text cipher: AES-CBC with a fixed key and a zero vector over the UTF-16LE bytes of
// the text, PKCS#7 padding, standard Base64. The same text always gives the same cipher text, which
// lets the save find a row by the cipher text of its key. Empty text stays empty both ways.
// One thread at a time.
class NbAESStringCrypto {
 public:
  // The key's UTF-8 bytes are the AES key as they are; 16, 24 or 32 bytes, else CipherError.
  explicit NbAESStringCrypto(std::string_view key);
  ~NbAESStringCrypto();
  NbAESStringCrypto(const NbAESStringCrypto&) = delete;
  NbAESStringCrypto& operator=(const NbAESStringCrypto&) = delete;

  // Throws FormatError for text that is not UTF-8.
  [[nodiscard]] std::string Encrypte(std::string_view plainText);
  // Blanks are read as "+" (a cipher text that went through a URL form comes back whole).
  // Throws FormatError for text that is not Base64, CipherError for text that does not decrypt.
  [[nodiscard]] std::string Decrypt(std::string_view cipherText);

  // Releases the cipher and its key material; later calls throw std::logic_error.
  void Dispose() noexcept;

 private:
  struct Contexts;
  void CheckLive() const;

  Contexts* contexts_ = nullptr;
  std::vector<std::uint8_t> plain_;
  std::vector<std::uint8_t> sealed_;
};

}  // namespace pinlock
