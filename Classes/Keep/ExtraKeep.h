// ExtraKeep: the profile's extra record, a small JSON object kept as compact text: "a" says the
// player has rated the game, and each mission id holds that mission's progress. The text is
// regenerated from the document only when something changed (the dirty flag), before a save
// and before it is sent to the server.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "Keep/KeepData.h"

class ExtraKeep : public KeepData {
 public:
  ExtraKeep();

  // Regenerates the text first when dirty, so the size matches what Save writes.
  int GetMemorySize() override;
  void Save(KeepWriter& cursor) override;
  bool Read(int version, KeepReader& cursor) override;
  // Over the document, so a change to it without UpdateCheckValue is noticed.
  int GetCheckValue() override;
  // Refreshes the guard and marks the text for regeneration; every change ends with it.
  void UpdateCheckValue() override;

  // The document becomes {"a": false}.
  void New();
  void UpdateJson();
  // Replaces the record with `length` bytes of JSON text; null or empty changes nothing.
  void ReadFinish(const char* text, int length);

  bool _SetRanked();
  bool IsRanked() const;
  int64_t GetMissionProgress(const std::string& missionID) const;
  bool _SetMissionProgress(const std::string& missionID, int64_t delta);

  // The stored text as it stands (call UpdateJson first for the current contents).
  const std::string& GetText() const { return text_; }
  bool IsDirty() const { return dirty_; }
  const rapidjson::Document& GetDocument() const { return doc_; }

 private:
  std::string Serialise() const;

  bool dirty_ = false;
  std::string text_;
  rapidjson::Document doc_;
};
