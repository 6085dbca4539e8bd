// The current user's goods from the credits store, kept in "_goods": lists saved from the
// server (a refresh first clears the band of kinds the list belongs to: 0-10 titles, 11-20
// items and emoticons, 21-30 gifts; type 20 is an item), single items saved, and the synchronous reads of the store
// screens and the emoticon picker.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class CreditsTitleDAO;

class CreditsTitlesHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(CreditsTitlesHandler)

 public:
  CreditsTitlesHandler();
  ~CreditsTitlesHandler() override;

  // "goodsList" "list" of the reply; reported as 700398.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // One CreditsItem object, saved without a report.
  void saveItems(const base::Value& item);

  // Arrays of CreditsItem objects, and their counts.
  base::Value getTitleByType(int goodsType);
  base::Value getTitleBetween(const base::Value& range);
  int getTitleCount(int goodsType);
  int getTitleCountBetween(const base::Value& range);
  // The enabled emoticons and items (kinds 11 to 20 but 14) as "_goods" rows.
  base::Value getAllEmo();
  // The user's goods among the special emoticons picked since the last check (their ids are
  // the keys of the session's dictionary, which is emptied first); nil when none were picked.
  base::Value filteEmo();

 private:
  std::shared_ptr<CreditsTitleDAO> dao;
};
