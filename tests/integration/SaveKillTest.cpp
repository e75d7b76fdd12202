// The kill test: a child process saves the profile in a loop and is killed at a random moment,
// many times over. After every kill the file must hold a profile the game loads — the last
// one saved or the one before it — and never a damaged file that would make the game start a
// fresh profile.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/MyRoleKeep.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kDirVariable = "VX_SAVE_KILL_DIR";
constexpr int kReadyFd = 3;
constexpr const char* kAccount = "kill-test";
constexpr int kRounds = 200;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts this test program again as the saving child; returns its pid and the pipe it reports
// its first save on.
pid_t StartChild(const std::string& dir, int& ready) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], kReadyFd);
    setenv(kDirVariable, dir.c_str(), 1);
    // The killed child cannot clean up its temporary folders; keep them inside ours.
    setenv("TMPDIR", dir.c_str(), 1);
    const char* args[] = {"/proc/self/exe", "--gtest_filter=SaveKillChild.SavesInALoop", nullptr};
    execv(args[0], const_cast<char* const*>(args));
    _exit(127);
  }
  close(fds[1]);
  ready = fds[0];
  return pid;
}

}  // namespace

// Runs only as the child of the kill test: loads the profile and saves it forever, one coin
// more each time.
TEST(SaveKillChild, SavesInALoop) {
  const char* dir = std::getenv(kDirVariable);
  if (dir == nullptr) GTEST_SKIP() << "runs only as the kill test's child";
  vx::LogSink::Get().SetConsole(false);
  vx::FileUtils::Get().SetWritablePath(dir);
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  bool first = true;
  while (true) {
    role->_AddMoney(1);
    role->Refresh();
    if (first) {
      (void)!write(kReadyFd, "r", 1);
      first = false;
    }
  }
}

TEST(SaveKill, AnInterruptedSaveLeavesTheOldOrTheNewProfile) {
  TempDir dir(true);
  const std::string path = dir.File(MyRoleKeep::kFileName);
  {
    MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
    role->InitData();
    role->SetAccountID(kAccount);
    ASSERT_TRUE(role->Refresh());
  }
  int64_t lastCoins = 0;
  int killedMidWrite = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready = -1;
    const pid_t child = StartChild(dir.Path(), ready);
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(read(ready, &byte, 1), 1) << "the child did not start saving";
    close(ready);
    usleep(static_cast<useconds_t>(lrand48() % 15000));  // a save with its flush takes a few ms
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    killedMidWrite += std::filesystem::exists(path + ".tmp") ? 1 : 0;

    const std::vector<uint8_t> bytes = ReadFile(path);
    MyRoleKeep loaded(false);
    ASSERT_TRUE(KeepDataHandle::Load(bytes.data(), bytes.size(), loaded, "after a kill"))
        << "round " << round;
    ASSERT_EQ(loaded.GetAccountID(), kAccount) << "round " << round;
    ASSERT_GE(loaded.GetMoney(), lastCoins) << "round " << round;
    lastCoins = loaded.GetMoney();
  }
  // Every child saved at least once before it was killed.
  EXPECT_GE(lastCoins, 100 + kRounds);
  RecordProperty("killed_mid_write", killedMidWrite);
}
