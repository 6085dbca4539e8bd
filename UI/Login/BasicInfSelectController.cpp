#include "UI/Login/BasicInfSelectController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/DateExtends.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Login/NewLoginController.h"

BASE_REGISTER_CLASS(BasicInfSelectController, TabrinContainerController)

namespace {
const gfx::Color kButtonColour = gfx::Color::fromRGB255(159, 213, 219);
constexpr double kSearchBand = 54;

bool hasSearchBar(int type) { return type >= 2 && type <= 5; }
// The school kind each school list asks for and stores its rows under.
const char* schoolKindOf(int type) {
  if (type == 2 || type == 3) return "5";
  if (type == 4 || type == 5) return "4";
  return "3";
}
}  // namespace

BasicInfSelectController::BasicInfSelectController() = default;

BasicInfSelectController::BasicInfSelectController(int type, std::string typeId)
    : infoType_(type), typeId_(std::move(typeId)) {}

BasicInfSelectController::~BasicInfSelectController() = default;

int BasicInfSelectController::readMessage() const {
  switch (infoType_) {
    case 0: return kTaskMsgReadProvinces;
    case 1: return kTaskMsgReadCities;
    case 2: return kTaskMsgReadCollegesOfCity;
    case 3: return kTaskMsgReadCollegesOfProvince;
    case 4: return kTaskMsgReadMidCollegesOfCity;
    case 5: return kTaskMsgReadMidCollegesOfProvince;
    case 6: return kTaskMsgReadHighSchoolsOfCity;
    case 7: return kTaskMsgReadHighSchoolsOfProvince;
    case 8: return kTaskMsgReadDepartments;
    default: return 0;
  }
}

void BasicInfSelectController::didInit() {
  TabrinContainerController::didInit();
  const int read = readMessage();
  if (read == 0) return;
  sendMessage(read, infoType_ == 0 ? base::Value() : base::Value(typeId_));
  sendRequest();
}

void BasicInfSelectController::sendRequest() {
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  const std::string kind = schoolKindOf(infoType_);
  switch (infoType_) {
    case 0:
      sendMessage(kTaskMsgProvinces, base::Value(ApiURL::make("/%@/campus/school/province", {user})));
      break;
    case 1:
      sendMessage(kTaskMsgCities, base::Value(ApiURL::make("/%@/campus/school/%@/city", {user, typeId_})));
      break;
    case 2:
    case 4:
    case 6:
      sendMessage(infoType_ == 2 ? kTaskMsgCollegesOfCity
                                 : infoType_ == 4 ? kTaskMsgVocationalSchoolsOfCity : kTaskMsgHighSchoolsOfCity,
                  base::Value(ApiURL::make("/%@/campus/school/province/%@?type=%@&after=1", {user, typeId_, kind})));
      break;
    case 3:
    case 5:
    case 7:
      sendMessage(infoType_ == 3 ? kTaskMsgCollegesOfCity
                                 : infoType_ == 5 ? kTaskMsgVocationalSchoolsOfCity : kTaskMsgHighSchoolsOfCity,
                  base::Value(ApiURL::make("/%@/campus/school/%@/college?type=%@&after=1", {user, typeId_, kind})));
      break;
    case 8:
      sendMessage(kTaskMsgDepartments, base::Value(ApiURL::make("/%@/campus/school/%@", {user, typeId_})));
      break;
    default:
      break;
  }
}

void BasicInfSelectController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  // The opener names what is being picked; a picker opened without a name asks generically.
  item->setTitle(title().empty() ? "请选择" : title());
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void BasicInfSelectController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::underPage());
  // Over the login screen the app-wide pan gesture stays out of the picker.
  if (Global::findController(NewLoginController::staticClass())) view()->setIgnoreGlobalPanGesture(true);
  auto panel = contentView();
  const gfx::Rect area = panel->bounds();
  auto self = std::static_pointer_cast<BasicInfSelectController>(shared_from_this());

  searchBg_ = ui::ImageView::create(gfx::Rect(10, 8, 266, 40));
  searchBg_->setImage(gfx::Image::named("find_friend_search_field_bg"));
  searchIcon_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(18, 18, 19.5, 20));
  searchIcon_->setImage(gfx::Image::named("find_friend_search_btn_fdj"), ui::kControlStateNormal);
  searchField_ = ui::TextField::create(gfx::Rect(45, 12, 232, 30));
  searchField_->setPlaceholder("亲,请输入学校名");
  searchField_->setFont(gfx::Font::systemFont(16));
  searchField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  searchField_->setReturnKeyType(ui::ReturnKeyType::Search);
  searchField_->setDelegate(std::shared_ptr<ui::TextFieldDelegate>(self, static_cast<ui::TextFieldDelegate*>(this)));
  const bool search = hasSearchBar(infoType_);
  for (const std::shared_ptr<ui::View>& v : {std::static_pointer_cast<ui::View>(searchBg_),
                                             std::static_pointer_cast<ui::View>(searchIcon_),
                                             std::static_pointer_cast<ui::View>(searchField_)}) {
    v->setHidden(!search);
    panel->addSubview(v);
  }
  const double top = search ? kSearchBand : 0;
  mainScrollView_ = ui::ScrollView::create(gfx::Rect(0, top, area.width(), area.height() - top));
  mainScrollView_->setDelegate(std::shared_ptr<ui::ScrollViewDelegate>(self, static_cast<ui::ScrollViewDelegate*>(
                                                                           static_cast<BaseTabrinController*>(this))));
  panel->addSubview(mainScrollView_);
  createYearArr();
  if (!dataArr_.empty()) displayAllSelectData();
}

