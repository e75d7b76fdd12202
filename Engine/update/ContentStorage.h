// ContentStorage: the "Res" folder of downloaded content. Files of a release being fetched wait
// in its ".update" folder and go live only when all of them are there: the new manifest is
// written into ".update" first (the mark that the release is complete), then every file is
// renamed into place, then the manifest. A start that finds the mark finishes the moves, so an
// update cut short is either completed or not begun, never half in use; a move that fails
// empties the folder (the packaged content is read until the next update).
#pragma once

#include <set>
#include <string>

#include "Engine/update/Manifest.h"

namespace vx {

class ContentStorage {
 public:
  static constexpr const char* kManifest = "project.manifest";
  static constexpr const char* kStaging = ".update/";

  // `root` is made to end in '/'.
  explicit ContentStorage(std::string root);

  const std::string& Root() const { return root_; }
  std::string Staging() const { return root_ + kStaging; }

  // Completes a release whose every file was staged; true when there was one.
  bool FinishInterruptedInstall();
  // The installed release's manifest; false when there is none or it does not parse.
  bool ReadManifest(Manifest& out) const;
  // Removes everything and makes the folder again, empty.
  bool Wipe();
  // Keeps in ".update" only the staged files named in `keep` (paths), removes all else.
  void PruneStaging(const std::set<std::string>& keep);
  // Writes `manifest` as the mark of a complete release, then installs. False when a file
  // could not be moved; the folder is then emptied, as it would hold parts of two releases.
  bool Install(const Manifest& manifest);

 private:
  bool PutInPlace();
  bool MoveStagedFiles();

  std::string root_;
};

}  // namespace vx
