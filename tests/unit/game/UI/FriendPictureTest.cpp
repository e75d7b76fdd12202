// A friend's picture link and body are outside input: only http and https links are asked for,
// and only a PNG or JPEG of friend-picture size and weight is decoded.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/assets/Texture.h"
#include "UI/FriendPicture.h"
#include "support/game/CoreFixture.h"

namespace {

std::vector<unsigned char> Bytes(const std::string& file) {
  std::ifstream in(std::string(VX_TEST_CONTENT) + "/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FriendPicture, OnlyHttpAndHttpsLinksWithAHostAreFetched) {
  struct {
    const char* url;
    bool fetched;
  } cases[] = {{"https://graph.test/pictures/1.png", true},
               {"HTTP://graph.test/p.png", true},
               {"http://127.0.0.1:8080/pictures/9.png", true},
               {"file:///etc/passwd", false},
               {"ftp://graph.test/p.png", false},
               {"gopher://graph.test/", false},
               {"https:///etc/passwd", false},
               {"https://", false},
               {"//graph.test/p.png", false},
               {"https://graph.test/a b.png", false},
               {"https://graph.test/\r\nX: y", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(FriendPicture::IsFetchable(c.url), c.fetched) << c.url;
}

class FriendPictureBody : public CoreFixture {};

TEST_F(FriendPictureBody, OnlyASmallPngOrJpegBecomesATexture) {
  const std::vector<unsigned char> png = Bytes("Resources/UI/Friends/Tick.png");
  ASSERT_FALSE(png.empty());
  vx::RefPtr<vx::Texture> texture = FriendPicture::Decode("f1", png.data(), png.size());
  ASSERT_NE(texture.get(), nullptr);
  EXPECT_EQ(texture->Width(), 64);

  // A picture larger than a friend's is refused by its header, before any pixel is made.
  const std::vector<unsigned char> large = Bytes("Resources/UI/RoleInfo/InfoPanel.png");
  EXPECT_EQ(FriendPicture::Decode("f2", large.data(), large.size()).get(), nullptr);

  const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00";
  EXPECT_EQ(FriendPicture::Decode("f3", reinterpret_cast<const unsigned char*>(gif.data()), gif.size()).get(),
            nullptr);
  const std::string html = "<html><body>not a picture</body></html>";
  EXPECT_EQ(
      FriendPicture::Decode("f4", reinterpret_cast<const unsigned char*>(html.data()), html.size()).get(),
      nullptr);

  // A body past the bound is not decoded at all, whatever it starts with.
  std::vector<unsigned char> heavy(FriendPicture::kMaxBytes + 1, 0);
  std::copy(png.begin(), png.end(), heavy.begin());
  EXPECT_EQ(FriendPicture::Decode("f5", heavy.data(), heavy.size()).get(), nullptr);
  EXPECT_EQ(FriendPicture::Decode("f6", nullptr, 0).get(), nullptr);
}

}  // namespace