double BasicInfSelectController::currentYear() const { return DateExtends::getYear(base::Clock::now()); }

std::shared_ptr<ui::Button> BasicInfSelectController::gridButton(const gfx::Rect& frame, const std::string& title,
                                                                 int tag, double fontSize, bool bold) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setTitle(title, ui::kControlStateNormal);
  // A deep teal title: white does not read on the pale button.
  button->setTitleColor(gfx::Color::fromRGB255(28, 74, 80), ui::kControlStateNormal);
  button->titleLabel()->setFont(bold ? gfx::Font::boldSystemFont(fontSize) : gfx::Font::systemFont(fontSize));
  button->setBackgroundColor(kButtonColour);
  button->setTag(tag);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button->addTarget(
      weakSelf,
      [weakSelf, tag](ui::Control&) {
        if (auto self = std::static_pointer_cast<BasicInfSelectController>(weakSelf.lock())) self->SelectTheData(tag);
      },
      ui::kControlEventTouchUpInside);
  return button;
}

void BasicInfSelectController::createYearArr() {
  if (infoType_ != 9 || !mainScrollView_) return;
  const int year = static_cast<int>(currentYear());
  double bottom = 0;
  for (int i = 0; i < kYears; ++i) {
    auto button = gridButton(gfx::Rect(3, 6 + 38 * i, 280, 30), base::format("%d", year - i), kFirstTag + i, 18, false);
    button->setTitleEdgeInsets(gfx::EdgeInsets{0, 20, 0, 200});
    mainScrollView_->addSubview(button);
    bottom = button->frame().maxY();
  }
  mainScrollView_->setContentSize(gfx::Size(mainScrollView_->bounds().width(), bottom + 10));
}

void BasicInfSelectController::displayAllSelectData() {
  if (!mainScrollView_) return;
  for (const auto& v : std::vector<std::shared_ptr<ui::View>>(mainScrollView_->subviews())) v->removeFromSuperview();
  const std::vector<base::Value>& list = isSearching_ ? searchArr_ : dataArr_;
  const bool threeColumns = infoType_ == 0 || infoType_ == 1;
  double bottom = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int n = static_cast<int>(i);
    const gfx::Rect frame = threeColumns ? gfx::Rect(3 + 96 * (n % 3), 6 + 38 * (n / 3), 88, 30)
                                         : gfx::Rect(3 + 144 * (n % 2), 6 + 38 * (n / 2), 136, 30);
    const base::Value& record = list[i];
    std::string name;
    if (auto p = record.objectAs<DMProvince>()) name = p->name;
    if (auto c = record.objectAs<DMCity>()) name = c->name;
    if (auto s = record.objectAs<DMCollege>()) name = s->name;
    if (auto d = record.objectAs<DMDepartment>()) name = d->name;
    auto button = gridButton(frame, name, kFirstTag + n, 16, true);
    mainScrollView_->addSubview(button);
    bottom = button->frame().maxY();
  }
  mainScrollView_->setContentSize(gfx::Size(mainScrollView_->bounds().width(), bottom + 10));
}

bool BasicInfSelectController::takeRows(const base::Value& rows) {
  if (!rows.isArray() || rows.count() == 0) return false;
  dataArr_.clear();
  for (std::size_t i = 0; i < rows.count(); ++i) {
    const base::Value row = rows[i];
    std::shared_ptr<base::Object> record;
    if (infoType_ == 0) {
      auto p = base::make<DMProvince>();
      p->convertFromDic(row);
      record = p;
    } else if (infoType_ == 1) {
      auto c = base::make<DMCity>();
      c->convertFromDBDic(row);
      record = c;
    } else if (infoType_ == 8) {
      auto d = base::make<DMDepartment>();
      d->convertFromDic(row);
      record = d;
    } else {
      auto s = base::make<DMCollege>();
      s->convertFromDic(row);
      record = s;
    }
    dataArr_.push_back(base::Value(record));
  }
  return !dataArr_.empty();
}

