/*
 * Converts a theater channel between server JSON, "_channel" rows, a request body and a record.
 * Text fields are driven by tables, one for reading and one for the smaller set that an edit may
 * send, while the integer counters have a table of their own because the text tables cannot hold
 * them. parseServerDictionary prepares a server channel for storage, and channelWithDAODictionary
 * builds the record from what is read back, including its programmes and their videos. A third
 * table answers valueForKey by member name.
 */
#include "TabrinData/DataModel/DMChannel.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMChannel, DMObject)

namespace {

using ChannelField = RecordField<DMChannel>;
const ChannelField kChannelFields[] = {
    {&DMChannel::channel_id, "id", "_channel_id"},
    {&DMChannel::group_id, "group_id", "_channel_group_id"},
    {&DMChannel::channel_name, "channel_name", "_channel_channel_name"},
    {&DMChannel::channel_url, "channel_url", "_channel_channel_url"},
    {&DMChannel::cover, "cover", "_channel_cover"},
    {&DMChannel::channel_description, "description", "_channel_description"},
    {&DMChannel::time, "time", "_channel_time"},
    {&DMChannel::update_time, "update_time", "_channel_update_time"},
};

// The request body, and the partial row of an edit.
const ChannelField kChannelBody[] = {
    {&DMChannel::channel_id, "id", "_channel_id"},
    {&DMChannel::group_id, "group_id", nullptr},
    {&DMChannel::channel_name, "channel_name", "_channel_channel_name"},
    {&DMChannel::cover, "cover", "_channel_cover"},
    {&DMChannel::time, "time", nullptr},
    {&DMChannel::update_time, "update_time", nullptr},
    {&DMChannel::channel_description, "description", "_channel_description"},
};

// Keys here are the member names and not the server's: the id is asked for as "channel_id" rather
// than "id", the description as "channel_description" rather than "description".
const ChannelField kChannelNames[] = {
    {&DMChannel::channel_id, "channel_id", nullptr},
    {&DMChannel::group_id, "group_id", nullptr},
    {&DMChannel::channel_name, "channel_name", nullptr},
    {&DMChannel::cover, "cover", nullptr},
    {&DMChannel::channel_description, "channel_description", nullptr},
    {&DMChannel::channel_url, "channel_url", nullptr},
    {&DMChannel::time, "time", nullptr},
    {&DMChannel::update_time, "update_time", nullptr},
};

// Ties an int member to its server key and column, so that both conversions and valueForKey can
// loop over the same list.
struct Counter {
  int DMChannel::*member;
  const char* serverKey;
  const char* column;
};
const Counter kCounters[] = {
    {&DMChannel::member_count, "member_count", "_channel_member_count"},
    {&DMChannel::popular, "popular", "_channel_popular"},
};

}  // namespace

void DMChannel::convertFromServiceDictionary(const base::Value& dic) {
  record_fields::read<DMChannel>(*this, kChannelFields, &ChannelField::serverKey, dic);
  // The counters are assigned on every conversion, whether or not the dictionary names them.
  for (const auto& c : kCounters) this->*(c.member) = dic[c.serverKey].intValue();
  const base::Value ownerDic = dic["owner"];
  // The check keeps a reply without an owner object from replacing a known owner with an empty
  // one.
  if (ownerDic.isDictionary()) {
    owner = UserInfo::userInfoWithUserID(record_fields::textOf(ownerDic["id"]),
                                         record_fields::textOf(ownerDic["name"]),
                                         record_fields::textOf(ownerDic["avatar"]));
  }
}

void DMChannel::convertFromDBDictionary(const base::Value& row) {
  record_fields::read<DMChannel>(*this, kChannelFields, &ChannelField::column, row);
  for (const auto& c : kCounters) this->*(c.member) = row[c.column].intValue();
  // There is no check as in the server form, so a reused record cannot keep the owner of an
  // earlier row.
  owner = UserInfo::userInfoWithUserID(record_fields::textOf(row["_channel_owner_id"]),
                                       record_fields::textOf(row["_channel_owner_name"]),
                                       record_fields::textOf(row["_channel_owner_avatar"]));
}

