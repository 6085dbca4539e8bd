// The home information: the server's summary of the signed-in user's corner of the network
// (visitors, relations, commendations, the last visitor or a recommended person). Only the
// reply dictionary is ever stored; a record is rebuilt from it each time, so archiving a
// record keeps nothing.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Visitor;

class HomePage : public base::Object {
  BASE_DECLARE_CLASS(HomePage)

 public:
  base::Value all;
  base::Value after;
  base::Value before;
  base::Value coverResId;
  base::Value campusSpaceMessage;  // never filled
  base::Value news;                // never filled
  base::Value spaceMessgaeArr;     // never filled
  base::Value images;              // never filled
  base::Value novels;              // never filled
  base::Value visitorCount;
  base::Value commendationCount;
  base::Value spaceCount;
  base::Value surroundCount;
  base::Value relationCount;
  base::Value schoolUserCount;
  std::shared_ptr<Visitor> visitor;      // the recommended person when the reply has one
  std::shared_ptr<Visitor> recommender;  // "recommended"

  // The record of a stored reply ({"homePage": {...}}); null without "homePage".
  static std::shared_ptr<HomePage> fromReply(const base::Value& reply);

  // The record's coding is empty: encoding writes nothing, decoding gives no record.
  static base::Value encode(const HomePage& page);
  static std::shared_ptr<HomePage> decode(const base::Value& archive);
};
