/*
 * Drives the weather card and the tool tiles of the life-helper board. didInit() starts the
 * weather lookup and reads the cache before the views exist, so the result and the notice are kept
 * in members until viewDidLoad() builds the card and updateWeatherView() shows them. A lookup goes
 * from position to city name to table code to a message, whose answer comes back through
 * handleMessage() to be stored and shown. The tiles work apart from this, apart from sharing the
 * controller's lifetime: a press is led back to its table row by the button's tag.
 */
#include "UI/MyCampus/DailyToolkit/Controllers/DailyToolkitController.h"

#include <iterator>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PropertyList.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Net/ReverseGeocoder.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/LocationHelper.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/MyCampus/DailyToolkit/Models/DeviceLight.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherResult.h"
#include "UI/MyCampus/DailyToolkit/Views/WeatherHeader.h"

BASE_REGISTER_CLASS(DailyToolkitController, TabrinContainerController)

namespace {

constexpr const char* kWeatherCitySuffix = "市";
constexpr double kToolCaptionHeight = 20;

struct DailyToolLook {
  const char* foreground;
  const char* caption;
  const char* screen;  // opened by class name; none for the torch
};

// The rows stand in the order of the Tool enum, since toolView() picks a row by index and
// actionToolPress() finds it again by tag. A row moved without its enum value would open another
// screen or give the torch's behaviour to the wrong tile.
constexpr DailyToolLook kDailyTools[] = {
    {"dailytoolkit_tool_fg_light_off", "手电筒", nullptr},
    {"dailytoolkit_tool_fg_express", "快递查询", "ExpressQueryViewController"},
    {"dailytoolkit_tool_fg_phone", "常用号码", "PublicPhoneNumberController"},
};

}  // namespace

DailyToolkitController::DailyToolkitController() = default;

// The remaining callbacks hold weak pointers, so one that arrives during or after destruction
// fails its lock() and does nothing.
DailyToolkitController::~DailyToolkitController() {
  becomeActiveToken_.reset();
  cancelGeoCoder();
}

// This work cannot move to the constructor: shared_from_this() needs an object that a shared_ptr
// already owns. The geocoder and the city table must be in place before startGeoCoder(), because
// the lookup it begins uses both.
void DailyToolkitController::didInit() {
  TabrinContainerController::didInit();
  light_ = base::make<DeviceLight>();
  geoCoder_ = net::ReverseGeocoder::create();
  if (auto path = base::Bundle::pathForResource(kCityCodeTable, "plist")) cityCodeMap_ = base::PropertyList::readFile(*path);
  if (!cityCodeMap_.isDictionary()) {
    TLOG_ERROR("the city table %@ is missing", kCityCodeTable);
    // With an empty dictionary in place of the table the board still opens; a city lookup then
    // ends in requestWeatherFailed().
    cityCodeMap_ = base::Value::dictionary();
  }
  startGeoCoder();
  restoreWeatherResult();
  std::weak_ptr<DailyToolkitController> weak =
      std::static_pointer_cast<DailyToolkitController>(shared_from_this());
  // The torch can be switched elsewhere while the app is in the background, so its tile is brought
  // up to date on return.
  becomeActiveToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kApplicationDidBecomeActiveNotification, nullptr, [weak](const base::Notification&) {
        if (auto self = weak.lock()) self->becomeActiveNotification();
      });
}

void DailyToolkitController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

void DailyToolkitController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const double W = contentView()->bounds().width();
  weatherHeader_ = WeatherHeader::loadFromNib();
  if (!weatherHeader_) weatherHeader_ = base::make<WeatherHeader>();
  // Keeps the planned proportions of 310 to 243 at whatever width the content has: a width of 620
  // gives a height of 486.
  const double headerHeight = W * kPlanHeight / kPlanWidth;
  weatherHeader_->setFrame(gfx::Rect(0, 0, W, headerHeight));
  weatherHeader_->layer().setCornerRadius(8);
  weatherHeader_->setClipsToBounds(true);
  contentView()->addSubview(weatherHeader_);

  const gfx::Rect area = contentView()->contentArea();
  std::weak_ptr<DailyToolkitController> weak =
      std::static_pointer_cast<DailyToolkitController>(shared_from_this());
  // The tiles start right below the weather card. The callback holds the board weakly, so the
  // layout does not keep it alive, and gives null for an index that has no tool.
  ViewAdditions::addSubviewsLinedLayout(
      *contentView(), gfx::Rect(area.minX(), headerHeight, area.width(), area.height()),
      gfx::EdgeInsets(10, 10, 0, 10), 20, 3, [weak](int index, const gfx::Rect& frame, bool&) {
        auto self = weak.lock();
        return self ? self->toolView(index, frame) : nullptr;
      });
  // Shows what was gathered before the card existed: the cached weather, or else the latest
  // notice.
  updateWeatherView();
}

