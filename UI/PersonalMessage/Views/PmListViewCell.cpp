#include "UI/PersonalMessage/Views/PmListViewCell.h"

#include <algorithm>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/RowGround.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PersonalMessage/Models/RecordDescriptor.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PmListViewCell, MsgContentCell)

namespace {

// The 63-point row: the avatar on the left, name and time on the first line, the preview and
// the badge on the second.
constexpr double kAvatarX = 8, kAvatarY = 9.5, kAvatarSide = 44;
constexpr double kTextX = 62;
constexpr double kNameY = 10, kNameHeight = 20;
constexpr double kPreviewY = 35, kPreviewHeight = 18;
constexpr double kTimeWidth = 90, kTimeY = 12, kTimeHeight = 16;
constexpr double kBadgeWidth = 28, kBadgeHeight = 20, kBadgeY = 34;
constexpr double kRightMargin = 10;

const char* attachmentKindKey(const std::string& itemType) {
  switch (base::Value(itemType).intValue()) {
    case 2: return "file";
    case ContentInfo::kPicture: return "pic";
    case ContentInfo::kMusic: return "music";
    case ContentInfo::kVideo: return "video";
    case ContentInfo::kVoice: return "voice";
    default: return nullptr;
  }
}

ui::Interface buildPmListCell() {
  ui::Interface layout;
  auto cell = base::make<PmListViewCell>();
  cell->setFrame(gfx::Rect(0, 0, 320, PmListViewCell::kRowHeight));
  ui::View& content = cell->contentView();
  auto avatar = TabrinAvatarButton::create(gfx::Rect(kAvatarX, kAvatarY, kAvatarSide, kAvatarSide));
  content.addSubview(avatar);
  avatar->custominit();
  auto name = TabrinNameLabel::create(gfx::Rect(kTextX, kNameY, 320 - kTextX - kTimeWidth - kRightMargin, kNameHeight));
  content.addSubview(name);
  auto badge = ui::ImageView::create(gfx::Rect(320 - kRightMargin - kBadgeWidth, kBadgeY, kBadgeWidth, kBadgeHeight));
  badge->setImage(gfx::Image::named("pm_countCircle"));
  content.addSubview(badge);
  auto count = ui::Label::create(badge->frame());
  count->setFont(gfx::Font::systemFont(11));
  count->setTextColor(gfx::Color::white());
  count->setTextAlignment(gfx::TextAlignment::Center);
  count->setBackgroundColor(gfx::Color::clear());
  content.addSubview(count);
  cell->setOutlets(name, avatar, count, badge);
  cell->awakeFromNib();
  layout.topLevel.push_back(cell);
  layout.outlets = {{"nameLabel", name},
                    {"avatarButton", avatar},
                    {"count", count},
                    {"countImage", badge}};
  if (auto preview = cell->contentMsgView()) layout.outlets["pmContent"] = preview;
  if (auto time = cell->dateLabel()) layout.outlets["time"] = time;
  return layout;
}

const bool kLayoutRegistered = ui::InterfaceRegistry::registerInterface(PmListViewCell::kNibName, buildPmListCell);

}  // namespace

PmListViewCell::PmListViewCell() : MsgContentCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
PmListViewCell::~PmListViewCell() = default;

std::shared_ptr<PmListViewCell> PmListViewCell::loadFromNib() {
  (void)kLayoutRegistered;
  return std::dynamic_pointer_cast<PmListViewCell>(ui::InterfaceRegistry::load(kNibName).root());
}

TTTabrinStyledTextLabel* PmListViewCell::pmContent() const { return contentMsgView().get(); }
ui::Label* PmListViewCell::time() const { return dateLabel().get(); }

void PmListViewCell::setOutlets(const std::shared_ptr<TabrinNameLabel>& name,
                                const std::shared_ptr<TabrinAvatarButton>& avatar,
                                const std::shared_ptr<ui::Label>& count,
                                const std::shared_ptr<ui::ImageView>& countImage) {
  nameLabel_ = name;
  avatarButton_ = avatar;
  count_ = count;
  countImage_ = countImage;
}

std::shared_ptr<RecordDescriptor> PmListViewCell::descriptorFromPM(const base::Value& row, int count) {
  return RecordDescriptor::descriptorFromPM(row, count);
}

std::shared_ptr<RecordDescriptor> PmListViewCell::descriptorFromGroupChatRecord(const base::Value& row,
                                                                                int count) {
  return RecordDescriptor::descriptorFromGroupChatRecord(row, count);
}

void PmListViewCell::setData(const base::Value& row, int count) {
  updateWithDiscriptor(*descriptorFromPM(row, count));
}

void PmListViewCell::setWithGroupChatRecord(const base::Value& row, int count) {
  updateWithDiscriptor(*descriptorFromGroupChatRecord(row, count));
}

std::string PmListViewCell::badgeText(int count) {
  if (count < 1) return std::string();
  if (count < 100) return base::format("%d", count);
  return "99+";
}

std::string PmListViewCell::previewText(const RecordDescriptor& d) {
  if (!d.text.empty()) return d.text;
  if (!d.attachment) return std::string();
  const char* key = attachmentKindKey(d.attachment->itemType);
  if (!key) return std::string();
  return base::format(base::Bundle::localizedString("send attachment"),
                      base::Bundle::localizedString(key));
}

