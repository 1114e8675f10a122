/*
 * Checks how values and work cross from other threads to the thread that steps the world.
 * ObserveOnMainThread and the main thread queue hold what is emitted or posted until a
 * World::Step, which then runs it on the stepping thread in order. The tests emit from several
 * threads, usually join them, step once more and compare what arrived. Other cases cover
 * unsubscribing with values still queued, subscribing while another thread emits, work that
 * throws, and log lines written in parallel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "engine/main_thread.hpp"
#include "engine/rx/streams.hpp"
#include "engine/rx/subject.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kThreads = 4;
constexpr int kPerThread = 500;

struct Emission {
  int thread;
  int sequence;
};

struct Received {
  Emission value;
  std::thread::id on;
};

// Checks that every thread's values arrived, all of them, in the order that thread emitted them.
void ExpectEveryThreadInOrder(const std::vector<Received>& received) {
  // Holds the sequence number expected next from each thread; a missing key starts at 0. Values of
  // different threads may interleave freely, but a gap, a duplicate or a swap within one thread
  // fails: after 0 and 1, a 3 meets an expected 2.
  std::map<int, int> next;
  for (const Received& r : received) {
    ASSERT_EQ(r.value.sequence, next[r.value.thread]) << "thread " << r.value.thread;
    ++next[r.value.thread];
  }
  // A thread whose values were all lost never gets a key, so the loop above alone would not notice
  // it.
  ASSERT_EQ(next.size(), static_cast<std::size_t>(kThreads));
  for (const auto& [thread, count] : next) EXPECT_EQ(count, kPerThread) << "thread " << thread;
}

// The subject is captured by reference, so it must outlive the threads, and the caller has to join
// each of them: destroying a joinable std::thread ends the program.
std::vector<std::thread> Emitters(const engine::Subject<Emission>& subject) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&subject, t] {
      for (int i = 0; i < kPerThread; ++i) subject.OnNext(Emission{t, i});
    });
  }
  return threads;
}

}  // namespace

TEST(MainThreadConcurrency, ValuesFromSeveralThreadsArriveOnTheMainThreadInEmissionOrder) {
  engine::World world;
  engine::Subject<Emission> subject;
  std::vector<Received> received;
  auto sub = engine::ObserveOnMainThread(subject.AsObservable()).Subscribe([&](const Emission& e) {
    received.push_back({e, std::this_thread::get_id()});
  });
  // Joining first means all 2000 values are already waiting, so a single step has to deliver them.
  for (auto& t : Emitters(subject)) t.join();
  EXPECT_THAT(received, IsEmpty());  // nothing runs on the emitting threads
  world.Step(testing_support::kFrame);
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kThreads * kPerThread));
  for (const Received& r : received) ASSERT_EQ(r.on, std::this_thread::get_id());
  ExpectEveryThreadInOrder(received);
}

TEST(MainThreadConcurrency, ValuesEmittedWhileTheMainThreadRunsFramesArriveOnLaterFrames) {
  engine::World world;
  engine::Subject<Emission> subject;
  std::vector<Received> received;
  std::vector<std::int64_t> frames;
  auto sub = engine::ObserveOnMainThread(subject.AsObservable()).Subscribe([&](const Emission& e) {
    received.push_back({e, std::this_thread::get_id()});
    frames.push_back(world.time().frameCount);
  });
  auto threads = Emitters(subject);
  std::atomic<int> finished{0};
  // The joins block, so they get a thread of their own while the main thread keeps stepping. The
  // vector of threads is left to the watcher until it is joined.
  std::thread watcher([&] {
    for (auto& t : threads) t.join();
    finished = 1;
  });
  while (finished.load() == 0) world.Step(testing_support::kFrame);
  watcher.join();
  // Values emitted after the loop's last step began may still be queued.
  world.Step(testing_support::kFrame);
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kThreads * kPerThread));
  for (const Received& r : received) ASSERT_EQ(r.on, std::this_thread::get_id());
  ExpectEveryThreadInOrder(received);
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
}

TEST(MainThreadConcurrency, EndedSubscriptionDropsValuesStillQueued) {
  engine::World world;
  engine::Subject<int> subject;
  int count = 0;
  auto sub = engine::ObserveOnMainThread(subject.AsObservable()).Subscribe([&](const int&) { ++count; });
  std::thread([&] {
    for (int i = 0; i < 100; ++i) subject.OnNext(i);
  }).join();
  // All 100 values are queued by now; ending the subscription must also cancel those, not just
  // later emissions.
  sub.Unsubscribe();
  world.Step(testing_support::kFrame);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(MainThreadConcurrency, SubscriptionEndedWhileThreadsEmitStopsDelivery) {
  engine::World world;
  engine::Subject<Emission> subject;
  std::atomic<int> ran{0};
  // Each thread holds its second half until the unsubscription starts, so some emissions always race
  // with it, however fast the threads run.
  std::atomic<bool> ending{false};
  int delivered = 0;
  auto sub = engine::ObserveOnMainThread(subject.AsObservable()).Subscribe([&](const Emission&) { ++delivered; });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&subject, &ran, &ending, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // Each thread stops after 250 of its 500 emissions, so up to 1000 can happen before the
        // release. The main loop waits for only 500, which is why the two waits cannot block each
        // other.
        if (i == kPerThread / 2) {
          while (!ending.load()) std::this_thread::yield();
        }
        subject.OnNext(Emission{t, i});
        ++ran;
      }
    });
  }
  while (ran.load() < kThreads * kPerThread / 4) world.Step(testing_support::kFrame);
  ending = true;
  sub.Unsubscribe();
  world.Step(testing_support::kFrame);
  // Taken after the unsubscription and one more frame; whatever the threads still emit must leave
  // it unchanged.
  const int atEnd = delivered;
  for (auto& t : threads) t.join();
  testing_support::StepFrames(world, 3);
  EXPECT_EQ(delivered, atEnd);
  // No frame runs between releasing the threads and unsubscribing, so the second halves are never
  // delivered and the total stays below 2000.
  EXPECT_LT(delivered, kThreads * kPerThread);
}

TEST(MainThreadConcurrency, BehaviorSubjectUpdatedOnAnotherThreadIsSeenOnTheMainThread) {
  engine::World world;
  engine::BehaviorSubject<int> ready(0);
  std::vector<int> seen;
  auto sub = engine::ObserveOnMainThread(ready.AsObservable()).Subscribe([&](const int& v) { seen.push_back(v); });
  std::thread([&] {
    for (int i = 1; i <= 3; ++i) ready.OnNext(i);
  }).join();
  world.Step(testing_support::kFrame);
  // The current value 0, replayed on subscribing, goes through the same queue and so keeps its
  // place ahead of the later ones.
  EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3));
}

TEST(MainThreadConcurrency, SubscribingWhileAnotherThreadEmitsMissesNoValueAndKeepsTheOrder) {
  engine::World world;
  // The race between subscribing and emitting is narrow, so it is tried many times with a fresh
  // subject.
  for (int round = 0; round < 200; ++round) {
    engine::BehaviorSubject<int> ready(0);
    std::atomic<int> emitted{0};
    std::atomic<bool> stop{false};
    std::thread emitter([&] {
      for (int i = 1; !stop.load(); ++i) {
        ready.OnNext(i);
        // Stored after OnNext returns, so a reader that sees 5 knows value 5 has been emitted.
        emitted = i;
      }
    });
    while (emitted.load() < 5) std::this_thread::yield();
    std::vector<int> seen;
    auto sub = engine::ObserveOnMainThread(ready.AsObservable()).Subscribe([&](const int& v) { seen.push_back(v); });
    while (emitted.load() < 50) std::this_thread::yield();
    stop = true;
    // With the emitter finished, the step below can deliver everything and emitted holds the final
    // value.
    emitter.join();
    world.Step(testing_support::kFrame);
    // The replayed value first, then every later value once, in order: no gap, no step back.
    ASSERT_FALSE(seen.empty());
    // The first value depends on timing, so only the steps are checked: 7, 8, 9 passes, while 7, 9
    // (one missed) or 7, 7 (one replayed twice) fails.
    for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_EQ(seen[i], seen[i - 1] + 1) << "round " << round;
    ASSERT_EQ(seen.back(), emitted.load()) << "round " << round;
  }
}

TEST(MainThreadQueueConcurrency, WorkPostedFromSeveralThreadsRunsOnTheNextFrameInPostingOrder) {
  engine::World world;
  std::vector<Emission> ran;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&world, &ran, t] {
      auto queue = world.mainThreadShared();
      // The vector needs no lock, because the posted lambdas append to it only when the main
      // thread runs them in Step.
      for (int i = 0; i < kPerThread; ++i) queue->Post([&ran, t, i] { ran.push_back({t, i}); });
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(world.mainThread().Pending(), static_cast<std::size_t>(kThreads * kPerThread));
  EXPECT_TRUE(ran.empty());
  world.Step(testing_support::kFrame);
  std::vector<Received> asReceived;
  // The thread id stays empty, as the order check does not read it.
  for (const Emission& e : ran) asReceived.push_back({e, {}});
  ExpectEveryThreadInOrder(asReceived);
  EXPECT_EQ(world.mainThread().Pending(), 0u);
}

TEST(MainThreadQueueConcurrency, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  engine::World world;
  std::vector<std::int64_t> frames;
  world.mainThread().Post([&] {
    frames.push_back(world.time().frameCount);
    world.mainThread().Post([&] { frames.push_back(world.time().frameCount); });
  });
  testing_support::StepFrames(world, 3);
  // The outer work runs in frame 1 and what it posts in frame 2. Draining until the queue is empty
  // would give 1, 1, and work that keeps reposting itself would never let the frame end.
  EXPECT_THAT(frames, ElementsAre(1, 2));
}

TEST(MainThreadQueueConcurrency, WorkThatThrowsIsLoggedAndTheRestRuns) {
  engine::World world;
  testing_support::LogCapture log;
  int ran = 0;
  world.mainThread().Post([] { throw std::runtime_error("hand-off broke"); });
  world.mainThread().Post([&] { ++ran; });
  world.Step(testing_support::kFrame);
  // Both items were due in the same step, so the exception of the first must not end the drain.
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "hand-off broke"));
}

TEST(LogConcurrency, LinesFromSeveralThreadsArriveWhole) {
  testing_support::LogCapture log;
  // Keeps the 400 Info lines off stderr while the capture still receives them. The setting is
  // static, so it is put back after the joins for the tests that follow.
  engine::Log::SetStderrThreshold(engine::Severity::Error);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) engine::Log::Info("line " + std::to_string(t) + ":" + std::to_string(i));
    });
  }
  for (auto& t : threads) t.join();
  engine::Log::SetStderrThreshold(engine::Severity::Info);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * 100));
  // A search allowed to match only at position 0, which makes it a prefix test: a line broken up
  // by another thread would not begin with "line ".
  for (const auto& line : lines) EXPECT_EQ(line.text.rfind("line ", 0), 0u);
}
