/*
 * Shows one student's profile as a card: a header with picture, name and sex mark, a table of
 * facts, and a footer with either friend buttons or wall photos. An init method chooses student_
 * and must run before the view is built, because the build reads it at once.
 * viewDidLoadWithMaxSize creates the header a single time; refreshProfile then fills it, rebuilds
 * the footer and reloads the table, and can be repeated. recommandPM_ sets the mode: with a
 * message the card has fewer rows and the friend buttons, without one it has eight rows and the
 * photo strip. User actions go out as messages, and handleMessage brings store changes back into
 * student_ and photoWallArray_.
 */
#include "UI/Space/Controllers/ProfileViewController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/Constellation.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/DateExtends.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Models/AlbumPhotoPosts.h"
#include "UI/Space/Views/ImageFrameView.h"
#include "UI/Space/Views/PairedFieldCell.h"

BASE_REGISTER_CLASS(ProfileViewController, BaseViewController)

namespace {

// A fact of the merged profile as text; missing or null facts read as "".
std::string profileFact(const base::Value& facts, const char* key) {
  // Numbers are accepted beside text because a fact such as a year or a phone number may arrive as
  // either. Other kinds, such as a list, also read as "".
  const base::Value& v = facts[key];
  if (v.isString()) return v.stringValue();
  if (v.isNumber()) return v.description();
  return {};
}

// The last school entry of the merged profile.
base::Value profileSchool(const base::Value& facts) {
  // An absent or empty list gives a default Value, which fieldAtRow hands to profileFact without a
  // test of its own, so the school rows are then blank.
  const base::Value& schools = facts["sdatas"];
  if (!schools.isArray() || schools.count() == 0) return base::Value();
  return schools[schools.count() - 1];
}

// The friend states are held as text; this turns them into integers that actionAddFriend can
// compare.
int profileState(const std::string& text) { return base::Value(text).intValue(); }

// A picture path of the server, under the download host by plain joining.
std::string profileDownloadURL(const std::string& path) {
  return base::Settings::getString("download_host") + path;
}

// The user ids a store broadcast names (a stored row or rows); empty when it names none.
std::vector<std::string> profileStoredUserIds(const base::Value& arg) {
  // Ids are collected as text, numbers included, because handleMessage compares them with the
  // string user_id.
  std::vector<std::string> ids;
  auto take = [&ids](const base::Value& row) {
    // The order of the keys matters: "_student_user_id" wins over "user_id", and the return after
    // the first match keeps a row from giving two ids.
    for (const char* key : {"_student_user_id", "user_id"}) {
      const base::Value& id = row[key];
      if (id.isString() || id.isNumber()) {
        ids.push_back(id.isString() ? id.stringValue() : id.description());
        return;
      }
    }
  };
  // A dictionary may be the row itself or may wrap it under "student". An array is read row by
  // row, and entries that are not dictionaries are skipped.
  if (arg.isDictionary()) take(arg["student"].isDictionary() ? arg["student"] : arg);
  if (arg.isArray()) arg.forEachItem([&](const base::Value& row) { if (row.isDictionary()) take(row); });
  return ids;
}

// What the card shows of a record is unchanged.
bool profileSameRecord(const DMStudent& a, const DMStudent& b) {
  // update_time takes part, so a row with a new stamp counts as changed even if its facts are
  // equal. user_id is left out; handleMessage compares it separately.
  return a.name == b.name && a.avatar == b.avatar && a.data == b.data && a.fdata == b.fdata &&
         a.pdata == b.pdata && a.update_time == b.update_time && a.school_short_name == b.school_short_name;
}

const char* profileSourceText(int recommType) {
  switch (recommType) {
    case 1: return "来自腾讯微博好友";
    case 2: return "来自新浪微博好友";
    case 3: return "来自人人好友";
    case 4: return "来自手机联系人";
    default: return "";
  }
}

}  // namespace

ProfileViewController::ProfileViewController() = default;
ProfileViewController::~ProfileViewController() {
  // The table exists only once loadView has run. It is shared and could outlive the card, so it is
  // detached from it here.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void ProfileViewController::initWithJS(const base::Value& argument) {
  // The recommendation is tried first: an argument that carries both a message and a student opens
  // in recommendation mode.
  if (auto message = argument["recommandPM"].objectAs<DMPM>()) return initWithRecommandPM(std::move(message));
  initWithStudent(argument["student"].objectAs<DMStudent>());
}

