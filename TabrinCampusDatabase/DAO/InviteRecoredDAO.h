// The table object of "_invite_record": the people the user invited by SMS, with what each
// invitation earned. A row belongs to one account: the owner "_invite_record_current_userId" is
// part of the key with the mobile number, so two accounts on one device each keep their record
// of the same number.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class InviteRecoredDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_invite_record";
  InviteRecoredDAO() : BaseDAO(kTableName) {}

  // The table as the app creates it, keyed by (owner, mobile).
  static const char* createTableSQL();
  // Creates the table when missing; one made when the mobile alone was the key is rebuilt under
  // the new key and keeps its rows. For the core's start-up statements.
  static bool createTable(TFDatabase& db);

  // The local row of an SMS invitation just sent, written on the database queue: a number the
  // account has no record of gets one (not joined, id "0"); a record it has, which the server's
  // list may have filled, is kept and only takes the contact's name when it has none. `type` is
  // reported when done.
  void saveSentInvitation(const std::string& user, const std::string& mobile, const std::string& name, int type);
};
