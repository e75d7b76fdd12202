// AssetsUpdater.
#include "Engine/update/AssetsUpdater.h"

#include "Engine/update/ContentUpdater.h"

namespace vx {

// A factory set through SetFactory wins; an empty slot converts to false, and the real updater
// then takes its bounds from the settings.
std::unique_ptr<AssetsUpdater> AssetsUpdater::Create(const std::string& manifest,
                                                     const std::string& storage) {
  if (Slot()) return Slot()(manifest, storage);
  return std::make_unique<ContentUpdater>(manifest, storage, ContentUpdater::Limits::FromSettings());
}

}  // namespace vx