// Builds one tile: a square button as wide as the frame, with the caption right under it. A frame
// 80 wide gives a button of 80 by 80 and a caption from y 80 to y 100. Null for an index outside
// the table.
std::shared_ptr<ui::View> DailyToolkitController::toolView(int index, const gfx::Rect& frame) {
  if (index < 0 || index >= static_cast<int>(std::size(kDailyTools))) return nullptr;
  const double w = frame.width();
  auto tile = ui::View::create(frame);
  tile->setBackgroundColor(gfx::Color::clear());
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, w, w));
  button->setTag(index);
  button->setBackgroundImage(gfx::Image::named("dailytoolkit_tool_bg"), ui::kControlStateNormal);
  button->setBackgroundImage(gfx::Image::named("dailytoolkit_tool_bg_touch"), ui::kControlStateHighlighted);
  button->setImage(gfx::Image::named(kDailyTools[index].foreground), ui::kControlStateNormal);
  std::weak_ptr<DailyToolkitController> weak =
      std::static_pointer_cast<DailyToolkitController>(shared_from_this());
  button->addTarget(
      weak,
      [weak](ui::Control& control) {
        auto self = weak.lock();
        auto* pressed = dynamic_cast<ui::Button*>(&control);
        if (self && pressed) self->actionToolPress(*pressed);
      },
      ui::kControlEventTouchUpInside);
  // The torch tile alone has a selected look, which stands for the torch being lit. It starts from
  // the light's real state, as the torch may already be on when the board opens.
  if (index == kToolLight) {
    button->setImage(gfx::Image::named("dailytoolkit_tool_fg_light_on"), ui::kControlStateSelected);
    button->setBackgroundImage(gfx::Image::named("dailytoolkit_tool_bg_light_on"), ui::kControlStateSelected);
    button->setSelected(light_ && light_->isOn());
    // Held weakly: the view tree owns the button, and lightBtn_ reads as null once the tile is
    // gone.
    lightBtn_ = button;
  }
  tile->addSubview(button);
  auto caption = ui::Label::create(gfx::Rect(0, w, w, kToolCaptionHeight));
  caption->setBackgroundColor(gfx::Color::clear());
  caption->setTextAlignment(gfx::TextAlignment::Center);
  caption->setTextColor(gfx::Color::gray());
  caption->setFont(gfx::Font::systemFont(16));
  caption->setText(kDailyTools[index].caption);
  // The caption is part of the tile: a tap on the words does what a tap on the picture does.
  ControlAdditions::makeCaptionOfButton(*caption, button);
  tile->addSubview(caption);
  return tile;
}

// The two screen tiles push the class named in their table row, and a tag that is no tool is
// ignored. For the torch, a press turns the current state round, or shows a toast where there is
// no usable torch.
void DailyToolkitController::actionToolPress(ui::Button& button) {
  const int tag = button.tag();
  if (tag == kToolPhone || tag == kToolExpress) {
    pushScreenNamed(kDailyTools[tag].screen, base::Value());
    return;
  }
  if (tag != kToolLight) return;
  if (light_ && light_->isAvailable()) {
    if (light_->isOn()) {
      light_->turnOff();
    } else {
      light_->turnOn();
    }
  } else {
    TabrinToast::show(kNoTorchText, true);
  }
  // Read back from the device instead of assumed, because a switch can be refused. A refused
  // turnOn() therefore leaves the tile unlit.
  button.setSelected(light_ && light_->isOn());
}

void DailyToolkitController::becomeActiveNotification() {
  if (auto button = lightBtn_.lock()) button->setSelected(light_ && light_->isOn());
}

