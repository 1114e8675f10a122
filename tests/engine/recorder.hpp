#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/world.hpp"

namespace engine_tests {

// Shared journal of lifecycle calls, "name.Callback@frame" when asked for frames.
struct Journal {
  std::vector<std::string> entries;
  bool withFrames = false;

  void Add(const std::string& name, const std::string& what) {
    std::string entry = name + "." + what;
    if (withFrames) entry += "@" + std::to_string(engine::World::Current().time().frameCount);
    entries.push_back(std::move(entry));
  }
  std::vector<std::string> Take() { return std::exchange(entries, {}); }
};

// Writes every lifecycle call into a journal; hooks let a test act from inside a callback.
class Recorder : public engine::Component {
 public:
  Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

 protected:
  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable", onEnable); }
  void Start() override { Record("Start", onStart); }
  void Update() override { Record("Update", onUpdate); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  void Record(const char* what, const std::function<void()>& hook) {
    journal_->Add(name_, what);
    if (hook) hook();
  }

  Journal* journal_;
  std::string name_;
};

}  // namespace engine_tests
