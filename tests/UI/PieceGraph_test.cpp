// The collected pictures and the piece notice: a pushed piece shows its sentence and "查看" opens
// the collection narrowed to its picture; a picture's grid lays out every numbered place with
// the held pieces on top; row heights, script ids and malformed pushes never break the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/DataModel/DMGraph.h"
#include "TabrinData/DataModel/DMPiece.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/PieceGraph/Controllers/PieceGraphDetailController.h"
#include "UI/PieceGraph/Views/CountCircleBgView.h"
#include "UI/PieceGraph/Views/GraphView.h"
#include "UI/PieceGraph/Views/PieceCell.h"
#include "UI/PieceGraph/Views/PieceItemView.h"
#include "UI/PieceGraph/Views/alertViewOfNavigaitionForNotice.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/PieceService.h"

namespace piece_graph_test {
namespace {

using base::Value;
using controls_test::probe;

// Drives piece notices and the collection screen through the running demo app, from a chat stanza
// to the pixels on screen. A push is handed to the chat handler as XML, the notice it raises is
// found by walking the windows, and its button leads to the collection, whose rows are loaded from
// the demo server. Other tests feed a grid, a row height, a script argument or a page reply
// straight to its class. Network and animation work finishes later, so the tests settle or wait
// before they look.
constexpr const char* kPushSender = "push@tabrin";

// Compares within a millionth of a point, because places cut from a scaled picture need not come
// out as exact doubles.
bool sameRect(const gfx::Rect& a, const gfx::Rect& b) {
  auto near = [](double x, double y) { return std::abs(x - y) < 1e-6; };
  return near(a.minX(), b.minX()) && near(a.minY(), b.minY()) && near(a.width(), b.width()) &&
         near(a.height(), b.height());
}

// Walks the windows depth first, a view before its subviews, and does not check visibility, so
// hidden views are found too. The pointers are borrowed from the view tree and hold only while
// those views stay alive.
template <class T>
std::vector<T*> allOnScreen() {
  std::vector<T*> out;
  std::function<void(ui::View&)> walk = [&](ui::View& view) {
    if (auto* found = dynamic_cast<T*>(&view)) out.push_back(found);
    for (const auto& sub : view.subviews()) walk(*sub);
  };
  for (const auto& window : ui::Application::sharedApplication().windows()) walk(*window);
  return out;
}

// A 3 × 4 picture holding pieces 2 and 7 (three copies), as the server sends it.
Value pictureDic(Value width = Value(480)) {
  // The 3 x 4 grid has twelve places and two held entries, which is where the fourteen subviews
  // expected by the grid tests come from. The width can be replaced so that the row height test
  // can pass unusable values.
  return Value::dictionary({{"graph_id", "301"},
                            {"row", 3},
                            {"col", 4},
                            {"width", width},
                            {"height", 360},
                            {"pieces", Value::array({Value::dictionary({{"position", 2}, {"count", 1}, {"img_url", "/p2.jpg"}}),
                                                     Value::dictionary({{"position", 7}, {"count", 3}, {"img_url", "/p7.jpg"}})})}});
}

class PieceGraphTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the login
    // would run on an app that did not start.
    if (HasFatalFailure()) return;
    logIn("20001");
    // The push helper uses this same name in the stanza's `from`, followed by a resource after the
    // slash.
    base::Settings::set("xmpp_push_sender", kPushSender);
  }
  // A notice push as the chat server delivers it.
  void push(const Value& payload) {
    // The payload is JSON inside XML, so it is escaped. Otherwise a `<` or `&` in a name would
    // break the stanza before the handler could read the event.
    const std::string xml = std::string("<message from=\"") + kPushSender + "/server\" to=\"20001@tabrin/iphone\" " +
                            "xmlns=\"jabber:client\"><nt/><event>" + base::escapeHtml(base::Json::write(payload)) +
                            "</event></message>";
    XMPPConnetHandle::sharedInstance()->didReceiveStanza(net::XmppStanza{"message", "", xml});
    settle(1.0);
  }
  // `object_data` is itself JSON written as a string inside the outer dictionary, so the payload
  // is encoded twice. Passing an empty graph id leaves the key in place with no value.
  static Value pieceMessage(const std::string& message, const std::string& graphId = "301") {
    return Value::dictionary(
        {{"type", 121},
         {"object_data", base::Json::write(Value::dictionary(
                             {{"graph_id", graphId}, {"img_url", "/files/piece/g301/p2.jpg"}, {"message", message}}))}});
  }
};

