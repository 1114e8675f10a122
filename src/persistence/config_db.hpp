#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene_singleton.hpp"
#include "persistence/document_db.hpp"
#include "persistence/document_dic.hpp"
#include "persistence/document_override_dic.hpp"
#include "persistence/persistence_settings.hpp"

namespace pinlock {

// The configuration store: the local configuration text shipped with the game (the cipher text of a
// JSON object) and the configuration group of the save table. `ConfigDic()` is the view a reader
// wants: a key set in the table wins, any other key comes from the local configuration.
class ConfigDB : public engine::SceneSingleton<ConfigDB> {
 public:
  class Engine : public DocumentDB {
   public:
    static constexpr std::int32_t GROUP_ID_CONFIG_DB = 1;
    // With the settings' configuration cipher key and changer and this device's identifier.
    explicit Engine(std::shared_ptr<SqlConnection> connection);
    Engine(std::shared_ptr<SqlConnection> connection, const PersistenceSettings& settings, std::string_view deviceId);
  };

  // Makes the local text's cipher from the settings; throws DataFileError.
  ConfigDB();

  // Scene setting: the local configuration, encrypted under the settings' localConfigCipherKey.
  std::string m_local;

  // The configuration group of the table over the local configuration; made on first use.
  [[nodiscard]] IDocumentDAGet& ConfigDic();
  // The local configuration, decrypted on first use and kept. CipherError / FormatError when the
  // text does not decrypt; a text that is not a JSON object gives an empty configuration.
  [[nodiscard]] IDocumentDAGet& ConfigLocal();
  // The configuration group of the table; made on first use. Needs an SQLDB in the scene.
  [[nodiscard]] Engine& db();

  [[nodiscard]] static TextDictionary ToDicStringString(const Dictionary& data) {
    return DocumentDic::ToDicStringString(data);
  }
  // An empty dictionary when `s` is not the text of a JSON object.
  [[nodiscard]] static TextDictionary ToDicStringString(std::string_view s);

 protected:
  void SingletonDestroy() override;

 private:
  std::unique_ptr<NbAESStringCrypto> m_crypto;
  std::unique_ptr<DocumentDic> m_configLocal;
  std::unique_ptr<DocumentOverrideDic> m_configDic;
  std::unique_ptr<Engine> _db;
};

}  // namespace pinlock
