// "微电影", the theater home (component 10 of the home grid): a container whose bar carries the
// back item and text tabs, each showing one child screen in the content area: "热映" (the hot
// list), "频道" (all channels) and, for a user who is not a guest, "我的" (the user's own
// theater). The tabs are decided once, while the view loads; their screens are made then, so
// every tab's first request goes out together, and they live as long as the home.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class ChanelViewController;
class HotChanelController;
class MyTheaterController;

class TheaterMainController : public TabrinContainerController {
  BASE_DECLARE_CLASS(TheaterMainController)

 public:
  static constexpr const char* kTitle = "微电影";
  static constexpr const char* kHotTab = "热映";
  static constexpr const char* kChannelsTab = "频道";
  static constexpr const char* kMineTab = "我的";

  TheaterMainController();
  ~TheaterMainController() override;

  void setUpTabrinContainer() override;

  // The tabs' screens (the items keep them; null before the view loaded, and "我的" for a guest).
  std::shared_ptr<HotChanelController> hotController() const { return hot_.lock(); }
  std::shared_ptr<ChanelViewController> channelController() const { return channels_.lock(); }
  std::shared_ptr<MyTheaterController> myTheaterController() const { return mine_.lock(); }

 private:
  std::weak_ptr<HotChanelController> hot_;
  std::weak_ptr<ChanelViewController> channels_;
  std::weak_ptr<MyTheaterController> mine_;
};
