// Helpers of the record tests: a temporary writable directory, the small tables of
// tests/fixtures/keep, the notices the records queue and the events they dispatch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Base/NoticeData.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyNoticeMgr.h"
#include "support/TempDir.h"
#include "support/game/CoreFixture.h"
#include "support/game/GameTables.h"

namespace keeptest {

inline std::string Fixture(const std::string& name) {
  return std::string(VX_TEST_FIXTURES) + "/keep/" + name;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts the custom events of some channels and keeps the first 8 payload bytes of each.
class EventLog {
 public:
  explicit EventLog(const std::vector<const char*>& channels) {
    auto& dispatcher = vx::Director::Get().GetEventDispatcher();
    for (const char* channel : channels) {
      listeners_.push_back(dispatcher.AddCustomEventListener(
          channel,
          [this, channel](vx::EventCustom* e) {
            order_.push_back(channel);
            payloads_[channel].push_back(Payload(channel, e->GetUserData()));
          },
          1000));
    }
  }
  ~EventLog() {
    for (auto* listener : listeners_) vx::Director::Get().GetEventDispatcher().RemoveEventListener(listener);
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  int Count(const std::string& channel) const {
    auto it = payloads_.find(channel);
    return it == payloads_.end() ? 0 : static_cast<int>(it->second.size());
  }
  // The last payload: coins, diamonds, or for "eExpChange" the experience (level in ExpLevel).
  int64_t Last(const std::string& channel) const { return payloads_.at(channel).back() & Mask(channel); }
  int ExpLevel() const { return static_cast<int>(payloads_.at(MyEvent::kExpChange).back() >> 32); }
  const std::vector<std::string>& Order() const { return order_; }

 private:
  // Reads exactly the payload the channel carries.
  static int64_t Payload(const std::string& channel, const void* data) {
    if (data == nullptr) return 0;
    if (channel == MyEvent::kMoneyChange) return *static_cast<const int64_t*>(data);
    if (channel == MyEvent::kDiamondChange) return *static_cast<const int32_t*>(data);
    if (channel == MyEvent::kExpChange) {
      const auto* exp = static_cast<const ExpChangeData*>(data);
      return static_cast<int64_t>(static_cast<uint32_t>(exp->exp)) | (static_cast<int64_t>(exp->level) << 32);
    }
    return 0;
  }
  static int64_t Mask(const std::string& channel) {
    return channel == MyEvent::kExpChange ? int64_t{0xFFFFFFFF} : int64_t{-1};
  }

  std::vector<vx::EventListenerCustom*> listeners_;
  std::map<std::string, std::vector<int64_t>> payloads_;
  std::vector<std::string> order_;
};

// A headless core with the fixture tables and a fresh writable directory per test.
class KeepFixture : public CoreFixture {
 protected:
  KeepFixture() {
    vx::FileUtils::Get().SetSearchPaths({Fixture("")});
    LoadGameTables();
    // The profile outlives a test: it lets go of the rows it held from the tables read before.
    // Built here for the first time, it saves a first-run profile made with the real clock;
    // that file goes, so each test's own InitData starts from its own clock.
    MySingleton<MyRoleKeep>::GetInstance()->ClearData();
    std::filesystem::remove(dir_.File(MyRoleKeep::kFileName));
    Notices()->ClearAllCommonNotice();
  }
  // Outcomes still waiting for the game thread belong to this test; run them before clearing.
  ~KeepFixture() override {
    vx::Director::Get().GetScheduler().Update(0);
    Notices()->ClearAllCommonNotice();
  }

  static MyNoticeMgr* Notices() { return MySingleton<MyNoticeMgr>::GetInstance(); }
  // Every queued notice, oldest first; the queue is emptied.
  static std::vector<NoticeData> TakeNotices() {
    std::vector<NoticeData> out;
    while (Notices()->HasCommonNotice()) out.push_back(Notices()->GetNextCommonNotice());
    return out;
  }
  static std::vector<int> NoticeTypes() {
    std::vector<int> types;
    for (const NoticeData& n : TakeNotices()) types.push_back(n.type_);
    return types;
  }
  std::string Path(const std::string& name) const { return dir_.File(name); }

  TempDir dir_{true};
};

}  // namespace keeptest
