// The process-wide social plug-in slot.
#include "Engine/platform/SocialPlugin.h"

#include "Engine/platform/null/NullSocialPlugin.h"

namespace vx {
namespace {

// Never destroyed: managers that are torn down at process exit still reach the plug-in.
std::unique_ptr<SocialPlugin>& Slot() {
  static auto* plugin = new std::unique_ptr<SocialPlugin>(std::make_unique<NullSocialPlugin>());
  return *plugin;
}

}  // namespace

SocialPlugin& SocialPlugin::Get() {
  return *Slot();
}

std::unique_ptr<SocialPlugin> SocialPlugin::Install(std::unique_ptr<SocialPlugin> plugin) {
  if (!plugin) {
    plugin = std::make_unique<NullSocialPlugin>();
  }
  // The listener belongs to the game, not to the backend: it stays installed across a swap.
  plugin->SetListener(Slot()->GetListener());
  std::swap(plugin, Slot());
  return plugin;
}

}  // namespace vx
