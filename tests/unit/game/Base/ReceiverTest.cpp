// Receivers: one listener per registration, priority order, and removal on destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/MyEvent.h"
#include "Base/Receivers.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"

namespace {

// Collects what the listeners hear, in call order, so a test can compare it after sending.
// SendMoney dispatches the money event through the Director's dispatcher, which calls
// OnEventMoneyChange on the registered receivers. The list and the dispatcher are shared by the
// tests: each test clears the list first, and the listener counts hold only because receivers
// unregister when they are destroyed.
std::vector<std::string> heard;

struct MoneyListener : RecvMoneyChange {
  explicit MoneyListener(std::string name) : name_(std::move(name)) {}
  void OnEventMoneyChange(vx::EventCustom* e) override {
    // The cast must match the int64_t whose address SendMoney passes; the dispatcher carries only
    // an untyped pointer.
    heard.push_back(name_ + ":" + std::to_string(*static_cast<int64_t*>(e->GetUserData())));
  }
  std::string name_;
};

// A receiver registered at priority 1, as the screen manager is.
struct EarlyListener : RecvMoneyChange {
  // Overriding the usual registration call lets callers register this receiver like any other
  // while it lands at priority 1.
  void RegistEventMoneyChange() override { RegistEventMoneyChangeAtPriority(1); }
  void OnEventMoneyChange(vx::EventCustom*) override { heard.push_back("early"); }
};

// The event carries the address of this by-value parameter, so a listener must read it during the
// dispatch and not keep the pointer.
void SendMoney(int64_t coins) {
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kMoneyChange, &coins);
}

TEST(Receivers, RegisteringTwiceAddsOneListener) {
  heard.clear();
  MoneyListener a("a");
  a.RegistEventMoneyChange();
  a.RegistEventMoneyChange();
  EXPECT_EQ(vx::Director::Get().GetEventDispatcher().CountListeners(MyEvent::kMoneyChange), 1u);
  SendMoney(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:7"}));
}

TEST(Receivers, PriorityOneRunsFirstEvenWhenRegisteredLast) {
  heard.clear();
  MoneyListener a("a"), b("b");
  a.RegistEventMoneyChange();
  b.RegistEventMoneyChange();
  EarlyListener early;
  early.RegistEventMoneyChange();
  SendMoney(1);
  ASSERT_EQ(heard.size(), 3u);
  // Only the first place is checked; the order of a and b is left open.
  EXPECT_EQ(heard[0], "early");
}

TEST(Receivers, DestroyedReceiverHearsNothingMore) {
  heard.clear();
  auto a = std::make_unique<MoneyListener>("a");
  a->RegistEventMoneyChange();
  MoneyListener unregistered("never");  // never registered: hears nothing, removes nothing
  a.reset();
  SendMoney(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(vx::Director::Get().GetEventDispatcher().CountListeners(MyEvent::kMoneyChange), 0u);
}

TEST(Receivers, ReceiverDestroyedDuringDispatchIsNotCalled) {
  heard.clear();
  auto victim = std::make_unique<MoneyListener>("victim");
  // Holds a pointer to the test's unique_ptr, so its handler can destroy the victim while the
  // dispatch is still running.
  struct Killer : RecvMoneyChange {
    std::unique_ptr<MoneyListener>* target;
    void OnEventMoneyChange(vx::EventCustom*) override { target->reset(); }
  } killer;
  killer.target = &victim;
  // The order of these two registrations matters: if the victim ran first, it would write to the
  // list before being destroyed and the test would fail.
  killer.RegistEventMoneyChange();  // priority 10, registered before the victim
  victim->RegistEventMoneyChange();
  SendMoney(5);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
