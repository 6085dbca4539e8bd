// The look of the bundled pictures as the artwork's manifest records it (how each picture was
// drawn: an icon, a photograph, a text, a plain shape, a drawing of its own). Two faults that
// a screen shows without any test of its behaviour failing: a picture that stands in for an
// icon as a plain shape or a lone letter (a counter's plain disc, a hollow square for a crop
// button), and two actions of one screen that wear the same face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"
#include "UI/Activity/Controllers/ActiveDetailNewController.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/Weibo/Controllers/SharePadController.h"
#include "tools/artwork/icon_table.h"

namespace artwork_looks_test {

// One picture as the manifest has it.
struct Drawn {
  double width = 0;
  double height = 0;
  std::string kind;     // "icon", "emoji", "photograph", "text", "shape", "drawing"
  std::string letters;  // of a text
  std::string ground;   // of a badge with a word: its colour and its letters' ("rrggbb")
  std::string ink;
};

std::map<std::string, Drawn> readManifest() {
  std::map<std::string, Drawn> pictures;
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  if (!root || !*root) return pictures;
  std::ifstream in(std::string(root) + "/Resources/asset-manifest.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const base::Value images = base::Json::parse(text)["images"];
  images.forEachEntry([&](std::string_view name, const base::Value& entry) {
    pictures[std::string(name)] = {entry["width"].doubleValue(), entry["height"].doubleValue(),
                                   entry["drawn"].stringValue(), entry["letters"].stringValue(),
                                   entry["ground"].stringValue(), entry["ink"].stringValue()};
  });
  return pictures;
}

using artwork::iconRowFor;

bool isListedPlainShape(const std::string& name) {
  for (const char* listed : artwork::kPlainShapes) {
    if (name == listed) return true;
  }
  return false;
}

// Why a picture is a placeholder rather than the picture it should be; empty when it is fine.
std::string placeholderFault(const std::string& name, const Drawn& drawn) {
  if (drawn.kind == "icon" && !iconRowFor(name)) {
    return "is drawn as an icon the icon table no longer has (draw the artwork again)";
  }
  if (drawn.kind == "shape") {
    // A picture its screen names as a picture or an icon ("..._image", "...Icon") is one at any
    // size short of a line, unless its name says it is a ground: a counter's capsule wider than
    // 64 points with a plain blank where its icon belongs is not a ground.
    const auto endsWith = [&](std::string_view end) { return std::string_view(name).ends_with(end); };
    const bool namedAsPicture = (endsWith("_image") || endsWith("Image") || endsWith("_icon") || endsWith("Icon")) &&
                                name.find("bg") == std::string::npos && name.find("Bg") == std::string::npos;
    const bool groundBySize = std::min(drawn.width, drawn.height) <= 4 ||
                              (!namedAsPicture && (drawn.width > 64 || drawn.height > 64));
    if (!groundBySize && !isListedPlainShape(name)) {
      return "is a plain shape standing in for a picture: give it a row in tools/artwork/icon_table.h "
             "(or list it in kPlainShapes if it is a ground, frame or dot on purpose)";
    }
  }
  if (drawn.kind == "text" && drawn.letters.size() == 1 && std::isalpha(static_cast<unsigned char>(drawn.letters[0]))) {
    return "is a letter tile \"" + drawn.letters + "\" standing in for an icon";
  }
  return {};
}

TEST(ArtworkLooksTest, APlaceholderIsToldFromAGroundAnIconOrAText) {
  const struct {
    const char* name;
    Drawn drawn;
    bool fault;
  } kCases[] = {
      {"commentImage", {12, 11, "shape"}, true},          // a counter's plain disc
      {"a_hollow_square_button", {24, 24, "shape"}, true},  // not listed as a ground
      {"Credits_item_badge", {34, 34, "text", "S"}, true},  // a lone letter
      {"space_level", {28, 14, "shape"}, false},          // a listed ground under a level's text
      {"nav_bgView", {320, 44, "shape"}, false},          // a ground by its size
      {"topic_comment_image", {74, 30, "shape"}, true},   // a counter's capsule without its icon
      {"home_nav_bg_image", {320, 64, "shape"}, false},   // a ground named as one
      {"space_seperateLine", {300, 1, "shape"}, false},   // a line by its size
      {"reportBtn", {50, 26, "text", "举报"}, false},      // a button's word
      {"rank_1", {26, 36, "text", "1"}, false},           // a number
      {"loveImage", {12, 11, "icon"}, false},             // an icon with its row
      {"no_such_icon_row", {12, 11, "icon"}, true},       // a manifest older than the table
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(!placeholderFault(c.name, c.drawn).empty(), c.fault) << c.name;
  }
}

TEST(ArtworkLooksTest, NoBundledPictureFallsBackToAPlaceholderShape) {
  const std::map<std::string, Drawn> pictures = readManifest();
  ASSERT_GT(pictures.size(), 1000u) << "the manifest was read";
  ASSERT_EQ(pictures.at("loveImage").kind, "icon") << "the manifest records how each picture is drawn";
  for (const auto& [name, drawn] : pictures) {
    const std::string fault = placeholderFault(name, drawn);
    EXPECT_TRUE(fault.empty()) << name << " " << fault;
  }
  // The list of grounds names only pictures that are drawn as plain shapes, so it stays true.
  for (const char* listed : artwork::kPlainShapes) {
    const auto it = pictures.find(listed);
    EXPECT_TRUE(it != pictures.end() && it->second.kind == "shape") << listed << " is listed in kPlainShapes";
  }
}

// WCAG's contrast ratio of two colours written "rrggbb".
double contrast(const std::string& a, const std::string& b) {
  const auto luminance = [](const std::string& hex) {
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    const auto channel = [](unsigned long v) {
      const double c = static_cast<double>(v) / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ArtworkLooksTest, TheWordOfEveryBadgeReadsOnIt) {
  EXPECT_NEAR(contrast("ffffff", "000000"), 21.0, 0.01);
  EXPECT_LT(contrast("ffffff", "f0ad4e"), 4.5) << "white on light orange, as the badges were";
  const std::map<std::string, Drawn> pictures = readManifest();
  int badges = 0;
  for (const auto& [name, drawn] : pictures) {
    if (drawn.ground.empty()) continue;
    ++badges;
    ASSERT_EQ(drawn.ink.size(), 6u) << name;
    EXPECT_GE(contrast(drawn.ground, drawn.ink), 4.5) << name << " \"" << drawn.letters << "\": " << drawn.ink
                                                       << " on " << drawn.ground;
  }
  EXPECT_GT(badges, 100) << "the manifest records the badges' colours";
}

// The face a picture shows: its icon (on its ground), else its letters, else the picture itself.
std::string faceOf(const std::string& picture, const std::map<std::string, Drawn>& pictures) {
  if (const artwork::IconRow* row = iconRowFor(picture)) return std::string("icon ") + row->icon;
  const auto it = pictures.find(picture);
  if (it != pictures.end() && it->second.kind == "text") return "letters " + it->second.letters;
  return "picture " + picture;
}

struct Item {
  std::string action;
  std::string picture;
};

// Each face that two different actions of one table share.
std::vector<std::string> sharedFaces(const std::vector<Item>& items, const std::map<std::string, Drawn>& pictures) {
  std::map<std::string, std::set<std::string>> actionsByFace;
  for (const Item& item : items) actionsByFace[faceOf(item.picture, pictures)].insert(item.action);
  std::vector<std::string> shared;
  for (const auto& [face, actions] : actionsByFace) {
    if (actions.size() < 2) continue;
    std::string line = face + ":";
    for (const std::string& action : actions) line += " " + action;
    shared.push_back(line);
  }
  return shared;
}

TEST(ArtworkLooksTest, TwoActionsThatShareAFaceAreFound) {
  const std::map<std::string, Drawn> pictures = readManifest();
  ASSERT_FALSE(pictures.empty());
  // Two names of one icon are one face; one picture shown for one action twice is not a fault.
  EXPECT_EQ(sharedFaces({{"voice message", "pm_pttButton"}, {"push-to-talk", "send_message_record"}}, pictures).size(),
            1u);
  EXPECT_EQ(sharedFaces({{"players", "major_activity_menu_look_player"}, {"sign-ups", "major_activity_menu_look_player"}},
                        pictures)
                .size(),
            1u);
  EXPECT_TRUE(sharedFaces({{"type", "pm_writeButton"}, {"type", "pm_textIcon"}}, pictures).empty());
}

TEST(ArtworkLooksTest, EachScreensItemsHaveAFaceEach) {
  const std::map<std::string, Drawn> pictures = readManifest();
  ASSERT_FALSE(pictures.empty());
  std::vector<Item> hub;
  for (const ActiveDetailNewController::ItemLook& look : ActiveDetailNewController::itemLooks()) {
    hub.push_back({"item " + std::to_string(look.tag) + " " + look.title, look.picture});
  }
  ASSERT_GE(hub.size(), 17u);
  std::vector<Item> chatBar;
  for (const SendMessageBox::ActionPicture& action : SendMessageBox::actionPictures()) {
    chatBar.push_back({action.action, action.picture});
  }
  ASSERT_GE(chatBar.size(), 10u);
  // The side menu and the home's quick-launch grid: one entry per app component.
  std::vector<Item> sideMenu;
  std::vector<Item> quickLaunch;
  for (unsigned type = 1; type <= 0xffff; ++type) {
    const auto component = static_cast<std::uint16_t>(type);
    if (!RearSubMenuItem::hasRecordForComponentType(component)) continue;
    const auto item = RearSubMenuItem::makeRearSubMenuItemWithComponentType(component);
    if (!item->normalImageName.empty()) sideMenu.push_back({item->title, item->normalImageName});
    if (!item->quickLaunchImageName.empty()) quickLaunch.push_back({item->title, item->quickLaunchImageName});
  }
  ASSERT_GE(sideMenu.size(), 20u);
  std::vector<Item> sharePad;
  for (const SharePadController::Target& target : SharePadController::targets()) {
    sharePad.push_back({target.title, target.image});
  }
  for (const auto& [screen, items] : {std::pair{"the activity hub", &hub}, std::pair{"the chat's input bar", &chatBar},
                                      std::pair{"the side menu", &sideMenu}, std::pair{"the quick-launch grid", &quickLaunch},
                                      std::pair{"the share sheet", &sharePad}}) {
    for (const Item& item : *items) EXPECT_TRUE(pictures.count(item.picture)) << screen << ": " << item.picture;
    for (const std::string& shared : sharedFaces(*items, pictures)) ADD_FAILURE() << screen << " " << shared;
  }
}

}  // namespace artwork_looks_test
