// FriendPicture: fetches a friend's social picture for the friends screen. The link comes from
// the social network and is outside input: only http and https links are asked for, redirects
// are not followed, and only a PNG or JPEG of friend-picture size is decoded; anything else
// leaves the row without a picture.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Engine/base/Ref.h"

namespace vx {
class Texture;
}  // namespace vx

namespace FriendPicture {

inline constexpr size_t kMaxBytes = 1u << 20;  // a 100 x 100 picture is a few kilobytes
inline constexpr int kMaxSide = 512;

using Done = std::function<void(const std::string& tag, vx::Texture* texture)>;

// Whether `url` is an http or https link (the scheme in any case) with a host after it.
bool IsFetchable(const std::string& url);
// Asks for the picture; `done` runs on the game thread with a texture only when one arrived
// and decoded, and not at all once `owner` is gone. False when the link is not fetchable.
bool Fetch(const std::string& url, const std::string& tag, const std::shared_ptr<const void>& owner,
           Done done);
// The texture of a fetched body, or null when it is too large or not a picture we take.
vx::RefPtr<vx::Texture> Decode(const std::string& tag, const unsigned char* bytes, size_t size);

}  // namespace FriendPicture
