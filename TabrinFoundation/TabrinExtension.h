// The plug-in protocol of the feature modules.
//
// A plug-in is a class, never instantiated by the registry: its hooks live on one class-side
// object, derived from TabrinExtension and registered under the plug-in's class name. Every
// hook except extensionID is optional; the defaults mean "does not answer", which for the
// first-yes walks is the same as not implementing the hook.
//
//   class MiscExtension : public TabrinExtension {
//    public:
//     std::string extensionName() const override { return "MiscExtension"; }
//     int extensionID() const override { return 7; }
//     bool autoHttpGetTaskMsg(int type) override { return type == 700056; }
//   };
//   TabrinExtension::registerExtension(std::make_shared<MiscExtension>());
//   TabrinAppDelegate::addExtension("MiscExtension");
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

class TFDatabase;
class TFMessage;
class BaseViewController;

class TabrinExtension {
 public:
  virtual ~TabrinExtension();

  // The plug-in's class name (what the registry and the log lines know it by).
  virtual std::string extensionName() const = 0;
  // Fixes the numbering of the plug-in's task types (id × 100000 + n); the dispatch never asks.
  virtual int extensionID() const = 0;

  // Once per database open, in load order, inside the table-creation transaction.
  virtual void updateDBOnLaunching(TFDatabase& db);
  // Yes: messages of this type are plain GETs of the URL in their argument.
  virtual bool autoHttpGetTaskMsg(int type);
  // Yes: the plug-in handled the message on the main thread and put any result for a
  // synchronous sender into message.setReturnResult().
  virtual bool handleResourceMessage(TFMessage& message);
  // Yes: the plug-in claimed a result that reached the root screen.
  virtual bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type,
                                      int result, base::Value arg);

  // --- class-side registry ---
  // Registers the class-side object of a plug-in class under extensionName(); a second
  // registration of a name replaces the first. Ignores null.
  static void registerExtension(std::shared_ptr<TabrinExtension> extension);
  // The class-side object of a plug-in class, or null when the class is no plug-in.
  static std::shared_ptr<TabrinExtension> named(std::string_view className);
  static void unregisterAllForTesting();
};
