/*
 * Decides whether a device gets the debug console, and fills that console with buttons and text.
 * The constructor hashes the device identifier and looks the digest up in the given list; active()
 * reports the result. The owner then adds buttons, which fall into a grid, and text producers,
 * whose lines are joined anew on each UpdateText. Adding does not test active(), so the owner has
 * to.
 */
#include "debug/debug_console.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "log/nbl.hpp"
#include "persistence/device_id.hpp"
#include "persistence/persistence_settings.hpp"

namespace pinlock {

DebugConsole::DebugConsole(const std::vector<std::string>& deviceIds, engine::Transform* buttonTr,
                           ObjectTemplate buttonTemplate, engine::Text* text)
    : l(Nbl::SetLevel("Console", Nbl::Level::debug)),
      m_buttonTr(buttonTr),
      m_buttonTemplate(std::move(buttonTemplate)),
      m_text(text) {
  // DisplayConsole logs through l, so it can run only once l is bound.
  m_active = DisplayConsole(deviceIds);
}

std::string DebugConsole::DeviceIdentifier() { return DeviceId::Get(PersistenceSettings::Current().deviceAppId); }

bool DebugConsole::DisplayConsole(const std::vector<std::string>& deviceIds) const {
  const std::string digest = DeviceDigest(DeviceIdentifier());
  // Only the digest: it is all a developer needs for the allowlist, and the raw identifier is an
  // input of the save's row hashes.
  if (l.d()) l._d("NB-DeviceID: " + digest);
  // A list entry in lower case or with dashes never matches, as the digest has neither.
  return std::find(deviceIds.begin(), deviceIds.end(), digest) != deviceIds.end();
}

bool DebugConsole::IsAllowed(const std::vector<std::string>& deviceIds) {
  // An empty list keeps the console off without reading the device at all.
  if (deviceIds.empty()) return false;
  const std::string digest = DeviceDigest(DeviceIdentifier());
  return std::find(deviceIds.begin(), deviceIds.end(), digest) != deviceIds.end();
}

std::string DebugConsole::Sha1Sum2(std::string_view str) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(str.data(), str.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
    throw std::runtime_error("SHA-1 is not available from the crypto library");
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  // SHA-1 gives 20 bytes, so the text has 40 digits and 19 dashes.
  for (unsigned int i = 0; i < length; ++i) {
    if (i > 0) text += '-';
    // High half first: the byte 0xAB becomes "AB".
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0F];
  }
  return text;
}

std::string DebugConsole::DeviceDigest(std::string_view deviceId) {
  std::string digest = Sha1Sum2(deviceId);
  std::erase(digest, '-');
  return digest;
}

void DebugConsole::AddButton(std::string_view label, engine::Color color, std::function<void()> action) {
  // A button that cannot be built is dropped without being counted, so it leaves no gap in the
  // grid.
  if (!m_buttonTemplate || m_buttonTr == nullptr) return;
  engine::GameObject& button = m_buttonTemplate(m_buttonTr->gameObject().scene());
  button.SetParent(&m_buttonTr->gameObject());
  // Named after its label, so a play script can press it ("touch-ui LVL Save").
  button.SetName(std::string(label));
  button.transform().localPosition = glm::vec3(0.0f);
  button.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (auto* image = button.GetComponent<engine::Image>()) image->color = {color.r, color.g, color.b, 0.5f};
  if (auto* text = button.GetComponentInChildren<engine::Text>(true)) text->text = std::string(label);
  if (auto* rect = button.GetComponent<engine::RectTransform>()) {
    // The fifth button (count 4) gets column 1 and row 1, so it sits at 200, 84.
    const int column = buttonCount_ % kColumns;
    const int row = buttonCount_ / kColumns;
    // With anchors and pivot all at zero, positions count from one corner of the parent.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(static_cast<float>(column) * kCell.x, static_cast<float>(row) * kCell.y);
  }
  if (auto* clickable = button.GetComponent<engine::Button>()) {
    // The subscription is tied to the button, so whatever the action captures must live as long as
    // the button does.
    clickable->OnClick().Subscribe([action = std::move(action)](const auto&) { action(); }).AddTo(*clickable);
  }
  ++buttonCount_;
  // Shown last, once its name, place, label and click handler are set.
  button.SetActive(true);
}

void DebugConsole::AddText(TextProducer callback) { m_textWriter.push_back(std::move(callback)); }

void DebugConsole::UpdateText() {
  if (m_text == nullptr) return;
  shown_.clear();
  // Producers run in the order they were added, with a line break between two but none at the end.
  for (std::size_t i = 0; i < m_textWriter.size(); ++i) {
    if (i > 0) shown_ += '\n';
    shown_ += m_textWriter[i]();
  }
  // Only a changed text is handed over: the renderer lays a text out again when it changes.
  if (m_text->text != shown_) m_text->text = shown_;
}

}  // namespace pinlock