void ProfileViewController::initWithStudent(std::shared_ptr<DMStudent> student) {
  // Without a student the card shows the signed-in user. student_ has to be set before
  // requestPhotoWallInfo, which reads its user_id.
  student_ = student ? std::move(student) : DMStudent::currentStudent();
  photoWallButtonArray_.clear();
  requestPhotoWallInfo();
}

void ProfileViewController::initWithRecommandPM(std::shared_ptr<DMPM> message) {
  // The message must not be null, which initWithJS checks before calling. No photos are read here,
  // because this mode has no strip.
  recommandPM_ = std::move(message);
  const auto other = recommandPM_->otherUserInfo();
  auto record = base::make<DMStudent>();
  // The read is synchronous so that the card has a record before it is built. With no stored row,
  // the else branch fills just id, name and avatar from the message, and the fact rows stay empty
  // until the full profile is stored.
  const base::Value rows = sendMessageSync(kTaskMsgReadStudent, base::Value(other->user_id));
  if (rows.isArray() && rows.count() > 0) {
    record->convertFromDBDic(rows[0]);
  } else {
    record->user_id = other->user_id;
    record->name = other->name;
    record->avatar = other->avatar;
  }
  student_ = record;
  // The root screen stores the reply's student, whose 700040 reloads the card.
  Global::sendMessage(kTaskMsgUserStudentProfile,
                      base::Value(ApiURL::make("/%@/campus/student/%@",
                                               {CampusSingleton::sharedInstance()->currentUserID(), other->user_id})));
}

std::shared_ptr<TabrinContainerController> ProfileViewController::containerForCard(
    std::shared_ptr<ProfileViewController> card, const std::string& title) {
  // The card becomes the single child of a new container that has a back button. An empty title
  // leaves the navigation item's own title untouched.
  auto container = base::make<TabrinContainerController>();
  auto item = container->tabrinNavigationItem();
  if (!title.empty()) item->setTitle(title);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(std::move(card))});
  return container;
}

void ProfileViewController::requestPhotoWallInfo() {
  const base::Value rows = sendMessageSync(kTaskMsgReadPhotoWall, base::Value(student_->user_id));
  // A reply that is not an array is replaced by an empty one, so the strip code can count and
  // index photoWallArray_ without checking its type.
  photoWallArray_ = rows.isArray() ? rows : base::Value::array();
}

bool ProfileViewController::isOwnCard() const {
  // Compares ids, not records, so a separately loaded copy of the signed-in user still counts as
  // the own card. It is false while there is no student.
  return student_ && student_->user_id == CampusSingleton::sharedInstance()->currentUserID();
}

base::Value ProfileViewController::facts() const {
  // Merges the three visibility buckets and the school's short name anew on each call. Nothing is
  // cached, so a replaced student_ shows at the next call without any invalidation.
  return CampusSingleton::parseStudentDataToDic(base::Value::dictionary(
      {{"data", student_->data}, {"fdata", student_->fdata}, {"pdata", student_->pdata},
       {"school_short_name", student_->school_short_name}}));
}

// ---- view ---------------------------------------------------------------------------------------

void ProfileViewController::loadView() {
  tableView_ = ui::TableView::create(gfx::Screen::bounds());
  auto self = std::static_pointer_cast<ProfileViewController>(shared_from_this());
  // The table gets weak pointers: the card owns the table, and strong ones back to the card would
  // keep both alive.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  tableView_->setOpaque(true);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  setView(tableView_);
}

void ProfileViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // A card pushed on its own (not as a container's child) builds itself for its own bounds.
  if (!built_) viewDidLoadWithMaxSize(view()->bounds().size);
}

void ProfileViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  if (built_) return;
  // Set before the rest of the build, because refreshProfile at the end returns at once while
  // built_ is false. It also makes a second call harmless, whether it comes from a container or
  // from viewWillAppear.
  built_ = true;
  tableView_->setFrame(gfx::Rect(0, 0, size.width, size.height));

  auto header = ui::View::create(gfx::Rect(0, 0, size.width, kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto frame = ui::ImageView::create(gfx::Rect(25, 8, 71.5, 66));
  frame->setImage(gfx::Image::named("main_page_head_bgImage"));
  frame->setUserInteractionEnabled(true);
  header->addSubview(frame);
  headImageView_ = ui::ImageView::create(gfx::Rect(12, 2, 49, 46));
  headImageView_->setBackgroundColor(gfx::Color::clear());
  headImageView_->layer().setCornerRadius(4);
  headImageView_->setClipsToBounds(true);
  frame->addSubview(headImageView_);
  // Decided once, at build time. That is enough because handleMessage accepts a new record only
  // for the same user_id.
  if (CampusSingleton::isAssist(student_->user_id)) {
    auto badge = ui::ImageView::create(gfx::Rect(74, 44, 20, 20));
    badge->setImage(gfx::Image::named("common_tag_official"));
    header->addSubview(badge);
  }
  nameLabel_ = TabrinNameLabel::create(gfx::Rect(100, 20, 150, 30));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->textLabel()->setTextColor(gfx::Color::darkGray());
  nameLabel_->textLabel()->setFont(gfx::Font::systemFont(15));
  nameLabel_->setIsShowDisplayName(false);
  header->addSubview(nameLabel_);
  // This position is provisional; refreshProfile moves the mark to the end of the fitted name.
  sexImageView_ = ui::ImageView::create(gfx::Rect(100 + 150 + 5, 18, 25, 25));
  header->addSubview(sexImageView_);
  tableView_->setTableHeaderView(header);
  refreshProfile();
}

void ProfileViewController::refreshProfile() {
  // handleMessage can deliver a new record before the view is built. The header views do not exist
  // then, and the later build reads the new student_ anyway.
  if (!built_) return;
  if (!student_->avatar.empty()) {
    ButtonImageLoader::setImageWithURL(*headImageView_, profileDownloadURL(student_->avatar),
                                       gfx::Image::named("defaultAvatar"));
  } else {
    // The loader is given the empty address first and the default picture is set after it, so the
    // default is the last image assigned.
    ButtonImageLoader::setImageWithURL(*headImageView_, "", nullptr);
    headImageView_->setImage(gfx::Image::named("defaultAvatar"));
  }

  // The full width is restored first because sizeToFit shrank the label on the previous pass. The
  // sex mark then follows the fitted name with a gap of 5: a label at x 100 that fits to a width
  // of 60 puts it at 165.
  nameLabel_->setFrame(gfx::Rect(100, 20, 150, 30));
  nameLabel_->setUser(student_);
  nameLabel_->updateWithUser();
  nameLabel_->sizeToFit();
  const gfx::Rect name = nameLabel_->frame();
  sexImageView_->setFrame(gfx::Rect(name.x() + name.width() + 5, 18, 25, 25));

  // A missing gender reads as 0. Only 1 and 2 have a picture, so other values set none here.
  const base::Value gender = facts()["gender"];
  const int sex = gender.isPresent() ? gender.intValue() : 0;
  if (sex == 1) sexImageView_->setImage(gfx::Image::named("common_male"));
  if (sex == 2) sexImageView_->setImage(gfx::Image::named("common_female"));

  createTableFootView();
  tableView_->reloadData();
}

// ---- facts table --------------------------------------------------------------------------------

std::size_t ProfileViewController::rowCount() const {
  // The counts must agree with the rows fieldAtRow knows. Rows 0 to 3 are common to both modes; a
  // recommendation adds rows 4 and 5 only when recommType is not 0.
  if (!recommandPM_) return 8;
  return recommandPM_->recommType != 0 ? 6 : 4;
}

std::pair<std::string, std::string> ProfileViewController::fieldAtRow(std::size_t row) const {
  // The facts are merged again for each row asked for, so a reload after student_ changes needs no
  // other preparation.
  const base::Value d = facts();
  const base::Value school = profileSchool(d);
  const bool own = isOwnCard();
  switch (row) {
    case 0: {
      const std::string millis =
          own ? profileFact(CampusSingleton::sharedInstance()->basicInfoDic(), "birthday") : profileFact(d, "birthday");
      // The own birthday comes from the session's basic info, another user's from the merged
      // profile. An empty value bypasses the date parser and leaves the row blank.
      return {"生日:", millis.empty() ? std::string() : DateExtends::parseDateWithFormat("yyyy-MM-dd", millis)};
    }
    case 1: {
      const Constellation* sign = student_->constellation();
      return {"星座:", sign ? sign->name : ""};
    }
    case 2: {
      const std::string province = profileFact(d, "birth_province");
      const std::string city = profileFact(d, "birth_city");
      if (province.empty()) return {"家乡省市:", ""};
      // The city is added only if it is text or a number: province "A" with city "B" gives "A B",
      // while a missing city gives "A" without a trailing space. A city without a province is not
      // shown.
      return {"家乡省市:", d["birth_city"].isString() || d["birth_city"].isNumber()
                               ? base::format("%@ %@", province, city)
                               : province};
    }
    case 3: return {"学校:", profileFact(school, "school_name")};
    default: break;
  }
  // From row 4 on, the same row number means different facts in the two modes, so the mode is
  // tested before the row.
  if (!recommandPM_) {
    switch (row) {
      case 4: return {"学院:", profileFact(school, "depart_name")};
      case 5: return {"入学时间:", profileFact(school, "year")};
      case 6: return {"系/班:", profileFact(school, "depart_class_name")};
      case 7: {
        // The own number is taken from the account, not from the profile's facts, and is blank
        // when there is no account. Other users' numbers come from the facts.
        if (!own) return {"电话号码:", profileFact(d, "mobile")};
        auto account = DMAccount::currentAccount();
        return {"电话号码:", account ? account->userMobile : std::string()};
      }
      default: return {};
    }
  }
  const int recommType = recommandPM_->recommType;
  // Type 2, for example, shows recommName in row 4 and "来自新浪微博好友" in row 5. Type 4 puts the mobile
  // number after the name. A nonzero type outside 1 to 4 still has both rows, but row 4 is empty
  // and row 5 has no source text.
  if (row == 4) {
    if (recommType >= 1 && recommType <= 3) return {"微博", recommandPM_->recommName};
    if (recommType == 4) return {"手机", base::format("%@ %@", recommandPM_->recommName, recommandPM_->mobile)};
    return {};
  }
  if (row == 5) return {"来源:", profileSourceText(recommType)};
  return {};
}

std::size_t ProfileViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return rowCount(); }

double ProfileViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

std::shared_ptr<ui::TableViewCell> ProfileViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  // The cast gives null when the queue has no cell to reuse, and a new one is created then.
  auto cell = std::dynamic_pointer_cast<PairedFieldCell>(
      tableView.dequeueReusableCellWithIdentifier(PairedFieldCell::kReuseIdentifier));
  if (!cell) cell = PairedFieldCell::create();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The background is made anew each time because a reused cell may come from a row of the other
  // parity. Rows 0, 2, 4 and so on get the picture, the rest stay clear.
  auto background = ui::ImageView::create(gfx::Rect(0, 0, tableView.bounds().width(), kRowHeight));
  background->setBackgroundColor(gfx::Color::clear());
  if (indexPath.row % 2 == 0) background->setImage(gfx::Image::named("setting_cell_background"));
  cell->setBackgroundView(background);
  const auto [title, value] = fieldAtRow(indexPath.row);
  cell->titleLabel()->setText(title);
  cell->valueLabel()->setText(value);
  return cell;
}

// ---- footer -------------------------------------------------------------------------------------

void ProfileViewController::createTableFootView() {
  // footerButtons_ and photoWallButtonArray_ are appended to while a footer is built, so each is
  // emptied first; otherwise they would still hold views of the replaced footer.
  footerButtons_.clear();
  const double width = tableView_->bounds().width();
  if (recommandPM_) {
    tableView_->setTableFooterView(addFriendFootView(width));
    return;
  }
  photoWallButtonArray_.clear();
  tableView_->setTableFooterView(photoStripFootView(width, isOwnCard()));
  // New tiles do not know the edit mode, so it is applied again after each rebuild. This keeps the
  // mode on when a photo is deleted.
  applyEditStatus();
}

std::vector<std::shared_ptr<ui::Button>> ProfileViewController::footerButtons() const { return footerButtons_; }