TEST_F(PieceGraphTest, APushedPieceShowsItsSentenceAndOpensItsPicture) {
  push(demo::PieceService::pushPayload("301", 2, "海边日落", "第2块"));
  auto notices = allOnScreen<alertViewOfNavigaitionForNotice>();
  ASSERT_EQ(notices.size(), 1u);
  auto* notice = notices[0];
  EXPECT_EQ(notice->messageLB()->plainText(), "恭喜您获得海边日落的第2块碎片！");
  // The sentence is there at once, but the picture arrives later, so the screenshot has to wait
  // for it.
  ASSERT_TRUE(waitFor([&] { return notice->pieceImg()->image() != nullptr; }));
  settle(1.0);
  auto shot = controls_test::renderScreen("piece-notice");
  ASSERT_TRUE(shot);
  // The orange "查看" button sits centred under the sentence; the piece's picture (the pink sky
  // of the sample) fills its frame.
  const gfx::Rect button = notice->sureButton()->convertRectToView(notice->sureButton()->bounds(), nullptr);
  // Eight points in from the left edge at mid height samples the button's own colour, away from
  // its centred title. The tolerance of 30 allows for shading.
  EXPECT_TRUE(probe(*shot, button.minX() + 8, button.midY()).near(0xb3, 0x5c, 0x00, 30)) << probe(*shot, button.minX() + 8, button.midY());
  const gfx::Rect picture = notice->pieceImg()->convertRectToView(notice->pieceImg()->bounds(), nullptr);
  EXPECT_FALSE(probe(*shot, picture.midX(), picture.midY()).near(255, 255, 255, 8));

  tap(*notice->sureButton());
  // Looks the controller up afresh on every call, because it is expected only after the tap and
  // the wait has to notice when it appears.
  auto opened = [] {
    return std::dynamic_pointer_cast<PieceGraphDetailController>(
        Global::getController(PieceGraphDetailController::staticClass()));
  };
  ASSERT_TRUE(waitFor([&] { return opened() != nullptr; }));
  EXPECT_FALSE(BaseAlertView::isShow());
  auto screen = opened();
  // Being registered is not enough: the screen must also be on top of its navigation stack, which
  // may happen a little later.
  ASSERT_TRUE(waitFor([&] { return screen->navigationController() && screen->navigationController()->topViewController() == screen; }));
  ASSERT_TRUE(waitFor([&] { return !screen->graphArr().empty(); }));
  // The server's record of requests shows that the notice's picture id reached the query, so the
  // list was narrowed by the request and not merely by what came back.
  const auto asked = requestsTo("/20001/campus/piece/20001");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].queryValue("graph_id"), "301");
  EXPECT_EQ(asked[0].queryValue("after"), "1");
  ASSERT_EQ(screen->graphArr().size(), 1u);
  EXPECT_EQ(screen->graphArr()[0]->graph_id, "301");

  // The row's grid: twelve numbered places, pieces 2 and 7 above places 2 and 7.
  settle(2.0);
  auto table = screen->loadMoreTableView();
  auto cell = std::dynamic_pointer_cast<PieceCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  // Twelve numbered places plus the two held pieces.
  EXPECT_EQ(cell->grapView()->bgView()->subviews().size(), 14u);
  ASSERT_TRUE(waitFor([&] { return cell->adView()->image() != nullptr; }));
  settle(2.0);
  auto collection = controls_test::renderScreen("piece-collection");
  ASSERT_TRUE(collection);
  // The left half shows the advertisement picture (not the clear table), and a held piece's
  // dark count circle lies over place 7.
  const gfx::Rect ad = cell->adView()->convertRectToView(cell->adView()->bounds(), nullptr);
  EXPECT_FALSE(probe(*collection, ad.midX(), ad.midY()).clear());
  const auto& places = cell->grapView()->bgView()->subviews();
  // Places 1 to 12 fill indexes 0 to 11 and the held pieces follow in the order sent, so index 12
  // is piece 2 and index 13 is piece 7.
  auto* seventh = dynamic_cast<PieceItemView*>(places[13].get());
  ASSERT_TRUE(seventh);
  EXPECT_EQ(seventh->countView()->countLB()->text(), "3");

  // A tap on the row opens the picture's detail page.
  screen->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  ASSERT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<HelpInfoWebContainer>(screen->navigationController()->topViewController()) != nullptr;
  }));
  auto page = std::dynamic_pointer_cast<HelpInfoWebContainer>(screen->navigationController()->topViewController());
  EXPECT_NE(page->urlStr().find("/files/piece/g301/detail.html?"), std::string::npos) << page->urlStr();
}

