// A plug-in of a feature whose code has not arrived yet: it takes its place in the load order
// under its class name and id and answers only the hooks other parts of the app rely on
// already: the message types it takes as plain GETs (the guidance plug-in fetches the campus
// navigation page, a step of the login chain). Every other message and result passes it by.
// A feature's own plug-in class, registered under the same name, takes its place.
#pragma once

#include <set>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class FeatureExtension : public TabrinExtension {
 public:
  FeatureExtension(std::string name, int id, std::set<int> plainGets = {})
      : name_(std::move(name)), id_(id), plainGets_(std::move(plainGets)) {}

  std::string extensionName() const override { return name_; }
  int extensionID() const override { return id_; }
  bool autoHttpGetTaskMsg(int type) override { return plainGets_.count(type) > 0; }

  // Registers a FeatureExtension under the name unless a plug-in class already has it.
  static void registerUnlessPresent(const std::string& name, int id, std::set<int> plainGets = {});

 private:
  std::string name_;
  int id_;
  std::set<int> plainGets_;
};