std::shared_ptr<ui::View> ProfileViewController::addFriendFootView(double width) {
  auto footer = ui::View::create(gfx::Rect(0, 0, width, kFooterButtonsHeight));
  const auto& pm = *recommandPM_;
  // Only a message with recommType 0 can be a request that is accepted or ignored. With
  // contentType "4" and dir false, the footer offers "接受" and "忽略"; with recommType 4 it offers
  // the single "添加", whatever the contentType.
  const bool request = pm.recommType == 0 && (pm.contentType == "4" || pm.contentType == "36");
  const bool sentByMe = base::Value(pm.dir).boolValue();
  std::vector<const char*> titles;
  // The order decides. An existing friend gets no buttons even if the message is a request, and a
  // request that was sent by the user gets none either. The empty branches leave titles empty on
  // purpose, which returns a bare footer below.
  if (pm.friendInfo && pm.friendInfo->isFriend()) {
  } else if (request && sentByMe) {
  } else if (request) {
    titles = {"接受", "忽略"};
  } else if (pm.recommType == 0 && pm.contentType == "38") {
  } else {
    titles = {"添加"};
  }
  const int n = static_cast<int>(titles.size());
  if (n == 0) return footer;
  // Spreads buttons 100 wide with equal gaps, cut to whole points. For width 320 and two buttons
  // the gap is (320 - 200) / 3 = 40, so they start at 40 and 180 and leave 40 at the right; a
  // single button starts at 110.
  const double gap = static_cast<int>((width - 100.0 * n) / (n + 1));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (int i = 0; i < n; ++i) {
    const bool first = i == 0;
    auto button = ControlAdditions::tabrinStdButtonWithFrame(
        gfx::Rect(first ? gap : 2 * gap + 100, 15, 100, 30), titles[i],
        first ? ControlAdditions::kBtnOrangeBgImageName : ControlAdditions::kBtnCyanBgImageName);
    // The handler holds the card weakly because the card owns the button through its table. A lock
    // on a card that is gone gives null, which the check below catches.
    button->addTarget(weakSelf, [weakSelf, first](ui::Control&) {
      auto self = std::static_pointer_cast<ProfileViewController>(weakSelf.lock());
      if (!self) return;
      if (first) {
        self->actionAddFriend();
      } else {
        self->ignoreFriend();
      }
    }, ui::kControlEventTouchUpInside);
    footer->addSubview(button);
    footerButtons_.push_back(button);
  }
  return footer;
}

std::shared_ptr<ui::View> ProfileViewController::photoStripFootView(double width, bool editable) {
  auto footer = ui::View::create(gfx::Rect(0, 0, width, 100));
  footer->setBackgroundColor(gfx::Color::clear());
  footer->layer().setCornerRadius(4);
  const int count = static_cast<int>(photoWallArray_.count());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (int i = 0; i < count && i < kMaxTiles; ++i) {
    const base::Value& row = photoWallArray_[static_cast<std::size_t>(i)];
    // Tiles of 64 by 48 stand in rows of four, 70 apart across and 54 down, which leaves gaps of
    // 6. Tile 5 is in column 1 of row 1, at x 76 and y 60.
    auto tile = ImageFrameView::create(gfx::Rect(6 + 70 * (i % 4), 6 + 54 * (i / 4), 64, 48));
    tile->setBackgroundColor(gfx::Color::clear());
    tile->setUserInteractionEnabled(true);
    tile->setImage(gfx::Image::named("setting_photowall_bg"));
    tile->setIndex(i);
    auto photo = ui::ImageView::create(gfx::Rect(2, 2, 60, 44));
    photo->setBackgroundColor(gfx::Color::clear());
    photo->setUserInteractionEnabled(true);
    photo->setContentMode(ui::ContentMode::ScaleAspectFill);
    photo->setClipsToBounds(true);
    const std::string thumb = row["_photo_wall_sub_uri"].stringValue();
    // A pending upload shows from its file, but only a file in the app's own folders: a row
    // from the server never names a local file to read.
    if (row["_photo_wall_status"].intValue() == 1 && base::AppFolders::isLocalPath(thumb)) {
      photo->setImage(gfx::Image::fromFile(thumb));
    } else {
      ButtonImageLoader::setImageWithURL(*photo, profileDownloadURL(thumb), nullptr);
    }
    tile->addSubview(photo);
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 64, 48));
    // The tag carries the photo's position, which clickPicWall recovers by taking the base off. It
    // refers to photoWallArray_ as it is now, so the strip has to be rebuilt whenever that array
    // changes.
    button->setTag(ImageFrameView::kButtonTagBase + i);
    button->addTarget(weakSelf, [weakSelf](ui::Control& control) {
      if (auto self = std::static_pointer_cast<ProfileViewController>(weakSelf.lock())) self->clickPicWall(control.tag());
    }, ui::kControlEventTouchUpInside);
    tile->addSubview(button);
    // Long press and tile callbacks exist on the own card only, so the strip of another user
    // cannot enter edit mode.
    if (editable) {
      auto press = base::make<ui::LongPressGestureRecognizer>([weakSelf](ui::GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<ProfileViewController>(weakSelf.lock())) self->holdPic(recognizer);
      }, weakSelf);
      press->setMinimumPressDuration(0.5);
      tile->addGestureRecognizer(press);
      tile->setDelegate(std::weak_ptr<ImageFrameDelegate>(std::static_pointer_cast<ProfileViewController>(shared_from_this())));
    }
    footer->addSubview(tile);
    photoWallButtonArray_.push_back(tile);
  }
  const int n = std::min(count, 7);
  gfx::Rect frame = footer->frame();
  // The integer division leaves room for one place after the last tile: 3 tiles give one row and
  // height 60, 4 tiles give two rows and 114. An editable strip replaces this height below.
  frame.size.height = 6 + 54 * ((n + 1 + 3) / 4);
  addPicButton_.reset();
  if (editable) {
    // Under the last row of tiles; the footer ends with the button.
    const double y = 64 + 54 * (n > 0 ? (n - 1) / 4 : 0);
    // y starts at 64 and grows by 54 for a second row: up to 4 tiles give 64 and a footer of 114,
    // 5 tiles give 118 and 168. An empty strip is laid out like one row.
    addPicButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((width - 100) / 2, y, 80, 50));
    addPicButton_->setTitle(kAddPicTitle, ui::kControlStateNormal);
    addPicButton_->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    addPicButton_->titleLabel()->setFont(gfx::Font::systemFont(12));
    addPicButton_->setContentEdgeInsets(gfx::EdgeInsets(30, 18, 5, 20));
    addPicButton_->setBackgroundImage(gfx::Image::named(kAddPicImage), ui::kControlStateNormal);
    addPicButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto self = std::static_pointer_cast<ProfileViewController>(weakSelf.lock())) self->addPicToWall();
    }, ui::kControlEventTouchUpInside);
    footer->addSubview(addPicButton_);
    frame.size.height = y + 50;
  }
  footer->setFrame(frame);
  return footer;
}

