// The five topics of the youth-games posting campaign: what the board's rows show, which page of
// posts a topic wall lists, and the tag a post written for the topic carries. The row index is
// the topic index.
#pragma once

#include <cstddef>

struct CampaignTopic {
  const char* title;       // the board row's and the wall's title
  const char* icon;        // the board row's picture
  unsigned char red, green, blue;  // the board row's strip
  const char* tagId;       // the composer's campaign tag
  const char* tagTitle;
  int page;                // the server's homepage number of the topic's posts
  int messageType;         // the message type of the topic's posts

  static constexpr std::size_t kCount = 5;
  // The topic at `index`; nullptr outside 0 to 4.
  static const CampaignTopic* at(int index);
  // The post message type of a homepage number (20 to 24), 0 for any other.
  static int messageTypeOfPage(int page);
};
