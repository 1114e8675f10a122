/*
 * Each awaiter's suspend step writes its resume conditions into the coroutine's promise, reading
 * the clock of the current world; an exception that escapes a routine's body goes to ReportFault.
 */
#include "engine/routine.hpp"

#include <exception>

#include "engine/fault.hpp"
#include "engine/world.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept { ReportFault("routine", std::current_exception()); }

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
  const Time& t = World::Current().time();
  handle.promise().resumeAt = t.time + seconds;
  // At frame 10 this stores 11, so even a zero wait gives up the rest of the frame.
  handle.promise().resumeFrame = t.frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
  const Time& t = World::Current().time();
  handle.promise().resumeAt = 0.0;
  handle.promise().resumeFrame = t.frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle handle) noexcept {
  const Time& t = World::Current().time();
  handle.promise().resumeAt = 0.0;
  handle.promise().resumeFrame = t.frameCount + 1;
  handle.promise().until = std::move(condition);
}

}  // namespace engine
