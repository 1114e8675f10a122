/*
 * Keeps one shared reader slot that installations swap into and later restore, so nested ones must
 * end in reverse order.
 */
#include "engine/screen_reader.hpp"

#include <utility>

namespace engine {
namespace {

// The main thread installs and uses it.
std::shared_ptr<ScreenReader>& Installed() {
  static std::shared_ptr<ScreenReader> reader;
  return reader;
}

}  // namespace

ScreenReader* ScreenReader::Current() { return Installed().get(); }

ScreenReader::Installation::Installation(std::shared_ptr<ScreenReader> reader)
    : previous_(std::exchange(Installed(), std::move(reader))) {}

// After the outermost installation ends, the slot is empty and Current() returns nullptr again.
ScreenReader::Installation::~Installation() { Installed() = std::move(previous_); }

}  // namespace engine
