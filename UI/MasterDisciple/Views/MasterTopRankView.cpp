/*
 * Builds a ranking tile in code and registers the builder under a layout name, so that load gets
 * its tiles through the interface registry. The builder creates the child views, hands them over
 * with setOutlets and then calls awakeFromNib for the final styling. updateWithRank fills the
 * tile, and the index it receives chooses between the look of the first place and that of the
 * others. The child views are held as plain pointers, which stay valid as long as they remain
 * subviews of the tile.
 */
#include "UI/MasterDisciple/Views/MasterTopRankView.h"

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MasterTopRankView, ui::View)

namespace {

// A tile as the first row shows it (the row stretches it): the avatar on the left, the name and
// the description beside it, the count at the bottom right.
constexpr double kTopRankTileWidth = 300;
// These sizes are the base for the resizing masks below: the children are placed for 300 by 116
// and adapt when the tile gets another frame.
constexpr double kTopRankTileHeight = 116;
constexpr double kTopRankAvatarSide = 60;
constexpr double kTopRankTextX = 80;

ui::Interface buildMasterTopRankView() {
  ui::Interface layout;
  auto view = base::make<MasterTopRankView>();
  view->setFrame(gfx::Rect(0, 0, kTopRankTileWidth, kTopRankTileHeight));
  // Clipping goes together with the corner radius: without it, children could draw over the
  // rounded corners.
  view->setClipsToBounds(true);
  view->layer().setCornerRadius(4);

  auto avatar = ui::ImageView::create(gfx::Rect(10, 10, kTopRankAvatarSide, kTopRankAvatarSide));
  // Aspect fill covers the whole square and lets a picture that is not square run past it, so the
  // view has to clip.
  avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar->setClipsToBounds(true);
  avatar->layer().setCornerRadius(4);
  view->addSubview(avatar);

  auto level = ui::ImageView::create(gfx::Rect(10, kTopRankAvatarSide + 14, 20, 10));
  view->addSubview(level);

  // The text column runs from x 80 to 290, which is 210 points wide with 10 free at the right; the
  // flexible width keeps that margin when the tile is stretched.
  auto name = TabrinNameLabel::create(gfx::Rect(kTopRankTextX, 12, kTopRankTileWidth - kTopRankTextX - 10, 20));
  name->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  view->addSubview(name);

  auto desc = ui::Label::create(gfx::Rect(kTopRankTextX, 38, kTopRankTileWidth - kTopRankTextX - 10, 18));
  desc->setFont(gfx::Font::systemFont(12));
  desc->setTextColor(gfx::Color::fromRGB255(245, 235, 235));
  desc->setBackgroundColor(gfx::Color::clear());
  desc->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  view->addSubview(desc);

  // Placed at (190, 86) with a size of 100 by 20, so it ends 10 points from the right and bottom
  // edges. The flexible left and top margins keep it in that corner when the tile grows.
  auto count = TTTabrinStyledTextLabel::create(gfx::Rect(kTopRankTileWidth - 110, kTopRankTileHeight - 30, 100, 20));
  count->setBackgroundColor(gfx::Color::clear());
  count->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleTopMargin);
  view->addSubview(count);

  // Has to come before awakeFromNib, which returns at once while there is no name label and would
  // leave the name unstyled.
  view->setOutlets(avatar.get(), level.get(), name.get(), desc.get(), count.get());
  view->awakeFromNib();
  layout.topLevel.push_back(view);
  layout.outlets = {{"avatarView", avatar},
                    {"levelImage", level},
                    {"nameLabel", name},
                    {"descLabel", desc},
                    {"discipleCount", count}};
  return layout;
}

// Registration happens while this constant is initialised, before load can find the layout by its
// name.
const bool kLayoutRegistered =
    ui::InterfaceRegistry::registerInterface(MasterTopRankView::kLayout, buildMasterTopRankView);

}  // namespace

MasterTopRankView::MasterTopRankView() = default;
MasterTopRankView::~MasterTopRankView() = default;

// Gives null if the last top-level object of the layout is not a MasterTopRankView, so the result
// is worth checking.
std::shared_ptr<MasterTopRankView> MasterTopRankView::load() {
  (void)kLayoutRegistered;
  return std::dynamic_pointer_cast<MasterTopRankView>(ui::InterfaceRegistry::load(kLayout).lastTopLevel());
}

// Takes no ownership: the tile's subview list keeps these views alive, and removing one of them
// would leave its pointer dangling.
void MasterTopRankView::setOutlets(ui::ImageView* avatar, ui::ImageView* level, TabrinNameLabel* name,
                                   ui::Label* desc, TTTabrinStyledTextLabel* count) {
  avatarView_ = avatar;
  levelImage_ = level;
  nameLabel_ = name;
  descLabel_ = desc;
  discipleCount_ = count;
}

void MasterTopRankView::awakeFromNib() {
  if (!nameLabel_) return;
  if (auto* text = nameLabel_->textLabel()) {
    text->setFont(gfx::Font::systemFont(14));
    text->setTextColor(gfx::Color::fromRGB255(234, 234, 234));
  }
  nameLabel_->setBackgroundColor(gfx::Color::clear());
}

// Accepts a null rank: the avatar then gets an empty address with the default picture as
// placeholder, and the name label gets a null user. Each outlet is tested before use, so a tile
// without outlets can be filled too.
void MasterTopRankView::updateWithRank(const std::shared_ptr<DMRank>& rank, int, unsigned index) {
  if (avatarView_) {
    ButtonImageLoader::setImageWithURL(*avatarView_, rank ? CampusSingleton::convertNeedPath(rank->avatar) : std::string(),
                                       gfx::Image::named("defaultAvatar"));
  }
  mrank_ = rank;
  if (nameLabel_) nameLabel_->setUser(rank ? rank->convertToUserInfo() : nullptr);
  const std::string praise = rank ? rank->praiseNum : std::string();
  // Only index 0 shows the styled count, which leaves its description line free for the school or
  // department. The other tiles hide the count and put it into the description, so a praiseNum of
  // "12" reads "徒弟 12".
  if (index == 0) {
    if (descLabel_ && rank) {
      // The school name wins; the department is used only when the school is empty.
      if (!rank->shoolName.empty()) {
        descLabel_->setText(rank->shoolName);
      } else if (!rank->departName.empty()) {
        descLabel_->setText(rank->departName);
      }
    }
    if (discipleCount_) {
      // Undoes the hiding done for other indexes, so a tile can change its place between fills.
      discipleCount_->setHidden(false);
      discipleCount_->setTextAlignment(gfx::TextAlignment::Right);
      discipleCount_->setTextColor(gfx::Color::white());
      // The count is a number from the server; it is escaped all the same before it joins markup.
      discipleCount_->setText(
          TTTabrinStyledTextLabel::textFromXHTML(base::format(kCountMarkup, base::escapeHtml(praise))));
    }
  } else {
    if (discipleCount_) discipleCount_->setHidden(true);
    if (descLabel_ && !praise.empty()) descLabel_->setText(base::format("徒弟 %@", praise));
  }
  index_ = index;
  // The first place's blue and the others' red, deep enough for the pale names and counts on them.
  setBackgroundColor(index == 0 ? gfx::Color::fromRGB255(35, 114, 140) : gfx::Color::fromRGB255(195, 52, 52));
  setNeedsLayout();
}
