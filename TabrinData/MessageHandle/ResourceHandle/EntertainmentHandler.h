// The news channels' pages (entertainment channels and school news) in "_entertainment":
// every item of a page gets the layout code the news list draws it with ("show_type"), the
// picture items are moved to fixed places of the page, and the page is stored (a first page
// in place of the stored items of its channel). It also answers the reads of the stored items
// and sends the user's label subscriptions through the outbox.
//
// Layout codes: "6" head picture, "1"/"3" a row of its own, "2"/"4"/"5" half-width cells,
// "0" an item of a plain news page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class EntertainmentDAO;

class EntertainmentHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(EntertainmentHandler)

 public:
  static constexpr std::size_t kFirstPageLimit = 17;
  static constexpr std::size_t kLaterPageLimit = 16;

  EntertainmentHandler();
  ~EntertainmentHandler() override;
  // The label subscriptions of a news type: POST "/<user>/information/<type>/setting".
  void initWithUploadData(const std::string& newsType);
  base::Value generateJson(const base::Value& resource) override;

  // A first page (a plain page for 700333); reported as `type`. The flag is not used.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // A later page: nothing is deleted.
  void saveMoreDataFromDic(const base::Value& dic, int type, bool refresh);
  // The head item of a channel replaces the channel's stored head.
  void saveHeadFromDic(const base::Value& item, int type, bool refresh);

  base::Value getNewsDataByCid(const base::Value& cid);
  base::Value getNewsDataByGroupID(const base::Value& groupId);
  base::Value getFirstNewsData(const base::Value& showType);

  // The school the page was fetched for, put into every row of a page.
  const std::string& group_id() const { return groupId_; }
  void setGroup_id(std::string groupId) { groupId_ = std::move(groupId); }

  // The rows of a page laid out as a first or a later page (exposed for the layout's tests).
  static base::Value layoutPage(const base::Value& items, bool firstPage);

 private:
  void save(base::Value rows, int type);

  std::shared_ptr<EntertainmentDAO> dao;
  std::string groupId_;
};