// ---- editing the own strip ----------------------------------------------------------------------

void ProfileViewController::applyEditStatus() {
  // Every tile is told its state, false included, so the same loop both starts and stops the
  // shaking. The index is checked against the array before the row is read.
  for (const auto& tile : photoWallButtonArray_) {
    const std::size_t i = static_cast<std::size_t>(tile->index());
    // A photo still uploading from this device cannot be deleted yet.
    const bool deletable = i < photoWallArray_.count() && photoWallArray_[i]["_photo_wall_status"].intValue() == 0;
    tile->shakeStatus(photoIsEdit_ && deletable);
  }
}

void ProfileViewController::holdPic(ui::GestureRecognizer& press) {
  switch (press.state()) {
    case ui::GestureRecognizerState::Began:
      // Edit mode outlasts the press: lifting or moving the finger does not clear photoIsEdit_,
      // which is left to quitEditStatus.
      photoIsEdit_ = true;
      applyEditStatus();
      break;
    case ui::GestureRecognizerState::Changed:
      // A finger that moves is not a press: cancelled, and ready again for the next one.
      press.setEnabled(false);
      break;
    case ui::GestureRecognizerState::Cancelled:
      TLOG_DEBUG("<DEBUG>(%d): end press cell", __LINE__);
      // Reached after the Changed case has disabled the recognizer. Without this line the tile
      // would not respond to another long press.
      press.setEnabled(true);
      break;
    default:
      break;
  }
}

void ProfileViewController::quitEditStatus() {
  photoIsEdit_ = false;
  applyEditStatus();
}

void ProfileViewController::deletePic(int index) {
  // The index comes from a tile, so it is checked against the current array before use.
  if (index < 0 || static_cast<std::size_t>(index) >= photoWallArray_.count()) return;
  const base::Value row = photoWallArray_[static_cast<std::size_t>(index)];
  TLOG_DEBUG("<DEBUG>(%d): delete photo %@", __LINE__, row);
  // Only the request goes out here. The tile stays until kTaskMsgPhotoWallChanged makes
  // handleMessage read the wall again.
  sendMessage(kTaskMsgDeletePhoto, row["_photo_wall_message"]);
}

void ProfileViewController::addPicToWall() {
  auto picker = DLCImagePickerController::create("image");
  // The picker holds the card weakly; the chosen file comes back through passSyncFile.
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(std::static_pointer_cast<ProfileViewController>(shared_from_this())));
  picker->showFromController(*this);
}

