// What the channel page's tabs read from outside: a chat line's row (the sender's name and the
// text in message markup, the special emoticons as JSON text) made into the line's markup and
// height; a member's row made into the name's XHTML (the name escaped, so the markup always
// parses); and a server channel with its programmes and videos through the theater records'
// conversions. Never a crash; heights never negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "UI/Common/Views/TTTabrinStyledTextParser.h"
#include "UI/Theater/Views/ChannelChatCell.h"
#include "UI/Theater/Views/ChannelMemberCell.h"
#include "UI/Theater/Views/ScheduleCell.h"
#include "fuzz/FuzzSupport.h"

namespace {

void readChatLine(const base::Value& row) {
  const ChannelChatCell::Content content = ChannelChatCell::contentOfRow(row);
  const std::string text = row["_groups_chat_text"].stringValue();
  if (content.markup.find(text) == std::string::npos) std::abort();
  if (ChannelChatCell::cellHeightWithData(row, 320) < 30) std::abort();
}

void readMember(const base::Value& row) {
  const std::string markup = ChannelMemberCell::markupOfMember(row, row["host"].stringValue());
  auto parser = base::make<TTTabrinStyledTextParser>();
  if (!parser->parseXHTML(markup)) std::abort();
}

void readChannel(const base::Value& server) {
  for (bool hot : {false, true}) {
    const base::Value row = DMChannel::parseServerDictionary(server, hot);
    auto stored = DMChannel::channelWithDAODictionary(row);
    if (!stored) std::abort();
  }
  auto channel = base::make<DMChannel>();
  channel->convertFromServiceDictionary(server);
  (void)channel->jsonDictionary();
  (void)channel->hlsURL();
  server["schedule_list"].forEachItem([&server](const base::Value& s) {
    const base::Value row = DMSchedule::parseServerDictionary(s, server["id"]);
    auto schedule = DMChannel::scheduleWithDAODictionary(row);
    schedule->convertFromServiceDictionary(s);
    (void)schedule->getDurationStr();
    (void)ScheduleCell::startText(*schedule);
    schedule->isOpen = true;
    if (ScheduleCell::cellHeight(*schedule) < ScheduleCell::kClosedHeight) std::abort();
    auto video = base::make<DMVideo>();
    video->convertFromServiceDictionary(s["video"]);
    video->convertFromDBDictionary(video->convertToDBDic());
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const base::Value input = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!input.isDictionary()) return 0;
  readChatLine(input["chat"].isDictionary() ? input["chat"] : input);
  readMember(input["member"].isDictionary() ? input["member"] : input);
  readChannel(input["channel"].isDictionary() ? input["channel"] : input);
  fuzz::drainMainLoop();
  return 0;
}
