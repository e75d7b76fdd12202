// What a start that finds a new content release pays before and after its downloads: reading
// the release's manifest (one entry per file of the shipped content) and the SHA-256 of the
// files it compares with what the device holds (every shipped file, once).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/update/Manifest.h"
#include "Engine/update/Sha256.h"

namespace {

std::vector<std::string> ContentFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VX_TEST_CONTENT))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  return files;
}

// A release of the whole shipped content, as vxtool writes it.
std::string ReleaseManifest() {
  vx::Manifest manifest;
  manifest.dataVersion = 2;
  manifest.packageUrl = "https://content.example.invalid/vantorix/";
  for (const std::string& file : ContentFiles()) {
    std::string sum;
    vx::Sha256::FileHex(file, sum);
    const std::string path = std::filesystem::path(file).lexically_relative(VX_TEST_CONTENT).generic_string();
    manifest.assets[path] = {std::filesystem::file_size(file), sum, false};
  }
  return manifest.Write();
}

void BM_ReadReleaseManifest(benchmark::State& state) {
  const std::string text = ReleaseManifest();
  for (auto _ : state) {
    vx::Manifest manifest;
    std::string error;
    benchmark::DoNotOptimize(vx::Manifest::Parse(text, false, manifest, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["assets"] = static_cast<double>(ContentFiles().size());
}
BENCHMARK(BM_ReadReleaseManifest)->Unit(benchmark::kMillisecond);

void BM_ChecksumShippedContent(benchmark::State& state) {
  const std::vector<std::string> files = ContentFiles();
  int64_t bytes = 0;
  for (const std::string& file : files) bytes += static_cast<int64_t>(std::filesystem::file_size(file));
  for (auto _ : state) {
    for (const std::string& file : files) {
      std::string sum;
      benchmark::DoNotOptimize(vx::Sha256::FileHex(file, sum));
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ChecksumShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace
