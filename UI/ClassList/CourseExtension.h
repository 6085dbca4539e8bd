// The timetable plug-in (id 8, task types 800001-800018). It creates "_course", marks the course
// pages and the course-photo list as plain GETs, does the course and course-photo work of the
// other types (stores, reads, outbox writes and deletes), and follows up at the root every
// course page that no screen claimed: the page is stored and the next older page asked for.
// It keeps no state.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class CourseExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 8;
  static constexpr int kPageLimit = 20;

  std::string extensionName() const override { return "CourseExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;

  // What the root makes of a course page (800001 or 800002) and its result code.
  struct PageFollowUp {
    base::Value courses;  // the page's courses to store (nil: none)
    std::string owner;    // the owner of the list (the last path segment of the request)
    // The older page to ask for next; "" ends the run: a failure, an empty page, a page
    // that says it is the last, or a cursor that is missing or did not move.
    std::string nextPageURL;
  };
  static PageFollowUp followUpOfPage(int result, const base::Value& reply);
  // The owner whose photos a course-photo reply lists (the segment after "myspace" and before
  // "messages" of its request URL); "" when the URL has no such segments.
  static std::string photoOwnerOf(const base::Value& reply);
  // A stored row of another user's course as the copy sends it: without its id and owner, which
  // the server gives anew.
  static base::Value copiedRow(const base::Value& row);
};
