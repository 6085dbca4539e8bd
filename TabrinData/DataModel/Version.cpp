#include "TabrinData/DataModel/Version.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// A present value as text; nil (and null) stay empty rather than reading "(null)".
std::string textOf(const base::Value& value) { return value.isPresent() ? value.stringValue() : std::string(); }

}  // namespace

void Version::parseFromAppStoreDic(const base::Value& dic) {
  const base::Value results = dic["results"];
  const base::Value entry = results.isArray() && results.count() > 0 ? results[results.count() - 1] : base::Value();
  if (entry.isDictionary()) {
    version_ = textOf(entry["version"]);
    appUrl_ = textOf(entry["trackViewUrl"]);
    description_ = textOf(entry["releaseNotes"]);
  }
  check();
}

void Version::parseFromDictionary(const base::Value& dic) {
  version_ = textOf(dic["version"]);
  description_ = textOf(dic["updateDescription"]);
  appUrl_ = textOf(dic["appUrl"]);
  check();
}

void Version::check() { isNewVersion_ = CampusSingleton::VersionCompare(version_); }

std::shared_ptr<Version> Version::current() {
  auto session = CampusSingleton::sharedInstance();
  return session ? session->version().objectAs<Version>() : nullptr;
}