void PmListViewCell::updateWithDiscriptor(const RecordDescriptor& d) {
  // The conversation's deletion state goes through the shared message content: 2 reads
  // "删除中..." and keeps the row out of delete mode.
  MContent content;
  content.contentId = d.recordID;
  int deleting = 0;
  const base::Value marks = CampusSingleton::sharedInstance()->deletingPmConversation();
  if (marks.isDictionary() && !d.recordID.empty()) deleting = marks[d.recordID].intValue();
  content.status = base::format("%d", deleting);
  loadData(content, false, d.emoArray);

  const std::string preview = previewText(d);
  if (auto* label = pmContent()) {
    label->setContentStr(preview);
    label->setText(preview.empty()
                       ? nullptr
                       : TTTabrinStyledText::textFromTabrinText(preview, true, false, false, d.emoArray));
  }

  auto* name = nameLabel();
  auto* avatar = avatarButton();
  if (d.isUser) {
    if (name) name->setUser(d.user);
    if (avatar) avatar->setUser(d.user);
  } else {
    if (name) name->setTitle(d.user ? d.user->name : std::string());
    if (avatar) {
      ButtonImageLoader::setBackgroundImageWithURL(
          *avatar, CampusSingleton::convertNeedPath(d.user ? d.user->avatar : std::string()),
          gfx::Image::named(d.defaultAvatar));
    }
  }

  // The deletion line stays until the list is read again; otherwise the newest message's time.
  if (auto* label = time(); label && deleting != 2) {
    if (d.time.empty()) {
      label->setText(std::string());
    } else {
      const double millis = base::Value(d.time).doubleValue();
      label->setText(DateExtends::prettyDateWithReference(millis / 1000.0, base::Clock::now()));
    }
  }

  const std::string badge = badgeText(d.count);
  if (auto* label = count()) {
    label->setHidden(badge.empty());
    label->setText(badge);
  }
  if (auto* image = countImage()) image->setHidden(badge.empty());
  setNeedsLayout();
}

void PmListViewCell::awakeFromNib() {
  setBackgroundView(allocBackGroundViewWithImageName("pm_cell_background"));
  setSelectedBackgroundView(allocBackGroundViewWithImageName("pm_cell_background_highlight"));
  if (auto* name = nameLabel()) {
    name->setBackgroundColor(gfx::Color::clear());
    if (auto* text = name->textLabel()) {
      text->setFont(gfx::Font::systemFont(16));
      text->setTextColor(gfx::Color(0.42, 0.42, 0.42, 1));
      text->setBackgroundColor(gfx::Color::clear());
    }
  }
  if (auto* preview = pmContent()) {
    preview->setBackgroundColor(gfx::Color::clear());
    preview->setFont(gfx::Font::systemFont(14));
    preview->setMaxnumOfLines(1);
    preview->setClipsToBounds(true);
    preview->setTextColor(gfx::Color(0.42, 0.42, 0.42));
  }
  if (auto* label = time()) {
    label->setFont(gfx::Font::systemFont(11));
    label->setTextColor(gfx::Color(0.42, 0.42, 0.42));
    label->setTextAlignment(gfx::TextAlignment::Right);
  }
}

std::shared_ptr<ui::View> PmListViewCell::allocBackGroundViewWithImageName(const std::string& imageName) const {
  return RowGround::withPicture(imageName, frame());
}

void PmListViewCell::deleteCell() {
  MsgContentCell::deleteCell();
  TLOG_DEBUG("delete pm friend history");
  if (auto* avatar = avatarButton()) avatar->setNeedsLayout();
  Global::sendMessage(kTaskMsgConversationDeleted, base::Value(contentId()));
}

void PmListViewCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const double width = bounds().width();
  if (auto* label = time()) {
    label->setFrame(gfx::Rect(width - kRightMargin - kTimeWidth, kTimeY, kTimeWidth, kTimeHeight));
  }
  if (auto* name = nameLabel()) {
    name->setFrame(gfx::Rect(kTextX, kNameY, width - kTextX - kTimeWidth - kRightMargin, kNameHeight));
  }
  const gfx::Rect badge(width - kRightMargin - kBadgeWidth, kBadgeY, kBadgeWidth, kBadgeHeight);
  if (auto* image = countImage()) image->setFrame(badge);
  if (auto* label = count()) label->setFrame(badge);
  if (auto* preview = pmContent()) {
    // Sized to fit its one line: an emoji's picture stands taller than the text, and the label
    // draws inside its own bounds, so a fixed text-high frame would cut the picture off.
    const double previewWidth = badge.minX() - 6 - kTextX;
    const double fitted = preview->sizeThatFits(gfx::Size(previewWidth, kRowHeight)).height;
    const double previewHeight = std::max(kPreviewHeight, std::min(fitted, bounds().height() - kPreviewY));
    preview->setFrame(gfx::Rect(kTextX, kPreviewY, previewWidth, previewHeight));
  }
  if (auto* spinner = indicator().get()) {
    spinner->setFrame(gfx::Rect(width - kRightMargin - 10, kTimeY + 20, 10, 10));
  }
  // The strip of the shared cell is not used by conversation rows.
  if (auto strip = attachmentView()) strip->setFrame(gfx::Rect());
}
