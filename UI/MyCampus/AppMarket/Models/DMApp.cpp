/*
 * Turns rows of the app table into app objects and opens an app by its scheme or its web link. The
 * install state is worked out during conversion from the package name, which doubles as the URL
 * scheme.
 */
#include "UI/MyCampus/AppMarket/Models/DMApp.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/Application.h"
#include "UI/Common/Models/WebLinkOpener.h"

BASE_REGISTER_CLASS(DMApp, base::Object)

DMApp::DMApp() = default;
DMApp::~DMApp() = default;

void DMApp::convertFromDB(const base::Value& row) {
  if (!row.isDictionary()) return;
  auto text = [&row](const char* column) {
    const base::Value v = row[column];
    // An absent or null column becomes "", so converting into a used object leaves no old text
    // behind.
    return v.isNil() || v.isNull() ? std::string() : v.stringValue();
  };
  appId = text("_appMarkert_id");
  trackId = text("_appMarkert_track_id");
  name = text("_appMarkert_name");
  type = text("_appMarkert_type");
  desc = text("_appMarkert_desc");
  icon = text("_appMarkert_icon");
  link = text("_appMarkert_link");
  version = text("_appMarkert_version");
  packageName = text("_appMarkert_package_name");
  appFlag = text("_appMarkert_app_flag");
  time = text("_appMarkert_time");
  updateTime = text("_appMarkert_update_time");
  // Must follow the packageName assignment, whose value it checks.
  isInstalled = checkIfAppInstalled(packageName);
}

std::vector<std::shared_ptr<DMApp>> DMApp::convertFromDBArr(const base::Value& rows) {
  std::vector<std::shared_ptr<DMApp>> apps;
  rows.forEachItem([&apps](const base::Value& row) {
    // Rows that are no dictionaries are dropped, so the result can be shorter than the input.
    if (!row.isDictionary()) return;
    auto app = base::make<DMApp>();
    app->convertFromDB(row);
    apps.push_back(std::move(app));
  });
  return apps;
}

bool DMApp::checkIfAppInstalled(const std::string& scheme) {
  if (scheme.empty()) return false;
  return ui::Application::sharedApplication().canOpenURL(scheme + "://");
}

void DMApp::openAppByApp() const {
  // Checked afresh, since the app may have been removed after its row was converted.
  if (!checkIfAppInstalled(packageName)) return;
  ui::Application::sharedApplication().openURL(packageName + "://");
}

void DMApp::openAppByWeb() const { WebLinkOpener::open(link); }

// The prefix also matches "https" links.
bool DMApp::hasWebLink() const { return base::hasPrefix(link, "http"); }

// The flag is stored as text and compared as a number.
bool DMApp::isWebApp() const { return base::Value(appFlag).intValue() == kWebAppFlag; }
