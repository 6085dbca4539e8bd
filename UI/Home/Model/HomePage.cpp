/*
 * Turns a stored reply into a HomePage record, building its people through Visitor. Values stay as
 * base::Value, so nothing is converted here.
 */
#include "UI/Home/Model/HomePage.h"

#include "UI/Home/Model/Visitor.h"

BASE_REGISTER_CLASS(HomePage, base::Object)

std::shared_ptr<HomePage> HomePage::fromReply(const base::Value& reply) {
  const base::Value h = reply["homePage"];
  if (!h.isDictionary()) return nullptr;
  auto page = base::make<HomePage>();
  // Skips nil entries, so a missing key leaves the field as the new record had it.
  auto copy = [&h](const char* key, base::Value& field) {
    if (!h[key].isNil()) field = h[key];
  };
  page->all = h["all"];
  copy("after", page->after);
  page->before = h["before"];
  copy("coverResId", page->coverResId);
  copy("surroundCount", page->surroundCount);
  copy("visitorCount", page->visitorCount);
  copy("commendationCount", page->commendationCount);
  copy("spaceCount", page->spaceCount);
  copy("relationCount", page->relationCount);
  copy("schoolUserCount", page->schoolUserCount);
  if (h["visitor"].isDictionary()) page->visitor = Visitor::fromDictionary(h["visitor"]);
  // Must follow the visitor step: a recommended person replaces the visitor, and both fields then
  // share one object.
  if (h["recommended"].isDictionary()) {
    page->recommender = Visitor::fromDictionary(h["recommended"]);
    page->visitor = page->recommender;
  }
  return page;
}

base::Value HomePage::encode(const HomePage& page) {
  (void)page;
  return base::Value::dictionary();
}

// Always null, even for what encode returned, so callers must allow for it.
std::shared_ptr<HomePage> HomePage::decode(const base::Value& archive) {
  (void)archive;
  return nullptr;
}
