// The contest plug-in (id 20, task types 2000001-2000077). It marks the contest's list and
// lookup types as plain GETs, does the local work of the others (reads of
// "_singer_activity_space", the sign-up feature's upload and enrolment handlers, deletes
// through the outbox, follows, plays, canvassing and praises sent at once, contest gifts), and
// finishes at the root what needs a save or a toast: the contestants' post lists are stored,
// vote, canvass, delete and enrolment outcomes are told, and an unclaimed "open a contestant's
// page" (2000075) asks which list of the page to show (2000074).
//
// It also holds the table of contest templates: which media a sign-up takes and which kinds of
// works a contestant shows, as a capability mask per template id; 0 is a template this build
// does not know, which the home takes as "a newer version is needed".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/TabrinExtension.h"

class SingerCompetitionExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 20;
  static constexpr int kSingerActivityType = 207;
  // Capability bits: the media a sign-up asks for, and the kinds of works.
  static constexpr std::int32_t kSignUpPhoto = 0x1;
  static constexpr std::int32_t kSignUpSong = 0x2;
  static constexpr std::int32_t kSignUpVideo = 0x4;
  static constexpr std::int32_t kPhotoWorks = 0x400;
  static constexpr std::int32_t kMusicWorks = 0x800;
  static constexpr std::int32_t kVideoWorks = 0x1000;

  std::string extensionName() const override { return "SingerCompetitionExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;

  // The template table: template id -> mask, 52 entries, built once.
  static const std::map<int, std::int32_t>& activityCapbilityMap();
  // The mask of a template given as a number or a text (its integer value); 0 for nil or a
  // template the table does not hold.
  static std::int32_t activityCapbilityForTemplate(const base::Value& templateId);

  // Whether a 2000077 result answers the text request of this activity type and flag: the
  // request URL's path ends with "/telecom/message/<type>" and its "flag" reads as `flag`.
  static bool checkTelecomMessageArg(const base::Value& arg, int activityType, int flag);
  // The reply's "response" text with "{name}" filled with the current student's name and, when
  // a friend name is given, "{friend_name}" with it.
  static std::string telecomMessageFromArg(const base::Value& arg,
                                           const std::optional<std::string>& friendName = std::nullopt);

  // The toast shown for a refused enrolment check without a reason of the server's.
  static constexpr const char* kEnrolCheckFailed = "暂时无法报名,请稍后再试";
};