TEST_F(PieceGraphTest, AGridLaysOutEveryNumberedPlaceWithTheHeldPiecesOnTop) {
  auto graph = DMGraph::initWithDic(pictureDic());
  auto view = GraphView::create(gfx::Rect(0, 0, 150, 112));
  view->loadData(graph);
  // Runs the layout by hand, as this view is in no window that would do it.
  view->layoutSubviews();
  const auto& placed = view->bgView()->subviews();
  ASSERT_EQ(placed.size(), 14u);
  // Indexes start at 0 but positions at 1, so index k must carry the number k + 1 and the
  // rectangle of that position.
  for (int k = 0; k < 12; ++k) {
    auto* place = dynamic_cast<PieceItemView*>(placed[static_cast<std::size_t>(k)].get());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->numberLB()->text(), std::to_string(k + 1));
    // An empty place keeps its count circle but makes it fully transparent, while a held piece
    // shows the circle and leaves its number blank.
    EXPECT_EQ(place->countView()->alpha(), 0);
    EXPECT_TRUE(sameRect(place->frame(), graph->getPositionRect(k + 1))) << k;
  }
  struct Held {
    std::size_t at;
    int position;
    const char* count;
  };
  // A held piece shares the rectangle of the place it covers. Coming later among the subviews is
  // what draws it on top.
  for (const Held h : {Held{12, 2, "1"}, Held{13, 7, "3"}}) {
    auto* piece = dynamic_cast<PieceItemView*>(placed[h.at].get());
    ASSERT_TRUE(piece);
    EXPECT_TRUE(sameRect(piece->frame(), graph->getPositionRect(h.position))) << h.position;
    EXPECT_EQ(piece->countView()->countLB()->text(), h.count);
    EXPECT_EQ(piece->countView()->alpha(), 1);
    EXPECT_EQ(piece->numberLB()->text(), "");
  }
  // A second layout rebuilds the places instead of adding more.
  view->layoutSubviews();
  // Adding without clearing first would give 28.
  EXPECT_EQ(view->bgView()->subviews().size(), 14u);
}

