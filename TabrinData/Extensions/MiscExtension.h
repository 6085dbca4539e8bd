// The core plug-in (id 7, first in load order): creates the core tables and triggers each
// time the database opens (with the personal-message tables until their own plug-in exists),
// and looks after the school list (the import of the bundled list, its plain GET of changes,
// the read of the schools shown by the school picker, and storing the server's changes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinExtension.h"

class MiscExtension : public TabrinExtension {
 public:
  static constexpr int kLoadSchoolListMessage = ::kTaskMsgLoadSchoolList;  // import the bundled school list
  static constexpr int kSchoolChangesMessage = ::kTaskMsgSchoolChanges;  // GET of the school changes
  static constexpr int kSchoolsSavedMessage = ::kTaskMsgSchoolChangesSaved;   // the changes are stored
  static constexpr int kReadSchoolsMessage = ::kTaskMsgReadSchools;    // read the schools not disabled

  std::string extensionName() const override { return "MiscExtension"; }
  int extensionID() const override { return 7; }

  // The 44 core tables and 2 triggers, in order, one statement at a time; results ignored
  // (on an existing database the two triggers fail harmlessly); then the borrowed tables.
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type,
                              int result, base::Value arg) override;

  // The core schema statements in the order they run.
  static const std::vector<std::string>& coreSchemaStatements();

  // Turns a school name or a friend's alias into its pinyin search key; the converter is the
  // pinyin tables' (FullPinyin::stringByMixingWithPinyin) unless another one is set.
  static void setPinyinConverter(std::function<std::string(const std::string&)> converter);
  static std::string mixedPinyin(const std::string& name);
};
