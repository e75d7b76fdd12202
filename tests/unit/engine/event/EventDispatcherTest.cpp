// Custom-event delivery order, nesting, and listeners that come and go during a dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/event/EventDispatcher.h"

namespace {

// Registers listeners that append a label to a shared list, dispatches events by name and compares
// the list with the expected order. Dispatch is synchronous, so the list is complete as soon as
// the call returns. The dispatcher is a member and not a shared instance, so no listener carries
// over to another test.
struct Dispatcher : ::testing::Test {
  vx::EventDispatcher dispatcher;
  std::vector<std::string> calls;
  // The label is captured by value, because the callback runs long after this call has returned.
  vx::EventListenerCustom* Listen(const std::string& name, int priority, const std::string& label) {
    return dispatcher.AddCustomEventListener(
        name, [this, label](vx::EventCustom*) { calls.push_back(label); }, priority);
  }
};

TEST_F(Dispatcher, LowerPriorityFirstWhateverTheRegistrationOrder) {
  Listen("e", 10, "a10");
  Listen("e", 10, "b10");
  Listen("e", 1, "c1");
  Listen("other", -5, "x");
  dispatcher.DispatchCustomEvent("e");
  // Equal priorities keep their registration order, a10 before b10. The listener of "other" stays
  // silent although -5 would sort first.
  EXPECT_EQ(calls, (std::vector<std::string>{"c1", "a10", "b10"}));
}

TEST_F(Dispatcher, PayloadReachesListeners) {
  int64_t coins = 1500;
  int64_t seen = 0;
  dispatcher.AddCustomEventListener(
      "eMoneyChange", [&](vx::EventCustom* e) { seen = *static_cast<int64_t*>(e->GetUserData()); }, 10);
  // The payload travels as an untyped pointer, so sender and listener must agree on int64_t. A
  // local will do, as delivery ends before the call returns.
  dispatcher.DispatchCustomEvent("eMoneyChange", &coins);
  EXPECT_EQ(seen, 1500);
}

TEST_F(Dispatcher, NestedDispatchIsDeliveredAtOnce) {
  dispatcher.AddCustomEventListener(
      "outer",
      [&](vx::EventCustom*) {
        calls.push_back("outer-start");
        dispatcher.DispatchCustomEvent("inner");
        calls.push_back("outer-end");
      },
      10);
  Listen("inner", 10, "inner");
  dispatcher.DispatchCustomEvent("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
}

TEST_F(Dispatcher, ListenersRemovedOrAddedDuringDispatch) {
  // Captured by reference, since the callback is registered before the victim exists; it is set
  // before the first dispatch.
  vx::EventListenerCustom* victim = nullptr;
  dispatcher.AddCustomEventListener(
      "e",
      [&](vx::EventCustom*) {
        calls.push_back("first");
        // The victim's turn, at priority 10, is still to come in this dispatch, and it must be
        // skipped. In the second dispatch the same pointer is removed again, which must do
        // nothing.
        dispatcher.RemoveEventListener(victim);
        Listen("e", 1, "late");  // joins from the next dispatch on
      },
      1);
  victim = Listen("e", 10, "victim");
  dispatcher.DispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  dispatcher.DispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  // Each dispatch added one "late", so there are "first" and two "late"; the second of them has
  // not been called yet.
  EXPECT_EQ(dispatcher.CountListeners("e"), 3u);
}

TEST_F(Dispatcher, RefusesBadRegistrations) {
  // A null listener is ignored.
  dispatcher.AddEventListenerWithFixedPriority(nullptr, 1);
  auto* listener = Listen("e", 5, "once");
  dispatcher.AddEventListenerWithFixedPriority(listener, 6);  // already registered
  auto* zero = vx::EventListenerCustom::Create("e", [&](vx::EventCustom*) { calls.push_back("zero"); });
  dispatcher.AddEventListenerWithFixedPriority(zero, 0);  // reserved
  dispatcher.DispatchCustomEvent("e");
  // One entry shows that the second registration did not add a second call, and that the listener
  // with priority 0 was never added.
  EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
}

}  // namespace
