// ui::InterfaceRegistry: layout files built in code.
//
// Screens and cells that the phone built from a layout file load it here by the file's name
// ("MySpaceFooterView", "FriendListCell"). Each name is registered once, with a builder that
// makes the same tree in code and returns:
//   - topLevel: the file's top-level objects in file order (root() is the first; a caller that
//     wanted the file's last object takes lastTopLevel());
//   - outlets: the views the file connected by name ("titleLabel", "avatarView");
//   - the tags the file set, on the views themselves (find them with viewWithTag()).
// A builder makes fresh views on every load. Builders register from a static initialiser in
// the file that defines the screen or cell (INTERFACE_REGISTER below); since our code is
// linked from static libraries, the owning class's .cpp must be linked in for that to run.
//
//   INTERFACE_REGISTER(FriendListCell, [] {
//     ui::Interface ui;
//     auto cell = FriendListCell::create();
//     ui.topLevel.push_back(cell);
//     ui.outlets["nameLabel"] = cell->nameLabel();
//     return ui;
//   })
//   auto loaded = ui::InterfaceRegistry::load("FriendListCell");   // loaded.root() ...
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {

struct Interface {
  std::vector<std::shared_ptr<View>> topLevel;
  std::map<std::string, std::shared_ptr<View>> outlets;

  // The first top-level view (null when the load failed).
  std::shared_ptr<View> root() const { return topLevel.empty() ? nullptr : topLevel.front(); }
  std::shared_ptr<View> lastTopLevel() const {
    return topLevel.empty() ? nullptr : topLevel.back();
  }
  // Null when the outlet is missing or is not a T.
  template <class T = View>
  std::shared_ptr<T> outlet(const std::string& name) const {
    auto it = outlets.find(name);
    return it == outlets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }
  // Searches the top-level views in order.
  View* viewWithTag(int tag) const;
};

class InterfaceRegistry {
 public:
  using Builder = std::function<Interface()>;

  // False (logged) when the name is empty, the builder is null, or the name is taken.
  static bool registerInterface(const std::string& name, Builder builder);
  static bool isRegistered(const std::string& name);
  // A fresh tree; an empty Interface (logged) for an unknown name.
  static Interface load(const std::string& name);
  // Registered names, sorted.
  static std::vector<std::string> names();
  // Forgets one name (tests that register their own).
  static void unregisterInterface(const std::string& name);
};

}  // namespace ui

#define INTERFACE_REGISTER(Name, BuilderExpr)                                           \
  [[maybe_unused]] static const bool kInterfaceRegistered_##Name =                      \
      ::ui::InterfaceRegistry::registerInterface(#Name, BuilderExpr);
