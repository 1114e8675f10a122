/*
 * Checks the configuration and user stores as components in a running world: when remote values
 * replace defaults, which remote files are refused, how the encrypted local text lies under the
 * table, and how two stores keep their rows apart. The fixture sets up a fresh data folder, then a
 * world with one object holding SQLDB, and tests add the component they need to that object or to
 * a child of it. Remote readiness is taken over during a frame, so a test must publish or write
 * the file first and step the world before it expects remote values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <thread>

#include "engine/game_object.hpp"
#include "engine/rx/subject.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/config_db.hpp"
#include "persistence/errors.hpp"
#include "persistence/number_format.hpp"
#include "persistence/remote_config.hpp"
#include "persistence/remote_config_file.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "store_fixture.hpp"
#include "support/bad_data_files.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

namespace {

using pinlock::ConfigDB;
using pinlock::RemoteConfig;

// The analytics SDK as RemoteConfig sees it.
class FakeSdk : public pinlock::IRemoteConfigSource {
 public:
  engine::Observable<pinlock::RemoteConfigsUpdated> RemoteConfigsUpdatedEvent() const override {
    return updated.AsObservable();
  }
  // The flag is separate from the event, so a test can make the SDK ready without announcing it.
  bool AreRemoteConfigsReady() const override { return ready; }
  std::string GetRemoteConfigValue(std::string_view key, std::string_view def) const override {
    asked.emplace_back(key);
    const auto found = values.find(std::string(key));
    // A key held with an empty text gives that empty text, not the default, so a test can tell an
    // empty value from a missing one.
    return found == values.end() ? std::string(def) : found->second;
  }
  // The flag is set before the event goes out, so a handler that asks for readiness during the
  // event sees the new value.
  void Update(bool isReady) {
    ready = isReady;
    updated.OnNext({});
  }

  engine::Subject<pinlock::RemoteConfigsUpdated> updated;
  // Atomic because one test calls Update from a second thread while the component belongs to the
  // main one.
  std::atomic<bool> ready = false;
  std::map<std::string, std::string> values;
  // Keeps the keys exactly as they arrive, to show what RemoteConfig did to them before asking;
  // mutable because the lookup is const.
  mutable std::vector<std::string> asked;
};

class StoresTest : public persistence_test::DataFolderTest {
 protected:
  // The base goes first, so the data folder, assets folder and device id are in place when SQLDB
  // is added.
  void SetUp() override {
    DataFolderTest::SetUp();
    world = std::make_unique<engine::World>();
    stores = &world->CreateScene("game").CreateObject("stores");
    stores->AddComponent<pinlock::SQLDB>();
  }
  void TearDown() override {
    // The world goes before the folder setting is reset, so its components are destroyed while the
    // data folder still points at this test's directory.
    world.reset();
    DataFolderTest::TearDown();
  }
  // The child is inactive while the component is added and given its source, so it is first
  // enabled with the source already set. With a null source the component turns to
  // remote-config.json in the data folder.
  RemoteConfig& AddRemoteConfig(std::shared_ptr<pinlock::IRemoteConfigSource> source) {
    auto& object = stores->CreateChild("remote");
    object.SetActive(false);
    auto& remote = object.AddComponent<RemoteConfig>();
    remote.SetSource(std::move(source));
    object.SetActive(true);
    return remote;
  }
  // Encrypts with the key from the current settings, which ConfigLocal needs to decrypt the text;
  // a text made with another key makes it throw CipherError.
  static std::string LocalText(const std::string& json) {
    pinlock::NbAESStringCrypto crypto(pinlock::PersistenceSettings::Current().localConfigCipherKey);
    return crypto.Encrypte(json);
  }

  std::unique_ptr<engine::World> world;
  // Owned by the world, so it dangles once TearDown has reset the world.
  engine::GameObject* stores = nullptr;
};

TEST_F(StoresTest, RemoteLookupsGiveTheDefaultUntilTheSdkIsReady) {
  auto sdk = std::make_shared<FakeSdk>();
  sdk->values = {{"pause", " 12 "}, {"bad", "abc"}, {"ratio", "0.5"}, {"empty", ""}};
  AddRemoteConfig(sdk);
  EXPECT_EQ(RemoteConfig::Get("pause", 3), 3);
  // Sets the flag without an event: the component must not notice, as it looks at readiness only
  // after an update.
  sdk->ready = true;
  EXPECT_EQ(RemoteConfig::Get("pause", 3), 3) << "ready only after the update event";
  sdk->Update(true);
  EXPECT_EQ(RemoteConfig::Get("pause", 3), 3) << "the event is taken on the next frame";
  testing_support::StepFrames(*world, 1);
  // The number is read without the spaces around it, so " 12 " gives 12, while "abc" and the empty
  // text below fall back to 3.
  EXPECT_EQ(RemoteConfig::Get("pause", 3), 12);
  EXPECT_EQ(RemoteConfig::Get("bad", 3), 3);
  EXPECT_EQ(RemoteConfig::Get("empty", 3), 3);
  EXPECT_EQ(RemoteConfig::Get("missing", 3), 3);
  EXPECT_EQ(RemoteConfig::Get("ratio", 1.0f), 0.5f);
  EXPECT_EQ(RemoteConfig::Get("bad", 1.0f), 1.0f);
  EXPECT_EQ(RemoteConfig::Get("pause", "d"), " 12 ") << "the text form is the SDK's own";
  EXPECT_EQ(RemoteConfig::Get("empty", "d"), "");
  // Forgets the earlier lookups, so the list holds just the next one, whose key " pause " must
  // reach the SDK trimmed.
  sdk->asked.clear();
  (void)RemoteConfig::Get(" pause ", 0);
  EXPECT_EQ(sdk->asked, std::vector<std::string>{"pause"});
  sdk->Update(false);
  testing_support::StepFrames(*world, 1);
  EXPECT_EQ(RemoteConfig::Get("pause", 3), 3) << "readiness follows the SDK both ways";
}

TEST_F(StoresTest, AnUpdateFromAnotherThreadIsTakenOnTheMainThread) {
  auto sdk = std::make_shared<FakeSdk>();
  sdk->values = {{"pause", "7"}};
  auto& remote = AddRemoteConfig(sdk);
  // The join ends the thread before the check, so the event has certainly been published; isReady
  // is still false because the change waits for the next frame.
  std::thread([&] { sdk->Update(true); }).join();
  EXPECT_FALSE(remote.isReady);
  testing_support::StepFrames(*world, 1);
  EXPECT_TRUE(remote.isReady);
  // Enabled again, the component keeps one handler.
  remote.gameObject().SetActive(false);
  remote.gameObject().SetActive(true);
  EXPECT_EQ(sdk->updated.ObserverCount(), 1u);
}

// The inner block closes the stream before the component exists, so the whole file is on disk when
// it is read. A bare number in the JSON works like a quoted one: 5 is found as 5, and " 40 " as
// 40.
TEST_F(StoresTest, TheRemoteConfigurationFileInTheDataFolderIsReadAtStart) {
  { std::ofstream(dir() / "remote-config.json") << R"({"interstitialPause": " 40 ", "n": 5})"; }
  auto& remote = AddRemoteConfig(nullptr);
  EXPECT_FALSE(remote.isReady);
  testing_support::StepFrames(*world, 1);
  EXPECT_TRUE(remote.isReady);
  EXPECT_EQ(RemoteConfig::Get("interstitialPause", 3), 40);
  EXPECT_EQ(RemoteConfig::Get("n", 3), 5);
}

TEST_F(StoresTest, WithoutARemoteConfigurationFileLookupsStayAtTheirDefaults) {
  auto& remote = AddRemoteConfig(nullptr);
  testing_support::StepFrames(*world, 3);
  EXPECT_FALSE(remote.isReady);
  EXPECT_EQ(RemoteConfig::Get("pause", 3), 3);
}

TEST_F(StoresTest, AMalformedRemoteConfigurationIsLoggedAndNeverReady) {
  { std::ofstream(dir() / "remote-config.json") << R"(["not", "an", "object"])"; }
  testing_support::LogCapture log;
  auto& remote = AddRemoteConfig(nullptr);
  testing_support::StepFrames(*world, 2);
  EXPECT_FALSE(remote.isReady);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, (dir() / "remote-config.json").string()));
}

TEST_F(StoresTest, ARemoteConfigurationBeyondItsBoundsIsLoggedWithTheBoundAndNeverReady) {
  // The text starts with k0 and the loop adds k1 to k1024, which makes 1025 members, one over the
  // bound of 1024. The closing brace is added in the table of cases.
  std::string keys = R"({"k0":"1")";
  for (int i = 1; i < 1025; ++i) keys += ",\"k" + std::to_string(i) + "\":\"1\"";
  const std::string file = (dir() / "remote-config.json").string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {testing_support::LargerThan(pinlock::RemoteConfigFile::kMaxFileBytes),
       file + ": is larger than 262144 bytes (RemoteConfigFile::kMaxFileBytes)"},
      {testing_support::NestedTooDeep("pause"), file + ": nests arrays and objects deeper than 64 levels"},
      {keys + "}", file + ": has 1025 members; at most 1024 (RemoteConfigFile::kMaxKeys)"},
  };
  for (const auto& [text, message] : cases) {
    { std::ofstream(dir() / "remote-config.json", std::ios::trunc) << text; }
    pinlock::RemoteConfigFile remote(dir() / "remote-config.json");
    // A new capture for each case, so a message logged for one case cannot satisfy the next.
    testing_support::LogCapture log;
    EXPECT_FALSE(remote.Fetch());
    EXPECT_FALSE(remote.AreRemoteConfigsReady());
    EXPECT_TRUE(log.Contains(engine::Severity::Error, message + "; the remote configuration is not used")) << message;
  }
}

// No RemoteConfig is added here, so the static lookup has no component to ask and must not depend
// on one.
TEST_F(StoresTest, TheStaticLookupWithoutAnInstanceGivesTheDefault) {
  EXPECT_EQ(RemoteConfig::Get("pause", 3), 3);
  EXPECT_EQ(RemoteConfig::Get("pause", "x"), "x");
}

TEST_F(StoresTest, ConfigDicIsTheTableOverTheLocalConfiguration) {
  auto& config = stores->AddComponent<ConfigDB>();
  config.m_local = LocalText(R"({"pause": 30, "name": "pinlock", "shown": 1})");
  EXPECT_EQ(config.ConfigLocal().GetInt("pause", 0), 30);
  // A string comes back as its JSON text, with the quotes still on it, unlike a number, which is
  // read as 30.
  EXPECT_EQ(config.ConfigLocal().GetString("name", ""), "\"pinlock\"");
  auto& view = config.ConfigDic();
  EXPECT_EQ(view.GetInt("pause", 0), 30);
  config.db().Set("pause", 45);
  // The view was taken before the table was written, yet it gives the table's 45 over the local
  // 30. A key the table lacks, such as "shown", still comes from the local text, where 1 reads as
  // true.
  EXPECT_EQ(view.GetInt("pause", 0), 45);
  EXPECT_TRUE(view.GetBoolean("shown", false));
  EXPECT_EQ(config.db().groupId(), 1);
  EXPECT_EQ(&config.ConfigDic(), &view);
}

// A failed decryption is not kept, so the next call tries the new text. The first text that
// decrypts is kept, even though "[1, 2]" is no object and leaves the configuration without keys; a
// later change of m_local is then ignored.
TEST_F(StoresTest, TheLocalConfigurationIsDecryptedOnFirstUseOnly) {
  auto& config = stores->AddComponent<ConfigDB>();
  config.m_local = "not a cipher text";
  EXPECT_THROW((void)config.ConfigLocal(), pinlock::FormatError);
  config.m_local = pinlock::NbAESStringCrypto(persistence_test::kKeyA).Encrypte("{}");
  EXPECT_THROW((void)config.ConfigLocal(), pinlock::CipherError) << "another key";
  config.m_local = LocalText("[1, 2]");
  EXPECT_FALSE(config.ConfigLocal().HasKey("0"));
  config.m_local = LocalText(R"({"a": 1})");
  EXPECT_FALSE(config.ConfigLocal().HasKey("a")) << "computed once and kept";
}

TEST_F(StoresTest, TheTwoStoresOfRecordHaveTheirOwnKeysAndGroups) {
  auto& config = stores->AddComponent<ConfigDB>();
  auto& users = stores->AddComponent<pinlock::UserDB>();
  config.db().Set("k", 1);
  users.db().Set("k", 2);
  EXPECT_EQ(config.db().GetInt("k", 0), 1);
  EXPECT_EQ(users.db().GetInt("k", 0), 2);
  const auto user = users.db().AllRows();
  const auto conf = config.db().AllRows();
  ASSERT_EQ(user.size(), 1u);
  ASSERT_EQ(conf.size(), 1u);
  // Both stores were given the key "k", but the rows hold it in ciphered form, so different cipher
  // keys show as different row keys.
  EXPECT_NE(user[0].key, conf[0].key) << "different cipher keys";
  // The config row is copied with its own hash and a 2 in its fifth field; the user store's hash
  // check must still refuse it, so a row cannot be moved from one store to the other.
  EXPECT_FALSE(users.db().HashOk(pinlock::DocumentDB::Document{conf[0].key, conf[0].ddata, conf[0].dkey, conf[0].data,
                                                               2, conf[0].type, conf[0].hash}));
}

TEST_F(StoresTest, ConfigDBTextsAreConvertedOnlyWhenTheyAreObjects) {
  // As in the local configuration, a string value keeps its JSON quotes. An array and a text that
  // is not JSON both give an empty map instead of throwing.
  EXPECT_EQ(ConfigDB::ToDicStringString(std::string_view(R"({"a":"x"})")).at("a"), "\"x\"");
  EXPECT_TRUE(ConfigDB::ToDicStringString(std::string_view("[1]")).empty());
  EXPECT_TRUE(ConfigDB::ToDicStringString(std::string_view("nope")).empty());
}

}  // namespace
