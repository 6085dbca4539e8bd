/*
 * Builds and fills a table row for one post. Loading goes through the interface registry, where
 * the static registration at the end has put the function that creates the cell and its four
 * views. That function hands the views to the cell as weak outlets and then has it style them.
 * Filling reads the publisher, time and content from the post, and passes over an outlet that is
 * null.
 */
#include "UI/DigPost/Views/DigResultCell.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DigResultCell, ui::TableViewCell)

DigResultCell::DigResultCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kLayout) {}

DigResultCell::~DigResultCell() = default;

std::shared_ptr<DigResultCell> DigResultCell::loadFromLayout() {
  return std::dynamic_pointer_cast<DigResultCell>(ui::InterfaceRegistry::load(kLayout).root());
}

// Reaches its views through the outlets, so it has to run after they are set; run earlier, it
// would find null and style nothing.
void DigResultCell::awakeFromNib() {
  if (auto name = nameLabel()) {
    if (auto* text = name->textLabel()) {
      text->setFont(gfx::Font::systemFont(12));
      text->setTextColor(gfx::Color::darkGray());
    }
  }
  if (auto avatar = avatarBtn()) {
    avatar->custominit();
    avatar->setUserInteractionEnabled(false);
  }
}

// Only one kind of upload is reported, the first with a count above zero. A post without text that
// has 2 pictures and 1 video gives "上传了2张图片" and leaves the video out. Parts that are not
// ContentInfo objects are skipped.
std::string DigResultCell::descriptionForPost(const DMPersonalSpace& post) {
  const std::string text = post.content();
  if (!text.empty()) return CampusSingleton::removeBeginAtStr(text, kMaxDescriptionLength);
  int pictures = 0;
  int videos = 0;
  int songs = 0;
  if (auto parts = post.contentArray.arrayRef()) {
    for (const auto& part : *parts) {
      auto item = part.objectAs<ContentInfo>();
      if (!item) continue;
      if (item->itemType == "3") ++pictures;
      else if (item->itemType == "5") ++videos;
      else if (item->itemType == "4") ++songs;
    }
  }
  if (pictures > 0) return base::format("上传了%d张图片", pictures);
  if (videos > 0) return base::format("上传了%d个视频", videos);
  if (songs > 0) return base::format("上传了%d首音乐", songs);
  return std::string();
}

void DigResultCell::updateWithData(const std::shared_ptr<base::Object>& record) {
  auto post = std::dynamic_pointer_cast<DMPersonalSpace>(record);
  if (!post) return;
  auto avatar = avatarBtn();
  if (avatar) avatar->setUser(post->publisherInfo());
  // The name takes its user from the avatar, so the avatar has to be given the publisher first;
  // otherwise a reused row would show the previous post's name.
  if (auto name = nameLabel()) name->setUser(avatar ? avatar->user() : post->publisherInfo());
  if (auto time = timeLabel()) {
    // Dividing as a double keeps the fraction: a stored 1500 becomes 1.5, not 1.
    time->setText(DateExtends::prettyDateWithReference(base::Value(post->time()).doubleValue() / 1000,
                                                       base::Clock::now()));
  }
  if (auto desc = descLabel()) desc->setText(descriptionForPost(*post));
}

namespace {

// The row as the dig dialog's table shows it: 280 wide, the avatar on the left, the name and
// the time on the first line, the description under them.
ui::Interface buildDigResultCell() {
  auto cell = base::make<DigResultCell>();
  cell->setFrame(gfx::Rect(0, 0, 280, DigResultCell::cellHeight()));
  cell->setBackgroundColor(gfx::Color::white());
  ui::View& content = cell->contentView();
  auto avatar = base::make<TabrinAvatarButton>(gfx::Rect(10, 10, 40, 40));
  auto name = base::make<TabrinNameLabel>(gfx::Rect(58, 10, 140, 18));
  // The time starts where the name ends (58 + 140 = 198) and stops at 270, as the description
  // does, leaving 10 free on the right.
  auto time = ui::Label::create(gfx::Rect(198, 11, 72, 16));
  time->setFont(gfx::Font::systemFont(10));
  time->setTextColor(gfx::Color::gray());
  time->setTextAlignment(gfx::TextAlignment::Right);
  auto desc = ui::Label::create(gfx::Rect(58, 32, 212, 18));
  desc->setFont(gfx::Font::systemFont(13));
  desc->setTextColor(gfx::Color::fromRGB255(80, 80, 80));
  // The cell's own pointers to these views are weak, so the row relies on the content view to hold
  // them.
  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(avatar), std::shared_ptr<ui::View>(name), std::shared_ptr<ui::View>(time),
        std::shared_ptr<ui::View>(desc)}) {
    view->setBackgroundColor(gfx::Color::clear());
    content.addSubview(view);
  }
  cell->setAvatarBtn(avatar);
  cell->setNameLabel(name);
  cell->setTimeLabel(time);
  cell->setDescLabel(desc);
  cell->awakeFromNib();
  ui::Interface layout;
  layout.topLevel.push_back(cell);
  layout.outlets = {{"avatarBtn", avatar}, {"nameLabel", name}, {"timeLabel", time}, {"descLabel", desc}};
  return layout;
}

// The constant exists for its initializer, which registers the layout during static
// initialization.
const bool kDigResultCellRegistered = ui::InterfaceRegistry::registerInterface(DigResultCell::kLayout, buildDigResultCell);

}  // namespace