void ProfileViewController::passSyncFile(const std::string& path, int type, float duration) {
  (void)type;
  (void)duration;
  TLOG_DEBUG("<DEBUG>(%d): photo to add %@", __LINE__, path);
  // The post is marked as a photo whatever type was passed. The strip is not touched here; it
  // changes when the store announces the new row.
  auto post = AlbumPhotoPosts::uploadPost(path, DLCImagePickerController::kTypePhoto);
  sendMessage(kTaskMsgUploadPhoto, base::Value(std::static_pointer_cast<base::Object>(post)));
}

void ProfileViewController::clickPicWall(int tag) {
  const int index = tag - ImageFrameView::kButtonTagBase;
  if (index < 0 || static_cast<std::size_t>(index) >= photoWallArray_.count()) return;
  // The list holds the whole wall, including photos beyond the kMaxTiles shown. It keeps the order
  // of photoWallArray_, so the tapped index also finds the right entry in it.
  base::Value items = base::Value::array();
  photoWallArray_.forEachItem([&](const base::Value& row) {
    auto item = base::make<ResourceItem>();
    item->uri = row["_photo_wall_uri"].stringValue();
    item->sub_uri = row["_photo_wall_sub_uri"].stringValue();
    item->type = ResourceItem::kImage;
    items.append(base::Value(std::static_pointer_cast<base::Object>(item)));
  });
  const base::Value chosen = items[static_cast<std::size_t>(index)];
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0,
                                   base::Value::dictionary({{"resources", items}, {"default", chosen}}));
}

// ---- friend actions -----------------------------------------------------------------------------

base::Value ProfileViewController::actionRow() const {
  // The message's fields go in first and the friend entry's are laid over them, so the entry wins
  // where both have a key. A result that is not a dictionary becomes an empty one so that fields
  // can be set. Callers check recommandPM_ beforehand.
  base::Value row = recommandPM_->convertToDBDic();
  if (!row.isDictionary()) row = base::Value::dictionary({});
  if (recommandPM_->friendInfo) {
    recommandPM_->friendInfo->convertToDBDic().forEachEntry(
        [&](std::string_view key, const base::Value& value) { row.set(key, value); });
  }
  return row;
}

void ProfileViewController::finishFriendAction(int type, const base::Value& row, int broadcast) {
  Global::sendMessage(type, row);
  // Taken into a local before popBack, because leaving the screen may release the card. The
  // broadcast after it uses no member.
  const base::Value message(std::static_pointer_cast<base::Object>(recommandPM_));
  popBack();
  Global::sendMessageToControllers(broadcast, 0, message);
}

void ProfileViewController::actionAddFriend() {
  if (!recommandPM_) return;
  base::Value row = actionRow();
  const auto& entry = recommandPM_->friendInfo;
  // The states come from the friend entry; without an entry all four are 0, which matches neither
  // acceptance below and leads to the invite view.
  const int fstate = entry ? profileState(entry->fstate) : 0;
  const int ustate = entry ? profileState(entry->ustate) : 0;
  const int fsmsstate = entry ? profileState(entry->fsmsstate) : 0;
  const int usmsstate = entry ? profileState(entry->usmsstate) : 0;
  // The SMS invitation is tested first, so it wins when both pairs are 2 and 0. With fsmsstate 0,
  // fstate 2 and ustate 0 the next test applies instead. Either way the return keeps the invite
  // view from opening.
  if (fsmsstate == 2 && usmsstate == 0) {
    TLOG_DEBUG("<DEBUG>(%d): accept invite", __LINE__);
    row.set("_friends_status", base::Value("2"));
    row.set("_friends_fsmsstate", base::Value("2"));
    row.set("_friends_usmsstate", base::Value("2"));
    row.set("_friends_ustate", base::Value("2"));
    return finishFriendAction(kTaskMsgChangeSmsStatus, row, kTaskMsgRecommendAdding);
  }
  if (fstate == 2 && ustate == 0) {
    TLOG_DEBUG("<DEBUG>(%d): accept friend", __LINE__);
    row.set("_friends_ustate", base::Value("2"));
    row.set("_friends_status", base::Value("1"));
    TLOG_DEBUG("kTaskMsgSendUpdateFriend : %d", kTaskMsgChangeFriendship);
    return finishFriendAction(kTaskMsgChangeFriendship, row, kTaskMsgRecommendAdding);
  }
  const gfx::Rect screen = gfx::Screen::bounds();
  // Nothing is sent at this point. The view asks the user first, and its answer arrives in
  // sendInviteFriendData through the weak delegate.
  inviteView_ = InviteFriendMaskView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20));
  inviteView_->setDelegate(
      std::weak_ptr<InviteFriendMaskViewDelegate>(std::static_pointer_cast<ProfileViewController>(shared_from_this())));
  view()->addSubview(inviteView_);
  const auto other = recommandPM_->otherUserInfo();
  auto person = base::make<DMStudent>();
  person->user_id = other->user_id;
  person->avatar = other->avatar;
  person->name = other->name;
  inviteView_->loadData(person);
  inviteView_->show();
}

