// The master-and-disciple plug-in (id 6, task types 600001-600024 and the master-rank types
// 700589-700592). It creates "_task_userInfo", marks the grab list, the journey lists, their
// counts, a task's progress and the master-rank pages as plain GETs, does the local work of the
// store (the disciples' conversations, the journey's tasks and their partners' latest messages,
// a task's delete, the saves of the journey and of the rank pages), and follows up at the root:
// the grab refusals are toasted, the grab board is switched off and on, a finished task shows
// its pop-up, a journey page is stored, a progress reply updates its task's counters and the
// user's own master rank is remembered. It keeps no state.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class MasterDiscipleExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 6;
  // The grab refusals the root shows.
  static constexpr int kGrabQuotaFull = 434;
  static constexpr int kGrabBlocked = 435;
  static constexpr int kGrabAlreadyTasked = 436;
  static constexpr const char* kGrabQuotaFullText = "该用户被抢名额已满~";
  static constexpr const char* kGrabBlockedText = "该用户屏蔽了你~";
  static constexpr const char* kGrabAlreadyTaskedText = "您已与该用户建立了任务关系~";

  std::string extensionName() const override { return "MasterDiscipleExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;

  // The completion state a journey reply lists: the "status" query value of its request.
  static std::string stateOfJourneyReply(const base::Value& reply);
  // The partner a progress reply is about: the second-to-last path segment of its request.
  static std::string partnerOfProgressReply(const base::Value& reply);
  // The toast of a refused grab; "" for any other result.
  static std::string grabRefusalText(int result);
};