// Does nothing until the card exists, so the lookup may call it at any time. The result goes first
// and the notice second: a notice is put up only while there is no day to show, so a failed
// request does not cover cached weather.
void DailyToolkitController::updateWeatherView() {
  if (!weatherHeader_) return;
  weatherHeader_->updateWithWeatherResult(weatherResult_);
  if (!weatherResult_ || weatherResult_->weatherList.empty()) weatherHeader_->showNotice(weatherNotice_);
}

// The pointer is kept, not the text, so the notice must outlive the board; the callers here pass
// the class's string constants. It is remembered even when weather hides it or the card is not
// built yet.
void DailyToolkitController::showWeatherNotice(const char* notice) {
  weatherNotice_ = notice;
  updateWeatherView();
}

// ---- the weather ------------------------------------------------------------------------------

void DailyToolkitController::startGeoCoder() {
  auto helper = LocationHelper::sharedInstance();
  std::weak_ptr<DailyToolkitController> weak =
      std::static_pointer_cast<DailyToolkitController>(shared_from_this());
  // No position yet (0, 0 is the helper's "unknown"): the lookup waits for the first one, which
  // the location service or, without one, the settings' position gives.
  if (helper->currentLatitude() == 0 && helper->currentLongitude() == 0) {
    if (!awaitingPosition_) {
      // Set before the helper is started below, because both callbacks ignore a notification that
      // arrives while the flag is false. It also keeps a second call during the wait from
      // registering the observers again.
      awaitingPosition_ = true;
      auto& center = base::NotificationCenter::defaultCenter();
      locationToken_ = center.addObserver(weak, LocationHelper::kUpdateNotification, nullptr,
                                          [weak](const base::Notification&) {
                                            auto self = weak.lock();
                                            if (!self || !self->awaitingPosition_) return;
                                            // Cleared before the restart, so later position
                                            // updates do not begin further lookups. Should the
                                            // position still read 0, 0, startGeoCoder() can then
                                            // set up a new wait.
                                            self->awaitingPosition_ = false;
                                            self->startGeoCoder();
                                          });
      // No place at all (no service, no position in the settings): the user is told so.
      locationFailureToken_ = center.addObserver(weak, LocationHelper::kFailureNotification, nullptr,
                                                 [weak](const base::Notification&) {
                                                   auto self = weak.lock();
                                                   if (!self || !self->awaitingPosition_) return;
                                                   // Ends the wait, so a position that turns up later
                                                   // does not replace the school city's weather.
                                                   self->awaitingPosition_ = false;
                                                   self->useSchoolCity();
                                                 });
    }
    // Asked afresh: an earlier request may have failed already, and its answer is not repeated.
    helper->stop();
    helper->start();
    return;
  }
  // A position is known by now, so an observer left over from an earlier wait must not start a
  // second lookup.
  awaitingPosition_ = false;
  geoCoder_->reverseGeocodeLocation(
      helper->currentLatitude(), helper->currentLongitude(),
      [weak](const std::vector<net::Placemark>& placemarks, int error) {
        auto self = weak.lock();
        if (!self) return;
        // An answer without placemarks counts as a failure as well, which makes front() below
        // valid.
        if (error != net::ReverseGeocoder::kErrorNone || placemarks.empty()) {
          TLOG_ERROR("<ERROR>(%d): %@", error, net::ReverseGeocoder::errorDescription(error));
          // Without a network the lookup fails like the weather request would: silently,
          // the cached weather staying on screen. A service that answered without a city is
          // a failure the user is told of.
          if (error != net::ReverseGeocoder::kErrorNetwork) {
            self->requestWeatherFailed();
          } else {
            // The notice alone, without the toast that requestWeatherFailed() would add.
            self->showWeatherNotice(kUnreachableNotice);
          }
          return;
        }
        const std::string& locality = placemarks.front().locality;
        // A place was found but it carries no city name, for which the school's city stands in.
        if (locality.empty()) {
          self->useSchoolCity();
          return;
        }
        self->requestWeatherWithCityName(base::Value(locality));
      });
}

void DailyToolkitController::cancelGeoCoder() {
  if (geoCoder_) geoCoder_->cancelGeocode();
}