base::Value DMChannel::jsonDictionary() const {
  return record_fields::write<DMChannel>(*this, kChannelBody, &ChannelField::serverKey);
}

base::Value DMChannel::valueForKey(const std::string& key) const {
  base::Value text;
  // The lookup goes from text fields to counters to the owner, and a key found in none of them is
  // left to the base class. The result tells whether the key is known; the value itself arrives in
  // text.
  if (record_fields::textNamed<DMChannel>(*this, kChannelNames, key, text)) return text;
  for (const auto& c : kCounters)
    if (key == c.serverKey) return base::Value(this->*(c.member));
  // A channel without an owner answers nil instead of wrapping a null pointer.
  if (key == "owner") return owner ? base::Value(owner) : base::Value();
  return valueForUndefinedKey(key);
}

std::string DMChannel::hlsURL() const {
  // No slash is put between host and path: a channel_url of "live/7" adds exactly
  // "live/7/index.m3u8" to the host, so one of the two has to bring the separator.
  return base::format("%@%@/index.m3u8", base::Settings::getString("download_host"), channel_url);
}

base::Value DMChannel::parseServerDictionary(const base::Value& dic, bool hot) {
  // The additions go into a copy that keeps all server keys.
  base::Value row = dic.copy();
  const base::Value ownerDic = dic["owner"];
  // The owner's values are lifted out of the nested object under unprefixed names, unlike the
  // "_channel_owner_id" family that convertFromDBDictionary reads.
  CampusSingleton::addObject(ownerDic["id"], "owner_id", row);
  CampusSingleton::addObject(ownerDic["name"], "owner_name", row);
  CampusSingleton::addObject(ownerDic["avatar"], "owner_avatar", row);
  if (hot) {
    const base::Value list = dic["schedule_list"];
    // An empty or absent list leaves the programme id out, while the hot flag below is still set.
    if (list.isArray() && list.count() > 0) {
      CampusSingleton::addObject(list[0]["id"], "_channel_hot_schedule_id", row);
    }
  }
  // Written for both cases, so a channel that is not hot carries an explicit 0.
  row.set("_channel_hot", base::Value(hot ? 1 : 0));
  return row;
}

base::Value DMChannel::updateChangeDic(const DMChannel& channel) {
  // The body table has no column for group_id, time and update_time, so the partial row can hold
  // only the id, name, cover and description.
  return record_fields::write<DMChannel>(channel, kChannelBody, &ChannelField::column);
}

std::shared_ptr<DMSchedule> DMChannel::scheduleWithDAODictionary(const base::Value& dic) {
  auto schedule = base::make<DMSchedule>();
  schedule->convertFromDBDictionary(dic);
  // This comes after the row conversion, so the plain "channel_id" key decides the final value.
  schedule->channel_id = record_fields::textOf(dic["channel_id"]);
  const base::Value videoRow = dic["video"];
  // A programme without a video row gets no DMVideo from here.
  if (videoRow.isDictionary()) {
    schedule->video = base::make<DMVideo>();
    schedule->video->convertFromDBDictionary(videoRow);
  }
  return schedule;
}

std::shared_ptr<DMChannel> DMChannel::channelWithDAODictionary(const base::Value& dic) {
  auto channel = base::make<DMChannel>();
  channel->convertFromDBDictionary(dic);
  // Programmes are appended to a newly made channel in the order of the list; entries that are not
  // dictionaries are skipped.
  if (auto list = dic["schedule_list"].arrayRef()) {
    for (const auto& s : *list) {
      if (s.isDictionary()) channel->schedule_list.push_back(scheduleWithDAODictionary(s));
    }
  }
  return channel;
}