TEST_F(PieceGraphTest, RowHeightsFollowThePictureAndAnUnusableWidthTakesTheDefault) {
  struct Case {
    const char* name;
    Value width;
    double height;
  };
  // For the usable width the height is 360 / 480 x 300 / 2 = 112.5. The other rows would divide by
  // zero, turn negative or have no number to divide by, so they must fall back to the table's
  // default.
  const Case cases[] = {
      {"480 wide", Value(480), 360.0 / 480.0 * 300 / 2},
      {"width 0", Value(0), ui::TableView::kDefaultRowHeight},
      {"negative width", Value(-5), ui::TableView::kDefaultRowHeight},
      {"width missing", Value(), ui::TableView::kDefaultRowHeight},
      {"width not a number", Value("wide"), ui::TableView::kDefaultRowHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value dic = pictureDic(c.width);
    // An absent value stands for a missing width, so the key is taken out entirely and the record
    // is read from a dictionary without it.
    if (!c.width.isPresent()) dic.removeKey("width");
    auto graph = DMGraph::initWithDic(dic);
    EXPECT_DOUBLE_EQ(PieceCell::getCellHeightCellWidth(320, graph.get()), c.height);
  }
  EXPECT_DOUBLE_EQ(PieceCell::getCellHeightCellWidth(320, nullptr), ui::TableView::kDefaultRowHeight);
}

TEST_F(PieceGraphTest, IdsFromAScriptAreTakenOnlyWhenPlain) {
  struct Case {
    const char* name;
    Value argument;
    std::string graphId;
  };
  // The id goes into a request URL. One holding a slash or an ampersand could change the path or
  // add a parameter, so it is dropped whole and not trimmed: "301/../20002" gives an empty id, not
  // "301". A number is accepted and becomes its text.
  const Case cases[] = {
      {"plain web id", Value::dictionary({{"graph_id", "301"}}), "301"},
      {"reminder id", Value::dictionary({{"graphId", "g7"}}), "g7"},
      {"a path", Value::dictionary({{"graph_id", "301/../20002"}}), ""},
      {"a query", Value::dictionary({{"graph_id", "301&limit=1000"}}), ""},
      {"a number", Value::dictionary({{"graph_id", 302}}), "302"},
      {"nothing", Value::dictionary(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = base::make<PieceGraphDetailController>();
    screen->initWithJS(c.argument);
    EXPECT_EQ(screen->graphId(), c.graphId);
    const std::string url = screen->firstPageURL();
    EXPECT_NE(url.find("/20001/campus/piece/20001?"), std::string::npos) << url;
    // The parameter must appear exactly when an id was accepted. A rejected id leaves the URL
    // without `graph_id`, not with an empty one.
    EXPECT_EQ(url.find("graph_id=") != std::string::npos, !c.graphId.empty()) << url;
    EXPECT_EQ(url.find(".."), std::string::npos) << url;
  }
  // Opened for another user, both pages ask that user's pieces.
  auto other = PieceGraphDetailController::initwithUserID("20002");
  // The first number in the path is still the logged-in user and the last is the user whose pieces
  // are asked for. With nothing loaded yet, the next page asks from `before=0`.
  EXPECT_NE(other->firstPageURL().find("/20001/campus/piece/20002?after=1&limit=20"), std::string::npos);
  EXPECT_NE(other->nextPageURL().find("/20001/campus/piece/20002?before=0&limit=20"), std::string::npos);
}

// The piece of the day's sign-in is pushed while the opened chest is still on screen: its
// dialog comes once the chest's pop-up leaves, not never.
TEST_F(PieceGraphTest, APiecePushedWhileAnotherPopUpShowsComesWhenThatOneLeaves) {
  // The pop-up is shown before the push arrives, so the notice has to be held until it can be
  // presented.
  auto chest = NaviBarAlertView::create(gfx::Rect(0, 0, 320, 548), ui::View::create(gfx::Rect(0, 0, 300, 230)));
  chest->setShowButton(true);
  chest->show();
  settle(0.5);
  push(demo::PieceService::pushPayload("301", 2, "海边日落", "第2块"));
  // Nothing may appear yet, not even beneath the open pop-up, since the search covers the whole
  // view tree.
  EXPECT_TRUE(allOnScreen<alertViewOfNavigaitionForNotice>().empty());
  tap(chest->confirmButton());
  settle(1.0);
  auto notices = allOnScreen<alertViewOfNavigaitionForNotice>();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->messageLB()->plainText(), "恭喜您获得海边日落的第2块碎片！");
  // The flag is shared by the pop-ups, so it must be set again for the notice after the first one
  // has left.
  EXPECT_TRUE(BaseAlertView::isShow());
}

TEST_F(PieceGraphTest, MalformedPushesShowNothingOrTheirTextLiterally) {
  // One bracketed name only, or no picture id: no notice.
  push(pieceMessage("你收集到了[海边日落]的碎片"));
  // Both names are present here, so the empty picture id alone has to stop the notice.
  push(pieceMessage("[A] and [B]", ""));
  EXPECT_TRUE(allOnScreen<alertViewOfNavigaitionForNotice>().empty());
  // Markup in a name stays text.
  push(pieceMessage("[<b>A&B</b>] of [海边]"));
  auto notices = allOnScreen<alertViewOfNavigaitionForNotice>();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->messageLB()->plainText(), "恭喜您获得<b>A&B</b>的海边碎片！");
  // A notice without a block ignores its button.
  auto bare = alertViewOfNavigaitionForNotice::create(gfx::Rect(0, 0, 300, 280));
  bare->sure();
}

TEST_F(PieceGraphTest, ResultsOfAnotherCollectionAreLeftAlone) {
  auto screen = PieceGraphDetailController::initwithGrapId("302");
  // A next page before any first page adds nothing.
  screen->handleMessage(kTaskMsgPictureNextPage, 0,
                        Value::dictionary({{"VxUploadModule_url", screen->nextPageURL()},
                                           {"completeGraphs", Value::dictionary({{"graphs", Value::array({pictureDic()})}})}}));
  EXPECT_TRUE(screen->graphArr().empty());
  app.navigation()->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return screen->graphArr().size() == 1; }));
  const Value other = Value::dictionary(
      {{"VxUploadModule_url", screen->firstPageURL().replace(screen->firstPageURL().find("graph_id=302"), 12, "graph_id=301")},
       {"completeGraphs", Value::dictionary({{"graphs", Value::array({pictureDic(), pictureDic()})}})}});
  screen->handleMessage(kTaskMsgPictureFirstPage, 0, other);
  EXPECT_EQ(screen->graphArr().size(), 1u);
  EXPECT_EQ(screen->graphArr()[0]->graph_id, "302");
  // A reply of its own without the list empties it.
  screen->handleMessage(kTaskMsgPictureFirstPage, 0, Value::dictionary({{"VxUploadModule_url", screen->firstPageURL()}}));
  EXPECT_TRUE(screen->graphArr().empty());
}

}  // namespace
}  // namespace piece_graph_test
