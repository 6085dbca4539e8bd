/*
 * Puts the poster above a row of three tab buttons and reports tab changes and touches to a
 * delegate. A tap and a call to switchBtnWithChild both end in actionSwitchChild, so the highlight
 * and the delegate's call stay together. The introduction panel lies beneath the poster and is
 * uncovered by sliding the poster up; targetIntroduceState_ holds the state last asked for and
 * settles what a finished closing animation may remove. Set the channel before the schedule or the
 * introduction, since both are shown with the stored channel.
 */
#include "UI/Theater/Views/ChannelDetailHeadView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "UI/Theater/Views/ChannelDetailHeadViewDelegate.h"
#include "UI/Theater/Views/ChannelIntroduceView.h"
#include "UI/Theater/Views/ChannelSwithBtn.h"
#include "UI/Theater/Views/VideoPosterView.h"

BASE_REGISTER_CLASS(ChannelDetailHeadView, ui::View)

namespace {

// The tag less 1234 is the child index given to the delegate, so the three tabs stand for children
// 0, 1 and 3.
struct HeadTab {
  const char* title;
  int tag;
};
// Tag 1236 stays unused: child index 2 is a lower screen without a tab.
constexpr HeadTab kHeadTabs[] = {
    {"边看边聊", ChannelDetailHeadView::kChatTag},
    {"频道成员", ChannelDetailHeadView::kMembersTag},
    {"节目列表", ChannelDetailHeadView::kScheduleTag},
};

// The page's head at the phone's width; the page makes its own at its content's width.
ui::Interface buildChannelDetailHeadView() {
  ui::Interface layout;
  auto head = ChannelDetailHeadView::create(gfx::Rect(0, 0, 320, ChannelDetailHeadView::kHeadHeight));
  layout.topLevel.push_back(head);
  layout.outlets = {{"videoPosterView", head->videoPosterView()},
                    {"channelChatBtn", head->channelChatBtn()},
                    {"channelUsersBtn", head->channelUsersBtn()},
                    {"channelListBtn", head->channelListBtn()}};
  return layout;
}

// The constant exists for its initialiser, which registers the builder under the layout's name
// during static initialisation.
const bool kChannelDetailHeadViewRegistered =
    ui::InterfaceRegistry::registerInterface(ChannelDetailHeadView::kLayout, buildChannelDetailHeadView);

}  // namespace

ChannelDetailHeadView::ChannelDetailHeadView() = default;
ChannelDetailHeadView::ChannelDetailHeadView(const gfx::Rect& frame) : ui::View(frame) {}
ChannelDetailHeadView::~ChannelDetailHeadView() = default;

std::shared_ptr<ChannelDetailHeadView> ChannelDetailHeadView::create(const gfx::Rect& frame) {
  return base::make<ChannelDetailHeadView>(frame);
}

void ChannelDetailHeadView::didInit() {
  ui::View::didInit();
  const double w = frame().width();
  setBackgroundColor(gfx::Color::white());
  // Without clipping, the poster would still be visible above the head after sliding up.
  setClipsToBounds(true);
  videoPosterView_ = VideoPosterView::loadFromLayout();
  if (videoPosterView_) {
    videoPosterView_->setFrame(gfx::Rect(0, 0, w, kButtonTop));
    addSubview(videoPosterView_);
  }
  std::weak_ptr<ChannelDetailHeadView> weak = std::static_pointer_cast<ChannelDetailHeadView>(shared_from_this());
  double x = 0;
  // Runs over buttons_ but also indexes kHeadTabs, so the two must keep the same length and order;
  // the accessors for the single buttons rely on that order too.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    auto button = ChannelSwithBtn::create(gfx::Rect(x, kButtonTop, w / 3, kButtonHeight));
    button->setTitle(kHeadTabs[i].title, ui::kControlStateNormal);
    button->setTag(kHeadTabs[i].tag);
    button->addTarget(
        weak,
        [weak](ui::Control& sender) {
          if (auto self = weak.lock()) self->actionSwitchChild(sender);
        },
        ui::kControlEventTouchUpInside);
    addSubview(button);
    x = button->frame().maxX();
    buttons_[i] = std::move(button);
  }
  // The chat tab is the one the page shows first.
  buttons_[0]->showSelectedImag(true);
}

void ChannelDetailHeadView::updateWithNextSchedule(std::shared_ptr<DMSchedule> schedule) {
  // Hands over the channel stored at this moment; a channel set later does not reach the poster
  // until the next call.
  if (videoPosterView_) videoPosterView_->updateWithSchedule(std::move(schedule), channel_);
}

// Index 3 looks for tag 1237 and presses the schedule tab. Index 2 matches no button, so the
// highlight stays and the delegate hears nothing.
void ChannelDetailHeadView::switchBtnWithChild(int index) {
  for (const auto& button : buttons_) {
    if (button->tag() == index + kFirstTabTag) {
      actionSwitchChild(*button);
      return;
    }
  }
}

void ChannelDetailHeadView::actionSwitchChild(ui::Control& sender) {
  // Compares addresses, so exactly the pressed button is lit and the others go dark. The delegate
  // is told even if that tab was already chosen.
  for (const auto& button : buttons_) button->showSelectedImag(button.get() == &sender);
  if (auto listener = delegate()) listener->switchChild(sender.tag() - kFirstTabTag);
}

// Repeated calls with the same value do nothing, so a channel changed while the panel is open
// appears only after closing and opening again.
void ChannelDetailHeadView::showChannelIntroduce(bool show) {
  if (show == targetIntroduceState_) return;
  targetIntroduceState_ = show;
  auto poster = videoPosterView_;
  if (show) {
    if (!introduceView_) {
      introduceView_ = ChannelIntroduceView::loadFromLayout();
      if (!introduceView_) return;
      if (poster) {
        // The panel goes below the poster so that it stays covered until the poster moves away.
        insertSubviewBelow(introduceView_, poster.get());
      } else {
        addSubview(introduceView_);
      }
      introduceView_->setFrame(gfx::Rect(12, 12, frame().width() - 24, ChannelIntroduceView::kPanelHeight));
    }
    if (poster) {
      ui::View::animate(kIntroduceDuration, [poster] {
        // Moves by the whole head height, 236, which is more than the poster's 203, so the poster
        // leaves the visible area completely.
        poster->setTransform(gfx::AffineTransform::makeTranslation(0, -kHeadHeight));
      });
    }
    // Runs for a kept panel as well as a new one, so each opening shows the current channel.
    introduceView_->updateWithChannelInfo(channel_);
    return;
  }
  if (!poster) return;
  // The completion holds the head weakly, so a running animation does not keep it alive, and it
  // must check that the head still exists.
  std::weak_ptr<ChannelDetailHeadView> weak = std::static_pointer_cast<ChannelDetailHeadView>(shared_from_this());
  ui::View::animate(
      kIntroduceDuration, [poster] { poster->setTransform(gfx::AffineTransform::identity()); },
      [weak](bool finished) {
        auto self = weak.lock();
        // Interrupted, or opened again meanwhile: the panel stays for the next opening.
        if (!self || !finished || self->targetIntroduceState_ || !self->introduceView_) return;
        // The panel is dropped only after the poster is back in place; removing it earlier would
        // leave a gap during the slide.
        self->introduceView_->removeFromSuperview();
        self->introduceView_.reset();
      });
}

void ChannelDetailHeadView::touchesBegan(const ui::TouchSet&) {
  if (auto listener = delegate()) listener->touchView();
}
