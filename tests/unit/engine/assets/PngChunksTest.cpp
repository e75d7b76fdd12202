// The chunk walk that keeps a PNG whose chunks, or whose header's pixels, claim more than its
// bytes hold away from the system decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Engine/assets/Image.h"
#include "Engine/assets/PngChunks.h"
#include "support/LogCapture.h"

namespace {

std::vector<uint8_t> Fixture(const char* name) {
  std::ifstream in(std::string(VX_TEST_FIXTURES "/render/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The real picture (IHDR, one IDAT of 23 bytes, IEND) with the length field of its second chunk
// replaced.
std::vector<uint8_t> WithSecondChunkLength(uint32_t length) {
  std::vector<uint8_t> bytes = Fixture("quad.png");
  PutBigEndian32(bytes, 8 + 12 + 13, length);
  return bytes;
}

// The real picture claiming another size in its header, its pixel data unchanged.
std::vector<uint8_t> Claiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = Fixture("quad.png");
  PutBigEndian32(bytes, 16, width);
  PutBigEndian32(bytes, 20, height);
  return bytes;
}

TEST(PngChunks, EveryChunkMustLieInsideTheFile) {
  const std::vector<uint8_t> whole = Fixture("quad.png");
  ASSERT_GT(whole.size(), 45u);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool fits;
  };
  const Case cases[] = {
      {"a real picture", whole, true},
      {"cut between two chunks", std::vector<uint8_t>(whole.begin(), whole.begin() + 33), true},
      {"cut inside a chunk", std::vector<uint8_t>(whole.begin(), whole.end() - 20), false},
      {"a chunk of 2 GB in a small file", WithSecondChunkLength(0x7E000017), false},
      {"a length beyond the format's limit", WithSecondChunkLength(0xFFFFFFF0), false},
      {"only the signature", std::vector<uint8_t>(whole.begin(), whole.begin() + 8), true},
      {"8,192 x 8,192 pixels in 23 bytes of data", Claiming(8192, 8192), false},
      {"2^32 - 1 pixels a side", Claiming(0xFFFFFFFF, 0xFFFFFFFF), false},
      {"64 x 64 pixels, which 23 bytes could hold", Claiming(64, 64), true},
  };
  for (const Case& c : cases) EXPECT_EQ(vx::PngChunksFit(c.bytes.data(), c.bytes.size()), c.fits) << c.what;
}

TEST(PngChunks, APictureThatClaimsAHugeChunkIsRefusedBeforeDecoding) {
  const std::vector<uint8_t> lying = Fixture("lying-chunk.png");
  LogCapture log;
  vx::Image image;
  EXPECT_FALSE(image.Decode(lying.data(), lying.size(), "lying-chunk.png"));
  EXPECT_TRUE(image.Empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("lying-chunk.png is cut short")) << log.Lines()[0];
}

}  // namespace
