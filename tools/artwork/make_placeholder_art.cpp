// Draws the project's artwork into Resources/ (PNG, "@2x" at scale 2) and writes
// Resources/asset-manifest.json with each image's natural size in points: the control and menu
// pictures are icons of the Material Design icons font (the table in icon_table.h says which),
// the launch screen and the app's mark are drawn here, and grounds, frames, bubbles and badges
// are drawn as the table below gives their shapes. With --demo-files DIR it writes the demo
// download host's sample pictures into DIR instead: photographs and avatars cut from free
// photographs that Debian packages ship, with their licences in DIR/LICENSES.txt.
//
// The pictures are committed; run this again only when a list or a size changes:
//   cmake --build <build> --target make-artwork
//   scripts/install-deps --artwork   (the icon font and the photographs it draws from)
//   <build>/make-artwork Resources
//   <build>/make-artwork --demo-files tools/demo-server/fixtures/files

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Graphics/ToneCurveFile.h"
#include "tools/artwork/icon_table.h"

#include <cairo.h>
#include <csetjmp>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <png.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace {

struct Art {
  const char* name;
  double width;
  double height;
  unsigned rgb;   // main colour
  int shape;      // 0 rect, 1 rounded rect, 2 circle, 3 chevron, 4 plus, 5 ring, 6 person,
                  // 7 ringed dot, 8 badge with text, 9 play mark, 10 glyph, 11 plus sign only,
                  // 12 rounded frame, 13 thin rounded frame,
                  // 15 right-pointing chevron, 16 check mark, 17 ruled paper, 18 ring with a
                  // glyph, 19 dimmed screen with a hint line, 20 left-pointing triangle,
                  // 21 white rounded card under a coloured band over its top half,
                  // 22 control strip with two labelled halves along its bottom ("<" or ">"
                  // darkens the left or right one), 23 round push button with a white label,
                  // 24 downward-pointing chevron, 25 band of the colour at 55% opacity,
                  // 26 the launch screen (the product's mark and name), 27 the app's mark,
                  // 28 a pin (a capsule lit from the left, with a darker rim; its middle stretches),
                  // 29 a photograph, cut from the free photographs (see writeDemoPictures),
                  // 150 a sign-in chest shut, 151 the same chest open (bands of the colour),
                  // 160 the crush page's ground, 161 the mobile-data offer's card, 162 the ball
                  // hub's map, 163 the lucky-number draw's ground, 164 the caught ball's head,
                  // 165 the task-finished pop-up's head,
                  // 30-49 the live-stream player's controls (drawPlayerArt),
                  // 50-56 the class page's pictures (drawClassArt),
                  // 60-67 the storage screen's pictures (drawStorageArt),
                  // 140-144 the broadband screen's pictures (drawBroadbandArt)
                  // 110-124 the life helper's weather and tile pictures (drawLifeArt)
                  // 70 a service tile: a rounded square in the colour with its white letter,
                  // 71 upward-pointing chevron, 72 a frame around a visitor's avatar,
                  // 73 the pull lists' arrow: a shaft with its head at the bottom,
                  // 74 the shade under a cover: the colour at its top edge fading to clear,
                  // 75 a hairline of the colour across the middle, clear above and below
  const char* text = nullptr;  // the letters of shapes 8 and 10
};

constexpr Art kArt[] = {
    // The launch pictures, shown behind the root screen until the first screen covers it.
    {"Default", 320, 480, 0x2f6fb0, 26},
    {"Default-568h", 320, 568, 0x2f6fb0, 26},
    {"common_link", 12, 26, 0x3a7bd5, 28},
    {"delete_button", 30, 30, 0xd9534f, 2},
    {"mask_View_Title", 280, 44, 0x2b2b2b, 0},
    {"TSAlertViewBackground", 284, 141, 0x1d2b4f, 1},
    {"pm_alterView", 280, 175, 0xfafafa, 1},
    {"navibar_back", 12, 21, 0xffffff, 3},
    {"Credits_add", 22, 22, 0x5cb85c, 4},
    {"space_level", 28, 14, 0xa8641c, 1},
    {"reportBtn", 50, 26, 0x8a8a8a, 8, "举报"},
    // The post browser's delete item, a post's publisher strip with its dig button, a topic's
    // comment row, and the speech bubble of a shared post with its counter icons (the dig
    // button's orange and the comment row's blue deep enough for the white words on them).
    {"space_delete", 30, 30, 0xffffff, 10, "删"},
    {"space_detail_digpost_btn", 38, 38, 0xb1620c, 2},
    {"space_detail_digpost_btn_focus", 38, 38, 0x8c4a08, 2},
    {"space_news_detail_info_bg", 40, 40, 0xf7f7f2, 1},
    {"home_topic_detail_comment_image", 74, 30, 0x1660b0, 1},
    {"tabrin_campus_space_comment_reply_write", 80, 30, 0x5cb85c, 8, "写评论"},
    {"sharedmsg_babble", 120, 60, 0xeef3f8, 1},
    {"sharedmsg_babble_touch", 120, 60, 0xd5e2ee, 1},
    {"sharedmsg_comment", 12, 12, 0x8a9aa8, 1},
    {"sharedmsg_share", 12, 12, 0x8a9aa8, 20},
    // The composers' send item and the topic form's anonymous check.
    {"send_space_btn", 44, 30, 0xffffff, 10, "发"},
    {"send_space_btn_hilight", 44, 30, 0xc8d8ee, 10, "发"},
    {"activity_info_unselect", 20, 20, 0xb0b0b0, 13},
    {"activity_info_select", 20, 20, 0x2d7ff9, 16},
    {"space_seperateLine", 300, 1, 0xdddddd, 0},
    {"send_space_file", 60, 20, 0x5bc0de, 8, "文件"},
    {"send_space_hold", 200, 34, 0x337ab7, 8, "按住 说话"},
    {"avatar_bound", 60, 60, 0xc8c8c8, 13},
    {"defaultAvatar", 60, 60, 0xb8c4cc, 6},
    {"online", 20, 20, 0x3cb95a, 7},
    {"away", 20, 20, 0xf0b429, 7},
    {"common_tag_official", 20, 20, 0x2d7ff9, 8, "V"},
    {"realname_verified", 15, 14, 0xf08c1e, 8, "R"},
    {"bg-addbutton", 40, 40, 0xe8503a, 2},
    {"bg-addbutton-highlighted", 40, 40, 0xa8321f, 2},
    {"icon-plus", 20, 20, 0xffffff, 11},
    {"icon-plus-highlighted", 20, 20, 0xdddddd, 11},
    {"nav_bgView", 320, 44, 0x2f3a45, 0},
    // The duel menu's list buttons: grounds deep enough for their white titles.
    {"main_page_show_pk_one", 270, 50, 0x2a78ca, 1},
    {"main_page_show_pk_one_focus", 270, 50, 0x1f5a98, 1},
    {"main_page_show_pk_two", 270, 50, 0x3c844f, 1},
    {"main_page_show_pk_two_focus", 270, 50, 0x2b6239, 1},
    {"main_page_show_pk_three", 270, 50, 0xb1621c, 1},
    {"main_page_show_pk_three_focus", 270, 50, 0x8a4c15, 1},
    {"campus_logo_border_image", 30, 30, 0x9aa7b0, 12},
    {"video_mark", 30, 30, 0x000000, 9},
    // The live-stream player: its bars, definition menu, side-panel tabs, lock and the
    // first full screen's gesture cue.
    {"bottomBarBack", 320, 35, 0x000000, 30},
    {"play", 25, 25, 0xffffff, 31},
    {"playLighted", 25, 25, 0xf08c1e, 31},
    {"pause", 25, 25, 0xffffff, 32},
    {"fullScreen", 25, 25, 0xffffff, 33},
    {"quitFullScreen", 25, 25, 0xffffff, 34},
    {"fullScreenDisabled", 25, 25, 0x777777, 33},
    {"movieChatInput", 30, 30, 0xffffff, 35},
    {"definitionButtonBack", 72, 40, 0x000000, 36},
    {"definationButtonSelected", 72, 40, 0xaf610c, 36},
    {"arrow", 12, 12, 0xffffff, 37},
    {"movieBack", 20, 20, 0xffffff, 38},
    {"movieplay_member", 75, 35, 0x2b2b2b, 39, "成员"},
    {"movieplay_memberselected", 75, 35, 0xf08c1e, 39, "成员"},
    {"movieplay_chat", 75, 35, 0x2b2b2b, 40, "聊天"},
    {"movieplay_chatselected", 75, 35, 0xf08c1e, 40, "聊天"},
    {"definationBack", 50, 130, 0x1e1e1e, 41},
    {"definationSelected", 46, 28, 0xf08c1e, 1},
    {"separationLine", 46, 2, 0x5a5a5a, 0},
    {"movieLock", 30, 30, 0xf08c1e, 42},
    {"movieUnlock", 30, 30, 0xffffff, 43},
    {"moviePlayGestureCue", 480, 320, 0xffffff, 44},
    {"TabrinNumber0", 30, 40, 0x966515, 10, "0"},
    {"TabrinNumber1", 30, 40, 0x966515, 10, "1"},
    {"TabrinNumber2", 30, 40, 0x966515, 10, "2"},
    {"TabrinNumber3", 30, 40, 0x966515, 10, "3"},
    {"TabrinNumber4", 30, 40, 0x966515, 10, "4"},
    {"TabrinNumber5", 30, 40, 0x966515, 10, "5"},
    {"TabrinNumber6", 30, 40, 0x966515, 10, "6"},
    {"TabrinNumber7", 30, 40, 0x966515, 10, "7"},
    {"TabrinNumber8", 30, 40, 0x966515, 10, "8"},
    {"TabrinNumber9", 30, 40, 0x966515, 10, "9"},
    {"TabrinNumber-", 20, 40, 0x966515, 10, "-"},
    {"TSAlertViewButtonBackground", 30, 44, 0x4a5f8a, 1},
    {"TSAlertViewButtonBackground_Highlighted", 30, 44, 0x33476e, 1},
    {"TSAlertViewCancelButtonBackground", 30, 44, 0x2c3a5c, 1},
    {"TSAlertViewMessageListViewShadow", 14, 16, 0x555555, 13},
    {"credits_toast_backGround", 40, 30, 0x333333, 1},
    {"grab_disciple_head_board", 100, 30, 0xe8503a, 1},
    {"grab_disciple_line", 5, 15, 0x8a6d3b, 0},
    {"grab_disciple_circle_bg_avatar", 52, 52, 0xea6969, 5},
    {"grab_disciple_circle_bg_avatar_female", 52, 52, 0x44b1e6, 5},
    {"grab_disciple_default_male", 40, 40, 0x6a8caf, 6},
    {"grab_disciple_default_female", 40, 40, 0xc77f9a, 6},
    // the grab list: the row's grab button, the countdown's clock, the banner and the
    // success alert's card.
    {"masterdisciple_ grab", 50, 50, 0xe8503a, 23, "抢"},
    {"masterdisciple_ grab_touch", 50, 50, 0xb83a28, 23, "抢"},
    {"masterdisciple_refresh_clock", 15, 15, 0x8a8a8a, 5},
    {"grab_disciple_qiangxuemei_head.jpg", 303, 173.5, 0xe8608a, 29},
    {"grab_disciple_alert_bg", 40, 40, 0xfdf6ee, 1},
    {"common_head", 316, 56, 0x2f6fb0, 0},
    {"navibar_back_touch", 12, 21, 0xbcd0e6, 3},
    {"navibar_home", 22, 22, 0xffffff, 5},
    {"navibar_home_touch", 22, 22, 0xbcd0e6, 5},
    {"navibar_addfriends", 22, 22, 0xffffff, 11},
    {"navibar_addfriends_touch", 22, 22, 0xbcd0e6, 11},
    {"navibar_item_bg_touch", 20, 20, 0x1f4f82, 1},
    // The timetable's bar menu (and its pressed look), the menu's three items, and the course
    // photos' add and delete items.
    {"mycampus_navibar_settings", 22, 22, 0xffffff, 24},
    {"mycampus_navibar_settings_touch", 22, 22, 0xbcd0e6, 24},
    {"mycampus_navibar_friend", 18, 18, 0xffffff, 6},
    {"mycampus_navibar_search", 18, 18, 0xffffff, 5},
    {"mycampus_navibar_selectweek", 18, 18, 0xffffff, 10, "周"},
    {"coursephoto_add", 30, 30, 0xffffff, 11},
    {"coursephoto_delete", 30, 30, 0xffffff, 10, "删"},
    {"navibar_seperator", 2, 34, 0x8fb0d3, 0},
    {"navibar_item_mark", 10, 10, 0xe8503a, 2},
    {"main_page_bg_view", 20, 20, 0xe6eaee, 0},
    {"grayArrow", 15, 40, 0x8a8a8a, 73},
    {"blackArrow", 15, 40, 0x333333, 73},
    {"foldcell_title_folded", 60, 40, 0xffffff, 12},
    {"foldcell_title_folded_touched", 60, 40, 0xd9e8f0, 12},
    {"foldcell_title_unfolded", 60, 40, 0xffffff, 13},
    {"foldcell_title_unfolded_touched", 60, 40, 0xd9e8f0, 13},
    {"foldcell_content_inner", 60, 30, 0xf7f7f7, 0},
    {"foldcell_content_inner_touched", 60, 30, 0xd9e8f0, 0},
    {"foldcell_content_bottom", 60, 30, 0xf7f7f7, 13},
    {"foldcell_content_bottom_touched", 60, 30, 0xd9e8f0, 13},
    // The dialogs: the content ground, header marks, the two dialog buttons and the cards.
    {"mask_View_ContentBackground", 280, 60, 0xf4f4f4, 0},
    {"main_tag_title_tip", 22, 22, 0xf5a623, 8, "i"},
    {"credit_alert_view_titleTag", 22, 22, 0x5cb85c, 8, "C"},
    {"Credits_item_badge", 34, 34, 0xe8503a, 8, "S"},
    {"space_redits_add", 14, 14, 0xf0ad4e, 4},
    {"common_btn_orange", 40, 35, 0xb35c00, 1},
    {"common_btn_orange_touch", 40, 35, 0x8c4700, 1},
    {"Level_confirmButton", 30, 35, 0x428342, 1},
    {"pin", 20, 24, 0xd9534f, 2},
    {"tabrin_alert_bg", 264, 180, 0xfafafa, 1},
    {"tabrin_alert_pin", 23.5, 27, 0xd9534f, 2},
    {"tabrin_alert_btn", 67, 25, 0x2b8541, 1},
    {"tabrin_alert_btn_touch", 67, 25, 0x226833, 1},
    // The school confirmation card: its head picture (a photograph, hence JPEG), the school
    // field and its pressed state, and the field's arrow.
    {"SchoolConfirmHead.jpg", 280, 135, 0x3d8fd1, 29},
    {"find_friend_textfieldBg", 260, 35, 0xbfc6cc, 13},
    {"setting_cell_bg", 260, 35, 0xe3e9ee, 0},
    {"pm_strangeTitleRightArrow", 21, 21, 0x8a8a8a, 15},
    // The request lists: the open and closed section title rows with their down arrow and
    // envelope, and the request row's backgrounds.
    {"pm_strangeTitleDownArrow", 21, 21, 0x8a8a8a, 10, "▼"},
    {"pm_StrangeSectionTitileBackGround", 320, 44, 0xdde8f4, 0},
    {"pm_StrangeSectionTitileBackGroundClosed", 320, 44, 0xeeeeee, 0},
    {"pm_tip", 20, 14, 0x5b8fd1, 1},
    {"pm_cell_background", 320, 63, 0xf8f8f8, 0},
    {"pm_cell_background_highlight", 320, 63, 0xcfe0f2, 0},
    // The standard cyan button and its pressed state (stretched from the middle).
    {"common_btn_cyan", 40, 35, 0x0e7c8c, 1},
    {"common_btn_cyan_touch", 40, 35, 0x0a5f6b, 1},
    // The campus-card screens: the tip before the lists' footer text, the date form's search.
    {"ZaZaTipIcon", 16, 16, 0xf0ad4e, 18, "!"},
    {"ZaZaSearch", 80, 30, 0x1fb5c9, 8, "查询"},
    // The login card: its head picture, close button, tab press, the orange standard button,
    // the outside-account buttons, the panel switch's arrows and the recovery page's input box.
    {"new_login_main_image.jpg", 290, 134, 0x2f8fcf, 29},
    {"new_login_close_btn", 24, 24, 0x5a6470, 10, "×"},
    {"new_login_close_focus_btn", 24, 24, 0x39424c, 10, "×"},
    {"new_login_btn_focus", 20, 20, 0xdcdcdc, 0},
    {"login_qq", 47, 47, 0x1296db, 8, "QQ"},
    {"login_sina", 47, 47, 0xe6162d, 8, "微博"},
    {"login_ren", 47, 47, 0x005eac, 8, "人人"},
    {"login_down", 12, 12, 0xffffff, 3},
    {"login_up", 12, 12, 0xffffff, 15},
    {"pm_inputBox", 40, 42, 0xbfc6cc, 13},
    // Registration step two (gender and school-kind choices, the terms box) and the success
    // page's picture.
    {"common_male", 35, 35, 0xc9d3dc, 8, "男"},
    {"common_male_touch", 35, 35, 0x3a8fd8, 8, "男"},
    {"common_female", 35, 35, 0xc9d3dc, 8, "女"},
    {"common_female_touch", 35, 35, 0xe0679a, 8, "女"},
    {"tabrin_improve_school_type_image", 35, 35, 0xc9d3dc, 5},
    {"tabrin_improve_school_type_image_selected", 35, 35, 0xf08a24, 7},
    {"login_register_check_bg", 25, 22, 0xbfc6cc, 12},
    {"login_register_check_focus_bg", 25, 22, 0xf08a24, 8, "✓"},
    {"new_login_register_success_image", 266, 131, 0x50b06a, 29},
    // The school search box and its magnifier.
    {"find_friend_search_field_bg", 266, 40, 0xc8cfd6, 13},
    {"find_friend_search_btn_fdj", 19.5, 20, 0x8a8a8a, 5},
    // The friend list's search strip (stretched between its ends) and its add button.
    {"pm_searchBar", 320, 44, 0xd4dbe2, 0},
    {"find_friend_add", 56, 32, 0x1fb5c9, 4},
    {"find_friend_add_focus", 56, 32, 0x168e9e, 4},
    // The built-in emoji of message texts ("emo" and three digits, the codes in
    // PhizPickList.plist): a coloured face badge with the first letter of its code.
    {"emo001", 30, 30, 0xf5b800, 8, "笑"},
    {"emo002", 30, 30, 0xf59a00, 8, "乐"},
    {"emo003", 30, 30, 0xf07aa0, 8, "羞"},
    {"emo004", 30, 30, 0x4a90d9, 8, "泪"},
    {"emo005", 30, 30, 0xd9534f, 8, "怒"},
    {"emo006", 30, 30, 0x9b59b6, 8, "惊"},
    {"emo007", 30, 30, 0xe0245e, 8, "♥"},
    {"emo008", 30, 30, 0x3cb95a, 8, "赞"},
    {"emo009", 30, 30, 0xe8508a, 8, "花"},
    {"emo010", 30, 30, 0x7f8c8d, 8, "拜"},
    {"emo011", 30, 30, 0xf5b800, 8, "S"},
    {"emo012", 30, 30, 0xe0245e, 8, "H"},
    // The rest of the built-in emoji, 013 to 058, and the emoji panel's send button.
    {"emo013", 30, 30, 0xf5b800, 8, "偷"},
    {"emo014", 30, 30, 0xf59a00, 8, "可"},
    {"emo015", 30, 30, 0xf07aa0, 8, "白"},
    {"emo016", 30, 30, 0x4a90d9, 8, "傲"},
    {"emo017", 30, 30, 0xd9534f, 8, "饥"},
    {"emo018", 30, 30, 0x9b59b6, 8, "困"},
    {"emo019", 30, 30, 0x3cb95a, 8, "惊"},
    {"emo020", 30, 30, 0xe8508a, 8, "流"},
    {"emo021", 30, 30, 0x7f8c8d, 8, "憨"},
    {"emo022", 30, 30, 0x2f6fb0, 8, "悠"},
    {"emo023", 30, 30, 0xf5b800, 8, "奋"},
    {"emo024", 30, 30, 0xf59a00, 8, "咒"},
    {"emo025", 30, 30, 0xf07aa0, 8, "疑"},
    {"emo026", 30, 30, 0x4a90d9, 8, "嘘"},
    {"emo027", 30, 30, 0xd9534f, 8, "晕"},
    {"emo028", 30, 30, 0x9b59b6, 8, "衰"},
    {"emo029", 30, 30, 0x3cb95a, 8, "骷"},
    {"emo030", 30, 30, 0xe8508a, 8, "敲"},
    {"emo031", 30, 30, 0x7f8c8d, 8, "擦"},
    {"emo032", 30, 30, 0x2f6fb0, 8, "抠"},
    {"emo033", 30, 30, 0xf5b800, 8, "鼓"},
    {"emo034", 30, 30, 0xf59a00, 8, "糗"},
    {"emo035", 30, 30, 0xf07aa0, 8, "坏"},
    {"emo036", 30, 30, 0x4a90d9, 8, "左"},
    {"emo037", 30, 30, 0xd9534f, 8, "右"},
    {"emo038", 30, 30, 0x9b59b6, 8, "哈"},
    {"emo039", 30, 30, 0x3cb95a, 8, "鄙"},
    {"emo040", 30, 30, 0xe8508a, 8, "委"},
    {"emo041", 30, 30, 0x7f8c8d, 8, "快"},
    {"emo042", 30, 30, 0x2f6fb0, 8, "阴"},
    {"emo043", 30, 30, 0xf5b800, 8, "亲"},
    {"emo044", 30, 30, 0xf59a00, 8, "吓"},
    {"emo045", 30, 30, 0xf07aa0, 8, "可"},
    {"emo046", 30, 30, 0x4a90d9, 8, "菜"},
    {"emo047", 30, 30, 0xd9534f, 8, "西"},
    {"emo048", 30, 30, 0x9b59b6, 8, "啤"},
    {"emo049", 30, 30, 0x3cb95a, 8, "篮"},
    {"emo050", 30, 30, 0xe8508a, 8, "咖"},
    {"emo051", 30, 30, 0x7f8c8d, 8, "饭"},
    {"emo052", 30, 30, 0x2f6fb0, 8, "猪"},
    {"emo053", 30, 30, 0xf5b800, 8, "玫"},
    {"emo054", 30, 30, 0xf59a00, 8, "凋"},
    {"emo055", 30, 30, 0xf07aa0, 8, "蛋"},
    {"emo056", 30, 30, 0x4a90d9, 8, "闪"},
    {"emo057", 30, 30, 0xd9534f, 8, "炸"},
    {"emo058", 30, 30, 0x9b59b6, 8, "月"},
    {"phiz_send", 50, 48, 0x2d7ff9, 8, "发送"},
    {"phiz_send_highlight", 50, 48, 0x1b5cc0, 8, "发送"},
    // The composer toolbar: its ground, the row's icons (each with a darker pressed twin),
    // the hold-to-talk button pressed, and the recording overlay's rings, cancel mark and
    // level meter.
    {"space_write_ToolbarBg", 8, 42, 0xeef1f4, 0},
    {"send_space_file_hightlight", 60, 20, 0x3a97b5, 8, "文件"},
    {"send_space_phiz", 24, 24, 0xf5b800, 8, "☺"},
    {"send_space_phiz_hightlight", 24, 24, 0xc08f00, 8, "☺"},
    {"send_space_camera", 24, 24, 0x5a6b7b, 8, "相"},
    {"send_space_camera_hightlihgt", 24, 24, 0x3a4a5a, 8, "相"},
    {"send_space_video", 24, 24, 0x2f6fb0, 8, "视"},
    {"send_space_video_hightlight", 24, 24, 0x1f4f80, 8, "视"},
    {"send_space_music", 24, 24, 0x9b59b6, 8, "♪"},
    {"send_space_music_hightlight", 24, 24, 0x6f3d85, 8, "♪"},
    {"send_message_record", 24, 24, 0x3cb95a, 8, "声"},
    {"send_message_record_hilight", 24, 24, 0x2a8a42, 8, "声"},
    {"send_message_text", 24, 24, 0x8a8a8a, 8, "文"},
    {"send_message_text_hilight", 24, 24, 0x5a5a5a, 8, "文"},
    {"send_space_hold_hightlight", 200, 34, 0x1f4f80, 8, "松开 结束"},
    {"sendMessageBox_recordCircle", 100, 100, 0x3cb95a, 5},
    {"sendMessageBox_deleteCircle", 100, 100, 0xd9534f, 5},
    {"sendMessageBox_delete", 40, 40, 0xd9534f, 8, "✕"},
    {"sendMessageBox_volumeback", 30, 60, 0xd6dadf, 1},
    {"sendMessageBox_volume", 30, 60, 0x3cb95a, 1},
    // The attachment strip: the small delete mark, the icon of a file of another kind, the
    // paged strip's ground and its dots.
    {"delete_top", 20, 20, 0xd9534f, 8, "×"},
    {"default_file", 60, 60, 0x8a9aa8, 8, "文件"},
    {"main_scan_bg", 60, 60, 0xeef3f6, 1},
    {"main_dot_normal", 8, 8, 0xc0c6cc, 2},
    {"main_dot_selected", 8, 8, 0xf08a24, 2},
    // The stretchable ground behind the tiles of a waterfall page.
    {"mianPageBackground", 60, 60, 0xf4f1ea, 1},
    // The feed tiles: the tile's ground, the long-picture strip, the kind marks and icons, and
    // the footer's counts.
    {"tabrin_campus_front_cell_bg", 60, 60, 0xffffff, 1},
    {"main_page_photo_juci_image", 134, 10, 0x9aa7b0, 0},
    {"main_page_spaecial_tips_gameTest", 36, 18, 0x8a5fc2, 8, "测试"},
    {"main_page_spaecial_tips_xinren", 36, 18, 0x3cb95a, 8, "新人"},
    {"main_page_spaecial_tips_movie", 36, 18, 0x2f6fb0, 8, "影院"},
    {"main_page_spaecial_tips_green_olympic", 36, 18, 0x50b06a, 8, "青奥"},
    {"main_page_featured_tips_activity", 36, 18, 0xe0883a, 8, "活动"},
    {"activity_xiuqiu", 24, 24, 0xe0245e, 2},
    {"activity_xiuqiu_number_bg2", 14, 14, 0xd43e3a, 2},
    {"activity_break_love_image", 24, 24, 0xe07a97, 8, "牵"},
    {"common_personSpace_music_image", 24, 24, 0x4a90d9, 8, "♪"},
    {"common_personSpace_voice_image", 24, 24, 0x3cb95a, 8, "声"},
    {"common_personSpace_video_image", 24, 24, 0x000000, 9},
    {"common_personSpace_movie_image", 24, 24, 0x2f6fb0, 8, "影"},
    {"common_main_page_pk_image", 24, 24, 0xd9534f, 8, "PK"},
    {"common_home_page_gif_image", 24, 24, 0x8a8a8a, 8, "GIF"},
    {"main_page_pk_tag", 22, 20, 0xf5a623, 8, "PK"},
    {"main_page_pk", 12, 11, 0xd9534f, 2},
    {"loveImage", 12, 11, 0xe07a97, 2},
    {"commentImage", 12, 11, 0x62c2df, 1},
    // The timeline card and its counter strip, duel marks and ball badge.
    {"shareImage", 12, 11, 0xe4c298, 1},
    {"pk_challenge", 40, 40, 0xd9534f, 8, "PK"},
    {"pk_end_no_challenger", 40, 40, 0x8a8a8a, 8, "终"},
    {"home_page_topic_cell_arrow", 9, 11, 0xb0b0b0, 15},
    {"space_header_item_bg", 80, 80, 0xffffff, 13},
    {"space_header_item_bg_touch", 80, 80, 0xeaf3f6, 13},
    {"space_refresh_button", 14, 14, 0xf0aa62, 18, "顶"},
    // The personal space page: its bar icon, the strip's buttons and the first-visit tip.
    {"navibar_space", 30, 30, 0xffffff, 18, "空"},
    {"navibar_space_touch", 30, 30, 0xc8d8ee, 18, "空"},
    {"收积分", 60, 15, 0xf0ad4e, 8, "收积分"},
    {"写日志", 60, 15, 0x5bc0de, 8, "写日志"},
    {"TA日志", 60, 15, 0x8a8a8a, 8, "TA日志"},
    {"space_audio_navi_tip", 320, 568, 0x000000, 19, "点这里的“声”，录一段语音介绍自己"},
    {"tabrin_common_hot_toipic_icon", 26, 26, 0xe8503a, 8, "热"},
    {"main_page_type_gameTest", 26, 26, 0x8a5fc2, 8, "测"},
    {"main_page_type_textCount", 12, 11, 0x8a5fc2, 1},
    // The six pages of the guide: photographs (kChosen), hence JPEG.
    {"nav_1.jpg", 320, 480, 0x3d8fd1, 29},
    {"nav_2.jpg", 320, 480, 0x4aa36b, 29},
    {"nav_3.jpg", 320, 480, 0xd98a3a, 29},
    {"nav_4.jpg", 320, 480, 0x8a5fc2, 29},
    {"nav_5.jpg", 320, 480, 0xc94f6d, 29},
    {"nav_6.jpg", 320, 480, 0x2f6fb0, 29},
    // The progress overlay's sign of success.
    {"browser_progress_checkmark", 37, 37, 0xffffff, 16},
    // The resource browser's toolbar arrows and action button, the photo page's placeholder
    // while nothing of the picture is here (a photograph in the shape of the portrait page it
    // fills, see kChosen), and the failure mark of a page's overlay.
    {"browser_toolbar_arrow_left", 20, 20, 0xffffff, 3},
    {"browser_toolbar_arrow_right", 20, 20, 0xffffff, 15},
    {"browser_toolbar_action", 22, 22, 0xffffff, 13},
    {"load_image_default.jpg", 240, 320, 0x5a5a5a, 0},
    // The song page's picture and the video page's placeholder while no cover is here.
    {"default_music", 120, 120, 0x4a90d9, 8, "♪"},
    {"load_video_default", 120, 90, 0x5a5a5a, 9},
    {"tip_operate_fail", 37, 37, 0xd9534f, 8, "!"},
    // The status-bar notice's icon.
    {"alert_pm", 17, 13, 0xf5c542, 1},
    // The app's icon (the About page), the settings pages' separator and row arrow, the launch
    // overlay's skip button.
    {"Icon", 57, 57, 0x2f8fcf, 27},
    {"setting_sepertator", 290, 4, 0x333333, 0},
    {"setting_arrow_image", 9, 14, 0x8a8a8a, 15},
    {"launching_slash_skip", 60, 60, 0x000000, 8, "跳过"},
    {"launching_slash_skip_touch", 60, 60, 0x444444, 8, "跳过"},
    // The twelve bundled letter papers, each a tiled ground, a corner (_cell_3) or a bottom
    // (_cell_2) or top (_cell_1) band, and the preview the paper chooser shows.
    {"default0_bg", 40, 40, 0xfdf3d8, 17}, {"default0_cell_3", 48, 48, 0xcac2ac, 2},
    {"default0", 140, 100, 0xfdf3d8, 17},
    {"default1_bg", 40, 40, 0xe3f1fb, 17}, {"default1_cell_3", 48, 48, 0xb5c0c8, 2},
    {"default1", 140, 100, 0xe3f1fb, 17},
    {"default2_bg", 40, 40, 0xfbe4ea, 17}, {"default2_cell_2", 300, 24, 0xc8b6bb, 1},
    {"default2", 140, 100, 0xfbe4ea, 17},
    {"default3_bg", 40, 40, 0xe6f6e2, 17}, {"default3_cell_3", 48, 48, 0xb8c4b4, 2},
    {"default3", 140, 100, 0xe6f6e2, 17},
    {"default4_bg", 40, 40, 0xf3e8fb, 17}, {"default4_cell_1", 300, 24, 0xc2b9c8, 1},
    {"default4", 140, 100, 0xf3e8fb, 17},
    {"default5_bg", 40, 40, 0xfff0d6, 17}, {"default5_cell_2", 300, 24, 0xccc0ab, 1},
    {"default5", 140, 100, 0xfff0d6, 17},
    {"default6_bg", 40, 40, 0xe0f4f1, 17}, {"default6_cell_3", 48, 48, 0xb3c3c0, 2},
    {"default6", 140, 100, 0xe0f4f1, 17},
    {"default7_bg", 40, 40, 0xf7efe3, 17}, {"default7_cell_1", 300, 24, 0xc5bfb5, 1},
    {"default7", 140, 100, 0xf7efe3, 17},
    {"default8_bg", 40, 40, 0xeaeaf7, 17}, {"default8_cell_3", 48, 48, 0xbbbbc5, 2},
    {"default8", 140, 100, 0xeaeaf7, 17},
    {"default9_bg", 40, 40, 0xfde7dc, 17}, {"default9_cell_2", 300, 24, 0xcab8b0, 1},
    {"default9", 140, 100, 0xfde7dc, 17},
    {"default10_bg", 40, 40, 0xeef6da, 17}, {"default10_cell_2", 300, 24, 0xbec4ae, 1},
    {"default10", 140, 100, 0xeef6da, 17},
    {"default11_bg", 40, 40, 0xe4ecf5, 17}, {"default11_cell_1", 300, 24, 0xb6bcc4, 1},
    {"default11", 140, 100, 0xe4ecf5, 17},
    // The settings table's switches (off, on).
    {"setting_seeOrNot_no", 15, 15, 0xb0b7bd, 13},
    {"setting_seeOrNot_yes", 15, 15, 0xf08a24, 8, "✓"},
    // The update tip: its card and its two buttons.
    {"version_low_tip_bg", 286, 296, 0xfdf3e1, 1},
    {"version_low_tip_cancel", 120, 50, 0x9aa3ab, 8, "取消"},
    {"version_low_tip_update", 120, 50, 0xf08a24, 8, "更新"},
    // The binding screen's picture (a photograph, hence JPEG) and the tab strip's button, its
    // pressed state and its selection mark (stretched).
    {"bg_campus_bind.jpg", 320, 452, 0x9fd3f0, 29},
    {"TitleManager_left", 20, 50, 0xf4f4f4, 0},
    {"TitleManager_left_click", 20, 50, 0xdedede, 0},
    {"TittleManager_selected", 20, 3, 0xf08a24, 0},
    // The real-name form: its head and foot pictures (photographs, hence JPEG), the two photo
    // slots' prompts and a photo's remove button with its pressed state.
    {"realname_new_bg.jpg", 320, 310, 0x7fb8e6, 29},
    {"realname_foot.jpg", 320, 78.5, 0x9fd3f0, 29},
    {"realname_upload", 100, 94, 0x8ab4c8, 11},
    {"realname_upload2", 100, 94, 0x8ac8b4, 11},
    {"main_dele_pic", 30, 30, 0xd9534f, 10, "×"},
    {"main_dele_pic_highlight", 30, 30, 0xa94442, 10, "×"},
    // The home screen: title bar, type bar, cover, blackboard and tip strip.
    {"home_page_navigation_bg_image", 320, 64, 0x2f3a45, 0},
    {"home_page_rear_view_btn", 22, 20, 0xffffff, 13},
    {"home_page_navi_separate_line", 2, 26, 0x55606b, 0},
    {"main_login", 26, 26, 0xffffff, 6},
    {"mainViewCamera", 26, 26, 0xffffff, 7},
    {"mainViewUpdate", 26, 26, 0xffffff, 5},
    {"main_page_need_to_update", 15, 15, 0xe8503a, 2},
    {"main_page_scroll_to_top", 30, 30, 0x4a90d9, 2},
    {"home_page_type_select_bg_image", 320, 36, 0xf7f7f5, 0},
    {"home_page_type_select_arrow", 12, 6, 0x4a90d9, 0},
    {"home_page_type_select_line_image", 2, 18, 0xdddddd, 0},
    {"topBalckboardBg", 320, 290, 0x2e4a3a, 0},
    {"campusActivity", 76, 23, 0xf0ad4e, 8, "活动"},
    // The first stock cover (a photograph, see kChosen): the banner's picture until an activity's
    // own is here, and a group's cover, in the shape of a group's head (about 2.5 : 1).
    {"my_group_select_wallpage_01", 320, 130, 0x5b8db8, 29},
    // The wallpaper picker: the seven stock thumbnails, the own-picture tile, the in-use check.
    {"image_cover_small_0", 152, 97, 0x5b8db8, 0},
    {"image_cover_small_1", 152, 97, 0xe8608a, 0},
    {"image_cover_small_2", 152, 97, 0x50b06a, 0},
    {"image_cover_small_3", 152, 97, 0xe0883a, 0},
    {"image_cover_small_4", 152, 97, 0x8e44ad, 0},
    {"image_cover_small_5", 152, 97, 0x48c9b0, 0},
    {"image_cover_small_6", 152, 97, 0xf0c419, 0},
    {"image_cover_upload", 152, 97, 0xdddddd, 8, "上传图片"},
    {"wallpage_cell_check", 20, 20, 0xffffff, 16},
    {"homepage_toptip_bg", 20, 30, 0xe8e3dc, 0},
    {"homepage_toptip_icon", 16, 16, 0xd85b5c, 8, "!"},
    // The app components: a white ring with the component's sign, 44 points in the side menu
    // and 25 in the quick-launch grid; the school entry is both.
    {"appcom_rear_menu_schoolmate", 44, 44, 0xffffff, 18, "学"},
    {"appcomp_rear_menu_PM", 44, 44, 0xffffff, 18, "信"},
    {"appcomp_rear_menu_Friend", 44, 44, 0xffffff, 18, "友"},
    {"appcomp_rear_menu_Push2Talk", 44, 44, 0xffffff, 18, "讲"},
    {"appcomp_rear_menu_MySpace", 44, 44, 0xffffff, 18, "我"},
    {"appcomp_rear_menu_FriendNews", 44, 44, 0xffffff, 18, "新"},
    {"appcomp_rear_menu_MyGroup", 44, 44, 0xffffff, 18, "组"},
    {"appcomp_rear_menu_InterestingTest", 44, 44, 0xffffff, 18, "趣"},
    {"appcomp_rear_menu_GrabDisciple", 44, 44, 0xffffff, 18, "抢"},
    {"appcomp_rear_menu_Theater", 44, 44, 0xffffff, 18, "影"},
    {"appcomp_rear_menu_WorldThings", 44, 44, 0xffffff, 18, "世"},
    {"appcomp_rear_menu_Qingao", 44, 44, 0xffffff, 18, "奥"},
    {"appcomp_rear_menu_GiftStore", 44, 44, 0xffffff, 18, "礼"},
    {"appcomp_rear_menu_CourseSchedule", 44, 44, 0xffffff, 18, "课"},
    {"appcomp_rear_menu_SchoolNews", 44, 44, 0xffffff, 18, "闻"},
    {"appcomp_rear_menu_CampusSpace", 44, 44, 0xffffff, 18, "厅"},
    {"appcomp_rear_menu_Activity", 44, 44, 0xffffff, 18, "活"},
    {"appcomp_rear_menu_DailyToolkit", 44, 44, 0xffffff, 18, "助"},
    {"appcomp_rear_menu_AppRecommand", 44, 44, 0xffffff, 18, "荐"},
    {"appcomp_rear_menu_PartTimeJob", 44, 44, 0xffffff, 18, "职"},
    {"appcomp_rear_menu_NewComerGuide", 44, 44, 0xffffff, 18, "典"},
    {"appcomp_rear_menu_RealNameVerify", 44, 44, 0xffffff, 18, "实"},
    {"appcomp_rear_menu_Invite", 44, 44, 0xffffff, 18, "邀"},
    {"appcomp_rear_menu_NetworkFlow", 44, 44, 0xffffff, 18, "流"},
    {"appcomp_rear_menu_Support", 44, 44, 0xffffff, 18, "议"},
    {"appcomp_rear_menu_SystemSettings", 44, 44, 0xffffff, 18, "设"},
    {"appcomp_rear_menu_TaoTie", 44, 44, 0xffffff, 18, "淘"},
    {"appcomp_rear_menu_NearbyUser", 44, 44, 0xffffff, 18, "附"},
    {"appcom_rear_menu_find_schoolmate", 44, 44, 0xffffff, 18, "找"},
    {"appcomp_rear_menu_AccountBind", 44, 44, 0xffffff, 18, "绑"},
    {"appcom_rear_menu_qianshou", 44, 44, 0xffffff, 18, "牵"},
    {"appcomp_rear_menu_MobileInfo", 44, 44, 0xffffff, 18, "电"},
    {"appcomp_rear_menu_PKArea", 44, 44, 0xffffff, 18, "擂"},
    {"appcomp_rear_menu_schoolWiFi", 44, 44, 0xffffff, 18, "宽"},
    {"appcom_rear_menu_QCoinPurchase", 44, 44, 0xffffff, 18, "Q"},
    {"appcomp_rear_menu_SocialGroup", 44, 44, 0xffffff, 18, "社"},
    {"appcomp_rear_menu_MyClass", 44, 44, 0xffffff, 18, "班"},
    {"appcomp_rear_menu_Logout", 44, 44, 0xffffff, 18, "退"},
    {"main_page_menu_myCampus", 44, 44, 0xffffff, 18, "园"},
    {"appcom_quickLaunch_schoolMate", 25, 25, 0xffffff, 18, "学"},
    {"appcom_quickLaunch_find_schoolmate", 25, 25, 0xffffff, 18, "找"},
    {"appcomp_quicklaunch_PM", 25, 25, 0xffffff, 18, "信"},
    {"appcomp_quicklaunch_Friend", 25, 25, 0xffffff, 18, "友"},
    {"appcomp_quicklaunch_Push2Talk", 25, 25, 0xffffff, 18, "讲"},
    {"appcomp_quicklaunch_MySpace", 25, 25, 0xffffff, 18, "我"},
    {"appcomp_quicklaunch_FriendNews", 25, 25, 0xffffff, 18, "新"},
    {"appcomp_quicklaunch_MyGroup", 25, 25, 0xffffff, 18, "组"},
    {"appcomp_quicklaunch_InterestingTest", 25, 25, 0xffffff, 18, "趣"},
    {"appcomp_quicklaunch_GrabDisciple", 25, 25, 0xffffff, 18, "抢"},
    {"appcomp_quicklaunch_Theater", 25, 25, 0xffffff, 18, "影"},
    {"appcomp_quicklaunch_WorldThings", 25, 25, 0xffffff, 18, "世"},
    {"appcomp_quicklaunch_Qingao", 25, 25, 0xffffff, 18, "奥"},
    {"appcomp_quicklaunch_GiftStore", 25, 25, 0xffffff, 18, "礼"},
    {"appcomp_quicklaunch_CourseSchedule", 25, 25, 0xffffff, 18, "课"},
    {"appcomp_quicklaunch_SchoolNews", 25, 25, 0xffffff, 18, "闻"},
    {"appcomp_quicklaunch_CampusSpace", 25, 25, 0xffffff, 18, "厅"},
    {"appcomp_quicklaunch_Activity", 25, 25, 0xffffff, 18, "活"},
    {"appcomp_quicklaunch_DailyToolkit", 25, 25, 0xffffff, 18, "助"},
    // The life helper: the weather symbols of its header and the pictures of its tiles.
    {"weather_sun", 80, 80, 0xffaa14, 110},
    {"weather_cloud", 80, 80, 0xffffff, 111},
    {"weather_rain", 80, 80, 0x286edc, 112},
    {"weather_thunder", 80, 80, 0x96a2b6, 113},
    {"weather_sleet", 80, 80, 0x286edc, 114},
    {"weather_snow", 80, 80, 0xffffff, 115},
    {"weather_fog", 80, 80, 0xffffff, 116},
    {"weather_wind", 80, 80, 0xffffff, 117},
    {"dailytoolkit_tool_bg", 80, 80, 0xffffff, 118},
    {"dailytoolkit_tool_bg_touch", 80, 80, 0xe0e8f2, 119},
    {"dailytoolkit_tool_bg_light_on", 80, 80, 0xffe278, 120},
    {"dailytoolkit_tool_fg_light_off", 50, 50, 0x6e7682, 121},
    {"dailytoolkit_tool_fg_light_on", 50, 50, 0xe68c14, 122},
    {"dailytoolkit_tool_fg_express", 50, 50, 0xd48e40, 123},
    {"dailytoolkit_tool_fg_phone", 50, 50, 0x3cb260, 124},
    {"appcomp_quicklaunch_AppRecommand", 25, 25, 0xffffff, 18, "荐"},
    {"appcomp_quicklaunch_PartTimeJob", 25, 25, 0xffffff, 18, "职"},
    {"appcomp_quicklaunch_NewComerGuide", 25, 25, 0xffffff, 18, "典"},
    {"appcomp_quicklaunch_RealNameVerify", 25, 25, 0xffffff, 18, "实"},
    {"appcomp_quicklaunch_Invite", 25, 25, 0xffffff, 18, "邀"},
    {"appcomp_quicklaunch_NetworkFlow", 25, 25, 0xffffff, 18, "流"},
    {"appcomp_quicklaunch_Support", 25, 25, 0xffffff, 18, "议"},
    {"appcomp_quicklaunch_SystemSettings", 25, 25, 0xffffff, 18, "设"},
    {"appcomp_quicklaunch_TaoTie", 25, 25, 0xffffff, 18, "淘"},
    {"appcomp_quicklaunch_NearbyUser", 25, 25, 0xffffff, 18, "附"},
    {"appcomp_quicklaunch_AccountBind", 25, 25, 0xffffff, 18, "绑"},
    {"appcom_quickLaunch_qianshou", 25, 25, 0xffffff, 18, "牵"},
    {"appcomp_quicklaunch_MobileInfo", 25, 25, 0xffffff, 18, "电"},
    {"appcomp_quicklaunch_PKArea", 25, 25, 0xffffff, 18, "擂"},
    {"appcomp_quicklaunch_schoolWiFi", 25, 25, 0xffffff, 18, "宽"},
    {"appcom_quickLaunch_QCoinPurchase", 25, 25, 0xffffff, 18, "Q"},
    {"appcomp_quicklaunch_SocialGroup", 25, 25, 0xffffff, 18, "社"},
    {"appcomp_quicklaunch_MyClass", 25, 25, 0xffffff, 18, "班"},
    {"appcom_quickLaunch_ShoppingSearch", 25, 25, 0xffffff, 18, "消"},
    {"appcom_quickLaunch_CheckIn", 25, 25, 0xffffff, 18, "勤"},
    {"appcomp_quicklaunch_Logout", 25, 25, 0xffffff, 18, "退"},
    {"main_page_menu_rank", 25, 25, 0xffffff, 18, "榜"},
    // The campus menu and the publish menu (icons over their titles).
    {"mycampus_panitem_hall", 50, 50, 0x4a90d9, 8, "厅"},
    {"mycampus_panitem_news", 50, 50, 0x50b06a, 8, "闻"},
    {"mycampus_panitem_course", 50, 50, 0xe0883a, 8, "课"},
    {"mycampus_panitem_parttimejob", 50, 50, 0x8a5fc2, 8, "职"},
    {"mycampus_panitem_toolkit", 50, 50, 0xc94f6d, 8, "助"},
    {"mycampus_panitem_app", 50, 50, 0x2f8fcf, 8, "荐"},
    {"menu_item_cancel", 50, 50, 0x8a8a8a, 8, "×"},
    {"menu_item_photo", 50, 50, 0x4a90d9, 8, "图"},
    {"menu_item_music", 50, 50, 0x50b06a, 8, "音"},
    {"menu_item_video", 50, 50, 0xe0883a, 8, "视"},
    {"menu_item_text", 50, 50, 0x8a5fc2, 8, "文"},
    {"menu_item_pk", 50, 50, 0xc94f6d, 8, "擂"},
    {"menu_item_topicpost", 50, 50, 0x2f8fcf, 8, "话"},
    // The first post's tip over the publish menu: a strip that says what the menu is for.
    {"home_page_show_first_tips", 320, 40, 0xf5c542, 8, "选一种方式，发你的第一个帖子吧"},
    // The first-entry cover tip over the whole screen, and its check box.
    {"homepage_cover_tip", 320, 568, 0x000000, 19, "点击标题发帖"},
    {"homepage_cover_tip_unchecked", 20, 20, 0xffffff, 13},
    {"homepage_cover_tip_checked", 20, 20, 0xffffff, 16},
    // The carrier's offer: its card (drawn; a JPEG, as its name asks) and its claim button
    // (stretched; deep enough for its white title).
    {"tele_flow_tip.jpg", 282, 310, 0x1f6fc5, 161},
    {"setting_likeOrUnlike", 30, 30, 0xb35c00, 1},
    // The quick-launch grid's visitor avatar ground; the side menu's header (a photograph, hence
    // JPEG), its avatar frame, gender marks and credit sign, the group pointer and the cover of
    // the replacement mode (stretched).
    // The frame the home's latest visitor and a group's logo sit in: their screens lay it from
    // 27 and 13 points (at its full size) left of and above the avatar, so the frame is drawn
    // around that place rather than along the picture's edges.
    {"latestVisiterHeadBg", 108, 94, 0xffffff, 72},
    {"rear_top_bg.jpg", 260, 98, 0x34495e, 29},
    {"rear_top_avatar_frame", 60, 60, 0xffffff, 13},
    {"common_male_clear", 12, 12, 0x4a90d9, 8, "♂"},
    {"common_female_clear", 12, 12, 0xe8608a, 8, "♀"},
    {"space_credit", 12, 12, 0xf0ad4e, 2},
    {"rear_left_bar_pointer", 24, 18, 0x3f3f3f, 20},
    {"rear_top_selectedmode_bg", 30, 30, 0x1d2b4f, 1},
    // The side menu's level badges, one per rank ("level_icon_%d", ranks 0 to 10), their colour
    // rising from bronze to gold.
    {"level_icon_0", 12, 12, 0xa0522d, 7},
    {"level_icon_1", 12, 12, 0xb8693a, 7},
    {"level_icon_2", 12, 12, 0xc98a45, 7},
    {"level_icon_3", 12, 12, 0x9aa5b1, 7},
    {"level_icon_4", 12, 12, 0x7f8fa6, 7},
    {"level_icon_5", 12, 12, 0x4a90d9, 7},
    {"level_icon_6", 12, 12, 0x2d7ff9, 7},
    {"level_icon_7", 12, 12, 0x8e44ad, 7},
    {"level_icon_8", 12, 12, 0xe8503a, 7},
    {"level_icon_9", 12, 12, 0xf0ad4e, 7},
    {"level_icon_10", 12, 12, 0xf5c518, 7},
    // The picture shown until a feed or topic picture arrives, the friends' news card (stretched
    // with 20-point caps), the topic page's contribution sign and the unread-count badge.
    {"default_image", 60, 60, 0xd5dbe1, 0},
    // A message's video thumbnail when the video has no cover.
    {"default_video", 80, 80, 0x000000, 9},
    {"home_page_friend_news_bg", 60, 60, 0xffffff, 1},
    {"homepage_topic_contribution", 16, 16, 0x6fa8d3, 4},
    // The photo editor: its bar buttons, the crop rectangle's corner mark and the ten filter
    // thumbnails (photographs, hence JPEG).
    {"imagepicker_back", 12, 21, 0xffffff, 3},
    {"imagepicker_finish", 50, 50, 0x3cb95a, 16},
    {"imagepicker_crop", 24, 24, 0xffffff, 12},
    {"imagepicker_rotate", 24, 24, 0xffffff, 5},
    {"imagepicker_library", 20, 20, 0x515566, 1},
    {"imagepicker_filter", 20, 20, 0x515566, 7},
    {"corner", 16, 16, 0xffffff, 2},
    {"1.jpg", 60, 60, 0x7fb8e6, 29},
    {"2.jpg", 60, 60, 0xb0b0b0, 29},
    {"3.jpg", 60, 60, 0xd98a3a, 29},
    {"4.jpg", 60, 60, 0x8fa86b, 29},
    {"5.jpg", 60, 60, 0xe8c04a, 29},
    {"6.jpg", 60, 60, 0x3d8fd1, 29},
    {"7.jpg", 60, 60, 0x4ab0b0, 29},
    {"8.jpg", 60, 60, 0xd0603a, 29},
    {"9.jpg", 60, 60, 0x9a8a7a, 29},
    {"10.jpg", 60, 60, 0x8a5fc2, 29},
    {"pm_countCircle", 28, 20, 0xcd4733, 1},
    // A group's picture until its logo arrives (the rows' ground is the request rows' one).
    {"tabrin_group_default_logo_image", 44, 44, 0x6fa8d3, 8, "群"},
    // The audio controls: the music control's play, pause and stop buttons and the slider's
    // thumb, the voice strip's icon and its two playing frames, the song bar's ground (stretched).
    {"common_music_btn_play", 40, 40, 0x2f8fcf, 9},
    {"common_music_btn_play_touch", 40, 40, 0x1f5f8f, 9},
    {"common_music_btn_play_disabled", 40, 40, 0xb8c0c8, 9},
    {"common_audio_stop", 40, 40, 0xe0883a, 8, "‖"},
    {"common_audio_stop_touch", 40, 40, 0xb8661f, 8, "‖"},
    {"common_music_btn_stop", 40, 40, 0x8a8a8a, 8, "■"},
    {"common_music_btn_pointer", 15, 15, 0x2f8fcf, 7},
    {"space_self_audio_play", 35, 35, 0xf08c1e, 9},
    {"space_self_audio_play_focus", 35, 35, 0xc06a10, 9},
    {"space_self_audio_playing1", 35, 35, 0xf08c1e, 18, "♪"},
    {"space_self_audio_playing2", 35, 35, 0xf08c1e, 18, "♫"},
    {"singer_detail_music_control_bg", 20, 14, 0xeaeef1, 13},
    // The multi-pick preview: a strip item's delete mark, the strip's arrows.
    {"imagepicker_delete", 20, 20, 0xd9534f, 8, "×"},
    {"gpuimage_left_btn", 10, 50, 0xdddddd, 20},
    {"gpuimage_right_btn", 10, 50, 0xdddddd, 15},
    // The personal space header: the default wall photo, the voice button, the alias edit
    // mark, the credits and mood icons, and the twelve star signs.
    {"space_wallpage_default.jpg", 320, 212, 0x7fb3d5, 29},
    {"空间语音自述", 39, 55, 0xf08c1e, 18, "声"},
    {"space_edit_alias", 20, 20, 0x3b9fc4, 8, "✎"},
    {"space_header_credit", 15, 15, 0xf5a623, 8, "分"},
    {"今日心情", 40, 40, 0xf7c948, 8, "☺"},
    {"constellation_0", 15, 15, 0x8a5fc2, 8, "瓶"},
    {"constellation_1", 15, 15, 0x8a5fc2, 8, "鱼"},
    {"constellation_2", 15, 15, 0x8a5fc2, 8, "羊"},
    {"constellation_3", 15, 15, 0x8a5fc2, 8, "牛"},
    {"constellation_4", 15, 15, 0x8a5fc2, 8, "双"},
    {"constellation_5", 15, 15, 0x8a5fc2, 8, "蟹"},
    {"constellation_6", 15, 15, 0x8a5fc2, 8, "狮"},
    {"constellation_7", 15, 15, 0x8a5fc2, 8, "女"},
    {"constellation_8", 15, 15, 0x8a5fc2, 8, "秤"},
    {"constellation_9", 15, 15, 0x8a5fc2, 8, "蝎"},
    {"constellation_10", 15, 15, 0x8a5fc2, 8, "射"},
    {"constellation_11", 15, 15, 0x8a5fc2, 8, "摩"},
    // The personal space footer's components.
    {"space_footer_praise", 22, 22, 0xe8503a, 8, "赞"},
    {"space_footer_group", 22, 22, 0x4a90d9, 8, "群"},
    {"space_footer_post", 22, 22, 0x3cb95a, 8, "心"},
    {"space_footer_gift", 22, 22, 0xf5a623, 8, "礼"},
    {"space_footer_guestbook", 22, 22, 0x8a5fc2, 8, "言"},
    {"space_footer_setting", 22, 22, 0x8a8a8a, 8, "设"},
    {"space_footer_crush", 22, 22, 0xbbbbbb, 8, "♥"},
    {"space_footer_crush_on", 22, 22, 0xe07a97, 8, "♥"},
    {"space_footer_add_friend", 22, 22, 0x3b9fc4, 8, "+"},
    {"space_footer_message", 22, 22, 0x3cb95a, 8, "信"},
    {"space_footer_send_gift", 22, 22, 0xf08c1e, 8, "礼"},
    // The voice-introduction card, its close mark, the player's delete mark and the
    // signature editor's history item.
    {"spaceRecorderViewBg", 302, 290, 0xf4f7fa, 1},
    {"main_page_show_close_view", 50, 30, 0x8a9aa8, 10, "✕"},
    {"main_page_show_close_view_focus", 50, 30, 0x5a6a78, 10, "✕"},
    {"common_audio_delete", 30, 30, 0xd9534f, 8, "✕"},
    {"common_audio_delete_touch", 30, 30, 0xa94442, 8, "✕"},
    // The compact voice-introduction control: play and record marks in three frames each,
    // and the centre button spread out and drawn in.
    {"space_audio_play0", 40, 40, 0x3b9fc4, 20, "▶"},
    {"space_audio_play1", 40, 40, 0x4fb0d4, 20, "▶"},
    {"space_audio_play2", 40, 40, 0x66c2e0, 20, "▶"},
    {"space_audio_record0", 40, 40, 0xe8503a, 20, "●"},
    {"space_audio_record1", 40, 40, 0xf06a55, 20, "●"},
    {"space_audio_record2", 40, 40, 0xf58a78, 20, "●"},
    {"space_audio_sharink", 40, 40, 0x8a9aa8, 20, "−"},
    {"space_audio_spread", 40, 40, 0x8a9aa8, 20, "+"},
    // The friend-request popup's panel and its close-friend switch, off and on.
    {"find_friend_invite_view_bg", 282, 256, 0x4a6e8c, 1},
    {"find_friend_invite_add_closed", 20, 20, 0xffffff, 13},
    {"find_friend_invite_add_closed_selected", 20, 20, 0xf0ad4e, 16},
    {"navibar_signature_history", 30, 30, 0xffffff, 10, "史"},
    {"navibar_signature_history_touch", 30, 30, 0xc8d8ee, 10, "史"},
    // The logo of a group whose own picture has not arrived.
    {"group_default_logo", 50, 50, 0x8fb3d9, 8, "组"},
    // The friend-news rows: the preview and cover stand-ins, a group row's title band and
    // logo, and the duel marks of the owner and the challenger.
    {"friend_news_default_image", 80, 80, 0xd8dee4, 0},
    {"my_space_default_cover", 300, 120, 0x7fb3d5, 0},
    {"my_group_head_view_title_alpha_bg", 300, 30, 0x000000, 0},
    {"default_group_Logo", 50, 50, 0x8fb3d9, 8, "组"},
    {"pk_owner_mark", 30, 16, 0xe8503a, 8, "擂主"},
    {"pk_challenger_mark", 30, 16, 0x3b9fc4, 8, "挑战"},
    // The school switcher's cards (recommended, own, three followed colours, each with its
    // pressed picture), the add button's mark and the row arrow.
    {"campus_switch_concerned_hot", 300, 52, 0xaf610c, 1},
    {"campus_switch_concerned_mine", 300, 70, 0x2379bb, 21},
    {"campus_switch_concerned_mine_touch", 300, 70, 0x1a5a8c, 21},
    {"campus_switch_concerned_0", 300, 70, 0x2b8541, 21},
    {"campus_switch_concerned_0_touch", 300, 70, 0x1f6430, 21},
    {"campus_switch_concerned_1", 300, 70, 0x8a5fc2, 21},
    {"campus_switch_concerned_1_touch", 300, 70, 0x6c479e, 21},
    {"campus_switch_concerned_2", 300, 70, 0xd13c66, 21},
    {"campus_switch_concerned_2_touch", 300, 70, 0xa02e4e, 21},
    {"campus_switch_add", 20, 20, 0xffffff, 11},
    {"common_arrow", 10, 13, 0x9a9a9a, 15},
    // The campus hall's row that opens the composer.
    {"campus_space_publish", 300, 40, 0xfbeee0, 1},
    // The post bar's like button (stretched from the middle) and a comment row's reply mark.
    {"space_news_detail_info_function_btn", 64, 40, 0xb3596c, 1},
    {"spaceComment_reply", 10, 10, 0xb0b0b0, 20},
    // The dig result's news pictures until they arrive.
    {"common_pic_default", 125, 90, 0xdfe3e8, 0},
    // The play mark over a post's picture or video cover on its detail page.
    {"show_main_video_btn", 40, 40, 0x000000, 9},
    // The news detail page: its pressed report button and the icons of the news categories.
    {"reportBtn_click", 50, 26, 0x5a5a5a, 8, "举报"},
    {"main_page_type_yulebagua", 26, 26, 0xe07a97, 8, "娱"},
    {"main_page_type_entertainment_spart", 26, 26, 0x3cb95a, 8, "体"},
    {"main_page_type_funny", 26, 26, 0xf0ad4e, 8, "乐"},
    {"main_page_type_xyxy", 26, 26, 0x8a5fc2, 8, "星"},
    {"main_page_type_event", 26, 26, 0x2f6fb0, 8, "事"},
    {"main_page_type_lq", 26, 26, 0xd98a3a, 8, "奇"},
    {"main_page_type_pet", 26, 26, 0xe8738c, 8, "萌"},
    {"main_page_type_mtshow", 26, 26, 0x3b9fc4, 8, "图"},
    {"main_page_type_huishenghy", 26, 26, 0xc94f6d, 8, "影"},
    {"main_page_type_myCampus", 26, 26, 0x2d7ff9, 8, "校"},
    // The composer's video area (pressed play, change), its hold-to-talk panel's button and the
    // letter-paper panel: background, tabs, the marks of the chosen size, colour and paper and
    // the paper name's badge.
    {"show_main_video_btn_touch", 40, 40, 0x444444, 9},
    {"show_main_video_change", 40, 40, 0x3b9fc4, 10, "换"},
    {"show_main_video_change_touch", 40, 40, 0x2a7394, 10, "换"},
    // The talk buttons are stretched over their whole field (about 200 by 40): drawn at that
    // size, their rounded ends keep their shape instead of being smeared out.
    {"pm_holdButton", 200, 40, 0xf4f4f4, 1},
    {"pm_holdButton_highlight", 200, 40, 0xd0d0d0, 1},
    {"letterpaperview_bg", 20, 20, 0xf2f0ea, 0},
    {"TitleManager_middle", 20, 50, 0xf4f4f4, 0},
    {"TitleManager_middle_click", 20, 50, 0xdedede, 0},
    {"font_selected", 20, 20, 0xf08a24, 13},
    {"paper_selected", 20, 20, 0xf08a24, 13},
    {"papername_bg", 20, 16, 0x555555, 1},
    // The friend list's confirm button (stretched behind its title).
    {"setting_sendmessage", 90, 34, 0x268450, 1},
    // The group screen's tabs opened from a friend's news (normal and chosen).
    {"my_group_navi_chat", 40, 40, 0x6fa8d3, 10, "聊"},
    {"my_group_navi_chat_focus", 40, 40, 0x2c6fb5, 10, "聊"},
    {"my_group_navi_space", 40, 40, 0x6fa8d3, 10, "帖"},
    {"my_group_navi_space_focus", 40, 40, 0x2c6fb5, 10, "帖"},
    {"my_group_navi_setting", 40, 40, 0x6fa8d3, 10, "设"},
    {"my_group_navi_setting_focus", 40, 40, 0x2c6fb5, 10, "设"},
    // The friends' tab of the home with no news stored.
    {"home_page_friendNews_no_data", 280, 60, 0xeef2f5, 8, "暂无朋友新鲜事"},
    // The show-post composer: the photo strip's frame and add cell, the mentioned friends'
    // ground (stretched from 190, 19), the cover row's icons and the tag button's icon.
    {"main_pic_bg", 112, 165, 0xdddddd, 12},
    {"main_add_pic", 112, 165, 0x9a9a9a, 4},
    {"main_page_atuser_bg", 200, 40, 0xf3f3f3, 1},
    {"show_main_add_cover", 30, 30, 0x3b9fc4, 4},
    {"show_main_change_cover", 30, 30, 0x3b9fc4, 10, "换"},
    {"main_page_add_tag", 14, 14, 0x777777, 11},
    // The chat bubbles (stretched from the middle column and 20 from the top), the chat's
    // drop-down item (closed and open) and the drop-down's panel and buttons.
    {"pm_selfBubble", 40, 40, 0x9fd86b, 1},
    {"pm_otherBubble", 40, 40, 0xe1e6eb, 1},
    // A channel's programme row: its arrow closed and open, and the reminder's clock button.
    {"channel_detail_arrow_H", 14, 14, 0xa0a0a0, 15},
    {"channel_detail_arrow_V", 14, 14, 0xa0a0a0, 24},
    {"theater_channel_detail_alarm_btn", 34, 24, 0xf08c1e, 8, "提醒"},
    {"PM_PopItemNomal", 30, 30, 0xffffff, 10, "+"},
    {"PM_PopItemOpen", 30, 30, 0xc8d8ee, 10, "+"},
    {"PM_PopBg", 115, 94, 0x3a4450, 1},
    {"PM_PopAdd", 73, 20, 0x2d9c5a, 8, "加为好友"},
    {"PM_Popshield", 73, 20, 0xd9534f, 8, "拉黑"},
    {"PM_PopReleaseShield", 73, 20, 0xf0ad4e, 8, "解除拉黑"},
    // The chat's input bar: the mode, emoji and arrow switches, the media box's ground and its
    // buttons (normal and pressed), and the voice clip's play control.
    {"pm_pttButton", 30, 30, 0x5bc0de, 8, "音"},
    {"pm_writeButton", 30, 30, 0x5bc0de, 8, "键"},
    {"pm_emoButton", 30, 30, 0xf0ad4e, 8, "笑"},
    {"pm_textIcon", 30, 30, 0x5bc0de, 8, "键"},
    {"pm_downArrow", 30, 30, 0xdfe6ec, 10, "▼"},
    {"pm_upArrow", 30, 30, 0xdfe6ec, 10, "▲"},
    {"pm_mediaButtonBackground", 320, 80, 0x2f3e4d, 0},
    {"pm_camarButton", 48, 66, 0x3b9fc4, 8, "拍"},
    {"pm_camarButtonHighlight", 48, 66, 0x2a7394, 8, "拍"},
    {"pm_videoButton", 48, 66, 0x8a5fc2, 8, "视"},
    {"pm_videoButtonHighlight", 48, 66, 0x63428f, 8, "视"},
    {"pm_musicButton", 48, 66, 0xe8738c, 8, "乐"},
    {"pm_musicButtonHighlight", 48, 66, 0xb9546a, 8, "乐"},
    {"pm_picButton", 48, 66, 0x3cb95a, 8, "讲"},
    {"pm_picButtonHighlight", 48, 66, 0x2b8a42, 8, "讲"},
    {"pm_storageButton", 48, 66, 0xf0ad4e, 8, "云"},
    {"pm_storageButtonHighlight", 48, 66, 0xc48a36, 8, "云"},
    {"ic_message_item_voice_play_n", 30, 30, 0x3cb95a, 9},
    {"ic_message_item_voice_stop_n", 30, 30, 0xd9534f, 8, "停"},
    // The icons of the add-friend and around-me menus.
    {"friendrecom_schoolmates", 12, 12, 0x3a7bd5, 2},
    {"friendrecom_nearby", 12, 12, 0x3cb95a, 2},
    {"friendrecom_search", 12, 12, 0xf0ad4e, 2},
    {"friendrecom_common_friends", 12, 12, 0x8e44ad, 2},
    {"friendrecom_thirdparty", 12, 12, 0xe8503a, 2},
    {"friendrecom_recommend_add", 12, 12, 0x48c9b0, 2},
    // The entry and summary rows of the conversations page.
    {"pm_list_recomm", 44, 44, 0x5cb85c, 8, "荐"},
    {"pm_list_new_topic", 44, 44, 0xf0ad4e, 8, "题"},
    {"系统提醒", 44, 44, 0x3a7bd5, 8, "系"},
    {"小组提醒", 44, 44, 0x8a5fc2, 8, "组"},
    {"pm_groupchat_icon", 44, 44, 0x2fa39a, 8, "群"},
    {"tmpPMAvatar", 44, 44, 0xe8738c, 8, "临"},
    // The friends tab's shortcut board and its four entries (normal and touched).
    {"tabrin_friend_head_menu_bg_view_image", 40, 40, 0xf2f5f8, 1},
    {"tabrin_friend_menu_group_btn_image", 52, 52, 0x3a7bd5, 8, "组"},
    {"tabrin_friend_menu_group_btn_touched", 52, 52, 0x2a5a9c, 8, "组"},
    {"tabrin_friend_menu_shetuan_btn_image", 52, 52, 0xe8738c, 8, "团"},
    {"tabrin_friend_menu_shetuan_btn_touched", 52, 52, 0xb9546a, 8, "团"},
    {"tabrin_friend_menu_shenbian_btn_image", 52, 52, 0x3cb95a, 8, "边"},
    {"tabrin_friend_menu_shenbian_btn_touched", 52, 52, 0x2b8a42, 8, "边"},
    {"tabrin_friend_menu_search_Ta_btn_image", 52, 52, 0xf0ad4e, 8, "找"},
    {"tabrin_friend_menu_search_Ta_btn_touched", 52, 52, 0xc48a36, 8, "找"},
    // The friend picker's tick, and the close-friend invitation screen's help item, close-friend
    // mark and the right tab of its strip.
    {"common_btn_unchecked", 20, 20, 0xb4b4b4, 5},
    {"common_btn_checked", 20, 20, 0x1fb5c9, 16},
    {"credits_help", 22, 22, 0xffffff, 10, "?"},
    {"pm_smsFriendicon", 16, 16, 0xe8503a, 2},
    {"TitleManager_right", 20, 50, 0xf4f4f4, 0},
    {"TitleManager_right_click", 20, 50, 0xdedede, 0},
    // The icons of the group action popup, and the settings rows' disclosure arrow.
    {"campus_group_setting_image", 50, 50, 0x3a7bd5, 18, "设"},
    {"campus_group_invite_friend_image", 50, 50, 0x5cb85c, 18, "邀"},
    {"campus_group_shield_messages_image", 50, 50, 0x8a8a8a, 18, "屏"},
    {"campus_group_accept_messages_image", 50, 50, 0x2fa39a, 18, "收"},
    {"campus_group_add_friend_image", 50, 50, 0xf0ad4e, 18, "友"},
    {"campus_group_close_friend_image", 50, 50, 0xe8738c, 18, "密"},
    {"campus_group_send_message_image", 50, 50, 0x3b9fc4, 18, "信"},
    {"tabrin_group_add_relation_image", 50, 50, 0x8a5fc2, 18, "加"},
    {"tabrin_group_remove_relation_image", 50, 50, 0x63428f, 18, "解"},
    {"campus_group_delete_member_image", 50, 50, 0xd9534f, 18, "删"},
    {"pm_arrow", 9, 12, 0xb4a58c, 15},
    // The groups home: its segment switch (ground, pressed pieces, separator), the bar's
    // search button, the popular page's section icons and strip hints, the group row's member
    // icon and the folding title's arrow.
    {"campus_group_segment_bg", 11, 30, 0xeef1f4, 1},
    {"campus_group_segment_pressed_left", 11, 30, 0x257ab7, 1},
    {"campus_group_segment_pressed_middle", 11, 30, 0x257ab7, 0},
    {"campus_group_segment_pressed_right", 11, 30, 0x257ab7, 1},
    {"segmented-separator", 1, 30, 0xc8ced4, 0},
    {"telecom_activity_navi_search_btn_image", 30, 31, 0xffffff, 10, "搜"},
    {"campus_group_recommend_image", 15, 15, 0x3cb95a, 2},
    {"campus_group_hot_image", 15, 15, 0xe8503a, 2},
    {"group_member_icon", 10, 10, 0xb2b2b2, 6},
    {"team_title_cell_arrow_up", 24, 6, 0x8a8a8a, 71},
    {"group_empty_list", 16, 16, 0x8a8a8a, 7},
    // The group detail: the row icons and the introduction's speech bubble (stretched).
    {"group_detail_manager", 16, 16, 0x4a90d9, 6},
    {"group_detail_announcement", 16, 16, 0xf0ad4e, 10, "告"},
    {"group_detail_invite", 16, 16, 0x5cb85c, 4},
    {"group_detail_verify", 16, 16, 0x8a5fc2, 16},
    {"group_detail_tag", 16, 16, 0xe8503a, 2},
    {"group_detail_location", 16, 16, 0x3d8fd1, 7},
    {"group_detail_maxmember", 16, 16, 0x9a8a7a, 10, "限"},
    {"group_detail_setting", 16, 16, 0x8a8a8a, 5},
    {"group_detail_bubble", 60, 40, 0xf4f4f4, 13},
    // The announcements: the list's publish item, the composer's text-box ground and the
    // divider under a card's time line.
    {"group_publish_nav", 22, 22, 0xffffff, 10, "写"},
    {"group_publish_nav_touched", 22, 22, 0xbcd0e6, 10, "写"},
    {"setting_textview_back", 300, 122, 0xd2d2d2, 13},
    {"pm_friend_spline", 275, 1.5, 0xe6e6e6, 0},
    {"my_group_remind_cell_bg", 286, 60, 0xfbf8f1, 1},
    {"my_group_remind_cell_bg_focus", 286, 60, 0xefe4cc, 1},
    {"space_setting_pic_wall_bg", 44, 44, 0xd9d4c8, 13},
    {"rear_view_news_tips_image", 25, 14, 0xe8503a, 8, "新"},
    // A group's main page: the cover's ground, icons and bottom line, the posts page's compose
    // row, card, separator, and the members page's function button and creator's mark.
    {"telecom_activity_search_zone_bg_image", 11, 11, 0xffffff, 1},
    {"campus_group_member_image", 10, 10, 0xb2b2b2, 6},
    {"campus_group_location_image", 10, 10, 0xe8503a, 7},
    {"activity_break_line_image", 4, 1, 0xd6d6d6, 0},
    // The activity rows' count marks and default picture, the activity home's banner, its
    // scope separators, the tips line and the selection marker under the chosen scope.
    {"activity_item_sign_count_image", 8, 8, 0xb06a73, 6},
    {"activity_item_like_count_image", 8, 8, 0xb06a73, 2},
    // The activity hub: its action grid's button ground and icons, the header's separators,
    // the share bar and the heart beside the sign-up count.
    {"major_activity_menu_btn", 45, 45, 0xffffff, 1},
    {"major_activity_menu_btn_focus", 45, 45, 0xd9d9d9, 1},
    {"major_activity_menu_detail", 30, 30, 0x3a7bd5, 10, "详"},
    {"major_activity_menu_comments", 30, 30, 0x5cb85c, 10, "评"},
    {"major_activity_menu_support", 30, 30, 0xe2535b, 10, "赞"},
    {"major_activity_menu_lottery", 30, 30, 0xf0ad4e, 10, "奖"},
    {"major_activity_menu_sign_up", 30, 30, 0xe26a9a, 10, "报"},
    {"major_activity_menu_look_player", 30, 30, 0x8e6bd1, 10, "选"},
    {"major_activity_menu_find_result", 30, 30, 0x2aa198, 10, "果"},
    {"major_activity_menu_grab_ticket", 30, 30, 0xd9534f, 10, "票"},
    {"major_activity_menu_speech_video", 30, 30, 0x6f42c1, 10, "视"},
    {"major_activity_menu_beauty", 30, 30, 0xe83e8c, 10, "美"},
    {"major_activity_menu_start_game", 30, 30, 0x20c997, 10, "游"},
    {"major_activity_menu_sign_up_list", 30, 30, 0x4f7fd9, 10, "名"},
    {"major_activity_menu_guide", 30, 30, 0x2f9fb8, 10, "攻"},
    {"major_activity_menu_hold_hand", 30, 30, 0xe8703a, 10, "牵"},
    {"major_activity_menu_confession_wall", 30, 30, 0xd94f8c, 10, "白"},
    {"major_activity_menu_ranking", 30, 30, 0xc9952b, 10, "榜"},
    {"major_activity_menu_contestants", 30, 30, 0xb0559e, 10, "赛"},
    // The separators under an activity's cover and under its owner block are edges, not bands
    // across the card: a flat strip of grey reads as a pale band between cover and grid.
    {"activity_detail_seperator_top", 304, 6, 0x000000, 74},
    {"activity_detail_seperator_bottom", 304, 10, 0xd5d5d5, 75},
    {"activity_detail_second_bottom_bg", 304, 40, 0x3575b8, 1},
    {"activity_love_blue", 15, 15, 0x4a90d9, 2},
    // An activity without a picture of its own shows the word on the app's blue, a picture in
    // its own right: a photo slot's grey would read as a picture that failed to come.
    {"tabrin_avtivity_common_default_logo", 60, 60, 0x3a7bd5, 166, "活动"},
    {"tabrin_activity_main_head_image.jpg", 336, 126, 0x6fb1e0, 29},
    {"activity_main_type_separate_line", 1, 38, 0xdddddd, 0},
    {"activity_main_tips_image_line", 60, 2, 0xe2aeb4, 0},
    {"tabrin_activity_selected_indicate_image", 8, 8, 0xe2aeb4, 2},
    {"activity_create", 30, 30, 0xffffff, 10, "创"},
    {"campus_group_space_write", 16, 16, 0x3a7bd5, 10, "写"},
    {"telecom_activity_result_cell_bg_image", 21, 21, 0xffffff, 1},
    {"campus_group_separator1_image", 61, 4, 0xe6dcc8, 0},
    {"campus_group_more_image", 20, 20, 0x9e7f39, 4},
    {"campus_group_ creator_icon_image", 24, 24, 0xf0ad4e, 8, "主"},
    // The place search field's button and the name search rows' arrow.
    {"campus_group_search_image", 45, 35, 0x9e7f39, 10, "搜"},
    {"campus_group_arrow1_image", 12, 16, 0xb0b0b0, 15},
    // The "mine" page: its title rows' icons and fold arrow, and a shielded group's mark.
    {"campus_group_my_group_image", 20, 20, 0x3a7bd5, 10, "我"},
    {"campus_group_joined_group_image", 20, 20, 0x5cb85c, 10, "加"},
    {"campus_group_create_group_image", 20, 20, 0xf0ad4e, 10, "创"},
    {"team_title_cell_arrow_right", 9, 12, 0x8a8a8a, 15},
    {"campus_group_shield_message_icon", 20, 15, 0x8a8a8a, 10, "屏"},
    // The send-gift pop-up: its header mark, the gift picture's placeholder and the select
    // button's icon.
    {"gift_send_icon", 26, 26, 0xe8503a, 10, "礼"},
    {"default_gift", 66, 66, 0xd9d9d9, 1},
    {"gift_selectFriend", 16, 16, 0x8a8a8a, 6},
    // The goods tiles: the tile ground, the ordinary and special buttons, the special mark, the
    // permanent-title mark and the credits coin before a price.
    {"Credits_item_background", 30, 30, 0xffffff, 12},
    {"credits_buy_normal", 40, 22, 0xf08c1e, 1},
    {"credits_buy_normal_click", 40, 22, 0xc06a10, 1},
    {"credits_btn_rare", 40, 22, 0x8e5bd0, 1},
    {"credits_btn_rare_click", 40, 22, 0x6a3fa8, 1},
    {"credits_rare_mark", 22, 22, 0xe8503a, 8, "特"},
    {"Title_remainedDays", 14, 14, 0xb59a63, 2},
    {"credits_icon", 12, 12, 0xf0c419, 2},
    // The credits badge's ground and its separators, the level bar's track and its fill.
    {"space_credit_background", 300, 30, 0x393332, 1},
    {"space_head_sep", 1, 20, 0xd9c5c5, 0},
    {"credits_level_background", 240, 16, 0x5a4a48, 1},
    {"credits_level_bar", 240, 16, 0xa5670e, 1},
    // The store rows' head pictures (titles; items and gifts) and their "more" button.
    {"Credits_levelNameStore", 27, 18, 0xc1ab7f, 8, "称"},
    {"Credits_ItemStore", 27, 18, 0xb59a63, 8, "物"},
    {"Credits_Store_moreBtn", 44, 24, 0x9c8a5e, 8, "更多"},
    {"Credits_Store_moreBtn_click", 44, 24, 0x7a6a44, 8, "更多"},
    {"invite_selected", 40, 4, 0xf08a24, 0},
    // The sign-in chests, closed and open (photographs, hence JPEG): copper, silver, gold.
    {"credits_crop.jpg", 120, 100, 0xb87333, 150},
    {"credits_crop_open.jpg", 120, 100, 0xb87333, 151},
    {"credits_silver.jpg", 120, 100, 0x9aa5b1, 150},
    {"credits_silver_open.jpg", 120, 100, 0x9aa5b1, 151},
    {"credits_gold.jpg", 120, 100, 0xd4a017, 150},
    {"credits_gold_open.jpg", 120, 100, 0xd4a017, 151},
    // The received-gift pop-up: its content ground and the three pieces over it, the message
    // area's title and ground.
    {"receive_alertView_background", 40, 40, 0xfff7ee, 1},
    {"receive_left", 8, 40, 0xf6d7c3, 0},
    {"receive_middle", 8, 40, 0xfff3e8, 0},
    {"receive_right", 8, 40, 0xf6d7c3, 0},
    {"receive_text_title", 60, 20, 0xe8503a, 8, "留言"},
    {"receive_title_Background", 40, 40, 0xffffff, 12},
    // The received gifts: the bar's send-gift button, the strip's icon, the header picture
    // (a photograph, hence JPEG) and the avatar's frame.
    {"navibar_sendgift", 44, 30, 0xffffff, 10, "礼"},
    {"navibar_sendgift_touch", 44, 30, 0xdddddd, 10, "礼"},
    {"GIft_icon", 16, 16, 0xe8503a, 10, "礼"},
    // The credits home: the header's photograph, the manager buttons and their icons, the
    // level-up button; the level-up pop-up's picture and its use button.
    {"credits_background.jpg", 344, 307, 0x6b4f3a, 29},
    {"Credtis_left", 160, 70, 0xf7f2ea, 0},
    {"Credtis_left_click", 160, 70, 0xe2d8c6, 0},
    {"Credtis_right", 160, 70, 0xf7f2ea, 0},
    {"Credtis_right_click", 160, 70, 0xe2d8c6, 0},
    {"Credits_Title_icon", 24, 24, 0xc1ab7f, 8, "称"},
    {"Credits_MyItem", 24, 24, 0xb59a63, 8, "物"},
    {"Credits_levelup", 50, 22, 0xf08c1e, 1},
    {"Credits_levelup_click", 50, 22, 0xc06a10, 1},
    {"credits_levelup_disable", 50, 22, 0x9a9a9a, 1},
    {"rear_view_head_image_bg", 56, 56, 0xffffff, 13},
    {"Level_title_icon", 280, 162, 0xfff1d6, 1},
    {"level_use_title", 150, 30, 0xaf610c, 1},
    {"level_use_title_click", 150, 30, 0x8c4700, 1},
    // The store screens: the two tabs' grounds (left, right; normal and touched), the
    // recommended gifts' strip, and the pictures on the further store's tabs.
    {"recommendgift.jpg", 296, 177, 0xf6c9a8, 29},
    {"Credtis_allItems", 20, 20, 0xb59a63, 8, "道"},
    {"Credits_gitBtn_icon", 20, 20, 0xe8503a, 8, "礼"},
    // The older activity detail screen: the member switch (off, on), the hair line, the
    // action button's ground, the comment bar and the member panel's ground.
    {"activity_members", 39, 34, 0xffffff, 6},
    {"activity_members_hightlight", 39, 34, 0xf0ad4e, 6},
    {"find_frend_lineSep", 300, 1.5, 0xd6d6d6, 0},
    // The class page: its header landscape, back button, class mark, the bar over the post
    // row, the empty post row's tip and the members button with its people mark.
    {"my_class_head_bgVeiw", 500, 375, 0x497bb1, 50},
    {"my_class_back_to_main", 34, 42, 0x1f3d5c, 51},
    {"my_class_back_to_main_focus", 34, 42, 0x0f2236, 51},
    {"my_class_head_type", 45, 45, 0xf08c1e, 52, "班"},
    {"my_class_navi_bar_view", 320, 48, 0x2f6fb0, 53, "班级动态"},
    {"my_class_the_tips", 200, 51, 0x6b93b8, 54, "班级还没有新鲜事，来说两句吧"},
    {"my_class_member_list_btn", 276, 50, 0xffffff, 55},
    {"my_class_member_list_btn_focus", 276, 50, 0xe4ecf3, 55},
    {"my_class_gays_list", 39, 30, 0x4a90d9, 56},
    {"find_friend_search", 240, 39, 0x0e7c8c, 1},
    {"activity_input", 320, 40, 0xe8e8e8, 0},
    {"activity_member_list_bg_view", 150, 300, 0xf6f6f6, 0},
    // A school's activity page: the six type pictures on their tile, the switch item and the
    // strip's separator.
    {"activity_type_sport", 56, 56, 0x3fa34d, 8, "体"},
    {"activity_type_music", 56, 56, 0xd9534f, 8, "音"},
    {"activity_type_game", 56, 56, 0x7b5fc7, 8, "游"},
    {"activity_type_club", 56, 56, 0xf0a020, 8, "社"},
    {"activity_type_trip", 56, 56, 0x2f8fd0, 8, "旅"},
    {"activity_type_chat", 56, 56, 0x22a5a0, 8, "聊"},
    {"entertainment_btn", 80, 80, 0xe4e4e4, 1},
    {"entertainment_btn_click", 80, 80, 0xc8c8c8, 1},
    {"switch_shool", 30, 30, 0xffffff, 10, "切"},
    {"my_group_detail_view_line_image", 286, 2, 0xc8c8c8, 0},
    // A member's post list in an activity: the bar's Show button, normal and pressed.
    {"navibar_activity_show", 44, 30, 0xffffff, 10, "Show"},
    {"navibar_activity_show_touch", 44, 30, 0xbcd0e6, 10, "Show"},
    // A recommended person's reason badges: same college, same department, same city.
    {"find_friend_recommon_college", 35, 18, 0x5b8fd9, 8, "同院"},
    {"find_friend_recommon_department", 35, 18, 0x3fa34d, 8, "同系"},
    {"find_friend_recommon_city", 35, 18, 0xf0a020, 8, "同城"},
    // The search results' bar: the ground behind the total.
    {"find_friend_search_result_head_bg", 50, 40, 0xffffff, 1},
    // The share-sync chooser's service buttons, off and on: each service's mark (kServiceMarks).
    {"weibo_sina_btn", 66, 66, 0xb4b4b4, 8, "新浪"},
    {"weibo_sina_btn_selected", 66, 66, 0xe6162d, 8, "新浪"},
    {"weibo_tencent_btn", 66, 66, 0xb4b4b4, 8, "腾讯"},
    {"weibo_tencent_btn_selected", 66, 66, 0x2f8fd0, 8, "腾讯"},
    {"weibo_renren_btn", 66, 66, 0xb4b4b4, 8, "人人"},
    {"weibo_renren_btn_selected", 66, 66, 0x1f5fa8, 8, "人人"},
    // A linked-account friend's invite button.
    {"find_friend_invite_btn", 32, 32, 0x1fb5c9, 4},
    // The find-friend home: the bar's search item, the header picture and the heading's icon.
    {"find_friend_searchbar", 30, 30, 0xffffff, 10, "搜"},
    {"find_friend_head_Bg", 310, 158, 0x7fb3d9, 29},
    {"find_friend_mayKnow", 16, 16, 0x1fb5c9, 6},
    // The share pad: the nine targets, the cancel button, and the WeChat thumbnails of sound
    // and video items.
    {"share_myspace", 50, 50, 0xf0a020, 8, "空间"},
    {"share_friends", 50, 50, 0x3fa34d, 8, "好友"},
    {"share_campus", 50, 50, 0x2f8fd0, 8, "大厅"},
    {"share_wechat_friend", 50, 50, 0x44b549, 8, "微信"},
    {"share_wechat_moments", 50, 50, 0x2c9f45, 8, "朋友圈"},
    {"share_renren", 50, 50, 0x1f5ba8, 8, "人人"},
    {"share_tencent_weibo", 50, 50, 0x34a3db, 8, "腾讯"},
    {"share_sina_weibo", 50, 50, 0xd9302c, 8, "新浪"},
    {"share_copylink", 50, 50, 0x8a8a8a, 8, "链接"},
    {"share_cancel", 70, 35, 0xb0b0b0, 8, "取消"},
    {"share_wechat_icon_audio.jpg", 60, 60, 0x7b5fc7, 0},
    {"share_wechat_icon_video.jpg", 60, 60, 0xd9534f, 0},
    // The share composer's other targets (its QQ, Sina Weibo and Renren buttons are the
    // chooser's above): own space, campus hall, friends; grey while off, coloured when selected.
    {"weibo_space_btn", 40, 40, 0xc8c8c8, 8, "空"},
    {"weibo_space_btn_selected", 40, 40, 0x7b5fc7, 8, "空"},
    {"weibo_campus_btn", 40, 40, 0xc8c8c8, 8, "校"},
    {"weibo_campus_btn_selected", 40, 40, 0x1fb5c9, 8, "校"},
    {"weibo_friends_btn", 40, 40, 0xc8c8c8, 8, "友"},
    {"weibo_friends_btn_selected", 40, 40, 0x3fa34d, 8, "友"},
    // The invitation screens: the cover, the two invitation buttons (normal, pressed) and the
    // older screen's pressed search button and its contacts button (normal, pressed).
    {"invite_record_cover", 320, 120, 0x5aa0d8, 29},
    {"invite_friend_noremal", 100, 28, 0xac631a, 1},
    {"invite_friend_highlight", 100, 28, 0xc86a10, 1},
    {"find_friend_search_focus", 240, 39, 0x0a5f6b, 1},
    {"find_friend_inviteBtn", 240, 39, 0x3fa34d, 1},
    {"find_friend_invite_focus", 240, 39, 0x2f7f3a, 1},
    // The secret-crush screen: page background, bar title, the mutual mark, the two hearts,
    // the wish button, the panel's list button, divider, hidden-person tile and lock.
    {"relation_main_bgView", 320, 640, 0x8c283d, 160},
    {"relation_navi_title", 90, 23, 0xffffff, 10, "暗恋"},
    {"relation_head_status", 22, 20, 0xdb2556, 2},
    {"relation_cell_single", 60, 62, 0xc8c8c8, 10, "心"},
    {"relation_cell_Eachother", 60, 62, 0xdb2556, 10, "心"},
    {"relation_search_wish", 200, 35, 0xda3154, 1},
    {"relation_unlock_list_btn", 53, 45, 0xda3154, 1},
    {"relation_unlock_view_line", 284, 1, 0xd8c8cc, 0},
    {"relation_unlock_person", 92, 100, 0x9a8a90, 6},
    {"relation_lock_image", 15, 18, 0xffffff, 10, "锁"},
    // The guest book: the write item of another user's guest book (normal, pressed).
    {"navibar_leave_message", 22, 22, 0xffffff, 10, "留"},
    {"navibar_leave_message_touch", 22, 22, 0xbcd0e6, 10, "留"},
    // The album manager: the add tile, the red frame over a photo marked for deletion, and the
    // bar's edit / delete / cancel button.
    {"space_setting_pic_wall_add_new", 93, 93, 0x2e7f8a, 1},
    {"space_setting_pic_delete", 93, 93, 0xe8503a, 12},
    {"news_save_label_btn", 56, 28, 0xac631a, 1},
    // The photo wall: the frame over a tile's picture, the title menu's bubble and its two
    // group icons.
    {"photo_wall_avatar_bg_image", 90, 90, 0xe8e2d6, 12},
    {"photo_wall_menu_tip_bg", 150, 225, 0xfbfaf7, 1},
    {"photo_wall_nearBy_distance_image", 18, 19, 0x3a9ad9, 2},
    {"photo_wall_new_person_image", 18, 19, 0xf08a24, 6},
    // The profile card: the avatar's frame, the striped row background, a photo tile's frame
    // and the own strip's add button.
    {"main_page_head_bgImage", 71.5, 66, 0xffffff, 12},
    {"setting_cell_background", 320, 40, 0xe6e6e6, 0},
    {"setting_photowall_bg", 64, 48, 0xd0d0d0, 13},
    {"setting_add_pic", 80, 50, 0xc8c8c8, 11},
    // The system reminders: the lost-duel credits badge, the bar's menu button and its two items.
    {"Credits_loose", 22, 22, 0xd93c30, 10, "-"},
    {"photo_wall_menu_tip_xiala", 20, 20, 0xffffff, 3},
    {"tabrin_system_notice_delete_icon_image", 18, 18, 0xffffff, 10, "清"},
    {"tabrin_system_notice_has_read_icon_image", 18, 18, 0xffffff, 16},
    // The organisation's post and member rows: the card behind each row.
    {"group_detail_space_cell_bg", 21, 21, 0xdcd4c4, 13},
    // The group editors: the name-and-logo panel (interest group, organisation), the cover
    // picker's title and back button, two more built-in covers and the own-photo row.
    {"my_group_edit", 310, 400, 0xf2f6f8, 1},
    {"my_group_edit_corporate", 310, 400, 0xfbf1e2, 1},
    {"my_group_select_wall_page", 350, 25, 0xffffff, 10, "选择封面"},
    {"my_group_selectcover_back", 60, 20, 0x3a9ad9, 8, "返回"},
    {"my_group_selectcover_back_highlight", 60, 20, 0x1f6fa8, 8, "返回"},
    {"my_group_select_wallpage_02", 320, 130, 0xe89a4a, 29},
    {"my_group_select_wallpage_03", 320, 130, 0x8fc6e8, 29},
    {"my_group_select_wallpage_Add", 304, 96, 0x5a6672, 8, "+ 用自己的照片"},
    // A group's profile blocks: the avatar strip's ground, the introduction box, its pencil,
    // and the marks of the attribute rows (choose, add members).
    {"my_group_photoWall_Bg", 320, 76, 0xf3ede2, 1},
    {"my_group_description", 320, 56, 0xf6f1e8, 13},
    {"my_group_edit_description", 12, 12, 0xb59a63, 10, "笔"},
    {"my_group_property_arrow", 12, 12, 0xb59a63, 15},
    {"my_group_property_add", 12, 12, 0xb59a63, 4},
    // A group page's extra actions: the new-message, invite and remove-member icons.
    {"my_group_detail_view_news", 30, 26, 0x3a9ad9, 10, "讯"},
    {"my_group_detail_add_member", 30, 26, 0x5cb85c, 4},
    {"my_group_detail_delete_member", 30, 26, 0xd9534f, 10, "-"},
    // The group header's cover hint and edit mark, and the panel of the organisation info rows.
    {"my_group_changeView", 75, 38, 0x3c4a4a, 8, "换封面"},
    {"my_group_editAndimg", 48, 22, 0xf08a24, 8, "编辑"},
    {"group_info _item_bg", 120, 40, 0x4e5660, 1},
    // The organisation lists: the type strip's separator, the search field and its button.
    {"taotie_line_v", 2, 14, 0xc8c8c8, 0},
    {"tabrin_group_search_field_bg_image", 282, 32, 0xffffff, 13},
    {"tabrin_group_search_btn_image", 63, 32, 0x49cdc2, 10, "搜索"},
    // The photo wall screen: the closed title menu's arrow, the strip under the head picture
    // (a dark band like the bar, which the panel's linkers hang from: in the page's own grey
    // they hung from nothing) and the head pictures of the four walls.
    {"photo_wall_menu_tip_shouqi", 20, 20, 0xffffff, 15},
    {"photo_wall_head_bottom_view", 320, 17, 0x34404c, 0},
    {"photowall_nearby_guys.jpg", 320, 109, 0x3a9ad9, 29},
    {"photowall_nearby_girls.jpg", 320, 109, 0xe8608a, 29},
    {"photowall_newbie_guys.jpg", 320, 109, 0x2f6fb0, 29},
    {"photowall_newbie_girls.jpg", 320, 109, 0xf08a24, 29},
    // The organisation editor's join and leave bar items, plain and pressed.
    {"group_enter_nav", 22, 22, 0xffffff, 10, "加"},
    {"group_enter_nav_touched", 22, 22, 0xd0d0d0, 10, "加"},
    {"group_exit_nav", 22, 22, 0xffffff, 10, "退"},
    {"group_exit_nav_touched", 22, 22, 0xd0d0d0, 10, "退"},
    // The organisation page's tab strip: each tab chosen, and not chosen ("_touched").
    {"activity_group_detail_space_btn", 100, 46, 0xcfeaf2, 1},
    {"activity_group_detail_activity_btn", 100, 46, 0xcfeaf2, 1},
    {"activity_group_detail_member_btn", 100, 46, 0xcfeaf2, 1},
    {"activity_group_detail_space_btn_touched", 100, 46, 0xf9f9f9, 0},
    {"activity_group_detail_activity_btn_touched", 100, 46, 0xf9f9f9, 0},
    {"activity_group_detail_member_btn_touched", 100, 46, 0xf9f9f9, 0},
    // The user's organisations list when the user belongs to none.
    {"group_my_leagues_no league_image", 246, 50, 0xb8b8b8, 8, "还没有加入社团"},
    // The group search: the strip's search icon and arrow, the keyword bar, the category panel.
    {"my_group_search_groups", 17, 18, 0x89cedf, 10, "搜"},
    {"my_group_arrow_image", 11.5, 12, 0x959595, 3},
    {"my_group_arrow_image_focus", 11.5, 12, 0x89cedf, 3},
    {"my_group_search_group_searchBar_bg_view", 286, 35, 0xeeeeee, 0},
    {"my_group_search_group_bg_view", 192, 28, 0xffffff, 13},
    {"my_group_search_group_searchBtn", 53, 35, 0x89cedf, 10, "搜索"},
    {"my_group_search_group_searchBtn_focus", 53, 35, 0x5fa9bb, 10, "搜索"},
    {"my_group_search_group_cancel", 40, 35, 0xb0b0b0, 10, "取消"},
    {"my_group_search_group_cancel_focus", 40, 35, 0x808080, 10, "取消"},
    {"my_space_more_type_bg_view", 308, 90, 0xf7f7f7, 13},
    // The create-activity form: the field backgrounds, the area buttons and the players
    // strip's add cell.
    {"activity_backImage", 40, 40, 0xffffff, 13},
    {"activity_area_nuselect", 60, 28, 0xe6e6e6, 1},
    {"activity_area_selected", 60, 28, 0x0e7c8c, 1},
    {"space_add_pic", 45, 45, 0x9a9a9a, 4},
    // The older create form: its four type pictures and the chosen type's background.
    {"activity_create_sport", 56, 56, 0x3fa34d, 8, "运动"},
    {"activity_create_game", 56, 56, 0x7b5fc7, 8, "游戏"},
    {"activity_create_music", 56, 56, 0xd9534f, 8, "音乐"},
    {"activity_create_club", 56, 56, 0xf0a020, 8, "社团"},
    {"activity_type_bg", 80, 62, 0xeaf6f9, 1},
    // The players list: the vote button and the organiser's pressed add item.
    {"activity_vote_nomal", 50, 25, 0xf08a24, 8, "投"},
    {"activity_vote_highlight", 50, 25, 0xc06a14, 8, "投"},
    {"activity_create_highlight", 30, 30, 0xdddddd, 10, "创"},
    // The event players board: the second and third places of a day.
    {"rank_2", 26, 36, 0xa8b4c0, 8, "2"},
    {"rank_3", 26, 36, 0xc98a4b, 8, "3"},
    // The youth-games campaign: the board's bar, home button, header, ground and topic icons,
    // and a topic wall's show button.
    {"green_olympic_navi_bar_bg", 320, 64, 0x22807b, 0},
    // White: the word lies on the bar's deep teal.
    {"green_olympic_navi_bar_home", 57, 38, 0xffffff, 10, "首页"},
    {"green_olympic_head_image.jpg", 320, 150, 0x3ed2be, 29},
    {"tao_tie_main_bg_image", 20, 20, 0xf2f2f2, 0},
    {"green_olympic_menu_join_zhuyuan", 41, 36, 0x3ed2be, 10, "志"},
    {"green_olympic_menu_qsls", 41, 36, 0xfb594e, 10, "绿"},
    {"green_olympic_menu_sport_style", 41, 36, 0x6fb843, 10, "动"},
    {"green_olympic_menu_qgjx", 41, 36, 0xfdb14e, 10, "勤"},
    {"green_olympic_menu_fly_young", 41, 36, 0x2ca6e0, 10, "Y"},
    {"green_olympic_show_new", 70, 32, 0xdff2f1, 10, "Show"},
    {"green_olympic_show_new_focus", 70, 32, 0xe6f1f0, 10, "Show"},
    // The campus-wide event hub: its menu panel, station switch, donation button and back button.
    {"major_activity_menu_bg_view", 320, 268, 0x2c7ca9, 0},
    {"major_activity_menu_other_station", 50, 20, 0x1f5f86, 1},
    {"major_activity_menu_other_station_focus", 50, 20, 0x1f5a80, 1},
    {"major_activity_donation", 40, 40, 0xe2535b, 8, "捐"},
    {"major_activity_donation_focus", 40, 40, 0x9a9a9a, 8, "捐"},
    {"major_activity_donation_title_bg", 40, 20, 0x555555, 1},
    {"find_friend_backToMain", 38, 40, 0xffffff, 20},
    {"find_friend_backToMain_focus", 38, 40, 0xcccccc, 20},
    // The push-to-talk screen: its ground, backdrop, control strip, push button, cover and chooser.
    {"push2talk_tiled_bg", 20, 20, 0xdcebf2, 0},
    {"push2talk_bg", 320, 200, 0xdcebf2, 0},
    {"push2talk_control_normal", 320, 180, 0x2f6f8f, 22},
    {"push2talk_control_leave_msg", 320, 180, 0x2f6f8f, 22, "<"},
    {"push2talk_control_call_off", 320, 180, 0x2f6f8f, 22, ">"},
    {"push2talk_control_push_btn", 120, 120, 0x3fa34d, 23, "按住说话"},
    {"push2talk_control_push_btn_touch", 120, 120, 0x2a7536, 23, "说话中"},
    {"push2talk_top_cover", 290, 30, 0x7aabc1, 1},
    {"push2talk_add_user", 94, 90, 0x9dc1d0, 6},
    {"push2talk_advertisement", 220, 14, 0x476e80, 10, "邀请好友一起免费对讲"},
    // The contest's empty-list tip: its top separator and its picture.
    {"singer_region_switch_cell_seperator_real", 20, 2, 0xe4dfd3, 0},
    {"singer_non_start_footer_empty", 48, 48, 0xc9c2b4, 10, "空"},
    // The contest's zone lists: level icons, row separators and marks, the filter buttons and
    // the header buttons of a zone still to start.
    {"singer_region_switch_cell_seperator_dash", 20, 2, 0xd9d3c6, 0},
    {"singer_region_switch_cell_country", 20, 20, 0xe2535b, 10, "国"},
    {"singer_region_switch_cell_province", 20, 20, 0xf0a030, 10, "省"},
    {"singer_region_switch_cell_city", 20, 20, 0x2ca6e0, 10, "市"},
    {"singer_region_switch_cell_arrow", 5, 12, 0xb4b4b4, 15},
    {"singer_region_switch_cell_user", 10, 10, 0xd46466, 6},
    {"singer_switch_region_default", 62, 30, 0x01a0d2, 8, "默认"},
    {"singer_switch_region_drop_arrow", 10, 6, 0x8c8c8c, 0},
    {"singer_non_start_header_poplar", 16, 16, 0xe2535b, 10, "人"},
    {"singer_non_start_header_enroll", 16, 16, 0x01a0d2, 10, "报"},
    // The contest player row: its card, round and follow badges, divider, place badge and the
    // vote and canvass buttons.
    {"telecom_activity_main_cell_bg_image", 60, 60, 0xffffff, 13},
    {"singer_cell_state_failed", 25, 25, 0xb0b0b0, 8, "淘"},
    {"singer_cell_state_success", 25, 25, 0x5cb85c, 8, "晋"},
    {"singer_cell_follow", 25, 25, 0xf0ad4e, 10, "关"},
    {"telecom_activity_singer_line_image", 20, 1, 0xe1e1e1, 0},
    {"telecom_activity_rank_first_image", 20, 20, 0x2b7e9a, 2},
    {"telecom_activity_vote_ta_btn_image", 150, 31, 0xe8687a, 10, "投Ta一票"},
    {"telecom_activity_canvassvote_btn_image", 150, 31, 0x6ac8e2, 10, "帮Ta拉票"},
    // The contest home's header: the operation buttons, their separator, the zone switch, the
    // zone tag, and the empty zone's sign-up footer.
    {"singer_main_logoheader_enroll", 40, 47, 0xe2535b, 8, "报"},
    {"singer_main_logoheader_enroll_touch", 40, 47, 0x9a3a40, 8, "报"},
    {"singer_main_logoheader_popular", 40, 47, 0xf0ad4e, 8, "人"},
    {"singer_main_logoheader_popular_touch", 40, 47, 0xa87830, 8, "人"},
    {"singer_main_logoheader_latest", 40, 47, 0x5cb85c, 8, "新"},
    {"singer_main_logoheader_latest_touch", 40, 47, 0x3d7d3d, 8, "新"},
    {"singer_main_logoheader_vote", 40, 47, 0x3498b9, 8, "投"},
    {"singer_main_logoheader_vote_touch", 40, 47, 0x226a82, 8, "投"},
    {"singer_main_logoheader_result", 40, 47, 0x8e44ad, 8, "果"},
    {"singer_main_logoheader_result_touch", 40, 47, 0x5e2d73, 8, "果"},
    {"singer_main_logoheader_introduce", 40, 47, 0x16a085, 8, "介"},
    {"singer_main_logoheader_introduce_touch", 40, 47, 0x0e6b59, 8, "介"},
    {"singer_main_logoheader_control", 40, 47, 0xd35400, 8, "我"},
    {"singer_main_logoheader_control_touch", 40, 47, 0x8c3800, 8, "我"},
    {"singer_main_logoheader_comment", 40, 47, 0x2c82c9, 8, "评"},
    {"singer_main_logoheader_comment_touch", 40, 47, 0x1d5786, 8, "评"},
    {"singer_main_logoheader_seperator", 1, 12, 0xd0d0d0, 0},
    {"telecom_activity_switch_zone_image", 99, 30, 0x3498b9, 8, "切换赛区"},
    {"telecom_activity_switch_zone_image_touched", 99, 30, 0x226a82, 8, "切换赛区"},
    {"singer_main_logo_area", 14, 14, 0xe2535b, 7},
    // The contest's support popup: its head icon, the three choices and the pressed choice.
    {"support_singer_popup_icon", 20, 20, 0xe8687a, 2},
    {"support_singer_popup_vote", 50, 50, 0x6ac8e2, 8, "票"},
    {"support_singer_popup_flower", 50, 50, 0xe8687a, 8, "花"},
    {"support_singer_popup_kiss", 50, 50, 0xd9534f, 8, "吻"},
    {"support_singer_popup_selected", 30, 30, 0xfff4e0, 12},
    // The contest's player search: the result card, the name field's frame and its button.
    {"telecom_activity_search_user_cell_bg_image", 41, 41, 0xfffdf7, 1},
    {"telecom_activity_main_zone_bg_image", 41, 26, 0xd8cdb8, 13},
    {"telecom_activity_search_user_btn_image", 56, 26, 0xd3ad62, 8, "搜索"},
    // The contest song popup: the round recorder's disc, the filled, masked and outlined
    // microphone, play and stop, the music circle's pick button and the two header icons.
    {"singer_circle_recordbg", 150, 150, 0x24384a, 2},
    {"singer_mic_fill", 45, 88, 0x63e9e6, 1},
    {"singer_mic_mask", 45, 88, 0x4d6273, 1},
    {"singer_mic_frame", 45, 88, 0xffffff, 13},
    {"singer_circle_playe", 45, 70, 0x63e9e6, 9},
    {"singer_upload_stop", 45, 70, 0xe2535b, 8, "停"},
    {"singer_upload_music_select", 53, 70, 0x63e9e6, 8, "选歌"},
    {"singer_upload_music", 25, 20, 0xffffff, 10, "乐"},
    {"singer_upload_voice", 25, 20, 0xffffff, 10, "录"},
    // The contest sign-up: the photo area's add picture and the song button's plus.
    {"telecom_activity_add_photo", 90, 75, 0xd0e6ee, 4},
    {"singer_add_icon", 16, 16, 0x63e9e6, 11},
    // contest tabbed player page
    {"telecomuser_detail_head_circle_up", 40, 38, 0xfffdf7, 12},
    {"telecomuser_detail_footer_circle_down", 40, 10, 0xfffdf7, 12},
    {"telecomuser_detail_head_switch_pointer", 20, 6, 0xe8687a, 0},
    {"telecomuser_detail_head_item_canvass", 34, 34, 0x6ac8e2, 8, "拉"},
    {"telecomuser_detail_head_item_canvass_touch", 34, 34, 0x3f8da3, 8, "拉"},
    {"telecomuser_detail_head_item_invite", 34, 34, 0x5cb85c, 8, "邀"},
    {"telecomuser_detail_head_item_invite_touch", 34, 34, 0x3d7d3d, 8, "邀"},
    {"telecomuser_detail_head_item_upload", 34, 34, 0xe8687a, 8, "传"},
    {"telecomuser_detail_head_item_upload_touch", 34, 34, 0xa34552, 8, "传"},
    {"telecomuser_detail_head_item_populargide", 34, 34, 0xf0ad4e, 8, "攻"},
    {"telecomuser_detail_head_item_populargide_touch", 34, 34, 0xa87830, 8, "攻"},
    {"telecomuser_detail_head_item_vote", 34, 34, 0xe2535b, 8, "票"},
    {"telecomuser_detail_head_item_vote_touch", 34, 34, 0x9a3a40, 8, "票"},
    {"telecomuser_detail_head_item_leave", 34, 34, 0x81cef2, 8, "言"},
    {"telecomuser_detail_head_item_leave_touch", 34, 34, 0x4f8fad, 8, "言"},
    {"telecomuser_detail_head_item_watch", 34, 34, 0xf6b45a, 8, "关"},
    {"telecomuser_detail_head_item_watch_touch", 34, 34, 0xab7c3c, 8, "关"},
    {"telecomuser_detail_head_item_watch_selected", 34, 34, 0xb0b0b0, 8, "已"},
    {"storage_video_mark", 25, 25, 0x000000, 9},
    // The storage screen: tiles for a folder, a new folder and a plain file; the two strip
    // headers (a label sits at their left); back; the strips' shade; the recycle bin; the
    // import buttons; the file-type buttons of the bar; the transfer marks of a tile.
    {"storage_folder", 90, 74, 0xf2b441, 60},
    {"storage_new_folder", 90, 74, 0x9fb4c8, 60, "+"},
    {"storage_default_file", 90, 74, 0x6f8fb3, 61},
    {"storage_cloudFileBar", 320, 39, 0x3c8df2, 62, "cloud"},
    {"storage_localFileBar", 320, 39, 0x4aa86a, 62, "phone"},
    {"storage_back", 45, 19.5, 0x6b7886, 63},
    {"storage_mask", 320, 8, 0x000000, 64},
    {"storage_recycle_can", 40, 40, 0xbd4327, 65},
    {"storage_LocalPicIcon", 40, 40, 0x3c8df2, 66, "pic+"},
    {"storage_LocalPicIcon_highlight", 40, 40, 0x2566b8, 66, "pic+"},
    {"storage_local_video", 40, 40, 0xd9534f, 66, "video+"},
    {"storage_local_music", 40, 40, 0x8e5cc8, 66, "music+"},
    {"storage_pic_button", 36, 30, 0x9aa6b2, 66, "pic"},
    {"storage_pic_button_highlight", 36, 30, 0x3c8df2, 66, "pic"},
    {"storage_video_button", 36, 30, 0x9aa6b2, 66, "video"},
    {"storage_video_button_highlight", 36, 30, 0xd9534f, 66, "video"},
    {"storage_music_button", 36, 30, 0x9aa6b2, 66, "music"},
    {"storage_music_button_highlight", 36, 30, 0x8e5cc8, 66, "music"},
    {"storage_file_button", 36, 30, 0x9aa6b2, 66, "file"},
    {"storage_file_button_highlight", 36, 30, 0x4aa86a, 66, "file"},
    {"storage_beUpload", 17.5, 13, 0x3c8df2, 67, "up"},
    {"storage_beDownload", 17.5, 13, 0x4aa86a, 67, "down"},
    // contest works: the works rows' timeline dot, video mark, like, forward, expand and delete
    // buttons, the song rows' play and pause, and the title-song and delete bubble.
    {"tabrin_common_activity_time_tips_image", 11, 11, 0x01a0d2, 7},
    {"tabrin_common_activity_content_zan_btn", 12, 12, 0xe8687a, 2},
    {"tabrin_common_activity_content_forward_btn", 12, 12, 0x8c8c8c, 15},
    {"tabrin_common_activity_extend_btn", 16, 16, 0x8c8c8c, 10, "…"},
    {"tabrin_common_activity_content_delete_btn", 16, 16, 0x8a8a8a, 10, "删"},
    {"singer_songcell_play", 18, 18, 0x01a0d2, 9},
    {"singer_songcell_stop", 18, 18, 0xe0883a, 5},
    {"singer_songcell_love", 12, 12, 0xe8687a, 2},
    {"singer_songcell_forward", 12, 12, 0x8c8c8c, 15},
    {"singer_songcell_expand", 16, 16, 0x8c8c8c, 10, "…"},
    {"singer_songcell_operation_bubble", 160, 48, 0xf2f2f4, 1},
    {"singer_songcell_setmain_btn", 20, 18, 0xdd9f59, 10, "主"},
    {"singer_songcell_ismain_btn", 20, 18, 0xdd9f59, 16},
    {"singer_songcell_delete_btn", 20, 18, 0x8a8a8a, 10, "删"},
    // contest player page header: the photo's shade, the counters' icons, the player block's
    // card and buttons, the operations of the player's own page.
    {"singer_detailheader_shadow", 4, 98, 0x1e1e1e, 145},
    {"singer_detailheader_watch_label", 10, 10, 0xf6b45a, 2},
    {"singer_detailheader_vote_label", 10, 10, 0x87d057, 2},
    {"singer_detailheader_user_bg", 60, 60, 0xffffff, 13},
    {"singer_detailheader_watch_btn", 14, 14, 0xffffff, 4},
    {"singer_detailheader_leavemessage_btn", 14, 14, 0xffffff, 10, "言"},
    {"singer_detailheader_vote_btn", 14, 14, 0xffffff, 16},
    {"singer_detailheader_helpcanvassvote_btn", 14, 14, 0xffffff, 10, "拉"},
    {"singer_detailheader_canvassvote_btn", 22, 22, 0xe8687a, 10, "拉"},
    {"singer_detailheader_invite_btn", 22, 22, 0x6ac8e2, 10, "邀"},
    {"singer_detailheader_uploadsong_new", 22, 22, 0x87d057, 10, "歌"},
    {"singer_detailheader_guide_btn", 22, 22, 0xf6b45a, 10, "攻"},
    // contest fans, gifts, fan messages: the rows' dashed separator, the time's clock, the face
    // of a writer without an avatar.
    {"telecom_user_detail_cell_dash_line", 6, 1, 0xe7e0d1, 0},
    {"pk_clock_end", 12, 12, 0xb6b5b5, 5},
    {"face_default", 40, 40, 0x9aa4ad, 6},
    // duel page: the state plate over the pictures, the pot's coin and the bar's "more" button.
    {"pk_status_bg", 30, 21, 0x3a3a3a, 1},
    {"pk_total_score", 16, 16, 0xf5a623, 8, "分"},
    {"moreBtn", 44, 30, 0x5a8fc8, 8, "更多"},
    {"moreBtnClick", 44, 30, 0x3d6fa3, 8, "更多"},
    // duel media band and post-kind menu
    {"pk_challenge_touch", 40, 40, 0xa93a36, 8, "PK"},
    {"pk_vote_btn_left", 48, 48, 0xdc3427, 2},
    {"pk_vote_btn_touch_left", 48, 48, 0xb03a31, 2},
    {"pk_vote_btn_right", 48, 48, 0x2c79b6, 2},
    {"pk_vote_btn_touch_right", 48, 48, 0x2a6a9e, 2},
    {"pk_win", 48, 18, 0xd9342b, 8, "胜"},
    {"pk_lose", 48, 18, 0x5f6b78, 8, "负"},
    {"pk_end_left_bg", 48, 48, 0xa7660c, 2},
    {"pk_end_right_bg", 48, 48, 0x757575, 2},
    {"pk_menu_item_image_0", 60, 60, 0x5cb85c, 8, "拍"},
    {"pk_menu_item_image_1", 60, 60, 0x3a7bd5, 8, "图"},
    {"pk_menu_item_image_2", 60, 60, 0xe0883a, 8, "乐"},
    {"pk_menu_item_image_3", 60, 60, 0x9b59b6, 8, "说"},
    {"pk_menu_item_image_4", 60, 60, 0xd9534f, 8, "视"},
    {"pk_menu_item_image_5", 60, 60, 0x8a8a8a, 8, "消"},
    {"show_main_pk_unchecked", 90, 30, 0xa0a0a0, 8, "PK擂台"},
    {"show_main_pk_checked", 90, 30, 0x698800, 8, "PK擂台"},
    // duel bet popup and actions: the popup's choice buttons (plain, chosen), the page's bet and
    // comment buttons (plain, pressed) and the comment button's icon.
    {"pk_bet_on_normal", 40, 30, 0xdcdcdc, 13},
    {"pk_bet_on_selected", 40, 30, 0xb35f0c, 1},
    {"pk_action_btn", 40, 26, 0x5b4548, 1},
    {"pk_action_btn_touch", 40, 26, 0x3a2b2d, 1},
    {"pk_comment", 12, 12, 0xd9c5c5, 10, "评"},
    // duel list: the VS mark over the two pictures, the clock of a duel still running.
    {"pk_vs_mark", 60, 20, 0xe8503a, 8, "VS"},
    {"pk_clock_not_end", 12, 12, 0xcc9084, 5},
    // weekly board: the two tabs (plain, chosen), the top-three mark, the list icon, a bar's
    // shadow, the separator between places, and the first place's medal.
    {"rank_all_rank", 60, 30, 0x8bcedf, 8, "全部"},
    {"rank_all_rank_hight", 60, 30, 0x31a4c9, 8, "全部"},
    {"rank_own_shool", 60, 30, 0x8bcedf, 8, "本校"},
    {"rank_own_shool_hight", 60, 30, 0x31a4c9, 8, "本校"},
    {"rank_top3", 58, 46, 0xf2d03f, 8, "TOP3"},
    {"rank_view_icon", 25, 30, 0xb7d52b, 10, "榜"},
    {"rank_shadow", 270, 16, 0xd7dde2, 0},
    {"rank_sperator", 285, 1, 0xdcdcdc, 0},
    {"rank_1", 26, 36, 0xe8b923, 8, "1"},
    // rank rows: the grab ranking cards' medals (ranks 1 to 3); the shadow strip is the weekly board's.
    {"fullrank_no1", 30, 30, 0xf5b50a, 8, "1"},
    {"fullrank_no2", 30, 30, 0xa8b4bf, 8, "2"},
    {"fullrank_no3", 30, 30, 0xc8804a, 8, "3"},
    // hot-post rows: the big white numbers of the top three places of the leaderboard.
    {"fullrank_top_1", 24, 40, 0xffffff, 10, "1"},
    {"fullrank_top_2", 24, 40, 0xffffff, 10, "2"},
    {"fullrank_top_3", 24, 40, 0xffffff, 10, "3"},
    // fun tests: the home's start button, the recommended tests' mark and their row strip.
    {"game_startTest", 60, 35, 0xba5a16, 1},
    {"game_recommend_icon", 23, 19, 0xe1b597, 10, "荐"},
    {"game_main_cell", 300, 30, 0xe3f6f6, 1},
    // festival items: the frame round an item's icon, the count and title badge, the tip before a prize's name.
    {"rice_corpBg", 43, 43, 0xf3d040, 12},
    {"rice_type", 20, 20, 0xb3261e, 2},
    {"rice_gongxi", 104, 27, 0xd86c6c, 8, "恭喜获得"},
    // A channel page: the member count's mark, the poster without a programme, its play and
    // description buttons and the programme reminder.
    {"theater_member_count", 16, 16, 0xffffff, 6},
    {"channel_empty_schedule", 160, 100, 0x9aa7b0, 0},
    {"theater_channel_play_btn", 60, 60, 0x000000, 9},
    {"theater_channel_desc_btn", 20, 20, 0xffffff, 10, "▲"},
    // leaderboard: the page's top picture, the kind menu (ring, icons plain and chosen, titles),
    // the own-rank mark, the help button and the grab strip's icons.
    {"fullrank_top_bg", 320, 200, 0x2e6da4, 29},
    {"fullrank_menu_bg", 60, 60, 0xf4f4f4, 2},
    {"fullrank_menu_bg_highlighted", 60, 60, 0xc9d6e3, 2},
    {"fullrank_menu_fg_praise", 60, 60, 0x7a8a9a, 10, "赞"},
    {"fullrank_menu_fg_selected_praise", 60, 60, 0xe8503a, 10, "赞"},
    {"fullrank_menu_fg_message", 60, 60, 0x7a8a9a, 10, "帖"},
    {"fullrank_menu_fg_selected_message", 60, 60, 0xe8503a, 10, "帖"},
    {"fullrank_menu_fg_gift", 60, 60, 0x7a8a9a, 10, "礼"},
    {"fullrank_menu_fg_selected_gift", 60, 60, 0xe8503a, 10, "礼"},
    {"fullrank_menu_fg_credit", 60, 60, 0x7a8a9a, 10, "分"},
    {"fullrank_menu_fg_selected_credit", 60, 60, 0xe8503a, 10, "分"},
    {"fullrank_menu_fg_grab", 60, 60, 0x7a8a9a, 10, "抢"},
    {"fullrank_menu_fg_selected_grab", 60, 60, 0xe8503a, 10, "抢"},
    {"fullrank_menu_fg_pk_win_count", 60, 60, 0x7a8a9a, 10, "PK"},
    {"fullrank_menu_fg_selected_pk_win_count", 60, 60, 0xe8503a, 10, "PK"},
    {"fullrank_menu_title_praise", 40, 15, 0x24527c, 8, "被赞最多"},
    {"fullrank_menu_title_message", 40, 15, 0x24527c, 8, "最热帖子"},
    {"fullrank_menu_title_gift", 40, 15, 0x24527c, 8, "收礼最多"},
    {"fullrank_menu_title_credit", 40, 15, 0x24527c, 8, "积分牛人"},
    {"fullrank_menu_title_grab", 40, 15, 0x24527c, 8, "抢人最多"},
    {"fullrank_menu_title_pk_win_count", 40, 15, 0x24527c, 8, "PK大师"},
    {"fullrank_self_rank", 20, 20, 0xf0a030, 8, "我"},
    {"common_help", 65, 26, 0x3a7bd5, 8, "说明"},
    {"common_help_touch", 65, 26, 0x2a5a9e, 8, "说明"},
    {"fullrank_grab_week", 16, 16, 0x3a7bd5, 10, "周"},
    {"fullrank_grab_total", 16, 16, 0xe0883a, 10, "总"},
    // ball popups and hub: the draw's ball picture, the caught popup's top picture, the hub's
    // map and its four ball buttons (throw, hold hands, catch, admire).
    {"activity_XiuQiu_number_bg.jpg", 260, 317, 0xd6303a, 163},
    {"bollgetted.jpg", 290, 209, 0xf3b7a4, 164},
    // the task-finished pop-up's top picture
    {"masterdisciple_task_finish.jpg", 286, 260, 0xf6c77a, 165},
    {"抛绣球背景", 277, 379, 0xefdcae, 162},
    {"牵手-抛绣球", 93.5, 91.5, 0xe0483e, 23, "抛"},
    {"牵手-合绣球", 54, 54, 0xd9367a, 23, "合"},
    {"牵手-接绣球", 77, 74, 0xf08a24, 23, "接"},
    {"牵手-赏绣球", 57.5, 57, 0xb84fc2, 23, "赏"},
    // ball editors: the hand-holding form's separator under the partner box.
    {"activity_couple_post_separator", 300, 15, 0xe8a0a8, 0},
    // ball waterfall
    {"bollarea_back", 320, 300, 0xe86a8a, 29},
    {"navibar_throw_xiuqiu", 78, 30, 0xe0245e, 8, "抛绣球"},
    {"navibar_throw_xiuqiu_touch", 78, 30, 0xa81a46, 8, "抛绣球"},
    // hand-holding list: the page's top picture and the row's vote, share and comment icons.
    {"activity_break_headBg_image", 320, 230, 0xe07a97, 29},
    {"activity_break_zan_image", 14, 14, 0x92c152, 10, "赞"},
    {"activity_break_share_image", 14, 14, 0x66c2d9, 10, "享"},
    {"activity_break_comment_image", 14, 14, 0x66c2d9, 10, "评"},
    // photo contest grid: the page's top picture and the white card behind each entrant.
    {"Ambassador_bg.jpg", 320, 230, 0xd9658a, 29},
    {"Ambassador_player_bg", 94, 166, 0xffffff, 1},
    // hand-holding detail
    {"grab_disciple_zhengtu_male", 10, 14, 0x4a90d9, 8, "♂"},
    {"grab_disciple_zhengtu_female", 10, 14, 0xe8608a, 8, "♀"},
    // journey of conquest tasks: the page's top picture, the tips mark, the avatar's ring and
    // the row's add-friend button in its three looks.
    {"grab_disciple_zhengTu_head.jpg", 303, 135.5, 0xe8708f, 29},
    {"grab_disciple_zhengTu_tips_image", 10, 20, 0xf0ad4e, 10, "!"},
    {"grab_disciple_zhengTu_avatar_bg", 48, 48, 0xf2b8c6, 5},
    {"grab_disciple_zhengTu_add_friend", 45, 19, 0x5cb85c, 8, "加好友"},
    {"grab_disciple_zhengTu_add_friend_focus", 45, 19, 0x3d8b3d, 8, "加好友"},
    {"grab_disciple_zhengTu_is_friend", 45, 19, 0xb0b0b0, 8, "已是好友"},
    // hand-holding rankings: the page's top picture and the big heart of the first three.
    {"couplerank_top_bg", 320, 200, 0xd86c8c, 29},
    {"activity_xiuqiu_love", 90, 60, 0xf7c6d3, 10, "♥"},
    // theater home: the hot card's badge and viewer icon, the user's theater without a channel
    // and the icons of its menu.
    {"hot_channel_program_tips", 40, 18, 0xe8453c, 8, "热映"},
    {"hot_channel_program_viewer_image", 14, 15, 0x8a8a8a, 6},
    {"theater_channel_no_created", 320, 160, 0x7fb8d8, 0},
    {"theater_my_channel_image", 30, 30, 0x3a9ad9, 18, "频"},
    {"theater_live_upload_image", 30, 30, 0xe8783c, 18, "传"},
    {"theater_edit_channel", 30, 30, 0x5cb85c, 18, "编"},
    {"theater_my_video", 30, 30, 0x9b59b6, 18, "视"},
    // The browse board: its title, the two section headings, the grid's horizontal separator
    // and the fifteen tiles.
    {"taotie_head_icon", 120, 26, 0xffffff, 10, "淘帖"},
    {"taotie_section_media", 88, 35, 0x3b9fc4, 8, "媒体"},
    {"taotie_section_life", 88, 35, 0x5cb85c, 8, "生活"},
    {"taotie_line_h", 320, 2, 0xc8c8c8, 0},
    {"taotie_美图", 60, 60, 0x3b9fc4, 8, "图"},
    {"taotie_音乐", 60, 60, 0xe8738c, 8, "音"},
    {"taotie_语音", 60, 60, 0x22a5a0, 8, "声"},
    {"taotie_视频", 60, 60, 0x9b59b6, 8, "视"},
    {"taotie_PK", 60, 60, 0xe8453c, 8, "PK"},
    {"taotie_文字帖", 60, 60, 0x8a6d3b, 8, "文"},
    {"taotie_情感", 60, 60, 0xd86c8c, 8, "情"},
    {"taotie_新事", 60, 60, 0x2f6fb0, 8, "新"},
    {"taotie_生活", 60, 60, 0x3fa34d, 8, "活"},
    {"taotie_求助", 60, 60, 0xf0a020, 8, "助"},
    {"taotie_跳蚤市场", 60, 60, 0xd98a3a, 8, "市"},
    {"taotie_吃货", 60, 60, 0xe8783c, 8, "吃"},
    {"taotie_自拍", 60, 60, 0x7b5fc7, 8, "拍"},
    {"taotie_学习职场", 60, 60, 0x3a7bd5, 8, "学"},
    {"taotie_搞笑", 60, 60, 0xf0ad4e, 8, "笑"},
    // The entertainment home's channel panel: the ten channel icons, a pressed cell and the
    // line between its rows.
    {"worldthings_xyxy", 54, 54, 0x8a5fc2, 8, "星"},
    {"worldthings_event", 54, 54, 0x2f6fb0, 8, "事"},
    {"worldthings_yulebagua", 54, 54, 0xe07a97, 8, "娱"},
    {"worldthings_sport", 54, 54, 0x3cb95a, 8, "体"},
    {"worldthings_funny", 54, 54, 0xf0ad4e, 8, "乐"},
    {"worldthings_huisheng", 54, 54, 0xc94f6d, 8, "影"},
    {"worldthings_mtshow", 54, 54, 0x3b9fc4, 8, "图"},
    {"worldthings_pet", 54, 54, 0xe8738c, 8, "萌"},
    {"worldthings_lq", 54, 54, 0xd98a3a, 8, "奇"},
    {"worldthings_parttime", 54, 54, 0x5a6e82, 8, "职"},
    {"worldthings_cell_touch", 60, 96, 0xe2e2e2, 1},
    {"worldthings_line", 284, 1, 0xd6d6d6, 0},
    // The news lists: the rows' top line, the label entry, the head banner's bar and the
    // translucent strip under a picture's title.
    {"singleItemLineSeparate", 286, 1, 0xd8d8d8, 0},
    {"news_set_label", 70, 30, 0xd63c22, 1},
    {"entertainment_rectBg", 200, 8, 0xde4d4d, 0},
    {"entertainment_image_bg", 320, 30, 0x000000, 25},
    // news article: the way into a channel's zone; label subscriptions: a label's delete mark.
    {"common_enter_field", 75, 28, 0xe8783c, 1},
    {"news_delete_label", 11, 10, 0xffffff, 10, "×"},
    // The collected pictures: a grid place's frame; the piece notice's backdrop and its
    // pressed button.
    {"piece_item_bg", 40, 40, 0xd9c7a8, 13},
    {"获得碎片底", 130, 156, 0xf6d58e, 12},
    {"common_btn_orange_touche", 40, 35, 0x8c4700, 1},
    // My disciples: the two tabs' icons.
    {"masterdisciple_pm_record", 25, 25, 0xe0783c, 18, "抢"},
    {"masterdisciple_ graduate_record", 25, 25, 0x5a9e4c, 18, "师"},
    // The contestant photo page: the own page's add-photo bar item and the rule between rounds.
    {"ambassador_add_pic", 30, 30, 0xffffff, 11},
    {"ambassador_add_pic_touch", 30, 30, 0xd0d0d0, 11},
    {"space_ambassador_line", 310, 1, 0xd6d8cd, 0},
    // The broadband screen: its emblem with the service's name, the connect button's ground,
    // the account and password marks of its fields, and the device note's "i".
    {"chinanet_logo", 260, 80, 0x1f6fc5, 140, "校园宽带"},
    {"chinanet_button", 260, 48, 0x1f6fc5, 141},
    {"chinanet_username", 20, 20, 0x8a8f96, 142},
    {"chinanet_psw", 20, 20, 0x8a8f96, 143},
    {"chinanet_information", 12, 12, 0x8a8f96, 144},
    // The markers of a job offer's timeline, on its light blue line.
    {"common_circle", 20, 20, 0x89cedf, 7},
    {"common_circle_highlighted", 20, 20, 0xf0883a, 7},
    // The parcel carriers' badges beside their names in the parcel query's list.
    {"EMS", 28, 28, 0x1f6f43, 8, "EMS"},
    {"汇通", 28, 28, 0xd9363e, 8, "汇通"},
    {"申通", 28, 28, 0xe8601c, 8, "申通"},
    {"顺丰", 28, 28, 0x2b2b2b, 8, "顺丰"},
    {"圆通", 28, 28, 0x5b2c83, 8, "圆通"},
    {"韵达", 28, 28, 0xc98a00, 8, "韵达"},
    {"中通", 28, 28, 0x1d5fa8, 8, "中通"},
    // The carrier hall's services and the arrow of its rows.
    {"mobileinfo_Balance", 44, 44, 0xf08a24, 70, "费"},
    {"mobileinfo_Flow", 44, 44, 0x2d9cdb, 70, "流"},
    {"mobileinfo_Service", 44, 44, 0x27ae60, 70, "套"},
    {"mobileinfo_LastMonthBill", 44, 44, 0x9b59b6, 70, "账"},
    {"mobileinfo_SchoolBroadbanc", 44, 44, 0x1d6fd0, 70, "宽"},
    {"mobileinfo_Business", 44, 44, 0xe74c3c, 70, "办"},
    {"mobileinfo_arrow", 15, 15, 0xb4b4b4, 15},
};

// The demo download host's sample pictures: every picture the demo server's sample data names
// (tools/demo-server/fixtures), at the pixel size the data gives for it. Photographs are JPEG.
struct DemoPicture {
  const char* path;  // below the host's files folder
  int width;
  int height;
  int kind;          // 0 landscape photograph, 1 avatar, 2 topic cover (all three cut from
                     // real photographs), 3 app icon (an icon of the icon font on a tile),
                     // 4 a line of digits, 5 an emoji on a clear ground
  unsigned rgb;      // the main colour of a drawn picture
  const char* text = nullptr;  // the app icon's icon name, the digits of kind 4, the emoji of kind 5
};

constexpr DemoPicture kDemoPictures[] = {
    // The sample users' avatars.
    {"files/avatar_20001.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_20002.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_20003.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_20004.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_20005.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar/20002.jpg", 120, 120, 1, 0xe8608a},
    // The space pages' sample students and the gifts in their gift messages.
    {"files/avatar_20011.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_20012.jpg", 120, 120, 1, 0x26a69a},
    {"files/avatar_20013.jpg", 120, 120, 1, 0x5c6bc0},
    {"files/avatar_20014.jpg", 120, 120, 1, 0xffa726},
    {"files/gift_rose.jpg", 80, 80, 2, 0xd81b60},
    {"files/gift_cake.jpg", 80, 80, 2, 0xf9a825},
    // The stock wallpapers of the own space, below the app's resources folder.
    {"com.quadhaven.campus/cover/image_cover_big_7", 640, 400, 0, 0x5b8db8},
    {"com.quadhaven.campus/cover/image_cover_big_8", 640, 400, 0, 0xe8608a},
    {"com.quadhaven.campus/cover/image_cover_big_9", 640, 400, 0, 0x50b06a},
    {"com.quadhaven.campus/cover/image_cover_big_10", 640, 400, 0, 0xe0883a},
    {"com.quadhaven.campus/cover/image_cover_big_11", 640, 400, 0, 0x8e44ad},
    {"com.quadhaven.campus/cover/image_cover_big_12", 640, 400, 0, 0x48c9b0},
    {"com.quadhaven.campus/cover/image_cover_big_13", 640, 400, 0, 0xf0c419},
    // The feed's photographs, full size and thumbnail.
    {"files/f1.jpg", 640, 850, 0, 0xf08a5d},
    {"files/f1_s.jpg", 143, 190, 0, 0xf08a5d},
    {"files/f2.jpg", 1144, 640, 0, 0x5dade2},
    {"files/f2_s.jpg", 286, 160, 0, 0x5dade2},
    {"files/f3.jpg", 640, 640, 0, 0x48c9b0},
    {"files/f3_s.jpg", 143, 143, 0, 0x48c9b0},
    // The demo phone's album and its camera's picture (tools/demo-server/DemoDevice.cpp), and the
    // photo walls of the sample spaces (fixtures/space_profiles.json), full size and thumbnail.
    {"files/album/1.jpg", 960, 720, 0, 0},
    {"files/album/2.jpg", 960, 720, 0, 0},
    {"files/album/3.jpg", 960, 720, 0, 0},
    {"files/album/4.jpg", 960, 720, 0, 0},
    {"files/album/5.jpg", 960, 720, 0, 0},
    {"files/album/camera.jpg", 960, 720, 0, 0},
    {"files/wall/20001_1.jpg", 640, 640, 0, 0},
    {"files/wall/20001_1_s.jpg", 143, 143, 0, 0},
    {"files/wall/20001_2.jpg", 640, 640, 0, 0},
    {"files/wall/20001_2_s.jpg", 143, 143, 0, 0},
    {"files/wall/20001_3.jpg", 640, 640, 0, 0},
    {"files/wall/20001_3_s.jpg", 143, 143, 0, 0},
    {"files/wall/20011_1.jpg", 640, 640, 0, 0},
    {"files/wall/20011_1_s.jpg", 143, 143, 0, 0},
    {"files/wall/20011_2.jpg", 640, 640, 0, 0},
    {"files/wall/20011_2_s.jpg", 143, 143, 0, 0},
    {"files/wall/20011_3.jpg", 640, 640, 0, 0},
    {"files/wall/20011_3_s.jpg", 143, 143, 0, 0},
    // The older posts' photographs (tools/demo-server/FeedPages.cpp), full size and thumbnail.
    {"files/feed/hotpot.jpg", 640, 480, 0, 0},
    {"files/feed/hotpot_s.jpg", 143, 107, 0, 0},
    {"files/feed/books.jpg", 640, 480, 0, 0},
    {"files/feed/books_s.jpg", 143, 107, 0, 0},
    {"files/feed/club_fair.jpg", 640, 480, 0, 0},
    {"files/feed/club_fair_s.jpg", 143, 107, 0, 0},
    {"files/feed/dusk.jpg", 640, 480, 0, 0},
    {"files/feed/dusk_s.jpg", 143, 107, 0, 0},
    {"files/feed/breakfast.jpg", 640, 480, 0, 0},
    {"files/feed/breakfast_s.jpg", 143, 107, 0, 0},
    {"files/feed/cat.jpg", 640, 480, 0, 0},
    {"files/feed/cat_s.jpg", 143, 107, 0, 0},
    {"files/feed/cheers.jpg", 640, 480, 0, 0},
    {"files/feed/cheers_s.jpg", 143, 107, 0, 0},
    {"files/feed/painting.jpg", 640, 480, 0, 0},
    {"files/feed/painting_s.jpg", 143, 107, 0, 0},
    {"files/feed/clock.jpg", 640, 480, 0, 0},
    {"files/feed/clock_s.jpg", 143, 107, 0, 0},
    {"files/feed/guitar.jpg", 640, 480, 0, 0},
    {"files/feed/guitar_s.jpg", 143, 107, 0, 0},
    {"files/feed/blossom.jpg", 640, 480, 0, 0},
    {"files/feed/blossom_s.jpg", 143, 107, 0, 0},
    {"files/feed/hall.jpg", 640, 480, 0, 0},
    {"files/feed/hall_s.jpg", 143, 107, 0, 0},
    // The photographs of the sample posts of the spaces, groups and the campus hall, by what
    // their words say (fixtures/space.json, group_posts.json, campus_hall.json).
    {"files/post/spicy.jpg", 640, 480, 0, 0},
    {"files/post/spicy_s.jpg", 143, 107, 0, 0},
    {"files/post/ginkgo.jpg", 640, 480, 0, 0},
    {"files/post/ginkgo_s.jpg", 143, 107, 0, 0},
    {"files/post/rain_music.jpg", 640, 480, 0, 0},
    {"files/post/rain_music_s.jpg", 143, 107, 0, 0},
    {"files/post/quiet.jpg", 640, 480, 0, 0},
    {"files/post/quiet_s.jpg", 143, 107, 0, 0},
    {"files/post/new_song.jpg", 640, 480, 0, 0},
    {"files/post/new_song_s.jpg", 143, 107, 0, 0},
    {"files/post/stage.jpg", 640, 480, 0, 0},
    {"files/post/stage_s.jpg", 143, 107, 0, 0},
    {"files/post/hike.jpg", 640, 480, 0, 0},
    {"files/post/hike_s.jpg", 143, 107, 0, 0},
    {"files/post/photo_club.jpg", 640, 480, 0, 0},
    {"files/post/photo_club_s.jpg", 143, 107, 0, 0},
    {"files/post/library.jpg", 640, 480, 0, 0},
    {"files/post/library_s.jpg", 143, 107, 0, 0},
    {"files/post/noodles.jpg", 640, 480, 0, 0},
    {"files/post/noodles_s.jpg", 143, 107, 0, 0},
    {"files/post/wonton.jpg", 640, 480, 0, 0},
    {"files/post/wonton_s.jpg", 143, 107, 0, 0},
    {"files/post/flag.jpg", 640, 480, 0, 0},
    {"files/post/flag_s.jpg", 143, 107, 0, 0},
    {"files/post/laptop.jpg", 640, 480, 0, 0},
    {"files/post/laptop_s.jpg", 143, 107, 0, 0},
    {"files/post/party.jpg", 640, 480, 0, 0},
    {"files/post/party_s.jpg", 143, 107, 0, 0},
    {"files/post/corn.jpg", 640, 480, 0, 0},
    {"files/post/corn_s.jpg", 143, 107, 0, 0},
    {"files/post/papers.jpg", 640, 480, 0, 0},
    {"files/post/papers_s.jpg", 143, 107, 0, 0},
    {"files/post/flask.jpg", 640, 480, 0, 0},
    {"files/post/flask_s.jpg", 143, 107, 0, 0},
    {"files/post/broom.jpg", 640, 480, 0, 0},
    {"files/post/broom_s.jpg", 143, 107, 0, 0},
    {"files/post/classroom.jpg", 640, 480, 0, 0},
    {"files/post/classroom_s.jpg", 143, 107, 0, 0},
    {"files/post/timetable.jpg", 640, 480, 0, 0},
    {"files/post/timetable_s.jpg", 143, 107, 0, 0},
    {"files/post/alarm.jpg", 640, 480, 0, 0},
    {"files/post/alarm_s.jpg", 143, 107, 0, 0},
    {"files/post/accounts.jpg", 640, 480, 0, 0},
    {"files/post/accounts_s.jpg", 143, 107, 0, 0},
    {"files/post/pencil.jpg", 640, 480, 0, 0},
    {"files/post/pencil_s.jpg", 143, 107, 0, 0},
    {"files/post/hello.jpg", 640, 480, 0, 0},
    {"files/post/hello_s.jpg", 143, 107, 0, 0},
    {"files/post/lens.jpg", 640, 480, 0, 0},
    {"files/post/lens_s.jpg", 143, 107, 0, 0},
    {"files/post/class_photo.jpg", 640, 480, 0, 0},
    {"files/post/class_photo_s.jpg", 143, 107, 0, 0},
    {"files/post/exam.jpg", 640, 480, 0, 0},
    {"files/post/exam_s.jpg", 143, 107, 0, 0},
    {"files/post/sports_meet.jpg", 1144, 640, 0, 0},
    {"files/post/sports_meet_s.jpg", 286, 160, 0, 0},
    // The topics' covers.
    {"files/c1.jpg", 640, 320, 2, 0x6c5ce7},
    {"files/c1_s.jpg", 320, 160, 2, 0x6c5ce7},
    {"files/c2.jpg", 640, 960, 2, 0xd35400},
    {"files/c2_s.jpg", 150, 225, 2, 0xd35400},
    // The campus news picture, as named and in its medium ("_md") and small ("_sm") sizes.
    {"files/news1", 572, 400, 0, 0x2e86c1},
    {"files/news1_md", 286, 200, 0, 0x2e86c1},
    {"files/news1_sm", 143, 100, 0, 0x2e86c1},
    // The news channels' pictures (fixtures/news_trending.json), each with its "_md" and "_sm".
    {"files/news/t_photo_show", 572, 400, 0, 0},
    {"files/news/t_photo_show_md", 286, 200, 0, 0},
    {"files/news/t_photo_show_sm", 143, 100, 0, 0},
    {"files/news/t_bass", 572, 400, 0, 0},
    {"files/news/t_bass_md", 286, 200, 0, 0},
    {"files/news/t_bass_sm", 143, 100, 0, 0},
    {"files/news/t_night_run", 572, 400, 0, 0},
    {"files/news/t_night_run_md", 286, 200, 0, 0},
    {"files/news/t_night_run_sm", 143, 100, 0, 0},
    {"files/news/t_swim", 572, 400, 0, 0},
    {"files/news/t_swim_md", 286, 200, 0, 0},
    {"files/news/t_swim_sm", 143, 100, 0, 0},
    {"files/news/t_trail", 572, 400, 0, 0},
    {"files/news/t_trail_md", 286, 200, 0, 0},
    {"files/news/t_trail_sm", 143, 100, 0, 0},
    {"files/news/t_clock", 572, 400, 0, 0},
    {"files/news/t_clock_md", 286, 200, 0, 0},
    {"files/news/t_clock_sm", 143, 100, 0, 0},
    {"files/news/t_sunrise", 572, 400, 0, 0},
    {"files/news/t_sunrise_md", 286, 200, 0, 0},
    {"files/news/t_sunrise_sm", 143, 100, 0, 0},
    {"files/news/t_road", 572, 400, 0, 0},
    {"files/news/t_road_md", 286, 200, 0, 0},
    {"files/news/t_road_sm", 143, 100, 0, 0},
    {"files/news/t_plane", 572, 400, 0, 0},
    {"files/news/t_plane_md", 286, 200, 0, 0},
    {"files/news/t_plane_sm", 143, 100, 0, 0},
    {"files/news/t_bridge", 572, 400, 0, 0},
    {"files/news/t_bridge_md", 286, 200, 0, 0},
    {"files/news/t_bridge_sm", 143, 100, 0, 0},
    {"files/news/t_calc", 572, 400, 0, 0},
    {"files/news/t_calc_md", 286, 200, 0, 0},
    {"files/news/t_calc_sm", 143, 100, 0, 0},
    {"files/news/t_hall", 572, 400, 0, 0},
    {"files/news/t_hall_md", 286, 200, 0, 0},
    {"files/news/t_hall_sm", 143, 100, 0, 0},
    {"files/news/t_lamps", 572, 400, 0, 0},
    {"files/news/t_lamps_md", 286, 200, 0, 0},
    {"files/news/t_lamps_sm", 143, 100, 0, 0},
    {"files/news/t_tree", 400, 600, 0, 0},
    {"files/news/t_tree_md", 200, 300, 0, 0},
    {"files/news/t_tree_sm", 100, 150, 0, 0},
    {"files/news/t_boats", 1144, 640, 0, 0},
    {"files/news/t_boats_md", 572, 320, 0, 0},
    {"files/news/t_boats_sm", 286, 160, 0, 0},
    {"files/news/t_raindrops", 572, 400, 0, 0},
    {"files/news/t_raindrops_md", 286, 200, 0, 0},
    {"files/news/t_raindrops_sm", 143, 100, 0, 0},
    {"files/news/t_cat", 640, 640, 0, 0},
    {"files/news/t_cat_md", 320, 320, 0, 0},
    {"files/news/t_cat_sm", 160, 160, 0, 0},
    {"files/news/t_bird", 400, 600, 0, 0},
    {"files/news/t_bird_md", 200, 300, 0, 0},
    {"files/news/t_bird_sm", 100, 150, 0, 0},
    {"files/news/t_hummingbird", 640, 640, 0, 0},
    {"files/news/t_hummingbird_md", 320, 320, 0, 0},
    {"files/news/t_hummingbird_sm", 160, 160, 0, 0},
    {"files/news/t_dogs", 572, 400, 0, 0},
    {"files/news/t_dogs_md", 286, 200, 0, 0},
    {"files/news/t_dogs_sm", 143, 100, 0, 0},
    {"files/news/t_jetty", 1144, 640, 0, 0},
    {"files/news/t_jetty_md", 572, 320, 0, 0},
    {"files/news/t_jetty_sm", 286, 160, 0, 0},
    {"files/news/t_dandelions", 572, 400, 0, 0},
    {"files/news/t_dandelions_md", 286, 200, 0, 0},
    {"files/news/t_dandelions_sm", 143, 100, 0, 0},
    {"files/news/t_hill_sunset", 572, 400, 0, 0},
    {"files/news/t_hill_sunset_md", 286, 200, 0, 0},
    {"files/news/t_hill_sunset_sm", 143, 100, 0, 0},
    {"files/news/t_night_lake", 572, 400, 0, 0},
    {"files/news/t_night_lake_md", 286, 200, 0, 0},
    {"files/news/t_night_lake_sm", 143, 100, 0, 0},
    {"files/news/t_leaves", 640, 640, 0, 0},
    {"files/news/t_leaves_md", 320, 320, 0, 0},
    {"files/news/t_leaves_sm", 160, 160, 0, 0},
    {"files/news/t_book", 640, 640, 0, 0},
    {"files/news/t_book_md", 320, 320, 0, 0},
    {"files/news/t_book_sm", 160, 160, 0, 0},
    {"files/news/t_headphones", 572, 400, 0, 0},
    {"files/news/t_headphones_md", 286, 200, 0, 0},
    {"files/news/t_headphones_sm", 143, 100, 0, 0},
    {"files/news/t_dusk", 572, 400, 0, 0},
    {"files/news/t_dusk_md", 286, 200, 0, 0},
    {"files/news/t_dusk_sm", 143, 100, 0, 0},
    // The sample school's picture at the top of its campus hall.
    {"files/school/1001_bg.jpg", 640, 300, 0, 0x3a7bd5},
    // What an upload is answered with.
    {"files/upload/sample.jpg", 640, 480, 0, 0x27ae60},
    // The sample activities' pictures (fixtures/activities.json).
    {"files/activity/81001.jpg", 200, 200, 0, 0xe67e22},
    {"files/activity/81002.jpg", 200, 200, 0, 0x3498db},
    {"files/activity/81003.jpg", 200, 200, 0, 0xe74c3c},
    {"files/activity/81004.jpg", 200, 200, 0, 0x9b59b6},
    {"files/activity/81005.jpg", 200, 200, 0, 0xf1c40f},
    {"files/activity/81006.jpg", 200, 200, 0, 0x1abc9c},
    {"files/activity/81007.jpg", 200, 200, 0, 0xd35400},
    {"files/activity/81008.jpg", 200, 200, 0, 0x27ae60},
    {"files/activity/81009.jpg", 200, 200, 0, 0x2980b9},
    {"files/activity/81010.jpg", 200, 200, 0, 0xc0392b},
    {"files/activity/81011.jpg", 200, 200, 0, 0x8e44ad},
    {"files/activity/81012.jpg", 200, 200, 0, 0x16a085},
    {"files/activity/81013.jpg", 200, 200, 0, 0x7f8c8d},
    {"files/activity/81014.jpg", 200, 200, 0, 0},
    {"files/activity/sport_1.jpg", 200, 200, 0, 0},
    {"files/activity/sport_2.jpg", 200, 200, 0, 0},
    {"files/activity/sport_3.jpg", 200, 200, 0, 0},
    {"files/activity/sport_4.jpg", 200, 200, 0, 0},
    {"files/activity/sport_5.jpg", 200, 200, 0, 0},
    {"files/activity/sport_6.jpg", 200, 200, 0, 0},
    {"files/activity/sport_7.jpg", 200, 200, 0, 0},
    {"files/activity/sport_8.jpg", 200, 200, 0, 0},
    // Their covers, as wide as the activity page's band (304 x 131 points) at twice its pixels:
    // the same photograph as the square picture, cut to the band's shape.
    {"files/activity/81001_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81002_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81003_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81004_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81005_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81006_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81007_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81008_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81009_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81010_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81011_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81012_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81013_cover.jpg", 608, 262, 0, 0},
    {"files/activity/81014_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_1_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_2_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_3_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_4_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_5_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_6_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_7_cover.jpg", 608, 262, 0, 0},
    {"files/activity/sport_8_cover.jpg", 608, 262, 0, 0},
    // The pictures of the sample activity's post wall (group 91001).
    {"files/activity_wall/91001_1.jpg", 400, 300, 0, 0xe67e22},
    {"files/activity_wall/91001_2.jpg", 300, 400, 0, 0x1abc9c},
    {"files/activity_wall/91001_3.jpg", 400, 400, 0, 0x9b59b6},
    {"files/activity_wall/91001_4.jpg", 400, 250, 0, 0x3498db},
    // A member's posts in an activity (fixtures/activity_member_posts.json).
    {"files/activity_posts/balloons.jpg", 640, 480, 0, 0xe84393},
    {"files/activity_posts/stage.jpg", 480, 640, 0, 0x6c5ce7},
    {"files/activity_posts/track.jpg", 640, 360, 0, 0xd35400},
    {"files/activity_posts/crowd.jpg", 600, 600, 0, 0x00a8a8},
    {"files/activity_posts/lantern.jpg", 400, 600, 0, 0xf39c12},
    // The theater's channel covers and its videos' covers (fixtures/theater.json).
    {"files/theater/channel_9001.jpg", 320, 180, 0, 0x2c3e75},
    {"files/theater/channel_9002.jpg", 320, 180, 0, 0x8e44ad},
    {"files/theater/channel_9003.jpg", 320, 180, 0, 0x16a085},
    {"files/theater/channel_9004.jpg", 320, 180, 0, 0xc0392b},
    {"files/theater/channel_9005.jpg", 320, 180, 0, 0x7f6a3a},
    {"files/theater/channel_9006.jpg", 320, 180, 0, 0x2980b9},
    {"files/theater/channel_13.jpg", 320, 180, 0, 0xd35400},
    {"files/theater/video_8101.jpg", 640, 360, 2, 0x34495e},
    {"files/theater/video_8102.jpg", 640, 360, 2, 0x8d6e63},
    {"files/theater/video_8103.jpg", 640, 360, 2, 0xf39c12},
    {"files/theater/video_8201.jpg", 640, 360, 2, 0x5dade2},
    {"files/theater/video_8202.jpg", 640, 360, 2, 0xe67e22},
    {"files/theater/video_8203.jpg", 640, 360, 2, 0x1f3a93},
    {"files/theater/video_8301.jpg", 640, 360, 2, 0x27ae60},
    {"files/theater/video_8302.jpg", 640, 360, 2, 0x95a5a6},
    {"files/theater/video_8401.jpg", 640, 360, 2, 0x5b7db1},
    {"files/theater/video_8402.jpg", 640, 360, 2, 0xf1c40f},
    {"files/theater/video_8501.jpg", 640, 360, 2, 0x6d6d6d},
    {"files/theater/video_8601.jpg", 640, 360, 2, 0xe84393},
    {"files/theater/video_8602.jpg", 640, 360, 2, 0x00a8a8},
    {"files/theater/video_8701.jpg", 640, 360, 2, 0xc0392b},
    {"files/theater/video_8702.jpg", 640, 360, 2, 0x9b59b6},
    // Part-time job offers that give their contact number only as a picture
    // (fixtures/part_time_jobs.json), drawn at twice the 120 x 20 points they are shown at.
    {"files/parttime/phone_351003.png", 240, 40, 4, 0x333333, "18908296167"},
    {"files/parttime/phone_351008.png", 240, 40, 4, 0x333333, "13590608228"},
    {"files/parttime/phone_352002.png", 240, 40, 4, 0x333333, "15017297707"},
    {"files/parttime/phone_353001.png", 240, 40, 4, 0x333333, "17898824983"},
    // The photo contest's entries and the duel board's photographs.
    {"files/contest/p1.jpg", 600, 500, 0, 0},
    {"files/contest/p1_s.jpg", 180, 150, 0, 0},
    {"files/contest/p2.jpg", 600, 500, 0, 0},
    {"files/contest/p2_s.jpg", 180, 150, 0, 0},
    {"files/contest/p3.jpg", 600, 500, 0, 0},
    {"files/contest/p3_s.jpg", 180, 150, 0, 0},
    {"files/contest/p4.jpg", 600, 500, 0, 0},
    {"files/contest/p4_s.jpg", 180, 150, 0, 0},
    {"files/contest/p5.jpg", 600, 500, 0, 0},
    {"files/contest/p5_s.jpg", 180, 150, 0, 0},
    {"files/contest/p6.jpg", 600, 500, 0, 0},
    {"files/contest/p6_s.jpg", 180, 150, 0, 0},
    {"files/contest/v1_s.jpg", 180, 150, 0, 0},
    // The contest's players' avatars (fixtures/contest.json "avatars"): a singer or a singer's
    // instrument each. Twenty of them: the lists sorted by fans or by votes then bring one back
    // no sooner than nine rows later, past the end of a screen.
    {"files/contest/singer_01.jpg", 120, 120, 0, 0},
    {"files/contest/singer_02.jpg", 120, 120, 0, 0},
    {"files/contest/singer_03.jpg", 120, 120, 0, 0},
    {"files/contest/singer_04.jpg", 120, 120, 0, 0},
    {"files/contest/singer_05.jpg", 120, 120, 0, 0},
    {"files/contest/singer_06.jpg", 120, 120, 0, 0},
    {"files/contest/singer_07.jpg", 120, 120, 0, 0},
    {"files/contest/singer_08.jpg", 120, 120, 0, 0},
    {"files/contest/singer_09.jpg", 120, 120, 0, 0},
    {"files/contest/singer_10.jpg", 120, 120, 0, 0},
    {"files/contest/singer_11.jpg", 120, 120, 0, 0},
    {"files/contest/singer_12.jpg", 120, 120, 0, 0},
    {"files/contest/singer_13.jpg", 120, 120, 0, 0},
    {"files/contest/singer_14.jpg", 120, 120, 0, 0},
    {"files/contest/singer_15.jpg", 120, 120, 0, 0},
    {"files/contest/singer_16.jpg", 120, 120, 0, 0},
    {"files/contest/singer_17.jpg", 120, 120, 0, 0},
    {"files/contest/singer_18.jpg", 120, 120, 0, 0},
    {"files/contest/singer_19.jpg", 120, 120, 0, 0},
    {"files/contest/singer_20.jpg", 120, 120, 0, 0},
    // The duels' photographs (fixtures/duels.json): each duel's own, at the sizes its entry gives
    // (the list shows the thumbnail, the duel's page the photograph).
    {"files/pk/lake_dusk.jpg", 480, 360, 0, 0},
    {"files/pk/lake_dusk_s.jpg", 160, 120, 0, 0},
    {"files/pk/lake_boats.jpg", 600, 500, 0, 0},
    {"files/pk/lake_boats_s.jpg", 180, 150, 0, 0},
    {"files/pk/jetty.jpg", 1144, 640, 0, 0},
    {"files/pk/jetty_s.jpg", 286, 160, 0, 0},
    {"files/pk/hill_sunset.jpg", 300, 450, 0, 0},
    {"files/pk/hill_sunset_s.jpg", 100, 150, 0, 0},
    {"files/pk/window_dogs.jpg", 360, 480, 0, 0},
    {"files/pk/window_dogs_s.jpg", 120, 160, 0, 0},
    {"files/pk/dewdrops.jpg", 640, 320, 0, 0},
    {"files/pk/dewdrops_s.jpg", 320, 160, 0, 0},
    {"files/pk/new_grass.jpg", 600, 500, 0, 0},
    {"files/pk/new_grass_s.jpg", 180, 150, 0, 0},
    {"files/pk/ladybird.jpg", 600, 500, 0, 0},
    {"files/pk/ladybird_s.jpg", 180, 150, 0, 0},
    {"files/pk/orange_flower.jpg", 600, 500, 0, 0},
    {"files/pk/orange_flower_s.jpg", 180, 150, 0, 0},
    {"files/pk/splash.jpg", 572, 572, 0, 0},
    {"files/pk/splash_s.jpg", 143, 143, 0, 0},
    {"files/pk/nuthatch.jpg", 600, 500, 0, 0},
    {"files/pk/nuthatch_s.jpg", 180, 150, 0, 0},
    {"files/pk/storm_road.jpg", 1144, 640, 0, 0},
    {"files/pk/storm_road_s.jpg", 286, 160, 0, 0},
    {"files/pk/mountain_path.jpg", 480, 270, 0, 0},
    {"files/pk/mountain_path_s.jpg", 160, 90, 0, 0},
    {"files/pk/forest_stream.jpg", 300, 450, 0, 0},
    {"files/pk/forest_stream_s.jpg", 100, 150, 0, 0},
    {"files/pk/forest_path.jpg", 600, 500, 0, 0},
    {"files/pk/forest_path_s.jpg", 180, 150, 0, 0},
    {"files/pk/autumn_hills.jpg", 360, 480, 0, 0},
    {"files/pk/autumn_hills_s.jpg", 120, 160, 0, 0},
    {"files/pk/dandelions.jpg", 600, 500, 0, 0},
    {"files/pk/dandelions_s.jpg", 180, 150, 0, 0},
    {"files/pk/dune_grass.jpg", 640, 320, 0, 0},
    {"files/pk/dune_grass_s.jpg", 320, 160, 0, 0},
    {"files/pk/fallen_leaf.jpg", 640, 320, 0, 0},
    {"files/pk/fallen_leaf_s.jpg", 320, 160, 0, 0},
    {"files/pk/marigold.jpg", 600, 500, 0, 0},
    {"files/pk/marigold_s.jpg", 180, 150, 0, 0},
    {"files/pk/yellow_flower.jpg", 572, 572, 0, 0},
    {"files/pk/yellow_flower_s.jpg", 143, 143, 0, 0},
    {"files/pk/dandelion_seed.jpg", 600, 500, 0, 0},
    {"files/pk/dandelion_seed_s.jpg", 180, 150, 0, 0},
    {"files/pk/brushes.jpg", 600, 500, 0, 0},
    {"files/pk/brushes_s.jpg", 180, 150, 0, 0},
    {"files/pk/fig.jpg", 600, 500, 0, 0},
    {"files/pk/fig_s.jpg", 180, 150, 0, 0},
    // The covers of the song, voice and video duels: a thumbnail each, of what its words speak of.
    {"files/pk/guitar_hallway_s.jpg", 143, 143, 0, 0},
    {"files/pk/microphone_s.jpg", 180, 150, 0, 0},
    {"files/pk/electric_guitar_s.jpg", 160, 120, 0, 0},
    {"files/pk/roll_call_s.jpg", 120, 160, 0, 0},
    {"files/pk/headset_s.jpg", 180, 150, 0, 0},
    {"files/pk/pencil_s.jpg", 180, 150, 0, 0},
    {"files/pk/ballpoint_pen_s.jpg", 180, 150, 0, 0},
    {"files/pk/megaphone_s.jpg", 320, 160, 0, 0},
    {"files/pk/soccer_ball_s.jpg", 180, 150, 0, 0},
    {"files/pk/piano_s.jpg", 320, 160, 0, 0},
    {"files/pk/violin_s.jpg", 180, 150, 0, 0},
    {"files/pk/headphones_s.jpg", 143, 143, 0, 0},
    {"files/pk/trumpet_s.jpg", 150, 150, 0, 0},
    {"files/pk/drums_s.jpg", 180, 150, 0, 0},
    {"files/pk/alarm_clock_s.jpg", 120, 160, 0, 0},
    {"files/pk/cartoon_tv_s.jpg", 180, 150, 0, 0},
    {"files/pk/grapes_s.jpg", 100, 150, 0, 0},
    {"files/pk/red_fish_s.jpg", 160, 90, 0, 0},
    {"files/pk/poem_book_s.jpg", 320, 160, 0, 0},
    {"files/pk/volleyball_s.jpg", 180, 150, 0, 0},
    {"files/pk/volleyball_striped_s.jpg", 180, 150, 0, 0},
    {"files/pk/frying_pan_s.jpg", 180, 150, 0, 0},
    {"files/pk/rubik_cube_s.jpg", 180, 150, 0, 0},
    {"files/pk/quill_pen_s.jpg", 180, 150, 0, 0},
    {"files/pk/acoustic_guitar_s.jpg", 143, 143, 0, 0},
    {"files/pk/flute_s.jpg", 150, 150, 0, 0},
    // The older duel photographs, which the duel list's tests name for duels of their own.
    {"files/pk/balloons.jpg", 480, 360, 0, 0},
    {"files/pk/balloons_s.jpg", 160, 120, 0, 0},
    {"files/pk/crowd.jpg", 450, 450, 0, 0},
    {"files/pk/crowd_s.jpg", 150, 150, 0, 0},
    {"files/pk/lantern.jpg", 300, 450, 0, 0},
    {"files/pk/lantern_s.jpg", 100, 150, 0, 0},
    {"files/pk/stage.jpg", 360, 480, 0, 0},
    {"files/pk/stage_s.jpg", 120, 160, 0, 0},
    {"files/pk/track.jpg", 480, 270, 0, 0},
    {"files/pk/track_s.jpg", 160, 90, 0, 0},
    // The ball-toss game's photographs.
    {"files/ball/b01.jpg", 400, 600, 0, 0},
    {"files/ball/b01_s.jpg", 300, 450, 0, 0},
    {"files/ball/b02.jpg", 600, 400, 0, 0},
    {"files/ball/b02_s.jpg", 300, 200, 0, 0},
    {"files/ball/b03.jpg", 480, 480, 0, 0},
    {"files/ball/b03_s.jpg", 300, 300, 0, 0},
    {"files/ball/b04.jpg", 640, 360, 0, 0},
    {"files/ball/b04_s.jpg", 300, 168, 0, 0},
    {"files/ball/b05.jpg", 300, 450, 0, 0},
    {"files/ball/b05_s.jpg", 300, 450, 0, 0},
    {"files/ball/b06.jpg", 360, 480, 0, 0},
    {"files/ball/b06_s.jpg", 300, 400, 0, 0},
    {"files/ball/b07.jpg", 480, 360, 0, 0},
    {"files/ball/b07_s.jpg", 300, 225, 0, 0},
    {"files/ball/b08.jpg", 450, 450, 0, 0},
    {"files/ball/b08_s.jpg", 300, 300, 0, 0},
    {"files/ball/b09.jpg", 300, 450, 0, 0},
    {"files/ball/b09_s.jpg", 300, 450, 0, 0},
    {"files/ball/b10.jpg", 600, 500, 0, 0},
    {"files/ball/b10_s.jpg", 300, 250, 0, 0},
    {"files/ball/b11.jpg", 400, 500, 0, 0},
    {"files/ball/b11_s.jpg", 300, 375, 0, 0},
    {"files/ball/b12.jpg", 640, 480, 0, 0},
    {"files/ball/b12_s.jpg", 300, 225, 0, 0},
    {"files/ball/h01.jpg", 400, 600, 0, 0},
    {"files/ball/h01_s.jpg", 300, 450, 0, 0},
    {"files/ball/h02.jpg", 480, 480, 0, 0},
    {"files/ball/h02_s.jpg", 300, 300, 0, 0},
    {"files/ball/h03.jpg", 600, 450, 0, 0},
    {"files/ball/h03_s.jpg", 300, 225, 0, 0},
    {"files/ball/h04.jpg", 360, 480, 0, 0},
    {"files/ball/h04_s.jpg", 300, 400, 0, 0},
    {"files/ball/h05.jpg", 480, 270, 0, 0},
    {"files/ball/h05_s.jpg", 300, 168, 0, 0},
    {"files/ball/h06.jpg", 420, 560, 0, 0},
    {"files/ball/h06_s.jpg", 300, 400, 0, 0},
    {"files/ball/h07.jpg", 480, 480, 0, 0},
    {"files/ball/h07_s.jpg", 300, 300, 0, 0},
    {"files/ball/h08.jpg", 480, 360, 0, 0},
    {"files/ball/h08_s.jpg", 300, 225, 0, 0},
    // The groups' and campus organisations' logos and covers.
    {"files/group/logo1.png", 48, 48, 0, 0},
    {"files/group/logo2.png", 48, 48, 0, 0},
    {"files/group/logo3.png", 48, 48, 0, 0},
    {"files/group/logo4.png", 48, 48, 0, 0},
    {"files/group/logo5.png", 48, 48, 0, 0},
    {"files/group/logo6.png", 48, 48, 0, 0},
    {"files/group/50001.png", 48, 48, 0, 0},
    {"files/group/50002.png", 48, 48, 0, 0},
    {"files/group/50003.png", 48, 48, 0, 0},
    {"files/group/50004.png", 48, 48, 0, 0},
    {"files/group/50005.png", 48, 48, 0, 0},
    {"files/group/50006.png", 48, 48, 0, 0},
    {"files/group/50007.png", 48, 48, 0, 0},
    {"files/group/50008.png", 48, 48, 0, 0},
    {"files/group/50009.png", 48, 48, 0, 0},
    {"files/group/50010.png", 48, 48, 0, 0},
    {"files/group/50011.png", 48, 48, 0, 0},
    {"files/group/50012.png", 48, 48, 0, 0},
    {"files/group/50014.png", 48, 48, 0, 0},
    {"files/org/association_cover.png", 320, 150, 0, 0},
    {"files/org/league_cover.png", 320, 150, 0, 0},
    {"files/org/union_cover.png", 320, 150, 0, 0},
    // The campus organisations' own logos (fixtures/groups.json 60001-60036), by what each does.
    {"files/org/60001.png", 120, 120, 0, 0},
    {"files/org/60002.png", 120, 120, 0, 0},
    {"files/org/60003.png", 120, 120, 0, 0},
    {"files/org/60004.png", 120, 120, 0, 0},
    {"files/org/60005.png", 120, 120, 0, 0},
    {"files/org/60006.png", 120, 120, 0, 0},
    {"files/org/60007.png", 120, 120, 0, 0},
    {"files/org/60008.png", 120, 120, 0, 0},
    {"files/org/60009.png", 120, 120, 0, 0},
    {"files/org/60010.png", 120, 120, 0, 0},
    {"files/org/60011.png", 120, 120, 0, 0},
    {"files/org/60012.png", 120, 120, 0, 0},
    {"files/org/60013.png", 120, 120, 0, 0},
    {"files/org/60014.png", 120, 120, 0, 0},
    {"files/org/60015.png", 120, 120, 0, 0},
    {"files/org/60016.png", 120, 120, 0, 0},
    {"files/org/60017.png", 120, 120, 0, 0},
    {"files/org/60018.png", 120, 120, 0, 0},
    {"files/org/60019.png", 120, 120, 0, 0},
    {"files/org/60020.png", 120, 120, 0, 0},
    {"files/org/60021.png", 120, 120, 0, 0},
    {"files/org/60022.png", 120, 120, 0, 0},
    {"files/org/60023.png", 120, 120, 0, 0},
    {"files/org/60024.png", 120, 120, 0, 0},
    {"files/org/60025.png", 120, 120, 0, 0},
    {"files/org/60026.png", 120, 120, 0, 0},
    {"files/org/60027.png", 120, 120, 0, 0},
    {"files/org/60028.png", 120, 120, 0, 0},
    {"files/org/60029.png", 120, 120, 0, 0},
    {"files/org/60030.png", 120, 120, 0, 0},
    {"files/org/60031.png", 120, 120, 0, 0},
    {"files/org/60032.png", 120, 120, 0, 0},
    {"files/org/60033.png", 120, 120, 0, 0},
    {"files/org/60034.png", 120, 120, 0, 0},
    {"files/org/60035.png", 120, 120, 0, 0},
    {"files/org/60036.png", 120, 120, 0, 0},
    // The fun tests' covers and logos, and the activity's prize.
    {"files/activity/prize_dragonboat.jpg", 572, 400, 0, 0},
    {"files/activity/prize_dragonboat_s.jpg", 143, 100, 0, 0},
    {"tests/33001/cover.jpg", 640, 320, 0, 0},
    {"tests/33001/cover_s.jpg", 160, 80, 0, 0},
    {"tests/33001/logo.jpg", 200, 200, 0, 0},
    {"tests/33001/logo_s.jpg", 80, 80, 0, 0},
    {"tests/33002/cover.jpg", 640, 320, 0, 0},
    {"tests/33002/cover_s.jpg", 160, 80, 0, 0},
    {"tests/33002/logo.jpg", 200, 200, 0, 0},
    {"tests/33002/logo_s.jpg", 80, 80, 0, 0},
    {"tests/33003/cover.jpg", 640, 320, 0, 0},
    {"tests/33003/cover_s.jpg", 160, 80, 0, 0},
    {"tests/33003/logo.jpg", 200, 200, 0, 0},
    {"tests/33003/logo_s.jpg", 80, 80, 0, 0},
    {"tests/33004/cover.jpg", 640, 320, 0, 0},
    {"tests/33004/cover_s.jpg", 160, 80, 0, 0},
    {"tests/33004/logo.jpg", 200, 200, 0, 0},
    {"tests/33004/logo_s.jpg", 80, 80, 0, 0},
    {"tests/33005/cover.jpg", 640, 320, 0, 0},
    {"tests/33005/cover_s.jpg", 160, 80, 0, 0},
    {"tests/33005/logo.jpg", 200, 200, 0, 0},
    {"tests/33005/logo_s.jpg", 80, 80, 0, 0},
    {"tests/33006/cover.jpg", 640, 320, 0, 0},
    {"tests/33006/cover_s.jpg", 160, 80, 0, 0},
    {"tests/33006/logo.jpg", 200, 200, 0, 0},
    {"tests/33006/logo_s.jpg", 80, 80, 0, 0},
    {"tests/logo.jpg", 200, 200, 0, 0},
    // The cloud storage's photographs (fixtures/cloud_storage.json): private to the cloud's
    // samples as its other files are (below the host's "cloud" folder), each its own thumbnail.
    {"cloud/photos/campus.jpg", 1144, 640, 0, 0},
    {"cloud/photos/lakeside.jpg", 572, 572, 0, 0},
    {"cloud/photos/library.jpg", 572, 760, 0, 0},
    {"cloud/photos/sports_ground.jpg", 640, 320, 0, 0},
    {"cloud/photos/club_photo.jpg", 572, 429, 0, 0},
    {"cloud/photos/west_lake.jpg", 1144, 640, 0, 0},
    {"cloud/photos/old_town.jpg", 572, 572, 0, 0},
    {"cloud/photos/summit.jpg", 480, 480, 0, 0},
    {"cloud/photos/station.jpg", 640, 320, 0, 0},
    {"cloud/photos/dormitory.jpg", 480, 640, 0, 0},
    {"cloud/photos/canteen.jpg", 572, 429, 0, 0},
    // The campus news's pictures (fixtures/news.json), each with its "_md" and "_sm", and the
    // trending photo posts' (fixtures/news_trending.json) that no other picture shows, full size
    // and thumbnail.
    {"files/news/library_lamp", 572, 572, 0, 0},
    {"files/news/library_lamp_md", 286, 286, 0, 0},
    {"files/news/library_lamp_sm", 143, 143, 0, 0},
    {"files/news/sports_meet", 1144, 640, 0, 0},
    {"files/news/sports_meet_md", 572, 320, 0, 0},
    {"files/news/sports_meet_sm", 286, 160, 0, 0},
    {"files/news/concert", 640, 320, 0, 0},
    {"files/news/concert_md", 320, 160, 0, 0},
    {"files/news/concert_sm", 320, 160, 0, 0},
    {"files/news/night_snack", 300, 450, 0, 0},
    {"files/news/night_snack_md", 300, 450, 0, 0},
    {"files/news/night_snack_sm", 150, 225, 0, 0},
    {"files/news/street_dance", 572, 400, 0, 0},
    {"files/news/street_dance_md", 286, 200, 0, 0},
    {"files/news/street_dance_sm", 143, 100, 0, 0},
    {"files/news/singers", 572, 400, 0, 0},
    {"files/news/singers_md", 286, 200, 0, 0},
    {"files/news/singers_sm", 143, 100, 0, 0},
    {"files/news/open_air_film", 572, 400, 0, 0},
    {"files/news/open_air_film_md", 286, 200, 0, 0},
    {"files/news/open_air_film_sm", 143, 100, 0, 0},
    {"files/trend/ribs.jpg", 572, 429, 0, 0},
    {"files/trend/ribs_s.jpg", 143, 107, 0, 0},
    {"files/trend/snow.jpg", 572, 572, 0, 0},
    {"files/trend/snow_s.jpg", 143, 143, 0, 0},
    {"files/trend/registration.jpg", 572, 429, 0, 0},
    {"files/trend/registration_s.jpg", 143, 107, 0, 0},
    {"files/trend/clinic.jpg", 572, 429, 0, 0},
    {"files/trend/clinic_s.jpg", 143, 107, 0, 0},
    // The friends' day posts of the friends' news (tools/demo-server/FriendNewsService.cpp).
    {"files/friend/run.jpg", 640, 480, 0, 0},
    {"files/friend/run_s.jpg", 143, 107, 0, 0},
    {"files/friend/window_seat.jpg", 640, 480, 0, 0},
    {"files/friend/window_seat_s.jpg", 143, 107, 0, 0},
    {"files/friend/fish_soup.jpg", 640, 480, 0, 0},
    {"files/friend/fish_soup_s.jpg", 143, 107, 0, 0},
    {"files/friend/moon.jpg", 640, 480, 0, 0},
    {"files/friend/moon_s.jpg", 143, 107, 0, 0},
    {"files/friend/posters.jpg", 640, 480, 0, 0},
    {"files/friend/posters_s.jpg", 143, 107, 0, 0},
    {"files/friend/lake_ride.jpg", 640, 480, 0, 0},
    {"files/friend/lake_ride_s.jpg", 143, 107, 0, 0},
    // The course photos (fixtures/courses.json "photos"): what a student photographs in class.
    {"files/course/board.jpg", 640, 850, 0, 0},
    {"files/course/board_s.jpg", 143, 190, 0, 0},
    {"files/course/lecture.jpg", 640, 850, 0, 0},
    {"files/course/lecture_s.jpg", 143, 190, 0, 0},
    {"files/course/lab.jpg", 640, 850, 0, 0},
    {"files/course/lab_s.jpg", 143, 190, 0, 0},
    // The credits store's titles, items and gifts, and the gifts of messages: emoji of what they are.
    {"files/credits/gift_bear.png", 60, 60, 5, 0xffffff, "🧸"},
    {"files/credits/gift_cake.png", 60, 60, 5, 0xffffff, "🎂"},
    {"files/credits/gift_ring.png", 60, 60, 5, 0xffffff, "💍"},
    {"files/credits/gift_rose.png", 60, 60, 5, 0xffffff, "🌹"},
    {"files/credits/gift_star.png", 60, 60, 5, 0xffffff, "🌟"},
    {"files/credits/item_gold.png", 60, 60, 5, 0xffffff, "💰"},
    {"files/credits/item_papercut.png", 60, 60, 5, 0xffffff, "✂️"},
    {"files/credits/item_smile.png", 60, 60, 5, 0xffffff, "😊"},
    {"files/credits/item_torch.png", 60, 60, 5, 0xffffff, "🔦"},
    {"files/credits/item_wink.png", 60, 60, 5, 0xffffff, "😉"},
    {"files/credits/item_zongzi.png", 60, 60, 5, 0xffffff, "🍙"},
    {"files/credits/title_crown.png", 60, 60, 5, 0xffffff, "👑"},
    {"files/credits/title_free.png", 60, 60, 5, 0xffffff, "🐣"},
    {"files/credits/title_night.png", 60, 60, 5, 0xffffff, "🦉"},
    {"files/credits/title_scholar.png", 60, 60, 5, 0xffffff, "🎓"},
    {"files/credits/title_star.png", 60, 60, 5, 0xffffff, "⭐"},
    {"files/gifts/chocolate.png", 64, 64, 5, 0xffffff, "🍫"},
    {"files/gifts/rose.png", 64, 64, 5, 0xffffff, "🌹"},
    {"files/gifts/slipper.png", 64, 64, 5, 0xffffff, "🩴"},
    {"files/gifts/zongzi.png", 64, 64, 5, 0xffffff, "🍡"},
    // The app market's icons.
    {"files/apps/yanhu.jpg", 80, 80, 3, 0x1d8f7a, "cast_for_education"},
    {"files/apps/library.jpg", 80, 80, 3, 0x8e5a2b, "local_library"},
    {"files/apps/cet.jpg", 80, 80, 3, 0x2d6fd6, "quiz"},
    {"files/apps/market.jpg", 80, 80, 3, 0xf08a24, "storefront"},
    {"files/apps/errand.jpg", 80, 80, 3, 0x27ae60, "directions_run"},
    {"files/apps/lost.jpg", 80, 80, 3, 0xe74c3c, "travel_explore"},
    {"files/apps/course.jpg", 80, 80, 3, 0x7f8c8d, "event_note"},
    // The photo wall's and the rankings' other users, each with an avatar of their own.
    {"files/avatar_21001.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_21002.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_21003.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_21004.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_21005.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar_21006.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_21007.jpg", 120, 120, 1, 0x26a69a},
    {"files/avatar_21008.jpg", 120, 120, 1, 0x5c6bc0},
    {"files/avatar_21009.jpg", 120, 120, 1, 0xffa726},
    {"files/avatar_21010.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_21011.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_21012.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_21013.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_21014.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar_21015.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_21016.jpg", 120, 120, 1, 0x26a69a},
    {"files/avatar_21017.jpg", 120, 120, 1, 0x5c6bc0},
    {"files/avatar_21018.jpg", 120, 120, 1, 0xffa726},
    {"files/avatar_21019.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_21020.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_21021.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_21022.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_21023.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar_22001.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_22002.jpg", 120, 120, 1, 0x26a69a},
    {"files/avatar_22003.jpg", 120, 120, 1, 0x5c6bc0},
    {"files/avatar_22004.jpg", 120, 120, 1, 0xffa726},
    {"files/avatar_22005.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_22006.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_22007.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_22008.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_22009.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar_22010.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_22011.jpg", 120, 120, 1, 0x26a69a},
    {"files/avatar_22012.jpg", 120, 120, 1, 0x5c6bc0},
    {"files/avatar_22013.jpg", 120, 120, 1, 0xffa726},
    {"files/avatar_22014.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_22015.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_22016.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_22017.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_22018.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar_22019.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_22020.jpg", 120, 120, 1, 0x26a69a},
    {"files/avatar_22021.jpg", 120, 120, 1, 0x5c6bc0},
    // The students the friend search and its recommendations find, each with an avatar too.
    {"files/avatar_30101.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_30102.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_30103.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_30104.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_30105.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar_30106.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_30107.jpg", 120, 120, 1, 0x26a69a},
    {"files/avatar_30108.jpg", 120, 120, 1, 0x5c6bc0},
    {"files/avatar_30109.jpg", 120, 120, 1, 0xffa726},
    {"files/avatar_30110.jpg", 120, 120, 1, 0x4a90d9},
    {"files/avatar_30111.jpg", 120, 120, 1, 0xe8608a},
    {"files/avatar_30112.jpg", 120, 120, 1, 0x50b06a},
    {"files/avatar_30113.jpg", 120, 120, 1, 0xe0883a},
    {"files/avatar_30114.jpg", 120, 120, 1, 0x8e44ad},
    {"files/avatar_30115.jpg", 120, 120, 1, 0xf06292},
    {"files/avatar_30116.jpg", 120, 120, 1, 0x26a69a},
};

gfx::Color colorOf(unsigned rgb) {
  return gfx::Color::fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// WCAG's relative luminance of a colour and the contrast ratio of two.
double luminanceOf(unsigned rgb) {
  const auto channel = [](unsigned v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}

double contrastOf(unsigned a, unsigned b) {
  const double la = luminanceOf(a), lb = luminanceOf(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

unsigned towardsBlack(unsigned rgb, double t) {
  const auto channel = [&](int shift) { return static_cast<unsigned>(std::lround(((rgb >> shift) & 0xff) * (1 - t))); };
  return (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// The ground and the letters of a badge with a word on it, so that the word reads (4.5:1, as
// WCAG asks of text): white letters where the badge's colour allows them; a light badge keeps
// its colour and takes its letters in a deep shade of it; any other badge is darkened just
// enough for white letters.
struct BadgeInk {
  unsigned ground;
  unsigned ink;
};

BadgeInk badgeInkFor(unsigned rgb) {
  constexpr double kReadable = 4.5;
  if (contrastOf(rgb, 0xffffff) >= kReadable) return {rgb, 0xffffff};
  if (luminanceOf(rgb) > 0.4) {
    for (double t = 0.6; t <= 1.0; t += 0.02) {
      if (contrastOf(rgb, towardsBlack(rgb, t)) >= kReadable) return {rgb, towardsBlack(rgb, t)};
    }
  }
  for (double t = 0.02; t <= 1.0; t += 0.02) {
    if (contrastOf(towardsBlack(rgb, t), 0xffffff) >= kReadable) return {towardsBlack(rgb, t), 0xffffff};
  }
  return {0x000000, 0xffffff};
}

void drawCentredText(gfx::ImageContext& c, const Art& a, double size, const gfx::Color& color) {
  gfx::Font font = gfx::Font::boldSystemFont(size);
  gfx::Size text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
  // A label wider than its picture (a word on a small badge) is set smaller until it fits.
  const double room = a.width * 0.86;
  if (text.width > room && text.width > 0) {
    font = gfx::Font::boldSystemFont(size * room / text.width);
    text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
  }
  c.drawTextLine(a.text, gfx::Point((a.width - text.width) / 2, (a.height - text.height) / 2),
                 font, color);
}

// The player's controls: white strokes and marks on a clear ground (they lie over the picture).
void drawPlayerArt(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  const gfx::Color ink = colorOf(a.rgb);
  c.setFillColor(ink);
  c.setStrokeColor(ink);
  // A filled triangle through three points given as fractions of the picture's size.
  auto triangle = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
    c.beginPath();
    c.moveTo(w * x0, h * y0);
    c.lineTo(w * x1, h * y1);
    c.lineTo(w * x2, h * y2);
    c.closePath();
    c.fillPath();
  };
  auto padlock = [&](bool open) {
    c.setFillColor(gfx::Color::black().withAlpha(0.45));
    c.fillEllipseInRect(gfx::Rect(0, 0, w, h));
    c.setStrokeColor(ink);
    c.setLineWidth(2);
    c.beginPath();
    const double top = h * 0.22, left = w * 0.36, right = w * 0.64;
    c.moveTo(left, h * 0.47);
    c.lineTo(left, top + 3);
    c.addArc(w / 2, top + 3, (right - left) / 2, 3.14159265, 0, true);
    c.lineTo(right, open ? h * 0.34 : h * 0.47);
    c.strokePath();
    c.setFillColor(ink);
    c.addRoundedRect(gfx::Rect(w * 0.28, h * 0.45, w * 0.44, h * 0.34), 2);
    c.fillPath();
    c.setFillColor(gfx::Color::black().withAlpha(0.6));
    c.fillEllipseInRect(gfx::Rect(w / 2 - 1.5, h * 0.56, 3, 3));
  };
  auto corners = [&](bool inward) {
    c.setLineWidth(2.2);
    const double m = 4, l = 6;
    const double xs[2] = {m, w - m}, ys[2] = {m, h - m};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const double x = xs[i], y = ys[j];
        const double dx = i == 0 ? l : -l, dy = j == 0 ? l : -l;
        c.beginPath();
        if (!inward) {
          c.moveTo(x + dx, y);
          c.lineTo(x, y);
          c.lineTo(x, y + dy);
        } else {
          const double cx = x + dx, cy = y + dy;
          c.moveTo(x, cy);
          c.lineTo(cx, cy);
          c.lineTo(cx, y);
        }
        c.strokePath();
      }
  };
  auto tab = [&](int icon) {
    c.setFillColor(colorOf(a.rgb).withAlpha(0.85));
    c.fillRect(gfx::Rect(0, 0, w, h));
    c.setFillColor(gfx::Color::white().withAlpha(0.25));
    c.fillRect(gfx::Rect(0, 0, 1, h));
    c.setFillColor(gfx::Color::white());
    c.setStrokeColor(gfx::Color::white());
    c.setLineWidth(1.6);
    const double ix = 12, iy = h / 2;
    if (icon == 0) {  // two heads and shoulders
      c.fillEllipseInRect(gfx::Rect(ix, iy - 8, 7, 7));
      c.addRoundedRect(gfx::Rect(ix - 2, iy, 11, 8), 4, gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.fillPath();
      c.fillEllipseInRect(gfx::Rect(ix + 9, iy - 6, 6, 6));
      c.addRoundedRect(gfx::Rect(ix + 8, iy + 1, 9, 7), 3.5, gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.fillPath();
    } else {  // a speech bubble
      c.addRoundedRect(gfx::Rect(ix - 2, iy - 7, 18, 12), 4);
      c.strokePath();
      c.beginPath();
      c.moveTo(ix + 2, iy + 5);
      c.lineTo(ix + 1, iy + 9);
      c.lineTo(ix + 7, iy + 5);
      c.strokePath();
    }
    const gfx::Font font = gfx::Font::boldSystemFont(13);
    const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
    c.drawTextLine(a.text, gfx::Point(ix + 24, (h - text.height) / 2), font, gfx::Color::white());
  };
  switch (a.shape) {
    case 30:  // the bar's ground: dark, deepening towards the bottom
      c.setFillColor(gfx::Color::black().withAlpha(0.55));
      c.fillRect(gfx::Rect(0, 0, w, h));
      c.setFillColor(gfx::Color::white().withAlpha(0.18));
      c.fillRect(gfx::Rect(0, 0, w, 0.5));
      break;
    case 31:  // play: a triangle in a ring
      c.setLineWidth(1.5);
      c.addEllipseInRect(gfx::Rect(1, 1, w - 2, h - 2));
      c.strokePath();
      triangle(0.4, 0.28, 0.74, 0.5, 0.4, 0.72);
      break;
    case 32:  // pause: two bars in a ring
      c.setLineWidth(1.5);
      c.addEllipseInRect(gfx::Rect(1, 1, w - 2, h - 2));
      c.strokePath();
      c.fillRect(gfx::Rect(w * 0.34, h * 0.3, w * 0.11, h * 0.4));
      c.fillRect(gfx::Rect(w * 0.55, h * 0.3, w * 0.11, h * 0.4));
      break;
    case 33:
      corners(false);
      break;
    case 34:
      corners(true);
      break;
    case 35:  // chat input: a bubble with a pen line
      c.setLineWidth(1.8);
      c.addRoundedRect(gfx::Rect(3, 5, w - 6, h - 13), 5);
      c.strokePath();
      c.beginPath();
      c.moveTo(8, h - 8);
      c.lineTo(7, h - 3);
      c.lineTo(13, h - 8);
      c.strokePath();
      c.fillRect(gfx::Rect(8, 11, w - 16, 2));
      c.fillRect(gfx::Rect(8, 16, w - 20, 2));
      break;
    case 36:  // the definition button: a rounded plate with a light rim
      c.setFillColor(colorOf(a.rgb).withAlpha(a.rgb == 0 ? 0.5 : 0.9));
      c.addRoundedRect(gfx::Rect(1, 1, w - 2, h - 2), 6);
      c.fillPath();
      c.setStrokeColor(gfx::Color::white().withAlpha(0.6));
      c.setLineWidth(1);
      c.addRoundedRect(gfx::Rect(1.5, 1.5, w - 3, h - 3), 6);
      c.strokePath();
      break;
    case 37:  // a triangle pointing right (turned up while the menu is open)
      triangle(0.25, 0.12, 0.85, 0.5, 0.25, 0.88);
      break;
    case 38:  // back: a left chevron
      c.setLineWidth(2.5);
      c.beginPath();
      c.moveTo(w * 0.65, h * 0.12);
      c.lineTo(w * 0.3, h * 0.5);
      c.lineTo(w * 0.65, h * 0.88);
      c.strokePath();
      break;
    case 39:
      tab(0);
      break;
    case 40:
      tab(1);
      break;
    case 41:  // the definition menu's ground
      c.setFillColor(colorOf(a.rgb).withAlpha(0.85));
      c.addRoundedRect(gfx::Rect(0, 0, w, h), 5);
      c.fillPath();
      break;
    case 42:
      padlock(false);
      break;
    case 43:
      padlock(true);
      break;
    case 44: {  // the gesture cue: brightness on the left, volume on the right, tap in the middle
      const gfx::Font title = gfx::Font::boldSystemFont(16);
      const gfx::Font small = gfx::Font::systemFont(13);
      auto centred = [&](const char* text, const gfx::Font& font, double cx, double y) {
        const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(text, font);
        c.drawTextLine(text, gfx::Point(cx - size.width / 2, y), font, gfx::Color::white());
      };
      auto updown = [&](double cx) {
        c.setLineWidth(3);
        c.strokeLine(gfx::Point(cx, 95), gfx::Point(cx, 185));
        for (double y : {95.0, 185.0}) {
          const double d = y < 100 ? 12 : -12;
          c.beginPath();
          c.moveTo(cx - 10, y + d);
          c.lineTo(cx, y);
          c.lineTo(cx + 10, y + d);
          c.strokePath();
        }
      };
      updown(90);
      updown(w - 90);
      // A sun beside the left arrow, a speaker beside the right one.
      c.fillEllipseInRect(gfx::Rect(40, 130, 20, 20));
      c.setLineWidth(2);
      for (int i = 0; i < 8; ++i) {
        const double t = i * 3.14159265 / 4;
        c.strokeLine(gfx::Point(50 + 14 * std::cos(t), 140 + 14 * std::sin(t)),
                     gfx::Point(50 + 19 * std::cos(t), 140 + 19 * std::sin(t)));
      }
      c.beginPath();
      c.moveTo(w - 62, 133);
      c.lineTo(w - 56, 133);
      c.lineTo(w - 48, 125);
      c.lineTo(w - 48, 155);
      c.lineTo(w - 56, 147);
      c.lineTo(w - 62, 147);
      c.closePath();
      c.fillPath();
      c.addArc(w - 48, 140, 8, -0.9, 0.9, false);
      c.strokePath();
      centred("上下滑动调节亮度", small, 90, 205);
      centred("上下滑动调节音量", small, w - 90, 205);
      // A fingertip tapping the middle.
      c.setLineWidth(2.5);
      c.addEllipseInRect(gfx::Rect(w / 2 - 22, 108, 44, 44));
      c.strokePath();
      c.fillEllipseInRect(gfx::Rect(w / 2 - 9, 121, 18, 18));
      centred("轻点画面显示或隐藏控制栏", small, w / 2, 165);
      centred("操作提示", title, w / 2, 40);
      centred("点击任意处关闭", small, w / 2, 270);
      break;
    }
  }
}

gfx::Color mix(unsigned rgb, const gfx::Color& other, double t);

// A soft cloud of overlapping discs, `w` wide, its base at `y`.
void drawCloud(gfx::ImageContext& c, double x, double y, double w, double alpha) {
  c.setFillColor(gfx::Color::white().withAlpha(alpha));
  c.beginPath();
  c.addEllipseInRect(gfx::Rect(x, y - w * 0.22, w * 0.42, w * 0.26));
  c.addEllipseInRect(gfx::Rect(x + w * 0.2, y - w * 0.36, w * 0.38, w * 0.4));
  c.addEllipseInRect(gfx::Rect(x + w * 0.46, y - w * 0.28, w * 0.34, w * 0.32));
  c.addEllipseInRect(gfx::Rect(x + w * 0.66, y - w * 0.2, w * 0.34, w * 0.22));
  c.addRoundedRect(gfx::Rect(x + w * 0.08, y - w * 0.12, w * 0.86, w * 0.12), w * 0.06);
  c.fillPath();
}

// A round tree: a trunk under two shades of canopy.
void drawTree(gfx::ImageContext& c, double cx, double base, double size) {
  c.setFillColor(gfx::Color::fromRGB255(120, 86, 58));
  c.fillRect(gfx::Rect(cx - size * 0.06, base - size * 0.45, size * 0.12, size * 0.45));
  c.setFillColor(gfx::Color::fromRGB255(62, 140, 78));
  c.fillEllipseInRect(gfx::Rect(cx - size * 0.42, base - size * 1.15, size * 0.84, size * 0.84));
  c.setFillColor(gfx::Color::fromRGB255(96, 170, 96));
  c.fillEllipseInRect(gfx::Rect(cx - size * 0.3, base - size * 1.1, size * 0.5, size * 0.5));
}

// The class page's pictures. The header landscape lies at (-90, -102.5) under a 320-point page
// whose top 190 points show it: the year (dark blue) at its right over a cloud, school and
// department (white) under it over the deeper sky, and the page's dark "趣味测试" at its left
// over the teaching building's light name band.
void drawClassArt(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  const gfx::Rect r(0, 0, w, h);
  const gfx::Color white = gfx::Color::white();
  const gfx::Color main = colorOf(a.rgb);
  switch (a.shape) {
    case 50: {  // a campus morning: sky, sun, clouds, the teaching building among trees, a lawn
      c.drawLinearGradient({{0, mix(a.rgb, gfx::Color::fromRGB255(20, 50, 100), 0.35)},
                            {0.55, main},
                            {0.8, mix(a.rgb, white, 0.45)}},
                           gfx::Point(0, 0), gfx::Point(0, h), true, true);
      // The sun over the building, with its glow.
      c.save();
      c.clipToRect(r);
      c.drawRadialGradient({{0, gfx::Color::fromRGB255(255, 244, 200).withAlpha(0.9)},
                            {1, gfx::Color::fromRGB255(255, 244, 200).withAlpha(0)}},
                           gfx::Point(215, 128), 10, gfx::Point(215, 128), 70);
      c.restore();
      c.setFillColor(gfx::Color::fromRGB255(255, 236, 168));
      c.fillEllipseInRect(gfx::Rect(199, 112, 32, 32));
      drawCloud(c, 272, 141, 156, 0.92);  // behind the year, above the school
      drawCloud(c, 20, 175, 110, 0.6);
      drawCloud(c, 400, 215, 90, 0.45);
      // Far hills along the horizon.
      c.setFillColor(mix(a.rgb, gfx::Color::fromRGB255(70, 130, 110), 0.55));
      c.fillEllipseInRect(gfx::Rect(-60, 228, 330, 120));
      c.fillEllipseInRect(gfx::Rect(230, 222, 340, 130));
      // The lawn.
      c.save();
      c.clipToRect(gfx::Rect(0, 268, w, h - 268));
      c.drawLinearGradient({{0, gfx::Color::fromRGB255(132, 196, 104)}, {1, gfx::Color::fromRGB255(88, 160, 80)}},
                           gfx::Point(0, 268), gfx::Point(0, h), true, true);
      c.restore();
      c.setFillColor(gfx::Color::fromRGB255(104, 178, 92));
      c.fillEllipseInRect(gfx::Rect(-40, 300, 300, 110));
      c.fillEllipseInRect(gfx::Rect(300, 310, 260, 100));
      // The teaching building: a wide block with a clock tower, its light name band at the top.
      const gfx::Color wall = gfx::Color::fromRGB255(246, 238, 222);
      const gfx::Color roof = gfx::Color::fromRGB255(176, 84, 64);
      const gfx::Color glass = gfx::Color::fromRGB255(120, 158, 196);
      c.setFillColor(roof);
      c.beginPath();
      c.moveTo(168, 178);
      c.lineTo(192, 158);
      c.lineTo(216, 178);
      c.closePath();
      c.fillPath();
      c.setFillColor(wall);
      c.fillRect(gfx::Rect(172, 178, 40, 22));
      c.setFillColor(gfx::Color::fromRGB255(90, 96, 110));
      c.fillEllipseInRect(gfx::Rect(183, 180, 18, 18));
      c.setFillColor(white);
      c.fillEllipseInRect(gfx::Rect(185, 182, 14, 14));
      c.setStrokeColor(gfx::Color::fromRGB255(60, 64, 76));
      c.setLineWidth(1.2);
      c.strokeLine(gfx::Point(192, 189), gfx::Point(192, 184));
      c.strokeLine(gfx::Point(192, 189), gfx::Point(196, 189));
      c.setFillColor(roof);
      c.fillRect(gfx::Rect(102, 196, 180, 6));
      c.setFillColor(wall);
      c.fillRect(gfx::Rect(106, 202, 172, 96));
      c.setFillColor(gfx::Color::fromRGB255(228, 216, 196));
      c.fillRect(gfx::Rect(106, 236, 172, 2));
      c.setFillColor(glass);
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col) {
          if (row == 2 && (col == 3 || col == 4)) continue;
          c.fillRect(gfx::Rect(114 + col * 20.5, 244 + row * 17, 12, 10));
        }
      c.setFillColor(gfx::Color::fromRGB255(150, 104, 74));
      c.addRoundedRect(gfx::Rect(178, 276, 28, 22), 4, gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.fillPath();
      // Trees on both sides, a path across the lawn.
      drawTree(c, 92, 300, 46);
      drawTree(c, 300, 300, 52);
      drawTree(c, 338, 296, 38);
      drawTree(c, 60, 296, 34);
      c.setFillColor(gfx::Color::fromRGB255(236, 222, 188));
      c.beginPath();
      c.moveTo(180, 298);
      c.lineTo(204, 298);
      c.lineTo(250, h);
      c.lineTo(140, h);
      c.closePath();
      c.fillPath();
      // Two birds.
      c.setStrokeColor(gfx::Color::fromRGB255(40, 60, 90).withAlpha(0.7));
      c.setLineWidth(1.5);
      for (const gfx::Point& p : {gfx::Point(150, 140), gfx::Point(166, 132)}) {
        c.beginPath();
        c.moveTo(p.x - 6, p.y - 3);
        c.addCurveTo(p.x - 3, p.y - 5, p.x - 1, p.y - 3, p.x, p.y);
        c.addCurveTo(p.x + 1, p.y - 3, p.x + 3, p.y - 5, p.x + 6, p.y - 3);
        c.strokePath();
      }
      break;
    }
    case 51:  // a round-cornered see-through tile with a white chevron pointing back
      c.setFillColor(main.withAlpha(0.55));
      c.addRoundedRect(gfx::Rect(2, 6, w - 4, w - 4), 8);
      c.fillPath();
      c.setStrokeColor(white);
      c.setLineWidth(3);
      c.setLineCap(gfx::LineCap::Round);
      c.setLineJoin(gfx::LineJoin::Round);
      c.beginPath();
      c.moveTo(w * 0.58, 14);
      c.lineTo(w * 0.36, 6 + (w - 4) / 2);
      c.lineTo(w * 0.58, w - 6);
      c.strokePath();
      break;
    case 52:  // a coloured medal with a white ring and glyph
      c.setFillColor(white);
      c.fillEllipseInRect(r.insetBy(0.5, 0.5));
      c.setFillColor(main);
      c.fillEllipseInRect(r.insetBy(3, 3));
      c.setStrokeColor(white.withAlpha(0.8));
      c.setLineWidth(1.5);
      c.addEllipseInRect(r.insetBy(6.5, 6.5));
      c.strokePath();
      drawCentredText(c, a, h * 0.46, white);
      break;
    case 53: {  // a card's title band: rounded top, a light stripe, an icon and the title
      const gfx::Rect band(5, 8, w - 10, h - 8);
      c.save();
      c.addRoundedRect(band, 8, gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.clip();
      c.drawLinearGradient({{0, mix(a.rgb, white, 0.2)}, {1, main}}, gfx::Point(0, band.minY()),
                           gfx::Point(0, band.maxY()), true, true);
      c.setFillColor(white.withAlpha(0.18));
      c.fillRect(gfx::Rect(band.minX(), band.minY(), band.width(), 3));
      c.restore();
      c.setFillColor(white);
      c.addRoundedRect(gfx::Rect(18, 19, 18, 16), 3);
      c.fillPath();
      c.setFillColor(main);
      for (int i = 0; i < 3; ++i) c.fillRect(gfx::Rect(21, 22.5 + i * 4, 12, 1.6));
      const gfx::Font font = gfx::Font::boldSystemFont(16);
      const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
      c.drawTextLine(a.text, gfx::Point(44, 8 + (h - 8 - text.height) / 2), font, white);
      break;
    }
    case 54: {  // a pale speech bubble with its line of text
      c.setFillColor(gfx::Color::fromRGB255(238, 245, 251));
      c.addRoundedRect(gfx::Rect(1, 1, w - 2, h - 10), 10);
      c.fillPath();
      c.beginPath();
      c.moveTo(w / 2 - 8, h - 10);
      c.lineTo(w / 2, h - 1);
      c.lineTo(w / 2 + 8, h - 10);
      c.closePath();
      c.fillPath();
      c.setStrokeColor(gfx::Color::fromRGB255(196, 214, 230));
      c.setLineWidth(1);
      c.addRoundedRect(gfx::Rect(1.5, 1.5, w - 3, h - 11), 10);
      c.strokePath();
      gfx::Font font = gfx::Font::systemFont(13);
      gfx::Size text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
      if (text.width > w - 16) {
        font = gfx::Font::systemFont(13 * (w - 16) / text.width);
        text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
      }
      c.drawTextLine(a.text, gfx::Point((w - text.width) / 2, (h - 9 - text.height) / 2), font, main);
      break;
    }
    case 55: {  // a wide light button with a lip under it and an arrow at its right
      c.setFillColor(gfx::Color::fromRGB255(196, 206, 216));
      c.addRoundedRect(gfx::Rect(0, 2, w, h - 8), 8);
      c.fillPath();
      c.setFillColor(main);
      c.addRoundedRect(gfx::Rect(0, 0, w, h - 10), 8);
      c.fillPath();
      c.setStrokeColor(gfx::Color::fromRGB255(214, 222, 230));
      c.setLineWidth(1);
      c.addRoundedRect(gfx::Rect(0.5, 0.5, w - 1, h - 11), 8);
      c.strokePath();
      c.setStrokeColor(gfx::Color::fromRGB255(150, 160, 172));
      c.setLineWidth(2.2);
      c.setLineCap(gfx::LineCap::Round);
      c.beginPath();
      c.moveTo(w - 26, 13);
      c.lineTo(w - 19, 20);
      c.lineTo(w - 26, 27);
      c.strokePath();
      break;
    }
    case 56: {  // two people, one before the other
      const gfx::Color back = mix(a.rgb, white, 0.45);
      c.setFillColor(back);
      c.fillEllipseInRect(gfx::Rect(w * 0.5, h * 0.08, w * 0.3, h * 0.36));
      c.addRoundedRect(gfx::Rect(w * 0.44, h * 0.5, w * 0.46, h * 0.5), w * 0.18,
                       gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.fillPath();
      c.setFillColor(main);
      c.fillEllipseInRect(gfx::Rect(w * 0.18, h * 0.14, w * 0.32, h * 0.4));
      c.addRoundedRect(gfx::Rect(w * 0.1, h * 0.58, w * 0.5, h * 0.42), w * 0.2,
                       gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.fillPath();
      break;
    }
  }
}

// ---- The storage screen's pictures ------------------------------------------------------------

// A picture frame with a hill and a sun, in `r`.
void drawPictureGlyph(gfx::ImageContext& c, const gfx::Rect& r, const gfx::Color& ink) {
  c.setStrokeColor(ink);
  c.setLineWidth(std::max(1.2, r.height() * 0.09));
  c.addRoundedRect(r, r.height() * 0.12);
  c.strokePath();
  c.setFillColor(ink);
  c.beginPath();
  c.moveTo(r.minX() + r.width() * 0.1, r.maxY() - r.height() * 0.12);
  c.lineTo(r.minX() + r.width() * 0.4, r.minY() + r.height() * 0.4);
  c.lineTo(r.minX() + r.width() * 0.62, r.minY() + r.height() * 0.66);
  c.lineTo(r.minX() + r.width() * 0.74, r.minY() + r.height() * 0.54);
  c.lineTo(r.maxX() - r.width() * 0.08, r.maxY() - r.height() * 0.12);
  c.closePath();
  c.fillPath();
  const double sun = r.height() * 0.22;
  c.fillEllipseInRect(gfx::Rect(r.maxX() - r.width() * 0.32, r.minY() + r.height() * 0.16, sun, sun));
}

// A film camera: a body and its lens cone, in `r`.
void drawVideoGlyph(gfx::ImageContext& c, const gfx::Rect& r, const gfx::Color& ink) {
  c.setFillColor(ink);
  c.addRoundedRect(gfx::Rect(r.minX(), r.minY() + r.height() * 0.15, r.width() * 0.66, r.height() * 0.7),
                   r.height() * 0.14);
  c.fillPath();
  c.beginPath();
  c.moveTo(r.minX() + r.width() * 0.7, r.midY());
  c.lineTo(r.maxX(), r.minY() + r.height() * 0.18);
  c.lineTo(r.maxX(), r.maxY() - r.height() * 0.18);
  c.closePath();
  c.fillPath();
}

// A pair of beamed notes, in `r`.
void drawMusicGlyph(gfx::ImageContext& c, const gfx::Rect& r, const gfx::Color& ink) {
  const double head = r.height() * 0.3;
  const double stem = std::max(1.4, r.width() * 0.09);
  c.setFillColor(ink);
  c.fillEllipseInRect(gfx::Rect(r.minX(), r.maxY() - head, head * 1.25, head));
  c.fillEllipseInRect(gfx::Rect(r.maxX() - head * 1.25, r.maxY() - head * 1.3, head * 1.25, head));
  const double x1 = r.minX() + head * 1.25 - stem;
  const double x2 = r.maxX() - stem;
  c.fillRect(gfx::Rect(x1, r.minY() + r.height() * 0.2, stem, r.height() * 0.66));
  c.fillRect(gfx::Rect(x2, r.minY(), stem, r.height() * 0.74));
  c.beginPath();
  c.moveTo(x1, r.minY() + r.height() * 0.2);
  c.lineTo(x2 + stem, r.minY());
  c.lineTo(x2 + stem, r.minY() + r.height() * 0.2);
  c.lineTo(x1, r.minY() + r.height() * 0.4);
  c.closePath();
  c.fillPath();
}

// A page with a folded corner and ruled lines, in `r`; `paper` fills it, `ink` draws it.
void drawDocumentGlyph(gfx::ImageContext& c, const gfx::Rect& r, const gfx::Color& paper, const gfx::Color& ink) {
  const double fold = r.width() * 0.3;
  c.beginPath();
  c.moveTo(r.minX(), r.minY());
  c.lineTo(r.maxX() - fold, r.minY());
  c.lineTo(r.maxX(), r.minY() + fold);
  c.lineTo(r.maxX(), r.maxY());
  c.lineTo(r.minX(), r.maxY());
  c.closePath();
  c.setFillColor(paper);
  c.fillPath();
  c.setStrokeColor(ink);
  c.setLineWidth(std::max(1.0, r.width() * 0.06));
  c.beginPath();
  c.moveTo(r.minX(), r.minY());
  c.lineTo(r.maxX() - fold, r.minY());
  c.lineTo(r.maxX(), r.minY() + fold);
  c.lineTo(r.maxX(), r.maxY());
  c.lineTo(r.minX(), r.maxY());
  c.closePath();
  c.strokePath();
  c.beginPath();
  c.moveTo(r.maxX() - fold, r.minY());
  c.lineTo(r.maxX() - fold, r.minY() + fold);
  c.lineTo(r.maxX(), r.minY() + fold);
  c.strokePath();
  for (int i = 0; i < 3; ++i) {
    const double y = r.minY() + r.height() * (0.5 + i * 0.15);
    c.strokeLine(gfx::Point(r.minX() + r.width() * 0.18, y), gfx::Point(r.maxX() - r.width() * 0.18, y));
  }
}

// A small cloud of three discs on a flat base, in `r`.
void drawCloudGlyph(gfx::ImageContext& c, const gfx::Rect& r, const gfx::Color& ink) {
  c.setFillColor(ink);
  c.beginPath();
  c.addEllipseInRect(gfx::Rect(r.minX(), r.minY() + r.height() * 0.4, r.width() * 0.4, r.height() * 0.6));
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.22, r.minY(), r.width() * 0.5, r.height() * 0.85));
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.55, r.minY() + r.height() * 0.3, r.width() * 0.45,
                               r.height() * 0.7));
  c.fillPath();
  c.addRoundedRect(gfx::Rect(r.minX() + r.width() * 0.1, r.minY() + r.height() * 0.55, r.width() * 0.8,
                             r.height() * 0.45), r.height() * 0.2);
  c.fillPath();
}

// A phone: a rounded body with its screen and button.
void drawPhoneGlyph(gfx::ImageContext& c, const gfx::Rect& r, const gfx::Color& ink, const gfx::Color& ground) {
  c.setFillColor(ink);
  c.addRoundedRect(r, r.width() * 0.2);
  c.fillPath();
  c.setFillColor(ground);
  c.fillRect(gfx::Rect(r.minX() + r.width() * 0.14, r.minY() + r.height() * 0.14, r.width() * 0.72, r.height() * 0.64));
  c.fillEllipseInRect(gfx::Rect(r.midX() - r.width() * 0.1, r.maxY() - r.height() * 0.16, r.width() * 0.2,
                                r.width() * 0.2));
}

void drawStorageArt(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  const gfx::Color white = gfx::Color::white();
  const gfx::Color main = colorOf(a.rgb);
  const std::string text = a.text ? a.text : "";
  switch (a.shape) {
    case 60: {  // a folder: its tab, its back and a lighter front; "+" marks a new folder
      const gfx::Rect body(w * 0.12, h * 0.2, w * 0.76, h * 0.68);
      c.setFillColor(mix(a.rgb, gfx::Color::black(), 0.18));
      c.addRoundedRect(gfx::Rect(body.minX(), body.minY() - h * 0.08, w * 0.3, h * 0.2), 4);
      c.fillPath();
      c.addRoundedRect(body, 5);
      c.fillPath();
      c.setFillColor(main);
      c.addRoundedRect(gfx::Rect(body.minX(), body.minY() + h * 0.12, body.width(), body.height() - h * 0.12), 5);
      c.fillPath();
      if (text == "+") {
        const double d = h * 0.34;
        c.setFillColor(white);
        c.fillEllipseInRect(gfx::Rect(w / 2 - d / 2, body.midY() + h * 0.06 - d / 2, d, d));
        c.setFillColor(main);
        c.fillRect(gfx::Rect(w / 2 - 1.5, body.midY() + h * 0.06 - d * 0.32, 3, d * 0.64));
        c.fillRect(gfx::Rect(w / 2 - d * 0.32, body.midY() + h * 0.06 - 1.5, d * 0.64, 3));
      }
      break;
    }
    case 61:  // a document
      drawDocumentGlyph(c, gfx::Rect(w * 0.3, h * 0.1, w * 0.4, h * 0.8), white, main);
      break;
    case 62: {  // a strip header: a pale band, the label's tab on the left, the side's icon
      c.setFillColor(gfx::Color::fromRGB255(247, 248, 250).withAlpha(0.94));
      c.fillRect(gfx::Rect(0, 0, w, h - 1));
      c.setFillColor(gfx::Color::fromRGB255(214, 219, 226));
      c.fillRect(gfx::Rect(0, h - 1, w, 1));
      c.setFillColor(main);
      c.fillRect(gfx::Rect(0, 6, 4, h - 12));
      // The tab behind the label at (10, 9.5), 82.5 x 20.
      c.setFillColor(gfx::Color::white());
      c.addRoundedRect(gfx::Rect(8, 7.5, 86.5, 24), 6);
      c.fillPath();
      c.setStrokeColor(mix(a.rgb, white, 0.55));
      c.setLineWidth(1);
      c.addRoundedRect(gfx::Rect(8.5, 8, 85.5, 23), 6);
      c.strokePath();
      if (text == "cloud")
        drawCloudGlyph(c, gfx::Rect(102, 12, 24, 15), main);
      else
        drawPhoneGlyph(c, gfx::Rect(108, 9, 12, 21), main, gfx::Color::fromRGB255(247, 248, 250));
      break;
    }
    case 63: {  // back: a rounded arrow curling to the left
      c.setStrokeColor(main);
      c.setLineWidth(2.2);
      c.setLineCap(gfx::LineCap::Round);
      c.setLineJoin(gfx::LineJoin::Round);
      c.beginPath();
      c.moveTo(w * 0.3, h * 0.35);
      c.lineTo(w * 0.62, h * 0.35);
      c.addCurveTo(w * 0.78, h * 0.35, w * 0.78, h * 0.82, w * 0.62, h * 0.82);
      c.lineTo(w * 0.44, h * 0.82);
      c.strokePath();
      c.beginPath();
      c.moveTo(w * 0.4, h * 0.14);
      c.lineTo(w * 0.28, h * 0.35);
      c.lineTo(w * 0.4, h * 0.56);
      c.strokePath();
      break;
    }
    case 64:  // a shade that fades downwards under a strip header
      c.drawLinearGradient({{0, main.withAlpha(0.18)}, {1, main.withAlpha(0)}}, gfx::Point(0, 0), gfx::Point(0, h),
                           true, true);
      break;
    case 65: {  // a recycle bin: a lid with its handle, a tapering can with ribs
      c.setFillColor(main);
      c.addRoundedRect(gfx::Rect(w * 0.4, h * 0.08, w * 0.2, h * 0.1), 2);
      c.fillPath();
      c.addRoundedRect(gfx::Rect(w * 0.16, h * 0.15, w * 0.68, h * 0.1), 2);
      c.fillPath();
      c.beginPath();
      c.moveTo(w * 0.22, h * 0.3);
      c.lineTo(w * 0.78, h * 0.3);
      c.lineTo(w * 0.72, h * 0.92);
      c.lineTo(w * 0.28, h * 0.92);
      c.closePath();
      c.fillPath();
      c.setStrokeColor(white.withAlpha(0.85));
      c.setLineWidth(2);
      c.setLineCap(gfx::LineCap::Round);
      for (double x : {0.38, 0.5, 0.62})
        c.strokeLine(gfx::Point(w * x, h * 0.4), gfx::Point(w * x, h * 0.82));
      break;
    }
    case 66: {  // a file-kind button: a rounded tile with the kind's glyph; "+" adds an import badge
      const bool import = !text.empty() && text.back() == '+';
      const std::string kind = import ? text.substr(0, text.size() - 1) : text;
      c.setFillColor(main);
      c.addRoundedRect(gfx::Rect(1, 1, w - 2, h - 2), std::min(w, h) * 0.22);
      c.fillPath();
      const double g = std::min(w, h) * 0.56;
      const gfx::Rect glyph(w / 2 - g * 0.62, h / 2 - g / 2, g * 1.24, g);
      if (kind == "pic")
        drawPictureGlyph(c, glyph, white);
      else if (kind == "video")
        drawVideoGlyph(c, glyph, white);
      else if (kind == "music")
        drawMusicGlyph(c, gfx::Rect(w / 2 - g * 0.45, h / 2 - g / 2, g * 0.9, g), white);
      else
        drawDocumentGlyph(c, gfx::Rect(w / 2 - g * 0.38, h / 2 - g / 2, g * 0.76, g), white, main);
      if (import) {
        const double d = w * 0.36;
        c.setFillColor(white);
        c.fillEllipseInRect(gfx::Rect(w - d - 1, h - d - 1, d, d));
        c.setFillColor(main);
        c.fillRect(gfx::Rect(w - d / 2 - 1 - 1, h - d * 0.85 - 1, 2, d * 0.7));
        c.fillRect(gfx::Rect(w - d * 0.85 - 1, h - d / 2 - 1 - 1, d * 0.7, 2));
      }
      break;
    }
    case 67: {  // a transfer mark: a rounded badge with a white arrow up or down
      c.setFillColor(main);
      c.addRoundedRect(gfx::Rect(0, 0, w, h), 3);
      c.fillPath();
      const bool up = text == "up";
      const double tip = up ? h * 0.15 : h * 0.85;
      const double base = up ? h * 0.85 : h * 0.15;
      const double wing = up ? h * 0.5 : h * 0.5;
      c.setStrokeColor(white);
      c.setLineWidth(1.8);
      c.setLineCap(gfx::LineCap::Round);
      c.setLineJoin(gfx::LineJoin::Round);
      c.strokeLine(gfx::Point(w / 2, base), gfx::Point(w / 2, tip));
      c.beginPath();
      c.moveTo(w / 2 - w * 0.24, wing);
      c.lineTo(w / 2, tip);
      c.lineTo(w / 2 + w * 0.24, wing);
      c.strokePath();
      break;
    }
  }
}

// The broadband screen's pictures.
void drawBroadbandArt(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  const gfx::Color main = colorOf(a.rgb);
  const gfx::Color white = gfx::Color::white();
  switch (a.shape) {
    case 140: {  // a round emblem with three signal arcs, then the name in the main colour
      const double d = h * 0.8;
      const gfx::Rect disc(w * 0.06, (h - d) / 2, d, d);
      c.setFillColor(main);
      c.fillEllipseInRect(disc);
      c.setStrokeColor(white);
      c.setLineCap(gfx::LineCap::Round);
      const double cx = disc.midX(), cy = disc.minY() + d * 0.7;
      for (int i = 1; i <= 3; ++i) {
        c.setLineWidth(d * 0.06);
        c.beginPath();
        c.addArc(cx, cy, d * 0.13 * i, -M_PI * 0.8, -M_PI * 0.2, true);
        c.strokePath();
      }
      c.setFillColor(white);
      c.fillEllipseInRect(gfx::Rect(cx - d * 0.05, cy - d * 0.05, d * 0.1, d * 0.1));
      const gfx::Font font = gfx::Font::boldSystemFont(h * 0.36);
      const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
      const double left = disc.maxX() + w * 0.05;
      c.drawTextLine(a.text, gfx::Point(left, h * 0.5 - text.height * 0.62), font, main);
      const gfx::Font small = gfx::Font::systemFont(h * 0.14);
      c.drawTextLine("CAMPUS BROADBAND", gfx::Point(left + 2, h * 0.5 + text.height * 0.42), small,
                     colorOf(0x6b8fb8));
      break;
    }
    case 141: {  // the button's ground: a rounded bar, lighter at the top
      c.save();
      c.beginPath();
      c.addRoundedRect(gfx::Rect(0, 0, w, h), 6);
      c.clip();
      c.drawLinearGradient({{0, colorOf(0x2175d1)}, {1, main}}, gfx::Point(0, 0), gfx::Point(0, h));
      c.restore();
      break;
    }
    case 142: {  // a person: head and shoulders
      c.setFillColor(main);
      c.fillEllipseInRect(gfx::Rect(w * 0.32, h * 0.08, w * 0.36, h * 0.38));
      c.beginPath();
      c.addArc(w / 2, h * 0.98, w * 0.4, M_PI, 2 * M_PI, true);
      c.closePath();
      c.fillPath();
      break;
    }
    case 143: {  // a padlock: the shackle and the body with its keyhole
      c.setStrokeColor(main);
      c.setLineWidth(w * 0.11);
      c.beginPath();
      c.addArc(w / 2, h * 0.42, w * 0.22, M_PI, 2 * M_PI, true);
      c.strokePath();
      c.setFillColor(main);
      c.addRoundedRect(gfx::Rect(w * 0.16, h * 0.42, w * 0.68, h * 0.5), w * 0.08);
      c.fillPath();
      c.setFillColor(white);
      c.fillEllipseInRect(gfx::Rect(w * 0.43, h * 0.56, w * 0.14, h * 0.14));
      c.fillRect(gfx::Rect(w * 0.47, h * 0.64, w * 0.06, h * 0.16));
      break;
    }
    case 144: {  // an "i" in a disc
      c.setFillColor(main);
      c.fillEllipseInRect(gfx::Rect(0, 0, w, h));
      c.setFillColor(white);
      c.fillEllipseInRect(gfx::Rect(w * 0.42, h * 0.18, w * 0.16, h * 0.16));
      c.fillRect(gfx::Rect(w * 0.43, h * 0.42, w * 0.14, h * 0.4));
      break;
    }
    default:
      break;
  }
}

// The life helper's pictures: weather symbols for a blue sky (transparent around them) and the
// board's tiles (a card, its pressed and lit forms, and the torch, parcel and phone marks).
void drawWeatherCloud(gfx::ImageContext& c, const gfx::Rect& r, const gfx::Color& body, const gfx::Color& shade) {
  c.setFillColor(shade);
  c.beginPath();
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.04, r.minY() + r.height() * 0.42, r.width() * 0.42, r.height() * 0.5));
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.24, r.minY() + r.height() * 0.12, r.width() * 0.48, r.height() * 0.7));
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.54, r.minY() + r.height() * 0.34, r.width() * 0.42, r.height() * 0.56));
  c.addRoundedRect(gfx::Rect(r.minX() + r.width() * 0.16, r.minY() + r.height() * 0.56, r.width() * 0.7, r.height() * 0.36),
                   r.height() * 0.18);
  c.fillPath();
  c.setFillColor(body);
  c.beginPath();
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.06, r.minY() + r.height() * 0.4, r.width() * 0.4, r.height() * 0.46));
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.26, r.minY() + r.height() * 0.1, r.width() * 0.46, r.height() * 0.66));
  c.addEllipseInRect(gfx::Rect(r.minX() + r.width() * 0.54, r.minY() + r.height() * 0.32, r.width() * 0.4, r.height() * 0.52));
  c.addRoundedRect(gfx::Rect(r.minX() + r.width() * 0.18, r.minY() + r.height() * 0.54, r.width() * 0.66, r.height() * 0.32),
                   r.height() * 0.16);
  c.fillPath();
}

void drawWeatherSun(gfx::ImageContext& c, double cx, double cy, double radius) {
  c.setStrokeColor(gfx::Color::fromRGB255(255, 196, 40));
  c.setLineWidth(radius * 0.22);
  c.setLineCap(gfx::LineCap::Round);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265358979323846 / 4;
    c.strokeLine(gfx::Point(cx + std::cos(a) * radius * 1.35, cy + std::sin(a) * radius * 1.35),
                 gfx::Point(cx + std::cos(a) * radius * 1.75, cy + std::sin(a) * radius * 1.75));
  }
  c.setFillColor(gfx::Color::fromRGB255(255, 170, 20));
  c.fillEllipseInRect(gfx::Rect(cx - radius, cy - radius, radius * 2, radius * 2));
  c.setFillColor(gfx::Color::fromRGB255(255, 214, 70));
  c.fillEllipseInRect(gfx::Rect(cx - radius * 0.78, cy - radius * 0.82, radius * 1.5, radius * 1.5));
}

void drawSnowflake(gfx::ImageContext& c, double cx, double cy, double size, const gfx::Color& ink) {
  c.setStrokeColor(ink);
  c.setLineWidth(size * 0.16);
  c.setLineCap(gfx::LineCap::Round);
  for (int i = 0; i < 3; ++i) {
    const double a = i * 3.14159265358979323846 / 3 + 3.14159265358979323846 / 2;
    c.strokeLine(gfx::Point(cx - std::cos(a) * size / 2, cy - std::sin(a) * size / 2),
                 gfx::Point(cx + std::cos(a) * size / 2, cy + std::sin(a) * size / 2));
  }
}

void drawLifeArt(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  const gfx::Color cloud = gfx::Color::fromRGB255(250, 252, 255);
  const gfx::Color cloudShade = gfx::Color::fromRGB255(176, 196, 222);
  const gfx::Color darkCloud = gfx::Color::fromRGB255(150, 162, 182);
  const gfx::Color darkShade = gfx::Color::fromRGB255(104, 116, 138);
  const gfx::Color rain = gfx::Color::fromRGB255(40, 110, 220);
  const gfx::Rect upper(w * 0.06, h * 0.08, w * 0.88, h * 0.58);
  auto drops = [&](int count, double top, double length) {
    c.setStrokeColor(rain);
    c.setLineWidth(w * 0.05);
    c.setLineCap(gfx::LineCap::Round);
    for (int i = 0; i < count; ++i) {
      const double x = w * (0.28 + 0.44 * i / std::max(1, count - 1));
      c.strokeLine(gfx::Point(x, top), gfx::Point(x - w * 0.06, top + length));
    }
  };
  switch (a.shape) {
    case 110:  // sun
      drawWeatherSun(c, w / 2, h / 2, w * 0.22);
      break;
    case 111:  // clouds with the sun behind them
      drawWeatherSun(c, w * 0.64, h * 0.34, w * 0.16);
      drawWeatherCloud(c, gfx::Rect(w * 0.04, h * 0.26, w * 0.84, h * 0.62), cloud, cloudShade);
      break;
    case 112:  // rain
      drawWeatherCloud(c, upper, cloud, cloudShade);
      drops(3, h * 0.7, h * 0.2);
      break;
    case 113: {  // thunder: a dark cloud and a bolt
      drawWeatherCloud(c, upper, darkCloud, darkShade);
      c.setFillColor(gfx::Color::fromRGB255(255, 206, 30));
      c.beginPath();
      c.moveTo(w * 0.54, h * 0.5);
      c.lineTo(w * 0.36, h * 0.76);
      c.lineTo(w * 0.5, h * 0.76);
      c.lineTo(w * 0.42, h * 0.96);
      c.lineTo(w * 0.66, h * 0.66);
      c.lineTo(w * 0.52, h * 0.66);
      c.lineTo(w * 0.62, h * 0.5);
      c.closePath();
      c.fillPath();
      break;
    }
    case 114:  // sleet: rain and snow
      drawWeatherCloud(c, upper, cloud, cloudShade);
      drops(2, h * 0.7, h * 0.18);
      drawSnowflake(c, w * 0.5, h * 0.84, w * 0.16, gfx::Color::white());
      break;
    case 115:  // snow
      drawWeatherCloud(c, upper, cloud, cloudShade);
      drawSnowflake(c, w * 0.3, h * 0.8, w * 0.16, gfx::Color::white());
      drawSnowflake(c, w * 0.52, h * 0.88, w * 0.16, gfx::Color::white());
      drawSnowflake(c, w * 0.72, h * 0.78, w * 0.16, gfx::Color::white());
      break;
    case 116: {  // fog: soft bands
      c.setLineCap(gfx::LineCap::Round);
      c.setLineWidth(h * 0.08);
      const double lefts[] = {0.16, 0.1, 0.2, 0.12};
      for (int i = 0; i < 4; ++i) {
        c.setStrokeColor(gfx::Color::white().withAlpha(0.95 - i * 0.12));
        const double y = h * (0.28 + i * 0.15);
        c.strokeLine(gfx::Point(w * lefts[i], y), gfx::Point(w * (0.84 - lefts[i] / 2), y));
      }
      break;
    }
    case 117: {  // wind: three gusts curling at their ends
      c.setStrokeColor(gfx::Color::white());
      c.setLineWidth(w * 0.06);
      c.setLineCap(gfx::LineCap::Round);
      const double ys[] = {0.32, 0.5, 0.68};
      const double ends[] = {0.66, 0.8, 0.58};
      for (int i = 0; i < 3; ++i) {
        const double y = h * ys[i], e = w * ends[i], r = h * 0.08;
        c.beginPath();
        c.moveTo(w * 0.12, y);
        c.lineTo(e, y);
        c.addArc(e, y - r, r, 3.14159265358979323846 / 2, -3.14159265358979323846, true);
        c.strokePath();
      }
      break;
    }
    case 118:  // a tile's card: white, with a hairline and a soft shadow; "touch" pressed, "on" lit
    case 119:
    case 120: {
      const gfx::Color face = a.shape == 118 ? gfx::Color::white()
                              : a.shape == 119 ? gfx::Color::fromRGB255(224, 232, 242)
                                               : gfx::Color::fromRGB255(255, 226, 120);
      c.setFillColor(gfx::Color::black().withAlpha(0.08));
      c.addRoundedRect(gfx::Rect(1, 2.5, w - 2, h - 3), w * 0.16);
      c.fillPath();
      c.setFillColor(face);
      c.addRoundedRect(gfx::Rect(1, 1, w - 2, h - 3), w * 0.16);
      c.fillPath();
      c.setStrokeColor(gfx::Color::fromRGB255(214, 220, 228));
      c.setLineWidth(1);
      c.addRoundedRect(gfx::Rect(1.5, 1.5, w - 3, h - 4), w * 0.16);
      c.strokePath();
      break;
    }
    case 121:    // the torch, off; 122 on with its beam
    case 122: {
      const bool on = a.shape == 122;
      if (on) {
        c.setFillColor(gfx::Color::fromRGB255(255, 250, 200).withAlpha(0.9));
        c.beginPath();
        c.moveTo(w * 0.36, h * 0.34);
        c.lineTo(w * 0.1, h * 0.02);
        c.lineTo(w * 0.9, h * 0.02);
        c.lineTo(w * 0.64, h * 0.34);
        c.closePath();
        c.fillPath();
      }
      const gfx::Color body = on ? gfx::Color::fromRGB255(230, 140, 20) : gfx::Color::fromRGB255(110, 118, 130);
      c.setFillColor(body);
      c.beginPath();  // the head, wider than the handle
      c.moveTo(w * 0.3, h * 0.3);
      c.lineTo(w * 0.7, h * 0.3);
      c.lineTo(w * 0.62, h * 0.48);
      c.lineTo(w * 0.38, h * 0.48);
      c.closePath();
      c.fillPath();
      c.addRoundedRect(gfx::Rect(w * 0.38, h * 0.46, w * 0.24, h * 0.46), w * 0.06);
      c.fillPath();
      c.setFillColor(on ? gfx::Color::fromRGB255(255, 240, 150) : gfx::Color::fromRGB255(200, 206, 214));
      c.fillRect(gfx::Rect(w * 0.32, h * 0.28, w * 0.36, h * 0.05));
      c.setFillColor(gfx::Color::white());
      c.fillEllipseInRect(gfx::Rect(w * 0.45, h * 0.58, w * 0.1, w * 0.1));
      break;
    }
    case 123: {  // a parcel: a box in perspective with its tape
      const gfx::Color top = gfx::Color::fromRGB255(236, 176, 98);
      const gfx::Color front = gfx::Color::fromRGB255(212, 142, 64);
      const gfx::Color side = gfx::Color::fromRGB255(180, 112, 44);
      c.setFillColor(top);
      c.beginPath();
      c.moveTo(w * 0.14, h * 0.34);
      c.lineTo(w * 0.5, h * 0.18);
      c.lineTo(w * 0.86, h * 0.34);
      c.lineTo(w * 0.5, h * 0.5);
      c.closePath();
      c.fillPath();
      c.setFillColor(front);
      c.beginPath();
      c.moveTo(w * 0.14, h * 0.34);
      c.lineTo(w * 0.5, h * 0.5);
      c.lineTo(w * 0.5, h * 0.88);
      c.lineTo(w * 0.14, h * 0.72);
      c.closePath();
      c.fillPath();
      c.setFillColor(side);
      c.beginPath();
      c.moveTo(w * 0.86, h * 0.34);
      c.lineTo(w * 0.5, h * 0.5);
      c.lineTo(w * 0.5, h * 0.88);
      c.lineTo(w * 0.86, h * 0.72);
      c.closePath();
      c.fillPath();
      c.setStrokeColor(gfx::Color::fromRGB255(250, 226, 180));
      c.setLineWidth(w * 0.05);
      c.strokeLine(gfx::Point(w * 0.32, h * 0.26), gfx::Point(w * 0.68, h * 0.42));
      c.strokeLine(gfx::Point(w * 0.68, h * 0.42), gfx::Point(w * 0.68, h * 0.6));
      break;
    }
    case 124:  // the phone: a green disc with a white phone on it
      c.setFillColor(gfx::Color::fromRGB255(60, 178, 96));
      c.fillEllipseInRect(gfx::Rect(w * 0.1, h * 0.1, w * 0.8, h * 0.8));
      drawPhoneGlyph(c, gfx::Rect(w * 0.36, h * 0.24, w * 0.28, h * 0.52), gfx::Color::white(),
                     gfx::Color::fromRGB255(60, 178, 96));
      break;
  }
}

// The icon font and its code points, from the Debian package that ships them.
constexpr const char* kIconFontFile =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
constexpr const char* kIconCodePoints =
    "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

// The icon font's names and code points ("name": e5d2, in the list of the package).
const std::map<std::string, std::uint32_t>& iconCodePoints() {
  static const std::map<std::string, std::uint32_t> points = [] {
    std::map<std::string, std::uint32_t> out;
    std::ifstream in(kIconCodePoints);
    std::string line;
    while (std::getline(in, line)) {
      const auto open = line.find('"');
      const auto close = line.find('"', open + 1);
      const auto colon = line.find(':', close);
      if (open == std::string::npos || close == std::string::npos || colon == std::string::npos) continue;
      char* end = nullptr;
      const unsigned long cp = std::strtoul(line.c_str() + colon + 1, &end, 16);
      if (cp == 0 || end == line.c_str() + colon + 1) continue;
      out.emplace(line.substr(open + 1, close - open - 1), static_cast<std::uint32_t>(cp));
    }
    return out;
  }();
  return points;
}

// A Pango font map over one font file alone, so the host's fonts never stand in for it.
PangoFontMap* fontMapOf(const char* file) {
  static std::map<std::string, PangoFontMap*> maps;
  PangoFontMap*& map = maps[file];
  if (!map) {
    FcConfig* config = FcConfigCreate();
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file))) {
      std::fprintf(stderr, "the font %s is missing (scripts/install-deps --artwork)\n", file);
      std::exit(1);
    }
    map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);
  }
  return map;
}

std::string utf8(std::uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
  return out;
}

// Draws `text` in the font of `file` (family `family`) in `ink`, as large as fits `box` (its em at most `em` points), centred on the box by the
// glyphs' own ink.
void drawFontText(gfx::ImageContext& c, const char* file, const char* family, const std::string& text,
                  const gfx::Rect& box, double em, const gfx::Color& ink) {
  const double scale = c.scale();
  const int pw = std::max(1, static_cast<int>(std::ceil(box.width() * scale)));
  const int ph = std::max(1, static_cast<int>(std::ceil(box.height() * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(surface);
  PangoContext* context = pango_font_map_create_context(fontMapOf(file));
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, text.c_str(), -1);
  // Size the em, then shrink it until the glyphs' ink fits the box.
  double size = em * scale;
  PangoRectangle inkRect{};
  for (int pass = 0; pass < 2; ++pass) {
    PangoFontDescription* font = pango_font_description_from_string(family);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_get_pixel_extents(layout, &inkRect, nullptr);
    const double fit = std::min(pw / std::max(1.0, double(inkRect.width)), ph / std::max(1.0, double(inkRect.height)));
    if (fit >= 1) break;
    size *= fit;
  }
  cairo_set_source_rgba(cr, ink.r(), ink.g(), ink.b(), ink.a());
  cairo_move_to(cr, (pw - inkRect.width) / 2.0 - inkRect.x, (ph - inkRect.height) / 2.0 - inkRect.y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  g_object_unref(context);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const gfx::ImagePtr image = gfx::Image::fromARGB32(pw, ph, cairo_image_surface_get_stride(surface),
                                                     cairo_image_surface_get_data(surface), scale);
  cairo_surface_destroy(surface);
  if (image) c.drawImage(*image, gfx::Rect(box.x(), box.y(), pw / scale, ph / scale));
}

// Draws the icon `name` of the icon font in `ink`.
void drawIcon(gfx::ImageContext& c, const char* name, const gfx::Rect& box, double em, const gfx::Color& ink) {
  const auto& points = iconCodePoints();
  const auto found = points.find(name);
  if (found == points.end()) {
    std::fprintf(stderr, "the icon font has no icon \"%s\"\n", name);
    std::exit(1);
  }
  drawFontText(c, kIconFontFile, "Material Icons", utf8(found->second), box, em, ink);
}

constexpr const char* kEmojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Draws an emoji of the colour emoji font as large as fits `box`. The font's pictures are
// bitmaps of one size (109 pixels): it is drawn at that size and the picture scaled down.
void drawEmoji(gfx::ImageContext& c, const std::string& emoji, const gfx::Rect& box) {
  constexpr int kStrike = 109;
  constexpr int kRoom = 2 * kStrike;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kRoom, kRoom);
  cairo_t* cr = cairo_create(surface);
  PangoContext* context = pango_font_map_create_context(fontMapOf(kEmojiFontFile));
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, emoji.c_str(), -1);
  PangoFontDescription* font = pango_font_description_from_string("Noto Color Emoji");
  pango_font_description_set_absolute_size(font, kStrike * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  cairo_move_to(cr, (kRoom - logical.width) / 2.0 - logical.x, (kRoom - logical.height) / 2.0 - logical.y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  g_object_unref(context);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // The drawn picture's own bounds: its opaque pixels.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int left = kRoom, top = kRoom, right = -1, bottom = -1;
  for (int y = 0; y < kRoom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kRoom; ++x) {
      if ((row[x] >> 24) < 16) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  const gfx::ImagePtr image = gfx::Image::fromARGB32(kRoom, kRoom, stride, data, 1.0);
  cairo_surface_destroy(surface);
  if (!image || right < left) return;
  const double w = right - left + 1, h = bottom - top + 1;
  const double fit = std::min(box.width() / w, box.height() / h);
  const gfx::ImagePtr drawn = image->cropped(gfx::Rect(left, top, w, h));
  if (drawn) {
    c.drawImage(*drawn, gfx::Rect(box.x() + (box.width() - w * fit) / 2, box.y() + (box.height() - h * fit) / 2,
                                  w * fit, h * fit));
  }
}

const artwork::EmojiRow* emojiRowFor(const std::string& name) {
  for (const artwork::EmojiRow& row : artwork::kEmojiTable) {
    if (name == row.picture) return &row;
  }
  return nullptr;
}

bool isLight(unsigned rgb) {
  const double luma = 0.299 * ((rgb >> 16) & 0xff) + 0.587 * ((rgb >> 8) & 0xff) + 0.114 * (rgb & 0xff);
  return luma > 200;
}

// A picture of the icon table: the icon on the ground its row or its shape asks for.
void drawIconArt(gfx::ImageContext& c, const Art& picture, const artwork::IconRow& row) {
  // A captioned icon is a square as wide as the picture with its caption under it, in a pale
  // grey for the dark panel such tiles sit on.
  Art a = picture;
  if (row.caption) {
    a.height = a.width;
    const gfx::Font font = gfx::Font::systemFont(12);
    const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(row.caption, font);
    c.drawTextLine(row.caption,
                   gfx::Point((picture.width - text.width) / 2, a.width + (picture.height - a.width - text.height) / 2),
                   font, gfx::Color(0xdd / 255.0, 0xe4 / 255.0, 0xea / 255.0, 1));
  }
  char ground = row.ground;
  if (!ground) {
    const bool badge = a.shape == 8 || a.shape == 1 || a.shape == 2 || a.shape == 4 || a.shape == 23;
    ground = badge && !isLight(a.rgb) ? (a.shape == 2 || a.shape == 4 || a.shape == 23 ? 'd' : 'b') : 'g';
  }
  const gfx::Rect r(0, 0, a.width, a.height);
  const double side = std::min(a.width, a.height);
  const gfx::Color colour = colorOf(a.rgb);
  // A rounded shape of the colour lit from the picture's top.
  const auto litRoundedRect = [&](const gfx::Rect& shape, double radius) {
    c.save();
    c.addRoundedRect(shape, radius);
    c.clip();
    c.drawLinearGradient({{0, mix(a.rgb, gfx::Color::white(), 0.18)}, {1, mix(a.rgb, gfx::Color::black(), 0.08)}},
                         gfx::Point(0, 0), gfx::Point(0, a.height));
    c.restore();
  };
  switch (ground) {
    case 'b':
    case 't': {
      // A soft drop shadow under the badge, then the badge lit from the top.
      const gfx::Rect badge = r.insetBy(side * 0.04, side * 0.04);
      const double radius = ground == 't' ? side * 0.24 : std::min(side / 4, 8.0);
      c.setFillColor(gfx::Color::black().withAlpha(0.12));
      c.addRoundedRect(gfx::Rect(badge.x(), badge.y() + side * 0.03, badge.width(), badge.height()), radius);
      c.fillPath();
      litRoundedRect(badge, radius);
      drawIcon(c, row.icon, r.insetBy(a.width * 0.18, a.height * 0.18), side * 0.64, gfx::Color::white());
      break;
    }
    case 'l': {
      // The capsule as a badge draws it, the icon in the square at its left end; the count's
      // label takes the rest of the capsule and its upper 26 of 30 points.
      litRoundedRect(r, a.height / 2);
      const double em = a.height * 0.6;
      drawIcon(c, row.icon, gfx::Rect(a.height * 0.3, (a.height * 0.87 - em) / 2, em, em), em, gfx::Color::white());
      break;
    }
    case 's': {
      // An action bar: a rounded bar of the flat colour (the white caption right of the icon
      // reads on it at 4.5:1; a lit top would not), the icon at its left end on its middle.
      c.setFillColor(colour);
      c.addRoundedRect(r, std::min(6.0, a.height / 2));
      c.fillPath();
      const double em = a.height * 0.6;
      drawIcon(c, row.icon, gfx::Rect(a.height * 0.3, (a.height - em) / 2, em, em), em, gfx::Color::white());
      break;
    }
    case 'd': {
      const double d = side * 0.92;
      const gfx::Rect disc((a.width - d) / 2, (a.height - d) / 2, d, d);
      c.setFillColor(gfx::Color::black().withAlpha(0.12));
      c.fillEllipseInRect(gfx::Rect(disc.x(), disc.y() + side * 0.03, d, d));
      c.save();
      c.addEllipseInRect(disc);
      c.clip();
      c.drawLinearGradient({{0, mix(a.rgb, gfx::Color::white(), 0.18)}, {1, mix(a.rgb, gfx::Color::black(), 0.08)}},
                           gfx::Point(0, disc.y()), gfx::Point(0, disc.y() + d));
      c.restore();
      const double inset = d * 0.2;
      drawIcon(c, row.icon, disc.insetBy(inset, inset), d * 0.6, gfx::Color::white());
      break;
    }
    case 'f': {
      c.setFillColor(mix(a.rgb, gfx::Color::white(), 0.55));
      c.addRoundedRect(r.insetBy(1, 1), std::min(8.0, side / 5));
      c.fillPath();
      c.setStrokeColor(mix(a.rgb, gfx::Color::black(), 0.1));
      c.setLineWidth(1.5);
      c.addRoundedRect(r.insetBy(1.5, 1.5), std::min(8.0, side / 5));
      c.strokePath();
      drawIcon(c, row.icon, r.insetBy(a.width * 0.25, a.height * 0.25), side * 0.5,
               mix(a.rgb, gfx::Color::black(), 0.45));
      break;
    }
    case 'p': {
      // Full bleed, so that a slot filling its frame by cropping shows an even grey to its
      // edges; the icon stays small whatever the slot's size.
      c.setFillColor(gfx::Color::fromRGB255(0xe4, 0xe7, 0xeb));
      c.fillRect(r);
      const double icon = std::min(side * 0.42, 30.0);
      const gfx::Rect box((a.width - icon) / 2, (a.height - icon) / 2, icon, icon);
      drawIcon(c, row.icon, box, icon, gfx::Color::fromRGB255(0xa9, 0xb1, 0xba));
      break;
    }
    default:
      drawIcon(c, row.icon, r.insetBy(a.width * 0.04, a.height * 0.04), std::max(a.width, a.height) * 0.92, colour);
      break;
  }
}

// The product's mark: a lit rounded tile in the colour, split into four quarters (the four
// sides of a campus quad) with a mortarboard over them.
void drawMark(gfx::ImageContext& c, const gfx::Rect& r, unsigned rgb) {
  const double side = std::min(r.width(), r.height());
  const double radius = side * 0.22;
  c.setFillColor(gfx::Color::black().withAlpha(0.18));
  c.addRoundedRect(gfx::Rect(r.x(), r.y() + side * 0.025, r.width(), r.height()), radius);
  c.fillPath();
  c.save();
  c.addRoundedRect(r, radius);
  c.clip();
  c.drawLinearGradient({{0, mix(rgb, gfx::Color::white(), 0.25)}, {1, mix(0x1d9a8a, gfx::Color::black(), 0.05)}},
                       gfx::Point(r.x(), r.y()), gfx::Point(r.maxX(), r.maxY()));
  const double gap = side * 0.06;
  const double q = (side - 3 * gap) / 2;
  for (int i = 0; i < 4; ++i) {
    c.setFillColor(gfx::Color::white().withAlpha(i == 1 || i == 2 ? 0.16 : 0.08));
    c.addRoundedRect(gfx::Rect(r.x() + gap + (i % 2) * (q + gap), r.y() + gap + (i / 2) * (q + gap), q, q), q * 0.2);
    c.fillPath();
  }
  c.restore();
  drawIcon(c, "school", r.insetBy(side * 0.14, side * 0.14), side * 0.72, gfx::Color::white());
}

// The launch screen: the mark and the product's name over the brand's blue, lit from above.
void drawLaunch(gfx::ImageContext& c, const Art& a) {
  c.drawLinearGradient({{0, mix(a.rgb, gfx::Color::white(), 0.12)}, {1, mix(a.rgb, gfx::Color::black(), 0.35)}},
                       gfx::Point(0, 0), gfx::Point(0, a.height));
  const double mark = 96;
  const double top = a.height * 0.5 - mark - 20;
  drawMark(c, gfx::Rect((a.width - mark) / 2, top, mark, mark), 0x4a90d9);
  const struct {
    const char* text;
    double size;
    double alpha;
  } lines[] = {{"四方校园", 30, 1.0}, {"QuadHaven", 15, 0.85}};
  double y = top + mark + 26;
  for (const auto& line : lines) {
    const gfx::Font font = gfx::Font::boldSystemFont(line.size);
    const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(line.text, font);
    c.drawTextLine(line.text, gfx::Point((a.width - text.width) / 2, y), font,
                   gfx::Color::white().withAlpha(line.alpha));
    y += text.height + 6;
  }
}

// A sign-in chest: a wooden chest with bands, corners and a lock plate of its metal (the
// picture's colour), shut or open with coins glowing inside, over a soft light.
void drawChest(gfx::ImageContext& c, const Art& a, bool open) {
  const double w = a.width, h = a.height;
  const gfx::Color metal = colorOf(a.rgb);
  const gfx::Color metalLight = mix(a.rgb, gfx::Color::white(), 0.45);
  const gfx::Color metalDark = mix(a.rgb, gfx::Color::black(), 0.3);
  const gfx::Color wood = colorOf(0x8b5a2b), woodLight = colorOf(0xa8703a), woodDark = colorOf(0x5e3b1a);
  // The light fades into the sign-in pop-up's cream ground (ContinuousSignIn), so the photograph
  // shows no square of its own there.
  const gfx::Color ground = colorOf(0xfaf6ee);
  c.setFillColor(ground);
  c.fillRect(gfx::Rect(0, 0, w, h));
  c.drawRadialGradient({{0, mix(a.rgb, gfx::Color::white(), open ? 0.55 : 0.8)}, {1, ground}},
                       gfx::Point(w / 2, h * 0.55), 0, gfx::Point(w / 2, h * 0.55), w * 0.6, false, true);
  const gfx::Rect body(w * 0.2, h * 0.5, w * 0.6, h * 0.36);
  // the shadow under the chest
  c.setFillColor(gfx::Color::black().withAlpha(0.15));
  c.fillEllipseInRect(gfx::Rect(w * 0.16, h * 0.82, w * 0.68, h * 0.1));
  if (open) {
    // the lid thrown back, its inside dark, and the coins' glow over the rim
    c.setFillColor(woodDark);
    c.beginPath();
    c.moveTo(body.x() + w * 0.02, body.y());
    c.lineTo(body.x() + w * 0.06, h * 0.2);
    c.lineTo(body.maxX() - w * 0.06, h * 0.2);
    c.lineTo(body.maxX() - w * 0.02, body.y());
    c.closePath();
    c.fillPath();
    c.setFillColor(metal);
    c.fillRect(gfx::Rect(body.x() + w * 0.06, h * 0.2, body.width() - w * 0.12, h * 0.035));
    c.drawRadialGradient({{0, colorOf(0xfff3b0).withAlpha(0.95)}, {1, colorOf(0xfff3b0).withAlpha(0)}},
                         gfx::Point(w / 2, body.y()), 0, gfx::Point(w / 2, body.y()), w * 0.34);
    for (int i = 0; i < 7; ++i) {
      const double cx = body.x() + body.width() * (0.15 + 0.7 * i / 6.0);
      const double cy = body.y() - h * (0.03 + 0.05 * ((i * 5) % 3));
      c.setFillColor(colorOf(0xf5c518));
      c.fillEllipseInRect(gfx::Rect(cx - w * 0.06, cy - h * 0.04, w * 0.12, h * 0.08));
      c.setStrokeColor(colorOf(0xc99700));
      c.setLineWidth(0.8);
      c.addEllipseInRect(gfx::Rect(cx - w * 0.06, cy - h * 0.04, w * 0.12, h * 0.08));
      c.strokePath();
    }
  } else {
    // the rounded lid
    c.save();
    c.addRoundedRect(gfx::Rect(body.x(), h * 0.3, body.width(), h * 0.24), h * 0.1,
                     gfx::kCornerTopLeft | gfx::kCornerTopRight);
    c.clip();
    c.drawLinearGradient({{0, woodLight}, {1, wood}}, gfx::Point(0, h * 0.3), gfx::Point(0, h * 0.54));
    c.restore();
    c.setFillColor(metal);
    c.fillRect(gfx::Rect(body.x(), h * 0.5, body.width(), h * 0.035));
  }
  // the body, its bands and corners, and the lock plate
  c.save();
  c.addRoundedRect(body, h * 0.03);
  c.clip();
  c.drawLinearGradient({{0, woodLight}, {1, woodDark}}, gfx::Point(0, body.y()), gfx::Point(0, body.maxY()));
  c.restore();
  for (double x : {body.x() + body.width() * 0.18, body.maxX() - body.width() * 0.18 - w * 0.05}) {
    c.setFillColor(metal);
    c.fillRect(gfx::Rect(x, open ? body.y() : h * 0.3, w * 0.05, body.maxY() - (open ? body.y() : h * 0.3)));
    c.setFillColor(metalLight.withAlpha(0.6));
    c.fillRect(gfx::Rect(x, open ? body.y() : h * 0.3, w * 0.015, body.maxY() - (open ? body.y() : h * 0.3)));
  }
  const gfx::Rect plate(w * 0.44, body.y() - h * (open ? 0 : 0.04), w * 0.12, h * 0.14);
  c.setFillColor(metal);
  c.addRoundedRect(plate, w * 0.02);
  c.fillPath();
  c.setStrokeColor(metalDark);
  c.setLineWidth(1);
  c.addRoundedRect(plate, w * 0.02);
  c.strokePath();
  c.setFillColor(woodDark);
  c.fillEllipseInRect(gfx::Rect(w * 0.485, plate.y() + h * 0.035, w * 0.03, h * 0.035));
  c.fillRect(gfx::Rect(w * 0.493, plate.y() + h * 0.06, w * 0.014, h * 0.05));
}

// ---- the ball game's, the crush page's and the offer's own pictures ------------------------

// A heart `s` wide whose middle is (cx, cy), added to the path.
void addHeart(gfx::ImageContext& c, double cx, double cy, double s) {
  c.moveTo(cx, cy + s * 0.42);
  c.addCurveTo(cx - s * 0.62, cy + s * 0.02, cx - s * 0.48, cy - s * 0.5, cx, cy - s * 0.2);
  c.addCurveTo(cx + s * 0.48, cy - s * 0.5, cx + s * 0.62, cy + s * 0.02, cx, cy + s * 0.42);
  c.closePath();
}

// `count` rays of light `length` long spreading evenly from `centre`, each `spread` radians
// wide, filled with the fill colour.
void fillRays(gfx::ImageContext& c, const gfx::Point& centre, int count, double spread, double length) {
  for (int i = 0; i < count; ++i) {
    const double t0 = i * 2 * M_PI / count, t1 = t0 + spread;
    c.beginPath();
    c.moveTo(centre.x, centre.y);
    c.lineTo(centre.x + std::cos(t0) * length, centre.y + std::sin(t0) * length);
    c.lineTo(centre.x + std::cos(t1) * length, centre.y + std::sin(t1) * length);
    c.closePath();
    c.fillPath();
  }
}

// Clips to the head of a picture `w` wide: from its top down to a wave that runs from `right`
// on its right edge to `left` on its left one, bent by the two control points.
void clipToHeadOverWave(gfx::ImageContext& c, double w, double right, const gfx::Point& bend1,
                        const gfx::Point& bend2, double left) {
  c.beginPath();
  c.moveTo(0, 0);
  c.lineTo(w, 0);
  c.lineTo(w, right);
  c.addCurveTo(bend1.x, bend1.y, bend2.x, bend2.y, 0, left);
  c.closePath();
  c.clip();
}

// The same scatter every time the artwork is drawn: a small linear congruential generator.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : state_(seed) {}
  double next() {  // in [0, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }

 private:
  unsigned state_;
};

// A text line of `font` centred on x = `cx` with its top at `y`.
void drawTextCentredAt(gfx::ImageContext& c, const char* text, double cx, double y, const gfx::Font& font,
                       const gfx::Color& ink) {
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(text, font);
  c.drawTextLine(text, gfx::Point(cx - size.width / 2, y), font, ink);
}

// An embroidered ball: a lit sphere of `rgb` covered in silk flowers, its knot on top and a
// tassel hanging below; `plainMiddle` leaves a deep disc in the middle for a number over it.
void drawBall(gfx::ImageContext& c, double cx, double cy, double r, unsigned rgb, bool plainMiddle) {
  const gfx::Color gold = colorOf(0xf2c14e), goldDark = colorOf(0xb8860b);
  // the tassel: a cord from the bottom and a fringe
  c.setStrokeColor(goldDark);
  c.setLineWidth(r * 0.05);
  c.strokeLine(gfx::Point(cx, cy + r * 0.9), gfx::Point(cx, cy + r * 1.3));
  c.save();
  c.beginPath();
  c.moveTo(cx - r * 0.1, cy + r * 1.3);
  c.lineTo(cx + r * 0.1, cy + r * 1.3);
  c.lineTo(cx + r * 0.2, cy + r * 1.75);
  c.lineTo(cx - r * 0.2, cy + r * 1.75);
  c.closePath();
  c.clip();
  c.drawLinearGradient({{0, mix(rgb, gfx::Color::black(), 0.1)}, {1, mix(rgb, gfx::Color::white(), 0.15)}},
                       gfx::Point(0, cy + r * 1.3), gfx::Point(0, cy + r * 1.75));
  c.restore();
  c.setFillColor(gold);
  c.fillEllipseInRect(gfx::Rect(cx - r * 0.13, cy + r * 1.22, r * 0.26, r * 0.16));
  // the sphere, lit from the upper left
  c.save();
  c.addEllipseInRect(gfx::Rect(cx - r, cy - r, 2 * r, 2 * r));
  c.clip();
  c.drawRadialGradient({{0, mix(rgb, gfx::Color::white(), 0.45)}, {0.55, colorOf(rgb)},
                        {1, mix(rgb, gfx::Color::black(), 0.4)}},
                       gfx::Point(cx - r * 0.35, cy - r * 0.4), 0, gfx::Point(cx, cy), r * 1.05, false, true);
  // silk flowers stitched all over it, smaller and flatter towards the rim as on a sphere:
  // five petals of a paler red round a golden heart
  const gfx::Color petal = mix(rgb, gfx::Color::white(), 0.4), petalEdge = mix(rgb, gfx::Color::black(), 0.25);
  for (int ring = 0; ring < 4; ++ring) {
    const int count = ring == 0 ? 1 : ring * 6;
    for (int k = 0; k < count; ++k) {
      const double d = ring * 0.27, t = k * 2 * M_PI / count + ring * 0.4;
      const double fx = cx + std::cos(t) * d * r, fy = cy + std::sin(t) * d * r;
      const double depth = std::sqrt(std::max(0.0, 1 - d * d));
      const double s = r * 0.16 * (0.45 + 0.55 * depth);
      for (int p = 0; p < 5; ++p) {
        const double q = p * 2 * M_PI / 5 + t;
        const gfx::Rect leaf(fx + std::cos(q) * s * 0.62 - s * 0.45, fy + std::sin(q) * s * 0.62 - s * 0.45, s * 0.9, s * 0.9);
        c.setFillColor(petal);
        c.fillEllipseInRect(leaf);
        c.setStrokeColor(petalEdge.withAlpha(0.6));
        c.setLineWidth(0.6);
        c.addEllipseInRect(leaf);
        c.strokePath();
      }
      c.setFillColor(gold);
      c.fillEllipseInRect(gfx::Rect(fx - s * 0.32, fy - s * 0.32, s * 0.64, s * 0.64));
    }
  }
  // the shading over the flowers, so that the ball stays round
  c.drawRadialGradient({{0, gfx::Color::white().withAlpha(0.25)}, {0.5, gfx::Color::white().withAlpha(0)},
                        {0.8, gfx::Color::black().withAlpha(0)}, {1, gfx::Color::black().withAlpha(0.35)}},
                       gfx::Point(cx - r * 0.35, cy - r * 0.4), 0, gfx::Point(cx, cy), r * 1.05, false, true);
  c.restore();
  if (plainMiddle) {
    c.setFillColor(mix(rgb, gfx::Color::black(), 0.3));
    c.fillEllipseInRect(gfx::Rect(cx - r * 0.52, cy - r * 0.52, r * 1.04, r * 1.04));
    c.setStrokeColor(gold);
    c.setLineWidth(r * 0.04);
    c.addEllipseInRect(gfx::Rect(cx - r * 0.52, cy - r * 0.52, r * 1.04, r * 1.04));
    c.strokePath();
  }
  // the knot on top with its loop
  c.setStrokeColor(goldDark);
  c.setLineWidth(r * 0.05);
  c.addEllipseInRect(gfx::Rect(cx - r * 0.12, cy - r * 1.3, r * 0.24, r * 0.26));
  c.strokePath();
  c.setFillColor(gold);
  c.fillEllipseInRect(gfx::Rect(cx - r * 0.14, cy - r * 1.1, r * 0.28, r * 0.2));
}

// The crush page's ground: a deep rose that darkens downwards, a soft light at its head and
// faint hearts drifting over it; every heart is pale and thin enough that the page's white and
// light words keep their contrast wherever they fall.
void drawCrushGround(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  c.drawLinearGradient({{0, colorOf(0xa8344f)}, {0.45, colorOf(0x8c283d)}, {1, colorOf(0x5e1a2c)}},
                       gfx::Point(0, 0), gfx::Point(0, h));
  c.drawRadialGradient({{0, colorOf(0xd8607a).withAlpha(0.45)}, {1, colorOf(0xd8607a).withAlpha(0)}},
                       gfx::Point(w * 0.5, h * 0.08), 0, gfx::Point(w * 0.5, h * 0.08), w * 0.75);
  Scatter scatter(128);
  for (int i = 0; i < 26; ++i) {
    const double s = 10 + scatter.next() * 34;
    const double x = scatter.next() * w, y = scatter.next() * h;
    const double alpha = 0.05 + scatter.next() * 0.07;
    c.beginPath();
    addHeart(c, x, y, s);
    if (i % 3 == 0) {
      c.setStrokeColor(gfx::Color::white().withAlpha(alpha + 0.04));
      c.setLineWidth(1.2);
      c.strokePath();
    } else {
      c.setFillColor(colorOf(0xffc2d0).withAlpha(alpha));
      c.fillPath();
    }
  }
}

// The mobile-data offer: a card with the gift's size in large letters on a blue band, a phone
// with signal bars, three lines of what the offer is, and the words the date label completes
// (in the label's grey, on the label's ground).
void drawDataOfferCard(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  const gfx::Color blue = colorOf(0x1f6fc5), deep = colorOf(0x134a8a), ink = colorOf(0x3a4450);
  c.setFillColor(colorOf(0xf6f6f6));
  c.fillRect(gfx::Rect(0, 0, w, h));
  // the band: 150 points of blue, lit from its top, with a wave at its foot
  c.save();
  clipToHeadOverWave(c, w, 138, gfx::Point(w * 0.7, 162), gfx::Point(w * 0.35, 128), 150);
  c.drawLinearGradient({{0, colorOf(0x3d8fe0)}, {1, deep}}, gfx::Point(0, 0), gfx::Point(0, 160));
  // rings of signal spreading from the phone
  c.setStrokeColor(gfx::Color::white().withAlpha(0.12));
  c.setLineWidth(6);
  for (double r : {60.0, 95.0, 130.0}) {
    c.addEllipseInRect(gfx::Rect(222 - r, 70 - r, 2 * r, 2 * r));
    c.strokePath();
  }
  c.restore();
  // the size of the gift and what it is
  const gfx::Font big = gfx::Font::boldSystemFont(58);
  c.drawTextLine("500M", gfx::Point(18, 22), big, gfx::Color::white());
  c.drawTextLine("手机流量 免费领", gfx::Point(22, 98), gfx::Font::boldSystemFont(18), gfx::Color::white());
  // the phone with its signal bars
  const gfx::Rect phone(196, 28, 52, 88);
  c.setFillColor(colorOf(0x0d2f5c));
  c.addRoundedRect(phone, 9);
  c.fillPath();
  c.setFillColor(colorOf(0xe8f2fc));
  c.addRoundedRect(phone.insetBy(4, 10), 3);
  c.fillPath();
  drawIcon(c, "signal_cellular_alt", gfx::Rect(204, 48, 36, 36), 36, blue);
  c.setFillColor(colorOf(0x5d7fa8));
  c.fillEllipseInRect(gfx::Rect(phone.midX() - 3, phone.maxY() - 8, 6, 6));
  // what the offer is
  const gfx::Font body = gfx::Font::systemFont(13);
  const char* const lines[] = {"· 四方校园用户专享流量礼包", "· 领取后当月有效，全国通用", "· 每个手机号限领一次"};
  double y = 172;
  for (const char* line : lines) {
    c.drawTextLine(line, gfx::Point(22, y), body, ink);
    y += 24;
  }
  // a dashed rule, then the line the date label finishes (the label lies at x 130, y 260)
  c.setStrokeColor(colorOf(0xc4ccd4));
  c.setLineWidth(1);
  c.setLineDash(0, {4, 3});
  c.strokeLine(gfx::Point(18, 250.5), gfx::Point(w - 18, 250.5));
  c.setLineDash(0, {});
  const gfx::Font small = gfx::Font::boldSystemFont(11);
  const gfx::Size words = gfx::TextMeasurer::current().sizeOfText("活动截止：", small);
  c.drawTextLine("活动截止：", gfx::Point(128 - words.width, 260 + (14 - words.height) / 2), small, colorOf(0x666666));
  // a soft edge round the card
  c.setStrokeColor(colorOf(0xd9dee4));
  c.strokeRect(gfx::Rect(0.5, 0.5, w - 1, h - 1));
}

// The ball hub's map: a garden seen from above on old paper, a path winding between the four
// places the hub's buttons stand (throw at the top right, hold hands at the right, catch at
// the left, admire at the bottom), each on a paved round, with a pond, trees and a pavilion.
void drawBallMap(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  c.drawLinearGradient({{0, colorOf(0xf4e6c0)}, {1, colorOf(0xe8d29c)}}, gfx::Point(0, 0), gfx::Point(w, h));
  c.drawRadialGradient({{0, colorOf(0xfff6dc).withAlpha(0)}, {0.7, colorOf(0xfff6dc).withAlpha(0)},
                        {1, colorOf(0xb8925a).withAlpha(0.35)}},
                       gfx::Point(w / 2, h / 2), 0, gfx::Point(w / 2, h / 2), std::hypot(w, h) / 2, false, true);
  // lawns
  c.setFillColor(colorOf(0xbfd38a).withAlpha(0.75));
  c.fillEllipseInRect(gfx::Rect(-30, 10, 150, 120));
  c.fillEllipseInRect(gfx::Rect(170, 250, 140, 150));
  c.fillEllipseInRect(gfx::Rect(-20, 290, 120, 110));
  // the pond with its ripples
  const gfx::Rect pond(120, 140, 80, 56);
  c.save();
  c.addEllipseInRect(pond);
  c.clip();
  c.drawLinearGradient({{0, colorOf(0x8fc9e0)}, {1, colorOf(0x4f98bf)}}, gfx::Point(0, pond.minY()), gfx::Point(0, pond.maxY()));
  c.restore();
  c.setStrokeColor(gfx::Color::white().withAlpha(0.55));
  c.setLineWidth(1);
  for (double k : {0.25, 0.45}) {
    c.addEllipseInRect(pond.insetBy(pond.width() * k, pond.height() * k));
    c.strokePath();
  }
  // the path: a pale band with darker edges through the four places
  const gfx::Point places[] = {{181, 71}, {233, 212}, {153, 294}, {57, 194}};
  const auto path = [&] {
    c.beginPath();
    c.moveTo(places[0].x, places[0].y);
    c.addCurveTo(250, 110, 260, 160, places[1].x, places[1].y);
    c.addCurveTo(215, 255, 190, 290, places[2].x, places[2].y);
    c.addCurveTo(110, 300, 60, 260, places[3].x, places[3].y);
    c.addCurveTo(50, 130, 120, 60, places[0].x, places[0].y);
  };
  c.setLineCap(gfx::LineCap::Round);
  c.setStrokeColor(colorOf(0xb08a55));
  c.setLineWidth(15);
  path();
  c.strokePath();
  c.setStrokeColor(colorOf(0xf3e2b8));
  c.setLineWidth(11);
  path();
  c.strokePath();
  c.setStrokeColor(colorOf(0xc9a46a));
  c.setLineWidth(1.5);
  c.setLineDash(0, {5, 6});
  path();
  c.strokePath();
  c.setLineDash(0, {});
  // the paved rounds the buttons stand on
  const double rounds[] = {56, 36, 38, 48};
  for (int i = 0; i < 4; ++i) {
    const double r = rounds[i];
    c.setFillColor(gfx::Color::black().withAlpha(0.12));
    c.fillEllipseInRect(gfx::Rect(places[i].x - r + 2, places[i].y - r + 4, 2 * r, 2 * r));
    c.setFillColor(colorOf(0xe9d3a4));
    c.fillEllipseInRect(gfx::Rect(places[i].x - r, places[i].y - r, 2 * r, 2 * r));
    c.setStrokeColor(colorOf(0xa77f48));
    c.setLineWidth(2);
    c.addEllipseInRect(gfx::Rect(places[i].x - r + 1, places[i].y - r + 1, 2 * r - 2, 2 * r - 2));
    c.strokePath();
  }
  // trees: a crown with its shadow
  const struct {
    double x, y, r;
  } trees[] = {{30, 40, 16}, {62, 24, 12}, {250, 30, 14}, {24, 300, 15}, {255, 330, 17}, {218, 352, 12},
               {100, 355, 13}, {262, 140, 11}, {214, 158, 10}, {30, 250, 10}};
  for (const auto& t : trees) {
    c.setFillColor(gfx::Color::black().withAlpha(0.15));
    c.fillEllipseInRect(gfx::Rect(t.x - t.r + 3, t.y - t.r + 4, 2 * t.r, 2 * t.r));
    c.save();
    c.addEllipseInRect(gfx::Rect(t.x - t.r, t.y - t.r, 2 * t.r, 2 * t.r));
    c.clip();
    c.drawRadialGradient({{0, colorOf(0x8cc265)}, {1, colorOf(0x3f7a35)}}, gfx::Point(t.x - t.r * 0.3, t.y - t.r * 0.3),
                         0, gfx::Point(t.x, t.y), t.r * 1.1, false, true);
    c.restore();
  }
  // a diamond about `p`, `dx` and `dy` from its middle to its corners, in the fill colour
  const auto fillDiamond = [&](const gfx::Point& p, double dx, double dy) {
    c.beginPath();
    c.moveTo(p.x, p.y - dy);
    c.lineTo(p.x + dx, p.y);
    c.lineTo(p.x, p.y + dy);
    c.lineTo(p.x - dx, p.y);
    c.closePath();
    c.fillPath();
  };
  // a pavilion by the pond, inside the loop of the path: a red roof seen from above
  const gfx::Point pavilion(112, 128);
  c.setFillColor(colorOf(0xb5443a));
  fillDiamond(pavilion, 14, 14);
  c.setStrokeColor(colorOf(0x7a2a22));
  c.setLineWidth(1);
  c.strokeLine(gfx::Point(pavilion.x - 14, pavilion.y), gfx::Point(pavilion.x + 14, pavilion.y));
  c.strokeLine(gfx::Point(pavilion.x, pavilion.y - 14), gfx::Point(pavilion.x, pavilion.y + 14));
  // a compass rose in the free corner at the bottom left
  const gfx::Point rose(36, 352);
  c.setFillColor(colorOf(0x8a6a3a));
  fillDiamond(rose, 4, 16);
  c.drawTextLine("北", gfx::Point(rose.x + 6, rose.y - 22), gfx::Font::boldSystemFont(10), colorOf(0x6b4e26));
  // the map's frame
  c.setStrokeColor(colorOf(0x9c7a48));
  c.setLineWidth(2);
  c.strokeRect(gfx::Rect(5, 5, w - 10, h - 10));
  c.setLineWidth(0.8);
  c.strokeRect(gfx::Rect(9, 9, w - 18, h - 18));
}

// The lucky-number draw's ground: a warm red head with the embroidered ball in it (the number
// rolls in its deep middle, the tap target over it) and, under it, the pale ground the hint, the
// rule and the button lie on.
void drawBallDrawGround(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  const double pale = h - 125;  // the hint lies 115 points above the foot
  c.setFillColor(colorOf(0xfff8ef));
  c.fillRect(gfx::Rect(0, 0, w, h));
  c.save();
  clipToHeadOverWave(c, w, pale - 14, gfx::Point(w * 0.66, pale + 6), gfx::Point(w * 0.33, pale + 6), pale - 14);
  c.drawLinearGradient({{0, colorOf(0xe2504a)}, {1, colorOf(0xb3262f)}}, gfx::Point(0, 0), gfx::Point(0, pale));
  // rays of light behind the ball
  const gfx::Point middle(w / 2 + 6, 114);
  c.setFillColor(colorOf(0xffd27a).withAlpha(0.14));
  fillRays(c, middle, 12, M_PI / 14, 260);
  c.restore();
  drawBall(c, middle.x, middle.y, 56, 0xd6303a, true);
  // small golden confetti either side
  Scatter scatter(317);
  for (int i = 0; i < 14; ++i) {
    const double x = i % 2 ? scatter.next() * 50 + 8 : w - 8 - scatter.next() * 50;
    const double y = 20 + scatter.next() * (pale - 60);
    c.setFillColor(colorOf(i % 3 ? 0xffd27a : 0xffffff).withAlpha(0.8));
    c.fillEllipseInRect(gfx::Rect(x, y, 4, 4));
  }
}

// The caught-ball pop-up's head: a ball flying in on its ribbons from the left over a warm
// ground, sparkles round it, and on the right the words the number circle stands under.
void drawBallCaught(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  c.drawLinearGradient({{0, colorOf(0xf7c7a8)}, {1, colorOf(0xec8f7e)}}, gfx::Point(0, 0), gfx::Point(w, h));
  c.drawRadialGradient({{0, colorOf(0xfff1dc).withAlpha(0.8)}, {1, colorOf(0xfff1dc).withAlpha(0)}},
                       gfx::Point(w * 0.3, h * 0.5), 0, gfx::Point(w * 0.3, h * 0.5), w * 0.45);
  // ribbons trailing behind the ball
  c.setLineCap(gfx::LineCap::Round);
  for (int i = 0; i < 2; ++i) {
    c.setStrokeColor(colorOf(i ? 0xf2c14e : 0xe0245e).withAlpha(0.9));
    c.setLineWidth(5);
    c.beginPath();
    c.moveTo(70, 110 + i * 14);
    c.addCurveTo(40, 70 + i * 40, 20, 170 - i * 20, -10, 140 + i * 30);
    c.strokePath();
  }
  drawBall(c, 88, 92, 46, 0xd6303a, false);
  // sparkles
  const gfx::Point sparkles[] = {{150, 40}, {30, 36}, {156, 150}, {120, 182}, {262, 168}, {272, 30}};
  for (const gfx::Point& p : sparkles) {
    c.setFillColor(gfx::Color::white().withAlpha(0.9));
    c.beginPath();
    c.moveTo(p.x, p.y - 7);
    c.lineTo(p.x + 2, p.y - 2);
    c.lineTo(p.x + 7, p.y);
    c.lineTo(p.x + 2, p.y + 2);
    c.lineTo(p.x, p.y + 7);
    c.lineTo(p.x - 2, p.y + 2);
    c.lineTo(p.x - 7, p.y);
    c.lineTo(p.x - 2, p.y - 2);
    c.closePath();
    c.fillPath();
  }
  // the words under the number circle (the circle lies at 178..238, 48..108)
  const gfx::Color brown = colorOf(0x6e2a14);
  drawTextCentredAt(c, "接到绣球啦", 208, 122, gfx::Font::boldSystemFont(17), brown);
  drawTextCentredAt(c, "你的幸运数", 208, 146, gfx::Font::systemFont(13), brown);
}

// The task-finished pop-up's head: a golden medal with a star over auspicious clouds on a pale
// sky, a pale ribbon where the title line lies (y 70..95), and white towards the foot where the
// count line lies.
void drawTaskFinished(gfx::ImageContext& c, const Art& a) {
  const double w = a.width, h = a.height;
  c.drawLinearGradient({{0, colorOf(0xfde7b8)}, {0.55, colorOf(0xfff6e4)}, {0.8, gfx::Color::white()}},
                       gfx::Point(0, 0), gfx::Point(0, h), false, true);
  // rays behind the medal
  const gfx::Point medal(w / 2, 36);
  c.save();
  c.clipToRect(gfx::Rect(0, 0, w, 66));
  c.setFillColor(colorOf(0xf6c04e).withAlpha(0.22));
  fillRays(c, medal, 16, M_PI / 18, 200);
  c.restore();
  // the medal: its ribbon tails, the golden disc and the star
  c.setFillColor(colorOf(0xd9453a));
  for (double side : {-1.0, 1.0}) {
    c.beginPath();
    c.moveTo(medal.x + side * 6, medal.y + 12);
    c.lineTo(medal.x + side * 20, medal.y + 12);
    c.lineTo(medal.x + side * 24, medal.y + 32);
    c.lineTo(medal.x + side * 16, medal.y + 27);
    c.lineTo(medal.x + side * 10, medal.y + 33);
    c.closePath();
    c.fillPath();
  }
  c.save();
  c.addEllipseInRect(gfx::Rect(medal.x - 22, medal.y - 22, 44, 44));
  c.clip();
  c.drawRadialGradient({{0, colorOf(0xffe9a0)}, {1, colorOf(0xd49a1c)}}, gfx::Point(medal.x - 7, medal.y - 8), 0,
                       medal, 26, false, true);
  c.restore();
  c.setStrokeColor(colorOf(0xb07d12));
  c.setLineWidth(1.5);
  c.addEllipseInRect(gfx::Rect(medal.x - 16, medal.y - 16, 32, 32));
  c.strokePath();
  c.setFillColor(colorOf(0xfff4c8));
  c.beginPath();
  for (int i = 0; i < 10; ++i) {
    const double t = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 5 : 12;
    const double x = medal.x + std::cos(t) * r, y = medal.y + std::sin(t) * r;
    if (i == 0) c.moveTo(x, y); else c.lineTo(x, y);
  }
  c.closePath();
  c.fillPath();
  // the ribbon the title lies on, its ends folded back
  const double top = 66, bottom = 100;
  c.setFillColor(colorOf(0xe8b45a));
  for (double side : {-1.0, 1.0}) {
    const double x = side < 0 ? 8 : w - 8;
    c.beginPath();
    c.moveTo(x, top + 8);
    c.lineTo(x + side * -30, top + 8);
    c.lineTo(x + side * -30, bottom + 8);
    c.lineTo(x, bottom + 8);
    c.lineTo(x + side * -10, (top + bottom) / 2 + 8);
    c.closePath();
    c.fillPath();
  }
  c.setFillColor(colorOf(0xfff9ec));
  c.addRoundedRect(gfx::Rect(26, top, w - 52, bottom - top), 4);
  c.fillPath();
  c.setStrokeColor(colorOf(0xe8b45a));
  c.setLineWidth(2);
  c.addRoundedRect(gfx::Rect(27, top + 1, w - 54, bottom - top - 2), 4);
  c.strokePath();
  // auspicious clouds drifting under the ribbon: three white puffs on a flat foot, outlined in
  // pale gold (every outline drawn wide first and the white laid over all of them, so that only
  // the cloud's own edge shows), with a curl in the largest
  const auto cloud = [&](double x, double y, double s) {
    const std::tuple<double, double, double> puffs[] = {{0.0, 0.0, 0.5}, {0.55, -0.2, 0.42}, {1.05, 0.05, 0.36}};
    const auto puff = [&](const std::tuple<double, double, double>& p) {
      const auto& [dx, dy, r] = p;
      return gfx::Rect(x + dx * s - r * s, y + dy * s - r * s, 2 * r * s, 2 * r * s);
    };
    const gfx::Rect foot(x - 0.5 * s, y + 0.06 * s, 1.91 * s, 0.44 * s);
    c.setStrokeColor(colorOf(0xe3b866));
    c.setLineWidth(3);
    for (const auto& p : puffs) {
      c.addEllipseInRect(puff(p));
      c.strokePath();
    }
    c.addRoundedRect(foot, 0.1 * s, gfx::kCornerBottomLeft | gfx::kCornerBottomRight);
    c.strokePath();
    c.setFillColor(gfx::Color::white());
    for (const auto& p : puffs) c.fillEllipseInRect(puff(p));
    c.addRoundedRect(foot, 0.1 * s, gfx::kCornerBottomLeft | gfx::kCornerBottomRight);
    c.fillPath();
    c.setLineWidth(1.5);
    c.setLineCap(gfx::LineCap::Round);
    c.beginPath();
    c.addArc(x + 0.04 * s, y + 0.04 * s, 0.2 * s, M_PI * 0.2, M_PI * 1.6, true);
    c.addArc(x + 0.071 * s, y - 0.055 * s, 0.1 * s, M_PI * 1.6, M_PI * 0.8, true);
    c.strokePath();
  };
  cloud(46, 150, 30);
  cloud(190, 132, 24);
  cloud(150, 190, 20);
}

// A rounded square with a top-lit gradient of `rgb` and a white letter in the middle.
void drawLetterTile(gfx::ImageContext& c, double w, double h, unsigned rgb, const char* letter) {
  const gfx::Color top = mix(rgb, gfx::Color::white(), 0.22);
  const gfx::Color bottom = mix(rgb, gfx::Color::black(), 0.12);
  c.save();
  c.addRoundedRect(gfx::Rect(0, 0, w, h), std::min(w, h) * 0.22);
  c.clip();
  c.drawLinearGradient({{0, top}, {1, bottom}}, gfx::Point(0, 0), gfx::Point(0, h));
  c.restore();
  if (!letter) return;
  const gfx::Font font = gfx::Font::boldSystemFont(h * 0.5);
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(letter, font);
  c.drawTextLine(letter, gfx::Point((w - text.width) / 2, (h - text.height) / 2), font, gfx::Color::white());
}

// ---- The outside services' tiles ----------------------------------------------------------
//
// Each outside service's tile wears its own mark: the service's colour, a simple shape of our
// own (Tencent a dot broadcasting, Sina a speech bubble, Renren two people) and its Chinese
// short name under it. A chooser's tile that is off keeps its mark and name, in the service's
// colour on a pale ground; on (and on the share sheet), they are white on the colour.
enum class OutsideService { Tencent, Sina, Renren };

struct ServiceMark {
  const char* name;
  OutsideService service;
  bool on;
};

constexpr ServiceMark kServiceMarks[] = {
    {"weibo_tencent_btn", OutsideService::Tencent, false},
    {"weibo_tencent_btn_selected", OutsideService::Tencent, true},
    {"weibo_sina_btn", OutsideService::Sina, false},
    {"weibo_sina_btn_selected", OutsideService::Sina, true},
    {"weibo_renren_btn", OutsideService::Renren, false},
    {"weibo_renren_btn_selected", OutsideService::Renren, true},
    {"share_tencent_weibo", OutsideService::Tencent, true},
    {"share_sina_weibo", OutsideService::Sina, true},
    {"share_renren", OutsideService::Renren, true},
};

// The ground of a tile that is off.
constexpr unsigned kServiceOffGround = 0xf2f4f6;

unsigned serviceColour(OutsideService service) {
  switch (service) {
    case OutsideService::Tencent: return 0x1677c9;
    case OutsideService::Sina: return 0xd81e2c;
    case OutsideService::Renren: return 0x1f5fa8;
  }
  return 0x808080;
}

const char* serviceShortName(OutsideService service) {
  switch (service) {
    case OutsideService::Tencent: return "腾讯";
    case OutsideService::Sina: return "新浪";
    case OutsideService::Renren: return "人人";
  }
  return "";
}

const ServiceMark* serviceMarkFor(const std::string& name) {
  for (const ServiceMark& mark : kServiceMarks) {
    if (name == mark.name) return &mark;
  }
  return nullptr;
}

// The tile's ground and the colour of its mark and name, so that the name reads at 4.5:1.
BadgeInk serviceMarkInk(const ServiceMark& mark) {
  const unsigned rgb = serviceColour(mark.service);
  if (mark.on) return badgeInkFor(rgb);
  unsigned ink = rgb;
  for (double t = 0.02; contrastOf(ink, kServiceOffGround) < 4.5 && t <= 1.0; t += 0.02) ink = towardsBlack(rgb, t);
  return {kServiceOffGround, ink};
}

// The shape of a service's mark, centred in `box`, in `ink`, cut out of it in `ground`.
void drawServiceShape(gfx::ImageContext& c, OutsideService service, const gfx::Rect& box, const gfx::Color& ink,
                      const gfx::Color& ground) {
  const double s = std::min(box.width(), box.height());
  const double cx = box.midX(), cy = box.midY();
  switch (service) {
    case OutsideService::Tencent: {
      c.setFillColor(ink);
      c.fillEllipseInRect(gfx::Rect(cx - s * 0.12, cy - s * 0.12, s * 0.24, s * 0.24));
      c.setStrokeColor(ink);
      c.setLineWidth(s * 0.09);
      c.setLineCap(gfx::LineCap::Round);
      for (const double radius : {s * 0.3, s * 0.47}) {
        for (const double towards : {0.0, M_PI}) {
          c.beginPath();
          c.addArc(cx, cy, radius, towards - 0.7, towards + 0.7, true);
          c.strokePath();
        }
      }
      c.beginPath();
      break;
    }
    case OutsideService::Sina: {
      const gfx::Rect body(cx - s * 0.5, cy - s * 0.36, s, s * 0.6);
      c.setFillColor(ink);
      c.addRoundedRect(body, s * 0.16);
      c.fillPath();
      c.beginPath();
      c.moveTo(cx - s * 0.24, body.maxY() - 1);
      c.lineTo(cx - s * 0.32, body.maxY() + s * 0.22);
      c.lineTo(cx - s * 0.02, body.maxY() - 1);
      c.closePath();
      c.fillPath();
      c.setFillColor(ground);
      for (const double dx : {-0.24, 0.0, 0.24}) {
        c.fillEllipseInRect(gfx::Rect(cx + s * dx - s * 0.07, body.midY() - s * 0.07, s * 0.14, s * 0.14));
      }
      break;
    }
    case OutsideService::Renren: {
      // The one behind, lighter, then the one in front, rimmed in the ground so the two part.
      const gfx::Color behind(ink.r() + (ground.r() - ink.r()) * 0.35, ink.g() + (ground.g() - ink.g()) * 0.35,
                              ink.b() + (ground.b() - ink.b()) * 0.35, 1);
      const unsigned top = gfx::kCornerTopLeft | gfx::kCornerTopRight;
      c.setFillColor(behind);
      c.fillEllipseInRect(gfx::Rect(cx + s * 0.05, cy - s * 0.47, s * 0.28, s * 0.28));
      c.addRoundedRect(gfx::Rect(cx - s * 0.02, cy - s * 0.12, s * 0.46, s * 0.62), s * 0.23, top);
      c.fillPath();
      const gfx::Rect head(cx - s * 0.36, cy - s * 0.44, s * 0.34, s * 0.34);
      const gfx::Rect shoulders(cx - s * 0.5, cy - s * 0.04, s * 0.62, s * 0.54);
      c.setStrokeColor(ground);
      c.setLineWidth(s * 0.07);
      c.addEllipseInRect(head);
      c.strokePath();
      c.addRoundedRect(shoulders, s * 0.31, top);
      c.strokePath();
      c.setFillColor(ink);
      c.fillEllipseInRect(head);
      c.addRoundedRect(shoulders, s * 0.31, top);
      c.fillPath();
      break;
    }
  }
}

void drawServiceMark(gfx::ImageContext& c, const Art& a, const ServiceMark& mark) {
  const double w = a.width, h = a.height;
  const BadgeInk colours = serviceMarkInk(mark);
  const gfx::Color ground = colorOf(colours.ground), ink = colorOf(colours.ink);
  const double radius = std::min(w, h) * 0.22;
  c.save();
  c.addRoundedRect(gfx::Rect(0, 0, w, h), radius);
  c.clip();
  // Darker towards the bottom only, so the name keeps its contrast where it lies.
  c.drawLinearGradient({{0, ground}, {1, mix(colours.ground, gfx::Color::black(), mark.on ? 0.12 : 0.03)}},
                       gfx::Point(0, 0), gfx::Point(0, h));
  c.restore();
  if (!mark.on) {
    const double line = std::max(1.0, w * 0.025);
    c.setStrokeColor(mix(colours.ink, ground, 0.45));
    c.setLineWidth(line);
    c.addRoundedRect(gfx::Rect(line / 2, line / 2, w - line, h - line), radius - line / 2);
    c.strokePath();
  }
  drawServiceShape(c, mark.service, gfx::Rect(w * 0.2, h * 0.1, w * 0.6, h * 0.5), ink, ground);
  const char* name = serviceShortName(mark.service);
  const gfx::Font font = gfx::Font::boldSystemFont(h * 0.21);
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(name, font);
  c.drawTextLine(name, gfx::Point((w - text.width) / 2, h * 0.64 + (h * 0.32 - text.height) / 2), font, ink);
}

// The manifest's record of a service tile's word and its colours, for the contrast check.
std::string serviceMarkManifest(const ServiceMark& mark) {
  const BadgeInk colours = serviceMarkInk(mark);
  char line[128];
  std::snprintf(line, sizeof line, ", \"letters\": \"%s\", \"ground\": \"%06x\", \"ink\": \"%06x\"",
                serviceShortName(mark.service), colours.ground, colours.ink);
  return line;
}

void draw(gfx::ImageContext& c, const Art& a) {
  if (const ServiceMark* mark = serviceMarkFor(a.name)) {
    drawServiceMark(c, a, *mark);
    return;
  }
  if (const artwork::IconRow* row = artwork::iconRowFor(a.name)) {
    drawIconArt(c, a, *row);
    return;
  }
  if (const artwork::EmojiRow* row = emojiRowFor(a.name)) {
    drawEmoji(c, row->emoji, gfx::Rect(0, 0, a.width, a.height).insetBy(a.width * 0.06, a.height * 0.06));
    return;
  }
  if (a.shape == 26) {
    drawLaunch(c, a);
    return;
  }
  if (a.shape == 150 || a.shape == 151) {
    drawChest(c, a, a.shape == 151);
    return;
  }
  switch (a.shape) {
    case 160: drawCrushGround(c, a); return;
    case 161: drawDataOfferCard(c, a); return;
    case 162: drawBallMap(c, a); return;
    case 163: drawBallDrawGround(c, a); return;
    case 164: drawBallCaught(c, a); return;
    case 165: drawTaskFinished(c, a); return;
    default: break;
  }
  if (a.shape == 28) {
    // A pin as tall as it is stretched: rounded ends and, between them, rows that are all
    // alike (lit from the left), so that a nine-slice stretch of its middle shows no band.
    const gfx::Rect pin = gfx::Rect(0, 0, a.width, a.height).insetBy(1, 1);
    const double end = pin.width() / 2;
    c.save();
    c.addRoundedRect(pin, end);
    c.clip();
    c.drawLinearGradient({{0, mix(a.rgb, gfx::Color::white(), 0.55)}, {0.45, mix(a.rgb, gfx::Color::white(), 0.2)},
                          {1, mix(a.rgb, gfx::Color::black(), 0.2)}},
                         gfx::Point(pin.minX(), 0), gfx::Point(pin.maxX(), 0), false, false);
    c.restore();
    c.setStrokeColor(mix(a.rgb, gfx::Color::black(), 0.35));
    c.setLineWidth(1);
    c.addRoundedRect(pin.insetBy(0.5, 0.5), end - 0.5);
    c.strokePath();
    return;
  }
  if (a.shape == 27) {
    drawMark(c, gfx::Rect(0, 0, a.width, a.height).insetBy(a.width * 0.03, a.height * 0.03), a.rgb);
    return;
  }
  if (a.shape >= 140 && a.shape <= 144) {
    drawBroadbandArt(c, a);
    return;
  }
  if (a.shape == 145) {  // a shade that darkens downwards over a photo, for white words on its edge
    const gfx::Color ink = colorOf(a.rgb);
    c.drawLinearGradient({{0, ink.withAlpha(0)}, {0.35, ink.withAlpha(0.12)}, {0.65, ink.withAlpha(0.66)},
                          {1, ink.withAlpha(0.8)}},
                         gfx::Point(0, 0), gfx::Point(0, a.height), true, true);
    return;
  }
  if (a.shape >= 110 && a.shape <= 124) {
    drawLifeArt(c, a);
    return;
  }
  if (a.shape == 70) {
    drawLetterTile(c, a.width, a.height, a.rgb, a.text);
    return;
  }
  if (a.shape >= 60 && a.shape <= 67) {
    drawStorageArt(c, a);
    return;
  }
  if (a.shape >= 30 && a.shape < 50) {
    drawPlayerArt(c, a);
    return;
  }
  if (a.shape >= 50 && a.shape <= 56) {
    drawClassArt(c, a);
    return;
  }
  gfx::Rect r(0, 0, a.width, a.height);
  c.setFillColor(colorOf(a.rgb));
  c.setStrokeColor(colorOf(a.rgb));
  switch (a.shape) {
    case 0:
      c.fillRect(r);
      break;
    case 1:
      c.addRoundedRect(r, std::min(6.0, a.height / 2));
      c.fillPath();
      break;
    case 2:
      c.fillEllipseInRect(r);
      break;
    case 3:
      c.setLineWidth(2.5);
      c.beginPath();
      c.moveTo(a.width - 2, 2);
      c.lineTo(2, a.height / 2);
      c.lineTo(a.width - 2, a.height - 2);
      c.strokePath();
      break;
    case 4:
      c.fillEllipseInRect(r);
      c.setFillColor(gfx::Color::white());
      c.fillRect(gfx::Rect(a.width / 2 - 1.5, 5, 3, a.height - 10));
      c.fillRect(gfx::Rect(5, a.height / 2 - 1.5, a.width - 10, 3));
      break;
    case 5:
      c.setLineWidth(3);
      c.addEllipseInRect(r.insetBy(1.5, 1.5));
      c.strokePath();
      break;
    case 6:  // a head and shoulders on a light ground
      c.setFillColor(gfx::Color::fromRGB255(236, 240, 243));
      c.fillRect(r);
      c.setFillColor(colorOf(a.rgb));
      c.fillEllipseInRect(gfx::Rect(a.width * 0.32, a.height * 0.16, a.width * 0.36, a.height * 0.36));
      c.fillEllipseInRect(gfx::Rect(a.width * 0.14, a.height * 0.56, a.width * 0.72, a.height * 0.7));
      break;
    case 7:  // a coloured dot in a white ring
      c.setFillColor(gfx::Color::white());
      c.fillEllipseInRect(r.insetBy(2, 2));
      c.setFillColor(colorOf(a.rgb));
      c.fillEllipseInRect(r.insetBy(4.5, 4.5));
      break;
    case 166: {  // a picture's stand-in: the colour over the whole picture (its frame rounds it)
                 // with its word, in letters that read on it
      const BadgeInk ink = badgeInkFor(a.rgb);
      c.setFillColor(colorOf(ink.ground));
      c.fillRect(r);
      drawCentredText(c, a, std::min(a.width, a.height) * 0.6, colorOf(ink.ink));
      break;
    }
    case 8: {  // a rounded badge with its word, in letters that read on it
      const BadgeInk ink = badgeInkFor(a.rgb);
      c.setFillColor(colorOf(ink.ground));
      c.addRoundedRect(r.insetBy(1, 1), std::min(a.width, a.height) / 4);
      c.fillPath();
      drawCentredText(c, a, std::min(a.width, a.height) * 0.6, colorOf(ink.ink));
      break;
    }
    case 9:  // a dark disc with a white play triangle
      c.setFillColor(gfx::Color::black().withAlpha(0.55));
      c.fillEllipseInRect(r);
      c.setFillColor(gfx::Color::white());
      c.beginPath();
      c.moveTo(a.width * 0.38, a.height * 0.27);
      c.lineTo(a.width * 0.76, a.height * 0.5);
      c.lineTo(a.width * 0.38, a.height * 0.73);
      c.closePath();
      c.fillPath();
      break;
    case 10:  // a glyph filling the picture's height
      drawCentredText(c, a, a.height * 0.9, colorOf(a.rgb));
      break;
    case 11:  // a plus sign alone
      c.fillRect(gfx::Rect(a.width / 2 - 1.5, 3, 3, a.height - 6));
      c.fillRect(gfx::Rect(3, a.height / 2 - 1.5, a.width - 6, 3));
      break;
    case 12:  // a rounded frame with a clear middle, for nine-slice stretching
      c.setLineWidth(3);
      c.addRoundedRect(r.insetBy(1.5, 1.5), 7);
      c.strokePath();
      break;
    case 13:  // a 2-point rounded frame hugging the edge, for nine-slice stretching
      c.setLineWidth(2);
      c.addRoundedRect(r.insetBy(1, 1), 3);
      c.strokePath();
      break;
    case 16:
      c.setLineWidth(4);
      c.beginPath();
      c.moveTo(a.width * 0.18, a.height * 0.52);
      c.lineTo(a.width * 0.42, a.height * 0.76);
      c.lineTo(a.width * 0.84, a.height * 0.26);
      c.strokePath();
      break;
    case 17:  // a pale ground ruled every 10 points
      c.fillRect(r);
      c.setStrokeColor(gfx::Color::fromRGB255(180, 180, 190).withAlpha(0.6));
      c.setLineWidth(0.5);
      for (double y = 9.5; y < a.height; y += 10) {
        c.beginPath();
        c.moveTo(0, y);
        c.lineTo(a.width, y);
        c.strokePath();
      }
      break;
    case 18:  // a ring with a glyph inside
      c.setLineWidth(std::max(1.5, a.width / 16));
      c.addEllipseInRect(r.insetBy(a.width / 12, a.height / 12));
      c.strokePath();
      drawCentredText(c, a, a.height * 0.45, colorOf(a.rgb));
      break;
    case 25:  // a see-through band, for captions laid over pictures
      c.setFillColor(colorOf(a.rgb).withAlpha(0.55));
      c.fillRect(r);
      break;
    case 19:  // the screen dimmed, with a white hint line under the title bar
      c.setFillColor(colorOf(a.rgb).withAlpha(0.6));
      c.fillRect(r);
      {
        const gfx::Font font = gfx::Font::boldSystemFont(18);
        const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(a.text, font);
        c.drawTextLine(a.text, gfx::Point((a.width - text.width) / 2, 90), font, gfx::Color::white());
      }
      break;
    case 21:  // a white rounded card under a coloured band over its top half
      c.setFillColor(gfx::Color::white());
      c.addRoundedRect(r, 6);
      c.fillPath();
      c.setFillColor(colorOf(a.rgb));
      c.addRoundedRect(gfx::Rect(0, 0, a.width, a.height / 2), 6, gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.fillPath();
      break;
    case 22:  // a control strip: two labelled halves along the bottom, one maybe held down
      c.addRoundedRect(r, 10, gfx::kCornerTopLeft | gfx::kCornerTopRight);
      c.fillPath();
      {
        const double top = a.height - 120;
        const gfx::Color base = colorOf(a.rgb);
        const gfx::Color held(base.r() * 0.6, base.g() * 0.6, base.b() * 0.6, 1);
        if (a.text && a.text[0] == '<') {
          c.setFillColor(held);
          c.fillRect(gfx::Rect(0, top, a.width / 2, 120));
        } else if (a.text && a.text[0] == '>') {
          c.setFillColor(held);
          c.fillRect(gfx::Rect(a.width / 2, top, a.width / 2, 120));
        }
        c.setStrokeColor(gfx::Color::white().withAlpha(0.5));
        c.setLineWidth(1);
        c.beginPath();
        c.moveTo(a.width / 2, top + 70);
        c.lineTo(a.width / 2, a.height - 12);
        c.strokePath();
        const gfx::Font font = gfx::Font::boldSystemFont(17);
        for (int half = 0; half < 2; ++half) {
          const char* word = half == 0 ? "留言" : "挂断";
          const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(word, font);
          c.drawTextLine(word, gfx::Point(a.width * (0.25 + 0.5 * half) - text.width / 2, a.height - 30 - text.height / 2),
                         font, gfx::Color::white());
        }
      }
      break;
    case 23:  // a round push button with a white ring and label
      c.fillEllipseInRect(r.insetBy(2, 2));
      c.setStrokeColor(gfx::Color::white());
      c.setLineWidth(4);
      c.addEllipseInRect(r.insetBy(8, 8));
      c.strokePath();
      drawCentredText(c, a, 18, gfx::Color::white());
      break;
    case 20:  // a triangle pointing left
      c.beginPath();
      c.moveTo(a.width, 0);
      c.lineTo(0, a.height / 2);
      c.lineTo(a.width, a.height);
      c.closePath();
      c.fillPath();
      break;
    case 15:
      c.setLineWidth(2.5);
      c.beginPath();
      c.moveTo(a.width * 0.35, 3);
      c.lineTo(a.width * 0.7, a.height / 2);
      c.lineTo(a.width * 0.35, a.height - 3);
      c.strokePath();
      break;
    case 24:
      c.setLineWidth(2.5);
      c.beginPath();
      c.moveTo(3, a.height * 0.35);
      c.lineTo(a.width / 2, a.height * 0.7);
      c.lineTo(a.width - 3, a.height * 0.35);
      c.strokePath();
      break;
    case 73: {  // the pull lists' arrow, pointing down: the header and footer turn it as the finger goes
      const double mid = a.width / 2;
      const double head = std::min(a.width * 0.38, a.height * 0.3);
      c.setLineWidth(2.5);
      c.setLineCap(gfx::LineCap::Round);
      c.setLineJoin(gfx::LineJoin::Round);
      c.beginPath();
      c.moveTo(mid, 3);
      c.lineTo(mid, a.height - 3);
      c.moveTo(mid - head, a.height - 3 - head);
      c.lineTo(mid, a.height - 3);
      c.lineTo(mid + head, a.height - 3 - head);
      c.strokePath();
      break;
    }
    case 72: {  // a white frame around the avatar its screens lay at (27, 12, 78, 79) of 108 by 94
      const double sx = a.width / 108, sy = a.height / 94;
      const gfx::Rect hole(27 * sx, 12 * sy, 78 * sx, 79 * sy);
      const double ring = 6 * std::min(sx, sy);  // the screens show it at about half its size
      const gfx::Rect band = hole.insetBy(-ring / 2, -ring / 2);
      c.setLineWidth(ring);
      c.setStrokeColor(gfx::Color::black().withAlpha(0.15));
      c.addRoundedRect(gfx::Rect(band.x(), band.y() + ring / 3, band.width(), band.height()), ring);
      c.strokePath();
      c.setStrokeColor(colorOf(a.rgb));
      c.addRoundedRect(band, ring);
      c.strokePath();
      break;
    }
    case 74: {
      const gfx::Color ink = colorOf(a.rgb);
      c.drawLinearGradient({{0, ink.withAlpha(0.12)}, {0.3, ink.withAlpha(0)}, {1, ink.withAlpha(0)}},
                           gfx::Point(0, 0), gfx::Point(0, a.height), true, true);
      break;
    }
    case 75:
      c.fillRect(gfx::Rect(a.width * 0.05, std::floor(a.height / 2), a.width * 0.9, 1));
      break;
    case 71:  // flat enough for a strip 6 points high: the stroke's ends stay inside it
      c.setLineWidth(1.5);
      c.beginPath();
      c.moveTo(a.width * 0.2, a.height - 1);
      c.lineTo(a.width / 2, 1);
      c.lineTo(a.width * 0.8, a.height - 1);
      c.strokePath();
      break;
  }
}

gfx::Color mix(unsigned rgb, const gfx::Color& other, double t) {
  const gfx::Color c = colorOf(rgb);
  return gfx::Color(c.r() + (other.r() - c.r()) * t, c.g() + (other.g() - c.g()) * t, c.b() + (other.b() - c.b()) * t, 1);
}

// The demo's drawn pictures: an app icon (kind 3) or a contact number (kind 4), w x h points.
void drawDemoPicture(gfx::ImageContext& c, const DemoPicture& p) {
  const double w = p.width;
  const double h = p.height;
  const gfx::Color white = gfx::Color::white();
  c.setFillColor(white);
  c.fillRect(gfx::Rect(0, 0, w, h));
  if (p.kind == 3) {  // an app icon on the white of a list row: the app's icon on its tile
    drawLetterTile(c, w, h, p.rgb, nullptr);
    drawIcon(c, p.text, gfx::Rect(0, 0, w, h).insetBy(w * 0.2, h * 0.2), std::min(w, h) * 0.6, gfx::Color::white());
    return;
  }
  // a contact number as a web page shows it: dark digits on white
  const gfx::Font font = gfx::Font::boldSystemFont(h * 0.7);
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(p.text, font);
  c.drawTextLine(p.text, gfx::Point(4, (h - text.height) / 2), font, colorOf(p.rgb));
}

// The demo's photographs and avatars are real photographs under free licences, from Debian
// packages (scripts/install-deps --artwork): where the words of the data say what a picture
// shows, the photograph that fits them (kChosen: Lomiri's and Plasma's wallpapers, GNOME's
// account pictures, MATE's backgrounds); else MATE's nature backgrounds for the
// photographs and GNOME's account pictures for the avatars and the small squares. Each is
// cropped to the middle of its own shape and scaled to the size the demo's data names, never
// past kMostBlownUp times the photograph's pixels (many account pictures have only 96);
// LICENSES.txt beside them says which photograph each file is, whose, and under which licence.
constexpr const char* kMateNature = "/usr/share/backgrounds/mate/nature/";

struct Photograph {
  const char* file;
  const char* package;
  const char* copyright;
  const char* licence;
  const char* dir = kMateNature;
};
constexpr const char* kGnomeFaces = "/usr/share/pixmaps/faces/";

constexpr Photograph kLandscapes[] = {
    {"Garden.jpg", "mate-backgrounds", "2008 Charles Barbin", "GPL-2+"},
    {"Dune.jpg", "mate-backgrounds", "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"LadyBird.jpg", "mate-backgrounds", "2008 Charles Barbin", "GPL-2+"},
    {"Storm.jpg", "mate-backgrounds", "2008 Sergey Nazarov", "GPL-2+"},
    {"FreshFlower.jpg", "mate-backgrounds", "2005 Jens Ansorg", "GPL-2+"},
    {"Aqua.jpg", "mate-backgrounds", "2008 Charles Barbin", "GPL-2+"},
    // (MATE's pale, almost featureless wood read as a picture that failed to load: a misty
    // jetty stands in its turn.)
    {"ColdRipple/contents/images/1920x1080.jpg", "plasma-workspace-wallpapers", "Risto Saukonpää",
     "LGPL-3 (its metadata.json; Debian's copyright file: GPL-2+)", "/usr/share/wallpapers/"},
    {"GreenMeadow.jpg", "mate-backgrounds", "2005 Timothy Schellhase, 2008 Lapo Calamandrei", "GPL-2+"},
    {"TwoWings.jpg", "mate-backgrounds", "2008 Charles Barbin, 2008 Hylke Bons", "GPL-2+"},
    {"RainDrops.jpg", "mate-backgrounds", "2008 \"blackcombwhistler07\"", "GPL-2+"},
    {"YellowFlower.jpg", "mate-backgrounds", "2008 Charles Barbin", "GPL-2+"},
    {"Blinds.jpg", "mate-backgrounds", "2008 Lennart Poettering, Andrea Cimitan", "GPL-2+"},
};

// GNOME's account pictures; the package's copyright file gives its files together as
// GPL-2+ and GPL-3+ and LGPL-2.1+ and LGPL-2+ and Expat and CC0-1.0.
constexpr const char* kFacesLicence = "as gnome-control-center-data's copyright file gives it (Files: *)";
// The small square photographs that no word of the data picks: things as well as scenes.
constexpr const char* kFaces[] = {"bicycle.jpg", "book.jpg", "cat.jpg", "coffee2.jpg", "flower2.jpg",
                                  "gamepad.jpg", "guitar2.jpg", "headphones.jpg", "hummingbird.jpg",
                                  "mountain.jpg", "plane.jpg", "surfer.jpg", "tomatoes.jpg", "tree.jpg",
                                  "calculator.jpg"};

// The avatars: what a student picks for one, animals, scenes, a flower, a sport, a hobby, never
// a household thing where the name is a person's, and so many that a crowd of users (a photo
// wall, a ranking) shows no two alike side by side.
constexpr const char* kAvatarFaces[] = {
    "puppy.jpg",     "cat.jpg",        "penguin.jpg",   "hummingbird.jpg", "butterfly.png", "sunflower.jpg",
    "mountain.jpg",  "sunset.jpg",     "surfer.jpg",    "fish.jpg",        "tree.jpg",      "guitar.jpg",
    "sky.jpg",       "flower.jpg",     "astronaut.jpg", "yellow-rose.jpg", "leaf.jpg",      "soccerball.png",
    "cat-eye.jpg",   "headphones.jpg", "bicycle.jpg",   "plane.jpg",       "flake.jpg",     "tennis-ball.png",
    "lightning.jpg", "baseball.png",   "chess.jpg",     "guitar2.jpg",     "flower2.jpg",   "launch.jpg"};

// The demo's gifts are the account pictures of what they are.
constexpr std::pair<const char*, const char*> kGiftFaces[] = {{"files/gift_rose", "flower2.jpg"},
                                                              {"files/gift_cake", "coffee2.jpg"}};

// The pictures whose words say what they show: each is cut from the photograph that fits them
// best (a post's, an activity's or a group's words, a film's, a club's, the activities home's
// banner). Debian ships few free photographs of people, dishes or campus buildings: where none
// shows the very thing, the words say what the photograph shows; no picture is an object cut out
// and laid on another photograph (a sticker never reads as a student's photo). One page never
// shows one photograph for two items (tests/Core/DemoPictures_test).
struct ChosenPhotograph {
  const char* stem;
  const char* file;  // the photograph, below /usr/share
  const char* package;
  const char* copyright;  // nullptr: as the package's copyright file gives it
  const char* licence;
};

constexpr const char* kLomiri16 = "lomiri-wallpapers-16.04";
constexpr const char* kLomiri20 = "lomiri-wallpapers-20.04";
constexpr const char* kPlasma = "plasma-workspace-wallpapers";
constexpr const char* kPlasmaLicence = "LGPL-3 (its metadata.json; Debian's copyright file: GPL-2+)";
constexpr const char* kFacesPackage = "gnome-control-center-data";
constexpr const char* kMate = "mate-backgrounds";

constexpr ChosenPhotograph kChosen[] = {
    // The home feed: its first page and the featured page (fixtures/routes/feed.json).
    {"files/f1", "backgrounds/sunset_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/f2", "backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/f3", "backgrounds/mate/nature/LadyBird.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/news1", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    // The demo phone's album (a stream in the woods, a mountain path, a lakeside jetty, a nuthatch,
    // autumn leaves) and its camera's picture (dune grass by the sea), and the sample spaces'
    // photo walls: photographs of their own, none a classmate's post.
    {"files/album/1", "backgrounds/life_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/album/2", "backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/album/3", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"files/album/4", "backgrounds/Kleiber_by_Lukas_Baubkus.jpg", kLomiri20, "2021 Lukas Baubkus", "CC-BY-SA-3.0"},
    {"files/album/5", "wallpapers/FallenLeaf/contents/images/1920x1080.jpg", kPlasma, "Martin Klapetek", kPlasmaLicence},
    {"files/album/camera", "backgrounds/mate/nature/Dune.jpg", kMate, "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"files/wall/20001_1", "backgrounds/seeding_by_Clements_Engelhardt.jpg", kLomiri16, "2018 Clemens Engelhardt", "CC0-1.0"},
    {"files/wall/20001_2", "backgrounds/mate/nature/Garden.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/wall/20001_3", "backgrounds/mate/nature/Blinds.jpg", kMate, "2008 Lennart Poettering, Andrea Cimitan", "GPL-2+"},
    {"files/wall/20011_1", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/wall/20011_2", "backgrounds/Dragonfly_by_Bolly.jpg", kLomiri16, "2018 \"Bolly\"", "CC-BY-SA-4.0"},
    {"files/wall/20011_3", "backgrounds/mate/nature/Aqua.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    // The older posts of the feeds (tools/demo-server/FeedPages.cpp), one for each of their texts.
    {"files/feed/hotpot", "pixmaps/faces/tomatoes.jpg", kFacesPackage, nullptr, nullptr},
    {"files/feed/books", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/feed/club_fair", "pixmaps/faces/gamepad.jpg", kFacesPackage, nullptr, nullptr},
    {"files/feed/dusk", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    {"files/feed/breakfast", "pixmaps/faces/coffee2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/feed/cat", "pixmaps/faces/cat.jpg", kFacesPackage, nullptr, nullptr},
    {"files/feed/cheers", "wallpapers/ColorfulCups/contents/images/2560x1600.jpg", kPlasma, "Dmitri Popov", kPlasmaLicence},
    {"files/feed/painting", "backgrounds/Picture_1A_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    {"files/feed/clock", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/feed/guitar", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/feed/blossom", "backgrounds/mate/nature/YellowFlower.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/feed/hall", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    // The sample activities (fixtures/activities.json), and the activities home's banner.
    {"files/activity/81001", "wallpapers/Path/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/activity/81002", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity/81003", "backgrounds/Wine_by_Jakkub_Mede.jpg", kLomiri16, "2018 Jakub Mede", "CC-BY-4.0"},
    {"files/activity/81004", "backgrounds/Dragonfly_by_Bolly.jpg", kLomiri16, "2018 \"Bolly\"", "CC-BY-SA-4.0"},
    {"files/activity/81005", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/activity/81006", "backgrounds/mate/nature/YellowFlower.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/activity/81007", "backgrounds/mate/nature/GreenMeadow.jpg", kMate, "2005 Timothy Schellhase, 2008 Lapo Calamandrei", "GPL-2+"},
    {"files/activity/81008", "pixmaps/faces/flower2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity/81009", "pixmaps/faces/bicycle.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity/81010", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    {"files/activity/81011", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/activity/81012", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity/81013", "backgrounds/mate/nature/Storm.jpg", kMate, "2008 Sergey Nazarov", "GPL-2+"},
    {"files/activity/81014", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    // The orienteering activity's post wall (fixtures/activity_pages.json, group 91001): the
    // start on an autumn day below the hills, the trail up to the last checkpoint, a stream in
    // the woods the course crosses (the activity's own cover is the forest path), dandelions at
    // the finish.
    {"files/activity_wall/91001_1", "backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/activity_wall/91001_2", "backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/activity_wall/91001_3", "backgrounds/life_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/activity_wall/91001_4", "backgrounds/seeding_by_Clements_Engelhardt.jpg", kLomiri16, "2018 Clemens Engelhardt", "CC0-1.0"},
    // The kite festival's member posts, the campaign's and the photo contest's photographs
    // (fixtures/activity_member_posts.json, campaign.json, photo_contest.json): a kite in the
    // sky, the band's bass guitar, the path of the morning run through the woods, two dogs at a
    // window watching, the hall's lamps lit.
    {"files/activity_posts/balloons", "wallpapers/Kite/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/activity_posts/stage", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity_posts/track", "wallpapers/Path/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/activity_posts/crowd", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/activity_posts/lantern", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    // The sports week's matches (82001-82032), a sport's ground each, in turn: none of them one
    // of the activities the same list of the first type shows (81001, 81007, 81013).
    {"files/activity/sport_1", "backgrounds/mate/nature/Dune.jpg", kMate, "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"files/activity/sport_2", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    {"files/activity/sport_3", "pixmaps/faces/mountain.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity/sport_4", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"files/activity/sport_5", "backgrounds/mate/nature/Aqua.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/activity/sport_6", "pixmaps/faces/surfer.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity/sport_7", "pixmaps/faces/bicycle.jpg", kFacesPackage, nullptr, nullptr},
    {"files/activity/sport_8", "backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"tabrin_activity_main_head_image", "backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    // The guide's pages: the campus's grounds and the walks around it, a page each.
    {"nav_1", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"nav_2", "backgrounds/seeding_by_Clements_Engelhardt.jpg", kLomiri16, "2018 Clemens Engelhardt", "CC0-1.0"},
    {"nav_3", "backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"nav_4", "wallpapers/Kite/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"nav_5", "backgrounds/Dragonfly_by_Bolly.jpg", kLomiri16, "2018 \"Bolly\"", "CC-BY-SA-4.0"},
    {"nav_6", "backgrounds/Kleiber_by_Lukas_Baubkus.jpg", kLomiri20, "2021 Lukas Baubkus", "CC-BY-SA-3.0"},
    // The groups' logos (fixtures/groups.json): the named groups' own, the categories' shared ones.
    {"files/group/logo1", "pixmaps/faces/guitar.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/logo2", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/logo3", "pixmaps/faces/tennis-ball.png", kFacesPackage, nullptr, nullptr},
    {"files/group/logo4", "pixmaps/faces/coffee.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/logo5", "pixmaps/faces/leaf.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/logo6", "pixmaps/faces/sky.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50001", "backgrounds/Dragonfly_by_Bolly.jpg", kLomiri16, "2018 \"Bolly\"", "CC-BY-SA-4.0"},
    {"files/group/50002", "wallpapers/Path/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/group/50003", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50004", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50005", "pixmaps/faces/tennis-ball.png", kFacesPackage, nullptr, nullptr},
    {"files/group/50006", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50007", "backgrounds/Picture_0B_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    {"files/group/50008", "pixmaps/faces/calculator.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50009", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/group/50010", "pixmaps/faces/dice.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50011", "pixmaps/faces/tree.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50012", "pixmaps/faces/lightning.jpg", kFacesPackage, nullptr, nullptr},
    {"files/group/50014", "pixmaps/faces/soccerball.png", kFacesPackage, nullptr, nullptr},
    // The theater's videos (fixtures/theater.json), each its film's subject, and its channels.
    {"files/theater/video_8101", "backgrounds/Infinite-Sea_by_Aury88.jpg", kLomiri20, "2019 Aury88", "CC-BY-SA-3.0"},
    {"files/theater/video_8102", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/theater/video_8103", "pixmaps/faces/tomatoes.jpg", kFacesPackage, nullptr, nullptr},
    {"files/theater/video_8201", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    {"files/theater/video_8202", "pixmaps/faces/cat.jpg", kFacesPackage, nullptr, nullptr},
    {"files/theater/video_8203", "backgrounds/mate/nature/Storm.jpg", kMate, "2008 Sergey Nazarov", "GPL-2+"},
    {"files/theater/video_8301", "pixmaps/faces/hummingbird.jpg", kFacesPackage, nullptr, nullptr},
    {"files/theater/video_8302", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    {"files/theater/video_8401", "backgrounds/mate/nature/RainDrops.jpg", kMate, "2008 \"blackcombwhistler07\"", "GPL-2+"},
    {"files/theater/video_8402", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/theater/video_8501", "wallpapers/ColdRipple/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/theater/video_8601", "backgrounds/Bridge_by_Sander_Klootwijk.jpg", kLomiri16, "2018 Sander Klootwijk", "CC-BY-SA-4.0"},
    {"files/theater/video_8602", "pixmaps/faces/coffee2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/theater/video_8701", "backgrounds/sunset_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/theater/video_8702", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    {"files/theater/channel_9001", "wallpapers/DarkestHour/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/theater/channel_9002", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/theater/channel_9003", "backgrounds/Kleiber_by_Lukas_Baubkus.jpg", kLomiri20, "2021 Lukas Baubkus", "CC-BY-SA-3.0"},
    {"files/theater/channel_9004", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    {"files/theater/channel_9005", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/theater/channel_9006", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"files/theater/channel_13", "backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    // The contest's players: the small photograph each picked for herself or himself (an
    // instrument, a flower, an animal, a view), twenty different ones for the lists that show all.
    {"files/contest/singer_01", "pixmaps/faces/guitar.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_02", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_03", "pixmaps/faces/flower.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_04", "pixmaps/faces/sunflower.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_05", "pixmaps/faces/yellow-rose.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_06", "pixmaps/faces/butterfly.png", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_07", "pixmaps/faces/hummingbird.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_08", "pixmaps/faces/penguin.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_09", "pixmaps/faces/puppy.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_10", "pixmaps/faces/cat.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_11", "pixmaps/faces/fish.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_12", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_13", "pixmaps/faces/leaf.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_14", "pixmaps/faces/sky.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_15", "pixmaps/faces/sunset.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_16", "pixmaps/faces/mountain.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_17", "pixmaps/faces/tree.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_18", "pixmaps/faces/surfer.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_19", "pixmaps/faces/astronaut.jpg", kFacesPackage, nullptr, nullptr},
    {"files/contest/singer_20", "pixmaps/faces/launch.jpg", kFacesPackage, nullptr, nullptr},
    // The photo contest entrant's photographs (fixtures/photo_contest.json), by the words of her posts:
    // a leaf after the rain and the marigolds of the school's garden, the reeds of a summer shore
    // and a ladybird in the grass, the road before a storm and an orange flower.
    {"files/contest/p1", "backgrounds/mate/nature/RainDrops.jpg", kMate, "2008 \"blackcombwhistler07\"", "GPL-2+"},
    {"files/contest/p2", "backgrounds/mate/nature/Garden.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/contest/p3", "backgrounds/mate/nature/Dune.jpg", kMate, "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"files/contest/p4", "backgrounds/mate/nature/LadyBird.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/contest/p5", "backgrounds/mate/nature/Storm.jpg", kMate, "2008 Sergey Nazarov", "GPL-2+"},
    {"files/contest/p6", "backgrounds/mate/nature/FreshFlower.jpg", kMate, "2005 Jens Ansorg", "GPL-2+"},
    // The duels' photographs (fixtures/duels.json): what each side's words say it shows, a
    // photograph of its own for every picture of the duels, so that no page of the list shows one
    // twice and the two sides of a duel never share one.
    {"files/pk/lake_dusk", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/pk/lake_boats", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    {"files/pk/jetty", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"files/pk/hill_sunset", "backgrounds/sunset_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/pk/window_dogs", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/pk/dewdrops", "backgrounds/mate/nature/RainDrops.jpg", kMate, "2008 \"blackcombwhistler07\"", "GPL-2+"},
    {"files/pk/new_grass", "backgrounds/mate/nature/GreenMeadow.jpg", kMate, "2005 Timothy Schellhase, 2008 Lapo Calamandrei", "GPL-2+"},
    {"files/pk/ladybird", "backgrounds/mate/nature/LadyBird.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/pk/orange_flower", "backgrounds/mate/nature/FreshFlower.jpg", kMate, "2005 Jens Ansorg", "GPL-2+"},
    {"files/pk/splash", "backgrounds/mate/nature/Aqua.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/pk/nuthatch", "backgrounds/Kleiber_by_Lukas_Baubkus.jpg", kLomiri20, "2021 Lukas Baubkus", "CC-BY-SA-3.0"},
    {"files/pk/storm_road", "backgrounds/mate/nature/Storm.jpg", kMate, "2008 Sergey Nazarov", "GPL-2+"},
    {"files/pk/mountain_path", "backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/pk/forest_stream", "backgrounds/life_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/pk/forest_path", "wallpapers/Path/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/pk/autumn_hills", "backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/pk/dandelions", "backgrounds/seeding_by_Clements_Engelhardt.jpg", kLomiri16, "2018 Clemens Engelhardt", "CC0-1.0"},
    {"files/pk/dune_grass", "backgrounds/mate/nature/Dune.jpg", kMate, "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"files/pk/fallen_leaf", "wallpapers/FallenLeaf/contents/images/1920x1080.jpg", kPlasma, "Martin Klapetek", kPlasmaLicence},
    {"files/pk/marigold", "backgrounds/mate/nature/Garden.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/pk/yellow_flower", "backgrounds/mate/nature/YellowFlower.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/pk/dandelion_seed", "backgrounds/mate/nature/TwoWings.jpg", kMate, "2008 Charles Barbin, 2008 Hylke Bons", "GPL-2+"},
    {"files/pk/brushes", "backgrounds/Picture_1A_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    {"files/pk/fig", "backgrounds/Picture_0B_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    // The song, voice and video duels' covers: a photograph of what the words say the song, the
    // voice clip or the video is about (a bass guitar, a hall's lamps, a drum, a clock, cups).
    {"files/pk/guitar_hallway", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/microphone", "wallpapers/DarkestHour/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/pk/electric_guitar", "pixmaps/faces/mountain.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/roll_call", "pixmaps/faces/cat.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/headset", "pixmaps/faces/hummingbird.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/pencil", "wallpapers/ColdRipple/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/pk/ballpoint_pen", "wallpapers/Kite/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/pk/megaphone", "pixmaps/faces/tree.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/soccer_ball", "wallpapers/ColorfulCups/contents/images/2560x1600.jpg", kPlasma, "Dmitri Popov", kPlasmaLicence},
    {"files/pk/piano", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/pk/violin", "backgrounds/Bridge_by_Sander_Klootwijk.jpg", kLomiri16, "2018 Sander Klootwijk", "CC-BY-SA-4.0"},
    {"files/pk/headphones", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/trumpet", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/drums", "backgrounds/Wine_by_Jakkub_Mede.jpg", kLomiri16, "2018 Jakub Mede", "CC-BY-4.0"},
    {"files/pk/alarm_clock", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/pk/cartoon_tv", "pixmaps/faces/gamepad.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/grapes", "pixmaps/faces/tomatoes.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/red_fish", "pixmaps/faces/surfer.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/poem_book", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/volleyball", "wallpapers/OneStandsOut/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/pk/volleyball_striped", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    {"files/pk/frying_pan", "pixmaps/faces/coffee2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/rubik_cube", "pixmaps/faces/calculator.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/quill_pen", "pixmaps/faces/bicycle.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/acoustic_guitar", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/pk/flute", "backgrounds/Dragonfly_by_Bolly.jpg", kLomiri16, "2018 \"Bolly\"", "CC-BY-SA-4.0"},
    // The campus organisations (fixtures/groups.json): what each does, a logo of its own, none
    // twice among one kind: a bridge for civil engineering, a splash for chemistry, brushes for
    // calligraphy, the Milky Way for the astronomers, a rocket's launch for the founders' club.
    {"files/org/60001", "pixmaps/faces/hummingbird.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60002", "pixmaps/faces/gamepad.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60003", "pixmaps/faces/calculator.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60004", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60005", "pixmaps/faces/bicycle.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60006", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60007", "backgrounds/mate/nature/Aqua.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/org/60008", "backgrounds/Bridge_by_Sander_Klootwijk.jpg", kLomiri16, "2018 Sander Klootwijk", "CC-BY-SA-4.0"},
    {"files/org/60009", "pixmaps/faces/energy-arc.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60010", "pixmaps/faces/dice.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60011", "pixmaps/faces/butterfly.png", kFacesPackage, nullptr, nullptr},
    {"files/org/60012", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    {"files/org/60013", "pixmaps/faces/tree.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60014", "pixmaps/faces/mountain.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60015", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60016", "pixmaps/faces/coffee.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60017", "pixmaps/faces/penguin.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60018", "pixmaps/faces/astronaut.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60019", "pixmaps/faces/yellow-rose.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60020", "pixmaps/faces/flower2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60021", "pixmaps/faces/flower.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60022", "backgrounds/Picture_1A_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    {"files/org/60023", "backgrounds/Infinite-Sea_by_Aury88.jpg", kLomiri20, "2019 Aury88", "CC-BY-SA-3.0"},
    {"files/org/60024", "pixmaps/faces/lightning.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60025", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60026", "backgrounds/mate/nature/LadyBird.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/org/60027", "pixmaps/faces/cat-eye.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60028", "pixmaps/faces/sky.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60029", "backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/org/60030", "pixmaps/faces/sunset.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60031", "pixmaps/faces/launch.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60032", "pixmaps/faces/sunflower.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60033", "pixmaps/faces/leaf.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60034", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/org/60035", "pixmaps/faces/chess.jpg", kFacesPackage, nullptr, nullptr},
    {"files/org/60036", "pixmaps/faces/surfer.jpg", kFacesPackage, nullptr, nullptr},
    // The sample posts' photographs (files/post), by what each post says.
    {"files/post/spicy", "backgrounds/Kleiber_by_Lukas_Baubkus.jpg", kLomiri20, "2021 Lukas Baubkus", "CC-BY-SA-3.0"},
    {"files/post/ginkgo", "wallpapers/FallenLeaf/contents/images/1920x1080.jpg", kPlasma, "Martin Klapetek", kPlasmaLicence},
    {"files/post/rain_music", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/quiet", "wallpapers/DarkestHour/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/post/new_song", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/stage", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/hike", "wallpapers/Path/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/post/photo_club", "backgrounds/Dragonfly_by_Bolly.jpg", kLomiri16, "2018 \"Bolly\"", "CC-BY-SA-4.0"},
    {"files/post/library", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    {"files/post/noodles", "backgrounds/mate/nature/Garden.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/post/wonton", "pixmaps/faces/tomatoes.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/flag", "wallpapers/Kite/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/post/laptop", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/post/party", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/post/corn", "backgrounds/Picture_0B_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    {"files/post/papers", "backgrounds/Picture_1A_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    {"files/post/flask", "backgrounds/mate/nature/Aqua.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/post/broom", "wallpapers/OneStandsOut/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/post/classroom", "backgrounds/mate/nature/RainDrops.jpg", kMate, "2008 \"blackcombwhistler07\"", "GPL-2+"},
    {"files/post/timetable", "pixmaps/faces/coffee2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/alarm", "backgrounds/seeding_by_Clements_Engelhardt.jpg", kLomiri16, "2018 Clemens Engelhardt", "CC0-1.0"},
    {"files/post/accounts", "pixmaps/faces/calculator.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/pencil", "pixmaps/faces/mountain.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/hello", "pixmaps/faces/surfer.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/lens", "pixmaps/faces/hummingbird.jpg", kFacesPackage, nullptr, nullptr},
    {"files/post/class_photo", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    {"files/post/exam", "backgrounds/mate/nature/Dune.jpg", kMate, "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"files/post/sports_meet", "backgrounds/mate/nature/GreenMeadow.jpg", kMate, "2005 Timothy Schellhase, 2008 Lapo Calamandrei", "GPL-2+"},
    // The balls tossed for a companion and the answers that caught them (fixtures/ball_toss.json),
    // by what each says.
    {"files/ball/b01", "backgrounds/sunset_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/ball/b02", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/b03", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/b04", "backgrounds/mate/nature/TwoWings.jpg", kMate, "2008 Charles Barbin, 2008 Hylke Bons", "GPL-2+"},
    {"files/ball/b05", "pixmaps/faces/tomatoes.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/b06", "wallpapers/DarkestHour/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/ball/b07", "wallpapers/FallenLeaf/contents/images/1920x1080.jpg", kPlasma, "Martin Klapetek", kPlasmaLicence},
    {"files/ball/b08", "pixmaps/faces/calculator.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/b09", "backgrounds/Infinite-Sea_by_Aury88.jpg", kLomiri20, "2019 Aury88", "CC-BY-SA-3.0"},
    {"files/ball/b10", "backgrounds/mate/nature/GreenMeadow.jpg", kMate, "2005 Timothy Schellhase, 2008 Lapo Calamandrei", "GPL-2+"},
    {"files/ball/b11", "pixmaps/faces/coffee2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/b12", "backgrounds/mate/nature/Dune.jpg", kMate, "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"files/ball/h01", "pixmaps/faces/mountain.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/h02", "pixmaps/faces/tree.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/h03", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/ball/h04", "backgrounds/mate/nature/Garden.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/ball/h05", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/ball/h06", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"files/ball/h07", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/ball/h08", "wallpapers/ColorfulCups/contents/images/2560x1600.jpg", kPlasma, "Dmitri Popov", kPlasmaLicence},
    // The fun tests (fixtures/fun_tests.json): each test's cover and its logo in the list, by
    // its title. The roommates: two dogs side by side at a window and a cat; the study style: an
    // open book and a calculator; the clubs: a kite club's kite and a bass guitar; love: boats
    // at sundown and a flower in bloom; stress: a quiet shore and the clock that presses; the city after
    // graduation: a bridge and the plane that takes one there.
    {"tests/33001/cover", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"tests/33001/logo", "pixmaps/faces/cat.jpg", kFacesPackage, nullptr, nullptr},
    {"tests/33002/cover", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"tests/33002/logo", "pixmaps/faces/calculator.jpg", kFacesPackage, nullptr, nullptr},
    {"tests/33003/cover", "wallpapers/Kite/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"tests/33003/logo", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"tests/33004/cover", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    {"tests/33004/logo", "backgrounds/mate/nature/FreshFlower.jpg", kMate, "2005 Jens Ansorg", "GPL-2+"},
    {"tests/33005/cover", "backgrounds/mate/nature/Dune.jpg", kMate, "2007 Marco Cogoni, 2008 Hylke Bons", "GPL-2+"},
    {"tests/33005/logo", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"tests/33006/cover", "backgrounds/Bridge_by_Sander_Klootwijk.jpg", kLomiri16, "2018 Sander Klootwijk", "CC-BY-SA-4.0"},
    {"tests/33006/logo", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    // The credits' festival prize, a wallpaper of the dragon-boat race ("龙舟竞渡"): rowing boats
    // drawn up on a lake's shore at sundown.
    {"files/activity/prize_dragonboat", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    // The photographs of the cloud storage (fixtures/cloud_storage.json), by each file's name:
    // the campus's buildings, a lakeside jetty, the library's lamps, the lawn, dogs at a window;
    // West Lake at dusk, the club room, a peak seen from the top, a plane's wing, the dormitory's
    // cat, the canteen's tomatoes.
    {"cloud/photos/campus", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    {"cloud/photos/lakeside", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"cloud/photos/library", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"cloud/photos/sports_ground", "backgrounds/mate/nature/GreenMeadow.jpg", kMate, "2005 Timothy Schellhase, 2008 Lapo Calamandrei", "GPL-2+"},
    {"cloud/photos/club_photo", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"cloud/photos/west_lake", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"cloud/photos/old_town", "backgrounds/Wine_by_Jakkub_Mede.jpg", kLomiri16, "2018 Jakub Mede", "CC-BY-4.0"},
    {"cloud/photos/summit", "pixmaps/faces/mountain.jpg", kFacesPackage, nullptr, nullptr},
    {"cloud/photos/station", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    {"cloud/photos/dormitory", "pixmaps/faces/cat.jpg", kFacesPackage, nullptr, nullptr},
    {"cloud/photos/canteen", "pixmaps/faces/tomatoes.jpg", kFacesPackage, nullptr, nullptr},
    // The campus news's pictures (fixtures/news.json), each story's words telling what its
    // photograph shows. The trending photo posts' (fixtures/news_trending.json): the flower bed
    // in bloom, an orange flower; the sky darkening outside the dormitory's window, a storm over
    // the road; and its campus notices': the bridge on the way to the registration, the lilies at
    // the clinic's door.
    {"files/news/library_lamp", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/sports_meet", "backgrounds/mate/nature/GreenMeadow.jpg", kMate, "2005 Timothy Schellhase, 2008 Lapo Calamandrei", "GPL-2+"},
    {"files/news/street_dance", "wallpapers/Kite/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/news/singers", "backgrounds/Wine_by_Jakkub_Mede.jpg", kLomiri16, "2018 Jakub Mede", "CC-BY-4.0"},
    {"files/news/open_air_film", "backgrounds/Infinite-Sea_by_Aury88.jpg", kLomiri20, "2019 Aury88", "CC-BY-SA-3.0"},
    {"files/news/concert", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/night_snack", "pixmaps/faces/tomatoes.jpg", kFacesPackage, nullptr, nullptr},
    // The trending channels' and the schools' news and the home's news tiles
    // (fixtures/news_trending.json), each its story's own photograph: the concert's bass guitar, the
    // photo show's dragonfly, the night run's lake, the pool's splash, the orienteering trail, the
    // room-mate's alarm clock, a sunrise for a letter to oneself, the road walked home, a plane for
    // a journey, a bridge for the innovation contest, the building of a congress, the lamps of a
    // refurbished lab, an old tree in bloom, boats by the lake, raindrops on a leaf, a cat, a bird,
    // a hummingbird, two dogs at the library's door, a misty jetty, dandelions, autumn hills, a
    // lake at dusk, fallen leaves, the morning reading's book, the radio's headphones, a night for
    // the bedtime story.
    {"files/news/t_photo_show", "backgrounds/Dragonfly_by_Bolly.jpg", kLomiri16, "2018 \"Bolly\"", "CC-BY-SA-4.0"},
    {"files/news/t_bass", "pixmaps/faces/guitar2.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_night_run", "wallpapers/DarkestHour/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/news/t_swim", "backgrounds/mate/nature/Aqua.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"files/news/t_trail", "wallpapers/Path/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/news/t_clock", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/news/t_sunrise", "backgrounds/sunset_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/news/t_road", "backgrounds/mate/nature/Storm.jpg", kMate, "2008 Sergey Nazarov", "GPL-2+"},
    {"files/news/t_plane", "pixmaps/faces/plane.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_bridge", "backgrounds/Bridge_by_Sander_Klootwijk.jpg", kLomiri16, "2018 Sander Klootwijk", "CC-BY-SA-4.0"},
    {"files/news/t_calc", "pixmaps/faces/calculator.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_hall", "wallpapers/Grey/contents/images/1920x1080.jpg", kPlasma, "Sigi Sagi", kPlasmaLicence},
    {"files/news/t_lamps", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/news/t_tree", "pixmaps/faces/tree.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_boats", "wallpapers/EveningGlow/contents/images/1920x1080.jpg", kPlasma, "Ian Hex", kPlasmaLicence},
    {"files/news/t_raindrops", "backgrounds/mate/nature/RainDrops.jpg", kMate, "2008 \"blackcombwhistler07\"", "GPL-2+"},
    {"files/news/t_cat", "pixmaps/faces/cat.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_bird", "backgrounds/Kleiber_by_Lukas_Baubkus.jpg", kLomiri20, "2021 Lukas Baubkus", "CC-BY-SA-3.0"},
    {"files/news/t_hummingbird", "pixmaps/faces/hummingbird.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_dogs", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/news/t_jetty", "wallpapers/ColdRipple/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/news/t_dandelions", "backgrounds/seeding_by_Clements_Engelhardt.jpg", kLomiri16, "2018 Clemens Engelhardt", "CC0-1.0"},
    {"files/news/t_hill_sunset", "backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"files/news/t_night_lake", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/news/t_leaves", "wallpapers/FallenLeaf/contents/images/1920x1080.jpg", kPlasma, "Martin Klapetek", kPlasmaLicence},
    {"files/news/t_book", "pixmaps/faces/book.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_headphones", "pixmaps/faces/headphones.jpg", kFacesPackage, nullptr, nullptr},
    {"files/news/t_dusk", "wallpapers/DarkestHour/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/trend/ribs", "backgrounds/mate/nature/FreshFlower.jpg", kMate, "2005 Jens Ansorg", "GPL-2+"},
    {"files/trend/snow", "backgrounds/mate/nature/Storm.jpg", kMate, "2008 Sergey Nazarov", "GPL-2+"},
    {"files/trend/registration", "backgrounds/Bridge_by_Sander_Klootwijk.jpg", kLomiri16, "2018 Sander Klootwijk", "CC-BY-SA-4.0"},
    {"files/trend/clinic", "pixmaps/faces/flower2.jpg", kFacesPackage, nullptr, nullptr},
    // The friends' day posts (tools/demo-server/FriendNewsService.cpp), by their words: a run on
    // the path through the woods, the club room's bean bag and drum, a fig cut open, the lake
    // pink at dusk, a leaf against the light, the cycle lane.
    {"files/friend/run", "wallpapers/Path/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/friend/window_seat", "backgrounds/Wine_by_Jakkub_Mede.jpg", kLomiri16, "2018 Jakub Mede", "CC-BY-4.0"},
    {"files/friend/fish_soup", "backgrounds/Picture_0B_by_freespace.jpg", kLomiri16, "2018 Trevor \"Freespace\"", "CC-BY-4.0"},
    {"files/friend/moon", "wallpapers/summer_1am/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"files/friend/posters", "backgrounds/mate/nature/Blinds.jpg", kMate, "2008 Lennart Poettering, Andrea Cimitan", "GPL-2+"},
    {"files/friend/lake_ride", "pixmaps/faces/bicycle.jpg", kFacesPackage, nullptr, nullptr},
    // The course photos (fixtures/courses.json): the classroom's clock, the lamps of the
    // lecture hall, a splash in a lab class.
    {"files/course/board", "backgrounds/greentock_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/course/lecture", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"files/course/lab", "backgrounds/mate/nature/Aqua.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    // The groups' stock covers, open scenes a group's name reads over: a bridge's cables against
    // the sky, a stream through the woods, a fallen leaf.
    {"my_group_select_wallpage_01", "backgrounds/Bridge_by_Sander_Klootwijk.jpg", kLomiri16, "2018 Sander Klootwijk", "CC-BY-SA-4.0"},
    {"my_group_select_wallpage_02", "backgrounds/life_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"my_group_select_wallpage_03", "wallpapers/FallenLeaf/contents/images/1920x1080.jpg", kPlasma, "Martin Klapetek", kPlasmaLicence},
    // Headers and grounds that stood for a photograph: finding friends, friends together; the
    // couples' ranking, a sunset; the full ranking, the one plant that stands out of a green field; the
    // singles' page, an open field; the gift store's pick, a flower in bloom; a new account, seedlings.
    {"find_friend_head_Bg", "backgrounds/friends_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"couplerank_top_bg", "backgrounds/sunset_by_Aitzol_Berasategi.jpg", kLomiri16, "2018 Aitzol Berasategi", "CC-BY-4.0"},
    {"fullrank_top_bg", "wallpapers/OneStandsOut/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"activity_break_headBg_image", "backgrounds/free_by_Peter_Nerlich.jpg", kLomiri16, "2018 Peter Nerlich", "CC-BY-SA-4.0"},
    {"recommendgift", "backgrounds/mate/nature/YellowFlower.jpg", kMate, "2008 Charles Barbin", "GPL-2+"},
    {"new_login_register_success_image", "backgrounds/seeding_by_Clements_Engelhardt.jpg", kLomiri16, "2018 Clemens Engelhardt", "CC0-1.0"},
    // The credits header (and the item manager's), under the user's name in white: a lake at
    // dusk, dark enough for white words; the invitation records' cover (named by its stem, as
    // every "_cover"), a calm lake by a jetty at sundown; the ball waterfall's backdrop, the
    // warm petals of a flower in bloom.
    {"credits_background", "wallpapers/DarkestHour/contents/images/1920x1080.jpg", kPlasma, "Risto Saukonpää", kPlasmaLicence},
    {"invite_record", "wallpapers/BytheWater/contents/images/1920x1080.jpg", kPlasma, "Maciej Wiklo", kPlasmaLicence},
    {"bollarea_back", "backgrounds/mate/nature/FreshFlower.jpg", kMate, "2005 Jens Ansorg", "GPL-2+"},
};

const ChosenPhotograph* chosenPhotographFor(const std::string& stem) {
  for (const ChosenPhotograph& c : kChosen) {
    if (stem == c.stem) return &c;
  }
  return nullptr;
}

// The picture's stem: a thumbnail ("_s", "_md", "_sm") or a cover ("_cover") is the same
// photograph as its full size.
std::string photographStem(const std::string& path) {
  std::string stem = path;
  const auto slash = stem.rfind('/');
  if (const auto dot = stem.rfind('.'); dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    stem.resize(dot);
  }
  for (const char* suffix : {"_sm", "_md", "_s", "_cover"}) {
    const std::string s = suffix;
    if (stem.size() > s.size() && stem.compare(stem.size() - s.size(), s.size(), s) == 0) {
      stem.resize(stem.size() - s.size());
      break;
    }
  }
  return stem;
}

// The middle of `source` in the shape of w x h, scaled to fill w x h points.
void drawCropped(gfx::ImageContext& c, const gfx::Image& source, double w, double h) {
  const double sw = source.pixelWidth(), sh = source.pixelHeight();
  const double scale = std::max(w / sw, h / sh);
  const double cw = w / scale, ch = h / scale;
  const gfx::ImagePtr middle = source.cropped(gfx::Rect((sw - cw) / 2, (sh - ch) / 2, cw, ch));
  if (middle) c.drawImage(*middle, gfx::Rect(0, 0, w, h));
}

// A photograph cut to a picture larger than its own pixels turns soft and blocky (a 96-pixel
// account picture as an activity's 608-pixel cover): a picture may take a photograph's pixels
// up to this many times (a 96-pixel one for a 120-pixel avatar), no further. The tool names
// every picture past it and fails its run; LICENSES.txt and PHOTOGRAPHS.txt give each
// photograph's pixels, so tests/Core/DemoPictures_test holds the committed pictures to it.
constexpr double kMostBlownUp = 1.25;

// Hands out the free photographs in turn, one per picture (a thumbnail gets its full size's),
// and keeps the lines of the licence file that says which is which.
class PhotographPicker {
 public:
  PhotographPicker(std::size_t firstLandscape, std::size_t firstFace, const char* preface)
      : nextLandscape_(firstLandscape), nextFace_(firstFace), licences_(preface) {}

  // Draws the photograph for the picture `name` (an avatar when `avatar`) into w x h points;
  // false when the photograph cannot be read.
  bool draw(gfx::ImageContext& c, const std::string& name, double w, double h, bool avatar) {
    const std::string stem = photographStem(name);
    auto it = chosen_.find(stem);
    if (it == chosen_.end()) {
      std::string source;
      std::string line;
      // Avatars, and small squarish photographs every other time, are GNOME's square
      // pictures; every other photograph is a wide nature photograph, taken in turn so
      // neighbours differ.
      const bool square = w <= 512 && h <= 512 && std::max(w, h) <= 1.3 * std::min(w, h);
      const char* gift = nullptr;
      for (const auto& [giftStem, face] : kGiftFaces) {
        if (stem == giftStem) gift = face;
      }
      if (const ChosenPhotograph* picked = chosenPhotographFor(stem)) {
        source = std::string("/usr/share/") + picked->file;
        line = std::string(picked->file) + " (" + picked->package + ", /usr/share/), " +
               (picked->copyright ? std::string("© ") + picked->copyright + ", licence " + picked->licence
                                  : std::string("licence ") + kFacesLicence);
      } else if (gift || avatar || (square && (nextLandscape_ + nextFace_) % 2 == 1)) {
        const char* face = gift;
        if (!face && avatar) {
          face = kAvatarFaces[nextAvatar_++ % (sizeof kAvatarFaces / sizeof kAvatarFaces[0])];
        } else if (!face) {
          face = kFaces[nextFace_++ % (sizeof kFaces / sizeof kFaces[0])];
        }
        source = std::string(kGnomeFaces) + face;
        line = std::string(face) + " (gnome-control-center-data, " + kGnomeFaces + "), licence " + kFacesLicence;
      } else {
        const Photograph& photo = kLandscapes[nextLandscape_++ % (sizeof kLandscapes / sizeof kLandscapes[0])];
        source = std::string(photo.dir) + photo.file;
        line = std::string(photo.file) + " (" + photo.package + ", " + photo.dir + "), © " + photo.copyright +
               ", licence " + photo.licence;
      }
      it = chosen_.emplace(stem, source).first;
      const gfx::Image* image = decoded(source);
      if (!image) return false;
      // The photograph's own pixels, which every picture cut from it keeps within (see below).
      licences_ += stem + "*: " + line + "; " + std::to_string(image->pixelWidth()) + " x " +
                   std::to_string(image->pixelHeight()) + " pixels\n";
    }
    const std::string& source = it->second;
    const gfx::Image* image = decoded(source);
    if (!image) return false;
    drawCropped(c, *image, w, h);
    const double blownUp = std::max(w * c.scale() / image->pixelWidth(), h * c.scale() / image->pixelHeight());
    if (blownUp > kMostBlownUp + 1e-9) {
      std::fprintf(stderr, "%s: %s blown up %.2f times (%g x %g pixels from %d x %d): choose a larger photograph\n",
                   name.c_str(), source.c_str(), blownUp, w * c.scale(), h * c.scale(), image->pixelWidth(),
                   image->pixelHeight());
      ++blownUp_;
    }
    return true;
  }

  // How many pictures took their photograph's pixels past kMostBlownUp times.
  int blownUp() const { return blownUp_; }

  bool writeLicences(const std::string& path) const {
    const std::string text =
        licences_ +
        "\nGPL-2+ and GPL-2: /usr/share/common-licenses/GPL-2 on Debian; LGPL-3:\n"
        "/usr/share/common-licenses/LGPL-3. CC-BY-4.0, CC-BY-SA-3.0, CC-BY-SA-4.0 and CC0-1.0: the\n"
        "Creative Commons licences of those names, as the packages' copyright files give them; each\n"
        "photograph's author is named above, and a picture cut from a CC-BY-SA photograph is under the\n"
        "same licence. The photographs are distributed as the packages distribute them, unchanged but\n"
        "for the crop and the size.\n";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = std::fputs(text.c_str(), f) >= 0;
    return std::fclose(f) == 0 && ok;
  }

 private:
  std::size_t nextLandscape_;
  std::size_t nextFace_;
  std::size_t nextAvatar_ = 0;
  int blownUp_ = 0;
  std::string licences_;
  std::map<std::string, std::string> chosen_;  // stem -> its photograph's path
  std::map<std::string, gfx::ImagePtr> decoded_;

  // The photograph at `path`, decoded; only the last one is kept, which keeps the decoded pixels
  // within the decoder's budget however many large photographs are cut.
  const gfx::Image* decoded(const std::string& path) {
    if (!decoded_.count(path)) {
      decoded_.clear();
    }
    gfx::ImagePtr& image = decoded_[path];
    if (!image) image = gfx::Image::fromFile(path);
    if (!image) std::fprintf(stderr, "cannot read the photograph %s (scripts/install-deps --artwork)\n", path.c_str());
    return image.get();
  }
};

// ---- writing the pictures ------------------------------------------------------------------

// A large picture is written with its rows unfiltered. The drawn art is flat colour, gradients
// that change down the picture only, and text, so rows without filters compress about as well
// (the launch picture: 26.7 -> 23.8 KB), and they decode in well under half the time: undoing
// libpng's per-row filters (the Paeth filter above all) was most of a decode, and the launch
// picture and the screens' grounds are decoded on every launch. Small pictures keep the
// encoder's adaptive filters; their decoding costs little either way.
constexpr long kUnfilteredFromPixels = 64 * 1024;

struct PngBytes {
  const unsigned char* data;
  std::size_t length;
  std::size_t offset;
};

void pngFail(png_structp png, png_const_charp message) {
  std::fprintf(stderr, "png: %s\n", message);
  png_longjmp(png, 1);
}

// `encoded`, the same rows (same size, colour type and depth) written without filters;
// empty on failure. Kept free of C++ objects with destructors across the setjmp.
std::string withoutFilters(const std::string& encoded) {
  PngBytes in{reinterpret_cast<const unsigned char*>(encoded.data()), encoded.size(), 0};
  std::string out;
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, nullptr);
  png_infop readInfo = reader ? png_create_info_struct(reader) : nullptr;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, nullptr);
  png_infop writeInfo = writer ? png_create_info_struct(writer) : nullptr;
  std::vector<png_bytep> rows;
  std::vector<unsigned char> pixels;
  bool ok = false;
  if (reader && readInfo && writer && writeInfo && !setjmp(png_jmpbuf(reader))) {
    png_set_read_fn(reader, &in, [](png_structp png, png_bytep to, png_size_t n) {
      auto* c = static_cast<PngBytes*>(png_get_io_ptr(png));
      if (c->length - c->offset < n) png_error(png, "the picture ends early");
      std::memcpy(to, c->data + c->offset, n);
      c->offset += n;
    });
    png_read_info(reader, readInfo);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(reader, readInfo, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const png_size_t stride = png_get_rowbytes(reader, readInfo);
    if (interlace == PNG_INTERLACE_NONE) {
      pixels.resize(stride * height);
      rows.resize(height);
      for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + stride * y;
      png_read_image(reader, rows.data());
      png_read_end(reader, nullptr);
      if (!setjmp(png_jmpbuf(writer))) {
        png_set_write_fn(writer, &out,
                         [](png_structp png, png_bytep from, png_size_t n) {
                           static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(from), n);
                         },
                         nullptr);
        png_set_IHDR(writer, writeInfo, width, height, depth, colour, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(writer, 9);
        png_write_info(writer, writeInfo);
        png_write_image(writer, rows.data());
        png_write_end(writer, nullptr);
        ok = true;
      }
    }
  }
  png_destroy_read_struct(reader ? &reader : nullptr, readInfo ? &readInfo : nullptr, nullptr);
  png_destroy_write_struct(writer ? &writer : nullptr, writeInfo ? &writeInfo : nullptr);
  return ok ? out : std::string();
}

// Writes `context`'s picture as a PNG at `path`: large pictures unfiltered (see above).
bool writePicturePng(const gfx::ImageContext& context, const std::string& path) {
  auto image = context.image();
  if (!image) return false;
  const base::Bytes bytes = image->pngData();
  std::string encoded(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (encoded.empty()) return false;
  if (static_cast<long>(image->pixelWidth()) * image->pixelHeight() >= kUnfilteredFromPixels) {
    encoded = withoutFilters(encoded);
    if (encoded.empty()) return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
  return std::fclose(f) == 0 && written;
}

// The part-time job offers' company logos (fixtures/part_time_jobs.json names them as
// files/parttime/logo_<key>.png): marks, not photographs, so each is a drawing of this tool's,
// a badge in the company's colour with a simple shape of its trade over its short name. The
// offers of one company in several cities share its logo.
struct CompanyLogo {
  const char* key;
  const char* name;  // the short name on the badge
  unsigned rgb;
  int mark;  // 0 a disc, 1 a peak, 2 a diamond, 3 a star, 4 two waves, 5 a leaf, 6 a ring, 7 rising bars
};

constexpr CompanyLogo kCompanyLogos[] = {
    {"kaoshi", "考务", 0x2f6fb0, 7},      {"xiangshu", "橡树", 0x3f8f4a, 5},  {"lehuo", "乐活", 0xd9488b, 3},
    {"yidiantian", "一点甜", 0xc7793a, 0}, {"jialeduo", "家乐多", 0xd6453d, 2}, {"fengniao", "蜂鸟", 0x2a9d8f, 4},
    {"library", "图书馆", 0x6d5a9e, 1},    {"saishi", "赛事", 0xe07b1f, 6},    {"mashang", "码上", 0x3d5a80, 2},
    {"suda", "速达", 0x1f7a8c, 4},        {"yuanfan", "远帆", 0x2b6cb0, 1},   {"qiming", "启明", 0xb8860b, 3},
    {"xingyao", "星耀", 0x7b3fa0, 3},     {"haowu", "好物", 0xcf4f2f, 0},     {"manshiguang", "慢时光", 0x7a5230, 6},
    {"zhongguan", "众观", 0x4a6fa5, 7},   {"museum", "博物院", 0x8c6d46, 1},  {"qingyou", "青柚", 0x5a9e32, 5},
    {"guangying", "光影", 0x3b3b58, 0},   {"siyuan", "思远", 0xa33f5a, 2},
};

void drawCompanyLogo(gfx::ImageContext& c, const CompanyLogo& logo, double side) {
  const gfx::Rect r(0, 0, side, side);
  c.save();
  c.addRoundedRect(r, side * 0.2);
  c.clip();
  c.drawLinearGradient({{0, mix(logo.rgb, gfx::Color::white(), 0.14)}, {1, mix(logo.rgb, gfx::Color::black(), 0.12)}},
                       gfx::Point(0, 0), gfx::Point(0, side));
  c.restore();
  // The trade's shape in the upper half, the name under it.
  const double cx = side / 2, cy = side * 0.34, u = side * 0.17;
  const gfx::Color white = gfx::Color::white();
  c.setFillColor(white);
  c.setStrokeColor(white);
  c.beginPath();
  switch (logo.mark) {
    case 0:
      c.fillEllipseInRect(gfx::Rect(cx - u, cy - u, 2 * u, 2 * u));
      break;
    case 1:
      c.moveTo(cx - 1.3 * u, cy + 0.9 * u);
      c.lineTo(cx - 0.2 * u, cy - u);
      c.lineTo(cx + 0.3 * u, cy - 0.1 * u);
      c.lineTo(cx + 0.7 * u, cy - 0.6 * u);
      c.lineTo(cx + 1.3 * u, cy + 0.9 * u);
      c.closePath();
      c.fillPath();
      break;
    case 2:
      c.moveTo(cx, cy - 1.1 * u);
      c.lineTo(cx + u, cy);
      c.lineTo(cx, cy + 1.1 * u);
      c.lineTo(cx - u, cy);
      c.closePath();
      c.fillPath();
      break;
    case 3:
      for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? 1.15 * u : 0.48 * u;
        if (i == 0) c.moveTo(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        else c.lineTo(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
      }
      c.closePath();
      c.fillPath();
      break;
    case 4:
      c.setLineWidth(u * 0.32);
      for (double dy : {-0.4 * u, 0.45 * u}) {
        c.moveTo(cx - 1.3 * u, cy + dy);
        c.addCurveTo(cx - 0.65 * u, cy + dy - 0.6 * u, cx - 0.65 * u, cy + dy + 0.6 * u, cx, cy + dy);
        c.addCurveTo(cx + 0.65 * u, cy + dy - 0.6 * u, cx + 0.65 * u, cy + dy + 0.6 * u, cx + 1.3 * u, cy + dy);
      }
      c.strokePath();
      break;
    case 5:
      c.moveTo(cx - u, cy + u);
      c.addCurveTo(cx - u, cy - 0.4 * u, cx - 0.1 * u, cy - u, cx + 1.1 * u, cy - 1.1 * u);
      c.addCurveTo(cx + u, cy + 0.1 * u, cx + 0.4 * u, cy + u, cx - u, cy + u);
      c.closePath();
      c.fillPath();
      break;
    case 6:
      c.setLineWidth(u * 0.36);
      c.addEllipseInRect(gfx::Rect(cx - 0.95 * u, cy - 0.95 * u, 1.9 * u, 1.9 * u));
      c.strokePath();
      break;
    default:
      for (int i = 0; i < 3; ++i) {
        const double h = (0.8 + 0.6 * i) * u;
        c.fillRect(gfx::Rect(cx - 1.2 * u + i * 0.85 * u, cy + u - h, 0.65 * u, h));
      }
      break;
  }
  const gfx::Font font = gfx::Font::boldSystemFont(side * (std::string(logo.name).size() > 6 ? 0.2 : 0.24));
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(logo.name, font);
  c.drawTextLine(logo.name, gfx::Point((side - text.width) / 2, side * 0.8 - text.height / 2), font, white);
}

bool writeCompanyLogos(const std::string& dir) {
  const std::string folder = dir + "/files/parttime";
  std::filesystem::create_directories(folder);
  for (const CompanyLogo& logo : kCompanyLogos) {
    // 60 points on the list, drawn for a screen of scale 2.
    gfx::ImageContext context(gfx::Size(120, 120), false, 1.0);
    drawCompanyLogo(context, logo, 120);
    const std::string path = folder + "/logo_" + logo.key + ".png";
    if (!writePicturePng(context, path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

// Fails the run (1) when a picture took its photograph past kMostBlownUp times its pixels: the
// pictures are all written, and each such one is named above, for its table entry to change.
int refuseBlownUp(const PhotographPicker& photographs) {
  if (photographs.blownUp() == 0) return 0;
  std::fprintf(stderr, "%d pictures are blown up past %g times their photographs' pixels\n", photographs.blownUp(),
               kMostBlownUp);
  return 1;
}

// Writes the demo host's sample pictures below `dir` (its files folder), and LICENSES.txt.
int writeDemoPictures(const std::string& dir) {
  PhotographPicker photographs(
      0, 0,
      "The demo's sample photographs and avatars: each file, the photograph it is cut from (the\n"
      "Debian package that ships it), its copyright, its licence and its pixels. Written by\n"
      "make-artwork --demo-files (tools/artwork); the other pictures here are drawn by it.\n\n");
  for (const DemoPicture& p : kDemoPictures) {
    gfx::ImageContext context(gfx::Size(p.width, p.height), p.kind != 5, 1.0);
    const std::string path = dir + "/" + p.path;
    if (p.kind == 5) {
      drawEmoji(context, p.text, gfx::Rect(0, 0, p.width, p.height).insetBy(p.width * 0.06, p.height * 0.06));
    } else if (p.kind <= 2) {
      if (!photographs.draw(context, p.path, p.width, p.height, p.kind == 1)) return 1;
    } else {
      drawDemoPicture(context, p);
    }
    const auto slash = path.rfind('/');
    std::filesystem::create_directories(path.substr(0, slash));
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (!(png ? writePicturePng(context, path) : context.image()->writeJpeg(path, 0.82))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!writeCompanyLogos(dir)) return 1;
  if (!photographs.writeLicences(dir + "/LICENSES.txt")) return 1;
  return refuseBlownUp(photographs);
}

// Writes 16-bit mono PCM as a RIFF WAVE file.
bool writeWave(const std::string& path, int rate, const std::vector<std::int16_t>& samples) {
  auto le = [](std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  le(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);  // PCM
  le(out, 1, 2);  // mono
  le(out, static_cast<std::uint32_t>(rate), 4);
  le(out, static_cast<std::uint32_t>(rate * 2), 4);
  le(out, 2, 2);
  le(out, 16, 2);
  out += "data";
  le(out, dataBytes, 4);
  for (std::int16_t v : samples) le(out, static_cast<std::uint16_t>(v), 2);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

// A sine tone of `seconds` at `hz`, faded in and out over 10 ms so it starts and ends without
// a click, followed by `silence` seconds.
void appendTone(std::vector<std::int16_t>& out, int rate, double hz, double seconds, double silence, double level) {
  const int n = static_cast<int>(seconds * rate);
  const int fade = rate / 100;
  for (int i = 0; i < n; ++i) {
    const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - 1 - i) / fade});
    out.push_back(static_cast<std::int16_t>(std::sin(2 * M_PI * hz * i / rate) * level * edge * 32767));
  }
  out.insert(out.end(), static_cast<std::size_t>(silence * rate), 0);
}

// The push-to-talk sounds: the ringback (425 Hz, 1 s on and 4 s off, played in a loop) and
// the short beep that hands the user the floor.
int writeSounds(const std::string& dir) {
  constexpr int kRate = 16000;
  std::vector<std::int16_t> ringing;
  appendTone(ringing, kRate, 425, 1.0, 4.0, 0.5);
  std::vector<std::int16_t> beep;
  appendTone(beep, kRate, 1000, 0.15, 0, 0.5);
  for (const auto& [name, samples] : {std::pair{"ringing.wav", &ringing}, std::pair{"beep.wav", &beep}}) {
    if (!writeWave(dir + "/" + name, kRate, *samples)) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name);
      return 1;
    }
  }
  return 0;
}

// The photo editor's six tone curves ("<name>.acv"): the curve of all three colours first, then
// red, green and blue, each as (input, output) points.
int writeToneCurves(const std::string& dir) {
  using Curve = gfx::ToneCurveFile::Curve;
  const Curve same = {{0, 0}, {255, 255}};
  const struct {
    const char* name;
    std::vector<Curve> curves;
  } kCurves[] = {
      {"crossprocess", {same, {{0, 0}, {64, 40}, {128, 150}, {192, 230}, {255, 255}},
                        {{0, 0}, {64, 50}, {128, 140}, {192, 215}, {255, 255}},
                        {{0, 40}, {128, 120}, {255, 210}}}},
      {"02", {{{0, 0}, {64, 80}, {128, 150}, {192, 210}, {255, 255}}, same, same, same}},
      {"aqua", {same, {{0, 0}, {128, 100}, {255, 230}}, {{0, 10}, {128, 140}, {255, 255}},
                {{0, 30}, {128, 160}, {255, 255}}}},
      {"yellow-red", {same, {{0, 20}, {128, 170}, {255, 255}}, {{0, 10}, {128, 140}, {255, 240}},
                      {{0, 0}, {128, 100}, {255, 200}}}},
      {"06", {{{0, 20}, {128, 128}, {255, 235}}, same, same, same}},
      {"purple-green", {same, {{0, 10}, {128, 150}, {255, 245}}, {{0, 0}, {128, 110}, {255, 230}},
                        {{0, 20}, {128, 160}, {255, 255}}}},
  };
  for (const auto& c : kCurves) {
    const base::Bytes bytes = gfx::ToneCurveFile::encode(c.curves);
    const std::string path = dir + "/" + c.name + ".acv";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
      if (f) std::fclose(f);
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::fclose(f);
  }
  return 0;
}
// The real-name form's ground: a photograph at its head and, under it, the captions of the
// form's three rows (the rows themselves are clear buttons over this picture, their values
// right-aligned past the caption), on the form's own pale ground.
bool drawRealnameGround(gfx::ImageContext& c, PhotographPicker& photographs, const Art& a) {
  constexpr double kHead = 170, kRowX = 32, kRowTop = 176, kRowHeight = 38, kRowGap = 6;
  if (!photographs.draw(c, a.name, a.width, kHead, false)) return false;
  c.setFillColor(gfx::Color(245 / 255.0, 250 / 255.0, 254 / 255.0, 1));
  c.fillRect(gfx::Rect(0, kHead, a.width, a.height - kHead));
  const gfx::Font font = gfx::Font::systemFont(14);
  const char* const captions[] = {"姓名", "学校", "生日"};
  for (int i = 0; i < 3; ++i) {
    const gfx::Rect row(kRowX, kRowTop + i * (kRowHeight + kRowGap), a.width - 65, kRowHeight);
    c.setFillColor(gfx::Color::white());
    c.addRoundedRect(row, 4);
    c.fillPath();
    c.setStrokeColor(gfx::Color(0xd6 / 255.0, 0xe2 / 255.0, 0xea / 255.0, 1));
    c.setLineWidth(1);
    c.addRoundedRect(row.insetBy(0.5, 0.5), 4);
    c.strokePath();
    const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(captions[i], font);
    c.drawTextLine(captions[i], gfx::Point(row.minX() + 12, row.minY() + (row.height() - text.height) / 2), font,
                   gfx::Color(90 / 255.0, 100 / 255.0, 110 / 255.0, 1));
  }
  return true;
}

// How a picture is drawn, as the manifest records it for the check of the artwork
// (tests/UI/ArtworkLooks_test.cpp): "icon" and "emoji" (a row of icon_table.h), "photograph",
// "text" (its letters on a badge or alone), "shape" (a plain rectangle, rounded rectangle,
// disc, ring or frame: a ground, frame, line or dot) or "drawing" (a picture of its own).
const char* drawnKind(const Art& a) {
  if (artwork::iconRowFor(a.name)) return "icon";
  if (serviceMarkFor(a.name)) return "drawing";
  if (emojiRowFor(a.name)) return "emoji";
  const std::string name = a.name;
  if (a.shape == 29 || name == "realname_new_bg.jpg" || name == "bg_campus_bind.jpg") return "photograph";
  if (a.text && *a.text) return "text";
  switch (a.shape) {
    case 0: case 1: case 2: case 5: case 12: case 13: return "shape";
    default: return "drawing";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--demo-files") return writeDemoPictures(argv[2]);
  std::string dir = argc > 1 ? argv[1] : "Resources";
  std::string manifest = "{\n  \"images\": {\n";
  // The bundle's photographs start further along the list than the demo's, so the two differ.
  PhotographPicker photographs(
      6, 7,
      "The bundled photographs: each picture, the photograph it is cut from (the Debian package\n"
      "that ships it), its copyright, its licence and its pixels. Written by make-artwork\n"
      "(tools/artwork).\n\n");
  for (std::size_t i = 0; i < sizeof kArt / sizeof kArt[0]; ++i) {
    const Art& a = kArt[i];
    gfx::ImageContext context(gfx::Size(a.width, a.height), false, 2.0);
    // A name with ".jpg" is a JPEG ("name@2x.jpg"); every other name is a PNG.
    const std::string name = a.name;
    const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    if (jpeg) {  // a JPEG has no transparency: what a picture leaves clear is white
      context.setFillColor(gfx::Color::white());
      context.fillRect(gfx::Rect(0, 0, a.width, a.height));
    }
    if (name == "realname_new_bg.jpg") {
      if (!drawRealnameGround(context, photographs, a)) return 1;
    } else if (name == "bg_campus_bind.jpg") {
      // The binding forms lay their grey tip and their fields over the upper part of this
      // picture: the photograph fades into white there so that they read.
      if (!photographs.draw(context, a.name, a.width, a.height, false)) return 1;
      context.drawLinearGradient({{0, gfx::Color::white()}, {0.76, gfx::Color::white()}, {0.92, gfx::Color::white().withAlpha(0)}},
                                 gfx::Point(0, 0), gfx::Point(0, a.height), true, true);
    } else if (a.shape == 29) {
      if (!photographs.draw(context, a.name, a.width, a.height, false)) return 1;
    } else {
      draw(context, a);
    }
    const std::string path =
        dir + "/" + (jpeg ? name.substr(0, name.size() - 4) + "@2x.jpg" : name + "@2x.png");
    // A screen-sized photograph (the guide's pages) is written a little coarser: at 640 x 960
    // pixels the difference does not show, and it keeps each page near a sixth of the size.
    const double quality = a.width * a.height >= 150000 ? 0.7 : 0.9;
    if (!(jpeg ? context.image()->writeJpeg(path, quality) : writePicturePng(context, path))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    const char* kind = drawnKind(a);
    std::string letters;
    if (std::string(kind) == "text") {
      letters = ", \"letters\": \"";
      for (const char* p = a.text; *p; ++p) {
        if (*p == '"' || *p == '\\') letters += '\\';
        letters += *p;
      }
      letters += '"';
      if (a.shape == 8 || a.shape == 166) {  // the colours of a badge's ground and letters, for the contrast check
        const BadgeInk ink = badgeInkFor(a.rgb);
        char colours[64];
        std::snprintf(colours, sizeof colours, ", \"ground\": \"%06x\", \"ink\": \"%06x\"", ink.ground, ink.ink);
        letters += colours;
      }
    }
    if (const ServiceMark* mark = serviceMarkFor(a.name)) letters = serviceMarkManifest(*mark);
    char line[512];
    std::snprintf(line, sizeof line, "    \"%s\": {\"width\": %g, \"height\": %g, \"scale\": 2, \"drawn\": \"%s\"%s}%s\n",
                  a.name, a.width, a.height, kind, letters.c_str(), i + 1 < sizeof kArt / sizeof kArt[0] ? "," : "");
    manifest += line;
  }
  manifest += "  }\n}\n";
  std::FILE* f = std::fopen((dir + "/asset-manifest.json").c_str(), "w");
  if (!f) return 1;
  std::fputs(manifest.c_str(), f);
  std::fclose(f);
  if (!photographs.writeLicences(dir + "/PHOTOGRAPHS.txt")) return 1;
  if (writeToneCurves(dir) != 0) return 1;
  if (writeSounds(dir) != 0) return 1;
  return refuseBlownUp(photographs);
}
