// The outcome of an update check: the version the store offers, its release notes, the page
// that updates the app, and whether that version is newer than the running build. The session
// keeps the newest one (CampusSingleton::version() holds it as an object value).
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Version : public base::Object {
 public:
  // The store lookup's reply: the last entry of "results" gives "version", "trackViewUrl" and
  // "releaseNotes"; without one those stay empty. Then check().
  void parseFromAppStoreDic(const base::Value& dic);
  // The server's own form: "version", "updateDescription", "appUrl". Then check().
  void parseFromDictionary(const base::Value& dic);
  // isNewVersion = the offered version is newer than the running build.
  void check();

  // The session's record, or null before the first check completed.
  static std::shared_ptr<Version> current();

  bool isNewVersion() const { return isNewVersion_; }
  void setIsNewVersion(bool value) { isNewVersion_ = value; }
  int verCode() const { return verCode_; }
  void setVerCode(int value) { verCode_ = value; }
  const std::string& verName() const { return verName_; }
  void setVerName(std::string value) { verName_ = std::move(value); }
  const std::string& time() const { return time_; }
  void setTime(std::string value) { time_ = std::move(value); }
  // The release notes: the message of the update alert.
  std::string description() const override { return description_; }
  void setDescription(std::string value) { description_ = std::move(value); }
  const std::string& appUrl() const { return appUrl_; }
  void setAppUrl(std::string value) { appUrl_ = std::move(value); }
  const std::string& version() const { return version_; }
  void setVersion(std::string value) { version_ = std::move(value); }
  const std::string& artistId() const { return artistId_; }
  void setArtistId(std::string value) { artistId_ = std::move(value); }
  const std::string& artistName() const { return artistName_; }
  void setArtistName(std::string value) { artistName_ = std::move(value); }
  const std::string& price() const { return price_; }
  void setPrice(std::string value) { price_ = std::move(value); }

 private:
  bool isNewVersion_ = false;
  int verCode_ = 0;
  std::string verName_;
  std::string time_;
  std::string description_;
  std::string appUrl_;
  std::string version_;
  std::string artistId_;
  std::string artistName_;
  std::string price_;
};
