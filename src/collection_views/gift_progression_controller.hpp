#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "persistence/da.hpp"
#include "persistence/document_object.hpp"
#include "ui/panels/scene_event.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace pinlock {

// Gift progress as stored under "progression".
struct GiftProgressData {
  std::int32_t step = 0;   // steps done towards the current gift
  std::int32_t index = 0;  // gifts already earned

  bool operator==(const GiftProgressData&) const = default;
  static constexpr auto DocumentFields() {
    return std::tuple{DocumentField{"step", &GiftProgressData::step}, DocumentField{"index", &GiftProgressData::index}};
  }
};

// The gift bar: each level completion moves it one step; when it fills, a gift is due. The number of
// steps grows with the gifts already earned (the last count holds for every later gift). The progress
// is stored under "progression".
class GiftProgressionController : public engine::Component {
 public:
  using Data = GiftProgressData;

  static constexpr const char* KEY = "progression";
  static constexpr float ANIMATION_DURATION = 1.0f;

  // Scene settings.
  std::vector<std::int32_t> m_progress{3, 5};  // step counts, one per gift; each at least 1
  engine::Image* m_frontProgress = nullptr;    // drawn by fill amount
  engine::Text* m_text = nullptr;              // the percentage
  SceneEvent m_onProgressDone;

  // One step more, animated from the old to the new fill over a second; stores the new progress at
  // once and returns whether the bar filled.
  bool Activate();
  void RunProgressAnimation(std::int32_t start, std::int32_t end, std::int32_t max, bool isFull);
  void Sync(float value);

  // The stored progress; the default, with an error logged, when it cannot be read.
  [[nodiscard]] Data Stored() const;

 protected:
  void Awake() override;

 private:
  std::unique_ptr<DAObject<Data>> m_dao;
  Watched<engine::Image> bar_;
  Watched<engine::Text> text_;
};

}  // namespace pinlock