bool BasicInfSelectController::isReadOf(int type) const {
  switch (type) {
    case kTaskMsgReadProvinces: return infoType_ == 0;
    case kTaskMsgReadCities: return infoType_ == 1;
    case kTaskMsgReadCollegesOfCity: return infoType_ == 2;
    case kTaskMsgReadCollegesOfProvince: return infoType_ == 3;
    case kTaskMsgReadMidCollegesOfCity:
    case kTaskMsgReadMidCollegesOfProvince: return infoType_ == 4 || infoType_ == 5;
    case kTaskMsgReadHighSchoolsOfCity:
    case kTaskMsgReadHighSchoolsOfProvince: return infoType_ == 6 || infoType_ == 7;
    case kTaskMsgReadDepartments: return infoType_ == 8;
    default: return false;
  }
}

bool BasicInfSelectController::handleMessage(int type, int result, base::Value arg) {
  if (isReadOf(type)) {
    if (takeRows(arg)) displayAllSelectData();
    return true;
  }
  switch (type) {
    case kTaskMsgSaveProvinces:
      if (infoType_ == 0) sendMessage(kTaskMsgReadProvinces, base::Value());
      return false;
    case kTaskMsgCities:
      if (result != 0) {
        ui::AlertView::create("", "网络错误", {}, "OK")->show();
      } else {
        base::Value copy = arg.copy();
        copy.set("_city_city_provinceId", typeId_);
        sendMessage(kTaskMsgSaveCities, copy);
      }
      sendMessage(kTaskMsgReadCities, base::Value(typeId_));
      return true;
    case kTaskMsgCollegesOfCity:
    case kTaskMsgVocationalSchoolsOfCity:
    case kTaskMsgHighSchoolsOfCity: {
      if (result != 0) return false;
      base::Value copy = arg.copy();
      base::Value province(typeId_);
      if (infoType_ == 2) province = Global::sendMessageSync(kTaskMsgProvinceOfCity, base::Value(typeId_));
      copy.set("_college_college_provinceId", province);
      copy.set("_college_type", type == kTaskMsgCollegesOfCity ? "5" : type == kTaskMsgVocationalSchoolsOfCity ? "4" : "3");
      sendMessage(kTaskMsgSaveColleges, copy);
      return true;
    }
    case kTaskMsgSaveColleges:
      if (infoType_ >= 2 && infoType_ <= 7) sendMessage(readMessage(), base::Value(typeId_));
      return true;
    case kTaskMsgDepartments:
      sendMessage(kTaskMsgSaveDepartments, arg);
      return true;
    case kTaskMsgSaveDepartments:
      if (infoType_ != 8) return false;
      sendMessage(kTaskMsgReadDepartments, base::Value(typeId_));
      return true;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void BasicInfSelectController::SelectTheData(int tag) {
  if (searchField_ && searchField_->isFirstResponder()) searchField_->resignFirstResponder();
  const int index = tag - kFirstTag;
  if (infoType_ == 9) {
    Global::sendMessage(kTaskMsgPickerSchoolChosen, base::Value(base::format("%d", static_cast<int>(currentYear()) - index)));
    return;
  }
  if (dataArr_.empty()) return;
  const std::vector<base::Value>& list = isSearching_ ? searchArr_ : dataArr_;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  Global::sendMessage(kTaskMsgPickerSchoolChosen, list[index]);
}

void BasicInfSelectController::beginToSearch() {
  const std::string text = searchField_->text();
  std::vector<base::Value> found;
  for (const base::Value& record : dataArr_) {
    auto school = record.objectAs<DMCollege>();
    if (school && StringExtends::containsString(school->name, text)) found.push_back(record);
  }
  searchArr_ = found;
  isSearching_ = true;
  if (searchArr_.empty()) {
    ResourceHandler::showToast("亲,未搜索到相应的学校!", true);
    return;
  }
  displayAllSelectData();
  searchField_->resignFirstResponder();
}

void BasicInfSelectController::textFieldDidBeginEditing(ui::TextField&) { isSearching_ = true; }

void BasicInfSelectController::textFieldDidEndEditing(ui::TextField& field) {
  if (!field.text().empty()) return;
  field.resignFirstResponder();
  isSearching_ = false;
}

bool BasicInfSelectController::textFieldShouldClear(ui::TextField&) {
  isSearching_ = false;
  displayAllSelectData();
  return true;
}

bool BasicInfSelectController::textFieldShouldReturn(ui::TextField& field) {
  const std::string text = field.text();
  if (text.empty()) {
    ResourceHandler::showToast("亲,请输入学校关键字", true);
  } else if (StringExtends::enteredTextIsCorrect(text)) {
    beginToSearch();
  }
  return true;
}

void BasicInfSelectController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != mainScrollView_.get()) {
    TabrinContainerController::scrollViewDidScroll(scrollView);
    return;
  }
  if (scrollView.contentOffset().y > 30 && searchField_ && searchField_->isFirstResponder())
    searchField_->resignFirstResponder();
}