// Turns a city name into the table's code and sends the request. A value that is no text, a name
// the table lacks and a code that is not all digits end alike in requestWeatherFailed().
void DailyToolkitController::requestWeatherWithCityName(const base::Value& cityName) {
  if (!cityName.isString()) {
    requestWeatherFailed();
    return;
  }
  const std::string name = cityName.stringValue();
  base::Value code = cityCodeMap_[name];
  // The full name is tried first, so a key that itself ends in the suffix wins. The cut is counted
  // in bytes: in UTF-8 the suffix takes three, which leaves "南京" as 6 of the 9 bytes of "南京市".
  if (!code.isString() && name.ends_with(kWeatherCitySuffix))
    code = cityCodeMap_[name.substr(0, name.size() - std::char_traits<char>::length(kWeatherCitySuffix))];
  // Codes are digit texts; anything else in the table would make a path of outside text.
  const std::string text = code.isString() ? code.stringValue() : std::string();
  // Emptiness needs its own test, since find_first_not_of() finds nothing in an empty text and
  // would let it pass as digits. "12a" fails on its last character.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) {
    TLOG_ERROR("<ERROR>(%d): Cannot find cityid of city : %@", net::ReverseGeocoder::kErrorNoResult, name);
    requestWeatherFailed();
    return;
  }
  requestWeatherWithCityid(text);
}

// Trailing slashes are cut from the setting because the path brings its own; a base ending in two
// slashes still gives one before "data".
std::string DailyToolkitController::weatherURL(const std::string& cityid) {
  std::string base = base::Settings::getString(kWeatherBaseSetting);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + base::format("/data/%@.html", cityid);
}

void DailyToolkitController::requestWeatherWithCityid(const std::string& cityid) {
  // The answer comes back to handleMessage() under the same message type.
  sendMessage(kTaskMsgWeatherForecast, base::Value(weatherURL(cityid)));
}

// Tells the user twice on purpose: the toast appears even over cached weather, while the notice
// shows on a card that has none.
void DailyToolkitController::requestWeatherFailed() {
  TabrinToast::show(kFailedText);
  showWeatherNotice(kUnknownCityNotice);
}

// Goes on through the same table lookup as a geocoded city, so a school city the table lacks still
// ends in requestWeatherFailed(), after the toast that names it.
void DailyToolkitController::useSchoolCity() {
  const std::string city = CampusSingleton::sharedInstance()->student()["city_name"].stringValue();
  if (city.empty()) {
    TabrinToast::show(kNoPlaceText);
    showWeatherNotice(kNoPlaceNotice);
    return;
  }
  TabrinToast::show(base::format(kSchoolCityText, city));
  requestWeatherWithCityName(base::Value(city));
}

bool DailyToolkitController::handleMessage(int type, int result, base::Value arg) {
  (void)result;  // the public service's result codes say nothing the answer does not
  if (type == kTaskMsgWeatherForecast) updateWithData(arg);
  return false;
}

// The shown result is replaced only when the answer holds a "weatherinfo" object; otherwise the
// old result and its cache file stay as they are.
void DailyToolkitController::updateWithData(const base::Value& data) {
  const base::Value info = data.isDictionary() ? data["weatherinfo"] : base::Value();
  if (!info.isDictionary()) {
    // The request failed or brought no weather: the card says so while it has none.
    showWeatherNotice(kUnreachableNotice);
    return;
  }
  // The new result is set before the next two calls, as both read weatherResult_. A cache file
  // that cannot be written is logged and does not keep the weather from being shown.
  weatherResult_ = VXMappedObject::make<WeatherResult>(info);
  storeWeatherResult();
  updateWeatherView();
}

void DailyToolkitController::storeWeatherResult() {
  if (!weatherResult_) return;
  const std::string path = PersistentDirectory::cachePath(kCacheFileName);
  if (!base::FileUtil::writeFile(path, base::Json::write(weatherResult_->encodeWithCoder())))
    TLOG_WARN("the weather could not be cached");
}

// Leaves the result null when the file cannot be read or its text does not parse to a dictionary;
// the card then shows a notice until an answer comes.
void DailyToolkitController::restoreWeatherResult() {
  auto text = base::FileUtil::readFile(PersistentDirectory::cachePath(kCacheFileName));
  weatherResult_ = text ? WeatherResult::initWithCoder(base::Json::parse(*text)) : nullptr;
}
