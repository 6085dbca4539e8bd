// The player's top bar of full screen: back (tag 0), the programme's title, and the member
// (tag 1) and chat (tag 2) buttons that open the side panel. The tags are how the player finds
// the two panel buttons again. Hidden in the normal layout.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class topBarDelegate {
 public:
  virtual ~topBarDelegate() = default;
  // The back button (tag 0).
  virtual void leftButton() = 0;
  // The member (tag 1) or chat (tag 2) button.
  virtual void rightButton(ui::Button& sender) = 0;
};

class TopBarView : public ui::View {
  BASE_DECLARE_CLASS(TopBarView)

 public:
  static constexpr int kBackTag = 0;
  static constexpr int kMemberTag = 1;
  static constexpr int kChatTag = 2;

  TopBarView();
  explicit TopBarView(const gfx::Rect& frame);
  ~TopBarView() override;
  static std::shared_ptr<TopBarView> create(const gfx::Rect& frame);
  void didInit() override;

  void setTitle(const std::string& title);
  // 0 hides the bar; 1 and 2 show it in the side-panel and full-screen layouts.
  void update(int screenStatus);
  // The one action of the three buttons: by the sender's tag.
  void buttonEvent(ui::Button& sender);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& leftButtonView() const { return leftButton_; }
  const std::shared_ptr<ui::Button>& partnersButton() const { return partnersButton_; }
  const std::shared_ptr<ui::Button>& chatButton() const { return chatButton_; }
  std::shared_ptr<topBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<topBarDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::shared_ptr<ui::View> backView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> leftButton_;
  std::shared_ptr<ui::Button> partnersButton_;
  std::shared_ptr<ui::Button> chatButton_;
  std::weak_ptr<topBarDelegate> delegate_;
};
