/*
 * Checks how the pool fills itself from its templates, hands pins out and takes them back. The
 * fixture's tests work on its ready-made pool_ and read m_poolData directly, while the template
 * test builds a pool in a world of its own. A pin counts as in use while its game object is
 * active, so the tests occupy pins with SetActive(true) rather than by requesting them alone.
 */
#include "board/pin_pool.hpp"

#include <gtest/gtest.h>

#include <set>

#include "board_fixture.hpp"
#include "support/log_capture.hpp"

namespace board_test {
namespace {

using pinlock::Pin;
using pinlock::PinPool;

using PinPoolTest = BoardTest;

TEST_F(PinPoolTest, MakesItsCopiesOfEveryKindHiddenAtTheOrigin) {
  EXPECT_EQ(PinPool::MaxPinId(), kKinds);
  ASSERT_EQ(pool_->m_poolData.size(), static_cast<std::size_t>(kKinds));
  for (const auto& [id, data] : pool_->m_poolData) {
    ASSERT_EQ(data->list.size(), static_cast<std::size_t>(kCopies));
    EXPECT_EQ(data->index, 0);
    for (const Pin* pin : data->list) {
      EXPECT_EQ(pin->m_id, id);
      EXPECT_FALSE(pin->gameObject().activeSelf());
      EXPECT_EQ(pin->transform().position(), glm::vec3(0.0f));
    }
  }
}

TEST(PinPool, TheHighestTemplateIdIsTheMaxPinIdWhateverTheTemplateOrder) {
  engine::World world;
  auto& object = world.CreateScene("game").CreateObject("Pool");
  // The pool fills itself when its object becomes active, so the object is held inactive until the
  // templates and the copy count are set. Until then the highest id reads -1.
  object.SetActive(false);
  auto& pool = object.AddComponent<PinPool>();
  EXPECT_EQ(pool.m_maxPinId, -1);
  pool.m_pin = {PinTemplate(3), PinTemplate(7), PinTemplate(2)};
  pool.m_copy = 2;
  object.SetActive(true);
  EXPECT_EQ(PinPool::MaxPinId(), 7);
  EXPECT_EQ(pool.m_poolData.size(), 3u);
  EXPECT_EQ(pool.m_poolData.at(7)->list.size(), 2u);
}

TEST_F(PinPoolTest, ConsecutiveRequestsGoRoundThePoolAndSkipPinsInUse) {
  const auto& list = pool_->m_poolData.at(2)->list;
  Pin* first = PinPool::GetPin(2);
  Pin* second = PinPool::GetPin(2);
  EXPECT_EQ(first, list[0]);
  EXPECT_EQ(second, list[1]) << "a pin handed out but not yet shown is not handed out again at once";

  // Pins 2 to the end are in use; the search wraps to the start and finds pin 0 free again.
  for (std::size_t i = 2; i < list.size(); ++i) list[i]->gameObject().SetActive(true);
  // Pins 0 and 1 were handed out but not shown, so both still count as free. The search resumes
  // after pin 1, passes the shown pins and returns 0, then 1.
  EXPECT_EQ(PinPool::GetPin(2), list[0]);
  EXPECT_EQ(PinPool::GetPin(2), list[1]);
}

TEST_F(PinPoolTest, AnExhaustedPoolOrAnUnknownKindGivesNoPinAndSaysWhy) {
  testing_support::LogCapture log;
  // Showing the pins is enough to exhaust kind 1. Kind 9 fails for another reason, having no list
  // at all, and gets its own message.
  for (Pin* pin : pool_->m_poolData.at(1)->list) pin->gameObject().SetActive(true);
  EXPECT_EQ(PinPool::GetPin(1), nullptr);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "every pin of kind 1 is in use"));
  EXPECT_EQ(PinPool::GetPin(9), nullptr);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "id pin not found is pool: 9"));
}

TEST_F(PinPoolTest, ResetHidesEveryPinOfEveryKind) {
  for (std::int32_t id = 1; id <= kKinds; ++id) PinPool::GetPin(id)->gameObject().SetActive(true);
  ASSERT_EQ(PinsInUse().size(), static_cast<std::size_t>(kKinds));
  PinPool::Reset();
  EXPECT_TRUE(PinsInUse().empty());
}

}  // namespace
}  // namespace board_test
