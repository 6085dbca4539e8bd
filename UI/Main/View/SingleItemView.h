// The strip at the foot of a feed tile: who the item comes from (the publisher's avatar and
// name, a news channel's icon and name, or the fixed title of hot topics and fun tests), how
// long ago it was published, and the praise and comment counts (a duel's status in place of the
// praise count; a theater channel shows one count at the top left). It reads the item and never
// changes it.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace base {
class Object;
}
namespace ui {
class ImageView;
class Label;
}  // namespace ui
class News;
class RealTimeInfo;
class TabrinNameLabel;

class SingleItemView : public ui::View {
  BASE_DECLARE_CLASS(SingleItemView)

 public:
  SingleItemView();
  explicit SingleItemView(const gfx::Rect& frame);
  ~SingleItemView() override;
  static std::shared_ptr<SingleItemView> create(const gfx::Rect& frame);
  void didInit() override;

  // Nothing when the object is not a feed item.
  void setItemInfo(const std::shared_ptr<base::Object>& item);
  // The channel's name (empty when unknown); the avatar shows the channel's icon.
  std::string getNewsNameByCID(const std::string& cid);
  static void clearMemory() {}
  // What a duel's status reads as (1 waiting, 2 on, 3 over; "" for any other).
  static std::string duelStatusText(int status);

  ui::Label* loveNum() const { return loveNum_.get(); }
  ui::Label* commentNum() const { return commentNum_.get(); }
  ui::ImageView* loveImage() const { return loveImage_.get(); }
  ui::ImageView* commentImage() const { return commentImage_.get(); }
  ui::ImageView* publisherAvator() const { return publisherAvator_.get(); }
  TabrinNameLabel* publisherName() const { return publisherName_.get(); }
  ui::Label* publishTime() const { return publishTime_.get(); }
  ui::ImageView* lineImage() const { return lineImage_.get(); }

 private:
  std::shared_ptr<ui::ImageView> loveImage_;
  std::shared_ptr<ui::Label> loveNum_;
  std::shared_ptr<ui::ImageView> commentImage_;
  std::shared_ptr<ui::Label> commentNum_;
  std::shared_ptr<ui::ImageView> lineImage_;
  std::shared_ptr<ui::ImageView> publisherAvator_;
  std::shared_ptr<TabrinNameLabel> publisherName_;
  std::shared_ptr<ui::Label> publishTime_;
};
