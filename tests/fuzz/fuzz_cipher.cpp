// The string cipher: any text decrypts or fails with CipherError / FormatError, and every UTF-8 text
// comes back from a round trip unchanged.
#include <cstdlib>

#include "fuzz_input.hpp"
#include "persistence/errors.hpp"
#include "persistence/nb_aes_string_crypto.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pinlock::NbAESStringCrypto crypto("0123456789abcdefghijklmnopqrstuv");
  const std::string_view text = fuzz::Text(data, size);
  try {
    (void)crypto.Decrypt(text);
  } catch (const pinlock::CipherError&) {
  } catch (const pinlock::FormatError&) {
  }
  try {
    const std::string cipher = crypto.Encrypte(text);
    if (crypto.Decrypt(cipher) != text) std::abort();
  } catch (const pinlock::FormatError&) {
    // not UTF-8: refused on the way in
  }
  return 0;
}
