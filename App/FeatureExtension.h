// A plug-in of a feature whose code has not arrived yet: it takes its place in the load order
// under its class name and id, and answers none of the hooks, so every message and result
// passes it by. A feature's own plug-in class, registered under the same name, takes its place.
#pragma once

#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class FeatureExtension : public TabrinExtension {
 public:
  FeatureExtension(std::string name, int id) : name_(std::move(name)), id_(id) {}

  std::string extensionName() const override { return name_; }
  int extensionID() const override { return id_; }

  // Registers a FeatureExtension under the name unless a plug-in class already has it.
  static void registerUnlessPresent(const std::string& name, int id);

 private:
  std::string name_;
  int id_;
};