void ProfileViewController::ignoreFriend() {
  if (!recommandPM_) return;
  base::Value row = actionRow();
  // The two types are the ones for which addFriendFootView shows "忽略". Each has its own fields and
  // message; any other type just closes the card without sending anything.
  if (recommandPM_->contentType == "4") {
    row.set("_friends_fstate", base::Value("0"));
    row.set("_friends_status", base::Value("2"));
    TLOG_DEBUG("<DEBUG>(%d): reject friend", __LINE__);
    return finishFriendAction(kTaskMsgChangeFriendship572, row, kTaskMsgRecommendIgnoring);
  }
  if (recommandPM_->contentType == "36") {
    TLOG_DEBUG("<DEBUG>(%d): reject inivite", __LINE__);
    row.set("_friends_status", base::Value("2"));
    row.set("_friends_fsmsstate", base::Value("3"));
    row.set("_friends_usmsstate", base::Value("3"));
    return finishFriendAction(kTaskMsgChangeSmsStatus472, row, kTaskMsgRecommendIgnoring);
  }
  popBack();
}

void ProfileViewController::sendInviteFriendData(const base::Value& data) {
  if (!recommandPM_) return;
  // Copied into a local because two requests need the id.
  const std::string friendId = recommandPM_->otherUserInfo()->user_id;
  Global::sendMessage(kTaskMsgAddRecommendedFriend,
                      friendrequest::addFriendArgument(friendId, friendrequest::contentItems(data),
                                                       base::format("%d", recommandPM_->recommType)));
  TabrinToast::show(kSendingRequestText, false);
  // The SMS request is an extra beside the friend request, sent only when the user's answer sets
  // "closedFriend".
  if (data["closedFriend"].boolValue()) {
    Global::sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(friendId));
  }
  // As in finishFriendAction, the message is kept in a local across the pop, and the broadcast
  // comes last.
  const base::Value message(std::static_pointer_cast<base::Object>(recommandPM_));
  popBack();
  Global::sendMessageToControllers(kTaskMsgRecommendAdding, 0, message);
}

void ProfileViewController::popBack() {
  // Without a navigation controller nothing is closed, yet the callers still send their broadcast.
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- results ------------------------------------------------------------------------------------

bool ProfileViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  // Recommendation cards have no strip, and before loadView there is no table to carry a footer,
  // so both ignore the change. Each path of this method returns false, whether or not the message
  // was used.
  if (type == kTaskMsgPhotoWallChanged && student_ && !recommandPM_ && tableView_) {
    // A deleted or uploaded photo: the strip is drawn again from the store, in the mode it had.
    requestPhotoWallInfo();
    createTableFootView();
    return false;
  }
  if (type != kTaskMsgSaveOwnStudentProfile || !student_) return false;
  // A broadcast that names the stored students and not the user shown changes nothing.
  const std::vector<std::string> stored = profileStoredUserIds(arg);
  // An empty list means the broadcast named nobody, so the card reads its row again to be sure. If
  // it names just "7" while "9" is shown, the card stops here and saves the read.
  if (!stored.empty() && std::find(stored.begin(), stored.end(), student_->user_id) == stored.end()) return false;
  const base::Value rows = sendMessageSync(kTaskMsgReadStudent, base::Value(student_->user_id));
  // No row keeps the record shown.
  if (!rows.isArray() || rows.count() == 0) return false;
  auto fresh = base::make<DMStudent>();
  fresh->convertFromDBDic(rows[0]);
  // Leaves the card alone when the row belongs to another user or shows nothing new, which avoids
  // reloading the picture and redrawing the table for an equal record.
  if (fresh->user_id != student_->user_id || profileSameRecord(*fresh, *student_)) return false;
  // The record is replaced before the refresh, which reads student_ throughout. The photo wall is
  // not read again; the footer is rebuilt from the rows already held.
  student_ = fresh;
  refreshProfile();
  return false;
}
