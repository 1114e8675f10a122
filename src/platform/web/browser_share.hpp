#pragma once

#include "engine/text_share.hpp"

namespace platform {

// Shares from the page: the system's share sheet where the browser has one (phones), else the
// clipboard. Both answer later; a refusal is only logged to the page's console, as nothing in the
// game waits on it.
class BrowserShare final : public engine::TextShare {
 public:
  engine::ShareResult Share(const std::string& text) override;
};

}  // namespace platform
