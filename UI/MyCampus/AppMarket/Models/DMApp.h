// One campus app of the market, made from a "_appMarkert" row. Whether it is installed is
// worked out each time a record is made (the system can open "<scheme>://"), so an app
// installed or removed while the market is open shows its new state at the next read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMApp : public base::Object {
  BASE_DECLARE_CLASS(DMApp)

 public:
  // app_flag of an app that is always opened by its link.
  static constexpr int kWebAppFlag = 2;

  DMApp();
  ~DMApp() override;

  // Fills the record from a row and sets isInstalled.
  void convertFromDB(const base::Value& row);
  // Rows to records, in the same order (entries that are no row are skipped).
  static std::vector<std::shared_ptr<DMApp>> convertFromDBArr(const base::Value& rows);
  // Whether the system can open "<scheme>://"; false without a scheme.
  static bool checkIfAppInstalled(const std::string& scheme);

  // The installed app by its scheme ("<scheme>://"); nothing when it is not installed.
  void openAppByApp() const;
  // The app's link through the system's browser; where there is none, the student is told so.
  void openAppByWeb() const;
  // Whether the link is a web link (it begins with "http"); any other link is only shown.
  bool hasWebLink() const;
  bool isWebApp() const;

  std::string appId;
  std::string trackId;
  std::string name;
  std::string type;
  std::string desc;
  std::string icon;
  std::string link;
  std::string version;
  std::string packageName;
  std::string appFlag;
  std::string time;
  std::string updateTime;
  bool isInstalled = false;
};
