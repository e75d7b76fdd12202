// GalleryFixture.
#include "screens/gallery/GalleryFixture.h"

#include "Base/MySingleton.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyServiceMgr.h"
#include "UI/UIInfo.h"
#include "UI/UINotify.h"
#include "UI/UISkill.h"

GalleryFixture::GalleryFixture(const std::string& tables) : dir_(true), setup_(tables) {
  // Only the service id is kept, in call order; the lambda writes into this fixture's own list,
  // which TakeRequests empties.
  MySingleton<MyServiceMgr>::GetInstance()->SetRequestObserver(
      [this](int sid, const std::string&) { requests_.push_back(sid); });
  scene_ = vx::Scene::Create();
  vx::Director::Get().RunWithScene(scene_);
  driver_.Step(1);
  notify_ = UINotify::create();
  // The panels are added to the same scene at 50000, so the message box ranks above them.
  scene_->AddChild(notify_, 80000);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUINotify, notify_);
  // Drops the sounds heard during set-up, so a test's first TakeSounds holds only its own.
  TakeSounds();
}

GalleryFixture::~GalleryFixture() = default;

UIInfo* GalleryFixture::OpenInfo() {
  UIInfo* panel = UIInfo::create();
  // Starts hidden so that the eUIRunShow command below, not creation, brings the panel up.
  panel->SetVisible(false);
  scene_->AddChild(panel, 50000);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUIInfo, panel);
  bool show = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIInfo, eUIRunShow, &show);
  driver_.Step(1);
  return panel;
}

UISkill* GalleryFixture::OpenSkill() {
  UISkill* panel = UISkill::create();
  panel->SetVisible(false);
  scene_->AddChild(panel, 50000);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUISkill, panel);
  bool show = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUISkill, eUIRunShow, &show);
  driver_.Step(1);
  return panel;
}

void GalleryFixture::Tap(vx::Node* widget) {
  // A null widget ends only this helper: the failure is recorded and the calling test runs on.
  ASSERT_NE(widget, nullptr);
  driver_.TapNode(*widget);
  driver_.Step(1);
}

std::string GalleryFixture::NoticeTitle() const {
  return notify_->IsVisible() ? TextOf(notify_, "MessageContent_1") : "";
}

std::string GalleryFixture::NoticeText() const {
  return notify_->IsVisible() ? TextOf(notify_, "MessageContent_2") : "";
}

void GalleryFixture::Confirm() {
  driver_.Step(40);  // the box has opened
  // The box has two button groups: with MessageY visible its MessageY_Y is tapped, otherwise
  // MessageYN_Y.
  Tap(Find(notify_, Find(notify_, "MessageY")->IsVisible() ? "MessageY_Y" : "MessageYN_Y"));
  driver_.Step(40);  // and closed
}

std::vector<int> GalleryFixture::TakeRequests() {
  std::vector<int> out;
  // Swapping with an empty list clears the record, so a second call straight after returns
  // nothing.
  out.swap(requests_);
  return out;
}
