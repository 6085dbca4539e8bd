// One part-time job offer as a vertical timeline: the title, then one entry per fact (company,
// industry, type, size, job, pay, education, experience, openings, place, hours, description,
// contact person, contact number, publication time) under a date block with the publication
// day.
//
// The list carries only an offer's summary fields. An offer without its publication time is
// fetched ("/<user>/information/<id>", 700517); the reply's "response" is a JSON text whose
// "content" fills the record, which is written back (700518). The record is the list's own, so
// reopening the offer from the same list asks nothing. A reply for another offer, "null", or
// one that does not parse leaves the page as it is.
//
// A contact number given as an HTML picture shows that picture (120 x 20) instead of text.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMPartTimeJob;
class TimeView;
namespace ui {
class ScrollView;
}

class PartTimeJobDetailController : public TabrinContainerController {
  BASE_DECLARE_CLASS(PartTimeJobDetailController)

 public:
  static constexpr int kTimelineTag = 100;
  static constexpr double kTimelineX = 40;
  static constexpr double kMarkerX = 30;
  static constexpr double kMarkerSide = 20;
  static constexpr double kPictureWidth = 120;
  static constexpr double kPictureHeight = 20;
  static constexpr const char* kMarkerImage = "common_circle";
  static constexpr const char* kMarkerHighlightedImage = "common_circle_highlighted";
  static constexpr const char* kPubtimePattern = "MM-dd HH:mm";

  PartTimeJobDetailController();
  ~PartTimeJobDetailController() override;

  // Keeps the record; without its publication time, asks the server for the whole offer.
  void initWithPartTimeJob(std::shared_ptr<DMPartTimeJob> job);
  std::string offerURL() const;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Fills the record from a "content" object, writes it back and redraws.
  void updateData(const base::Value& content);
  // The cleaned text under a key; "" when it is missing or not text.
  static std::string valueForJsonKey(const std::string& key, const base::Value& dic);
  // The "content" of a reply whose "response" text is the offer `infoId`; nil for any other
  // reply (no "response", "null", a text that is no JSON object, another offer's id).
  static base::Value contentOfReply(const base::Value& reply, const std::string& infoId);
  // Every field the offer's content names, cleaned; a missing or non-text value empties it.
  static void fillFromContent(DMPartTimeJob& job, const base::Value& content);
  void updateTimeView();
  void updateViews();

  // The timeline's pieces; each answers the origin of the next one.
  gfx::Point addTitle(const std::string& title, gfx::Point origin);
  gfx::Point addTitle(const std::string& title, const std::string& content, gfx::Point origin, bool highlighted);
  gfx::Point addTitleWithImage(const std::string& title, const std::string& imageURLString, gfx::Point origin,
                               bool highlighted);

  const std::shared_ptr<DMPartTimeJob>& parttimeJob() const { return parttimeJob_; }
  const std::shared_ptr<TimeView>& timeView() const { return timeView_; }
  const std::shared_ptr<ui::ScrollView>& infoScroller() const { return infoScroller_; }
  const std::shared_ptr<ui::View>& infoView() const { return infoView_; }

 private:
  // The title label at the entry's origin and its marker; the y under the title line.
  double addEntryTitle(const std::string& title, gfx::Point origin, bool highlighted);

  std::shared_ptr<DMPartTimeJob> parttimeJob_;
  std::shared_ptr<TimeView> timeView_;
  std::shared_ptr<ui::ScrollView> infoScroller_;
  std::shared_ptr<ui::View> infoView_;
};
