// What tests of screens read back.
#include "ScreenProbe.h"

#include <filesystem>

#include "Engine/audio/AudioEngine.h"
#include "Engine/audio/null/NullAudioBackend.h"
#include "Engine/scene/Node.h"
#include "Engine/ui/Text.h"

// Looks up widgets by name and drains the record of played sounds, so a test can compare plain
// strings. TextOf goes through Find and returns a readable marker when the node is missing or is
// not a text widget.
vx::Node* Find(vx::Node* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  return root->GetName() == name ? root : root->FindChildRecursive(name);
}

std::string TextOf(vx::Node* root, const std::string& name) {
  auto* text = dynamic_cast<vx::ui::Text*>(Find(root, name));
  return text != nullptr ? text->GetString() : "<no text " + name + ">";
}

std::vector<std::string> TakeSounds() {
  std::vector<std::string> out;
  auto* audio = dynamic_cast<vx::NullAudioBackend*>(vx::AudioEngine::GetBackend());
  if (audio == nullptr) return out;
  // Keeps play calls only, reduced to the bare name: "Sound/click.mp3" becomes "click". The clear
  // afterwards drops the other kinds of call as well.
  for (const vx::AudioCall& call : audio->Calls())
    if (call.kind == vx::AudioCallKind::kPlay)
      out.push_back(std::filesystem::path(call.path).stem().string());
  audio->ClearCalls();
  return out;
}
