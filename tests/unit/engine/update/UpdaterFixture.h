// UpdaterFixture: a content updater between a packaged content folder, a storage folder and
// releases served by a fresh reference server on 127.0.0.1. A test writes the packaged files
// and the releases, runs the updater to its last event, and reads what the game would read.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/net/HttpClient.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Engine/update/ContentUpdater.h"
#include "Engine/update/Manifest.h"
#include "Engine/update/Sha256.h"
#include "support/ReferenceServer.h"
#include "support/TempDir.h"

namespace updatetest {

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class UpdaterFixture : public ::testing::Test {
 protected:
  static constexpr const char* kManifest = "projectAndroid.manifest";

  static void SetUpTestSuite() {
    releaseDir_ = new TempDir();
    server_ =
        new ReferenceServer(ReferenceServer::Options{false, "", {"--content-dir", releaseDir_->Path()}});
  }
  static void TearDownTestSuite() {
    delete server_;
    delete releaseDir_;
  }

  UpdaterFixture() : data_(true) {
    savedPaths_ = vx::FileUtils::Get().GetSearchPaths();
    vx::FileUtils::Get().SetSearchPaths({packaged_.Path()});
    vx::HttpClient::Get().SetOptions(vx::HttpOptions{});
    std::filesystem::remove_all(releaseDir_->Path());
    std::filesystem::create_directories(releaseDir_->Path());
    limits.retryDelayMs = 10;
    limits.parallel = 1;  // assets arrive in path order, so the events have one order
    Package(1, {{"Data/Question.json", "old statements"}, {"Data/Level.json", "levels"}});
  }
  ~UpdaterFixture() override {
    updater.reset();
    server_->ClearFaults();
    vx::FileUtils::Get().SetSearchPaths(savedPaths_);
  }

  std::string Base() const { return server_->Url() + "content/"; }
  std::string Storage() const { return data_.File("Res/"); }

  // A manifest of these versions that names the server's release, no assets yet.
  vx::Manifest Head(uint32_t dataVersion, const std::map<std::string, std::string>& groups,
                    uint32_t apk) const {
    vx::Manifest m;
    m.remoteManifestUrl = Base() + "project.manifest";
    m.remoteVersionUrl = Base() + "version.manifest";
    m.packageUrl = Base();
    m.dataVersion = dataVersion;
    m.apkVersion = apk;
    m.groupVersions = groups;
    return m;
  }

  // The packaged content: its files and a manifest that names the server's release.
  void Package(uint32_t dataVersion, const std::map<std::string, std::string>& files, uint32_t apk = 1) {
    for (const auto& [path, bytes] : files) WriteFile(packaged_.File(path), bytes);
    WriteFile(packaged_.File(kManifest), Head(dataVersion, packagedGroups, apk).Write());
  }

  // A release on the server; `archives` are zip files written by the test, listed as compressed.
  vx::Manifest Publish(uint32_t dataVersion, const std::map<std::string, std::string>& files,
                       const std::map<std::string, std::string>& groups = {}, uint32_t apk = 1,
                       const std::vector<std::string>& archives = {}) {
    vx::Manifest m = Head(dataVersion, groups, apk);
    for (const auto& [path, bytes] : files) {
      WriteFile(releaseDir_->File(path), bytes);
      m.assets[path] = {bytes.size(), vx::Sha256::Hex(bytes.data(), bytes.size()), false};
    }
    for (const std::string& path : archives) {
      const std::string bytes = ReadFile(releaseDir_->File(path));
      m.assets[path] = {bytes.size(), vx::Sha256::Hex(bytes.data(), bytes.size()), true};
    }
    WriteManifests(m);
    return m;
  }
  void WriteManifests(const vx::Manifest& m) {
    WriteFile(releaseDir_->File("project.manifest"), m.Write());
    WriteFile(releaseDir_->File("version.manifest"), m.Write(true));
  }

  // Makes the updater as a start of the game would and runs it to its last event.
  std::vector<int> Run() {
    Start();
    return Finish();
  }
  void Start() {
    events.clear();
    updater = std::make_unique<vx::ContentUpdater>(kManifest, data_.File("Res"), limits);
    updater->SetListener([this](const vx::AssetsEvent& event) { events.push_back(event); });
    updater->Update();
  }
  // Pumps the game thread until an event that ends the update, or 20 s.
  std::vector<int> Finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Ended() && std::chrono::steady_clock::now() < deadline) {
      vx::Director::Get().GetScheduler().Update(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Codes();
  }
  bool Ended() const {
    for (const vx::AssetsEvent& event : events)
      if (event.code != vx::AssetsEvent::eNewVersionFound && event.code < vx::AssetsEvent::eUpdateProgression)
        return true;
    if (events.empty()) return false;
    const int last = events.back().code;
    return last == vx::AssetsEvent::eUpdateFinished || last == vx::AssetsEvent::eUpdateFailed ||
           last == vx::AssetsEvent::eNewAppRequired;
  }
  // The codes of the events, progress left out.
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const vx::AssetsEvent& event : events)
      if (event.code != vx::AssetsEvent::eUpdateProgression) codes.push_back(event.code);
    return codes;
  }
  std::string Read(const std::string& name) const { return vx::FileUtils::Get().ReadText(name); }

  static ReferenceServer* server_;
  static TempDir* releaseDir_;
  TempDir packaged_;
  TempDir data_;
  std::vector<std::string> savedPaths_;
  std::map<std::string, std::string> packagedGroups;
  vx::ContentUpdater::Limits limits;
  std::unique_ptr<vx::ContentUpdater> updater;
  std::vector<vx::AssetsEvent> events;
};

inline ReferenceServer* UpdaterFixture::server_ = nullptr;
inline TempDir* UpdaterFixture::releaseDir_ = nullptr;

}  // namespace updatetest
