// The carrier's self-service hall: the services' parameters, the chunked RSA encryption and its
// escaping, the road from the home grid through a row's tap to the hall's page (its "para"
// decrypted with the demo hall's key), a log without the address, a missing certificate, and
// the render of the list.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/PangoTextMeasurer.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/JSZT/Controllers/MobileInfoViewController.h"
#include "UI/JSZT/Crypto/JSZTBase64.h"
#include "UI/JSZT/Crypto/VXCrypto.h"
#include "UI/JSZT/Manager/JSZTManager.h"
#include "UI/JSZT/Views/MobileInfoCell.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/support/SecretScan.h"
#include "tools/demo-server/CarrierHallService.h"

namespace carrier_hall_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;

// Decodes the percent escapes of the address's parameter. A '%' counts as an escape when two more
// characters follow it, so "%2B" gives the byte 0x2B, which is '+', while a '%' within the last
// two places is copied as it stands. A '+' is copied too and not read as a space, which matters
// because it is a Base64 character. Two characters that don't start with a hex digit make
// std::stoi throw.
std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      // Moves to the second digit; the loop's own step then goes past it.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST(CarrierHallParams, EachServiceSendsItsTypeAndOnlyBroadbandItsFamily) {
  base::Settings::reset();
  auto manager = base::make<JSZTManager>();
  manager->setPhoneNumber("13800138000");
  // Types are kept as text because the last service's is a word and not a number. The row index
  // goes from the table to a service, and that service's code then picks both the title and the
  // parameters.
  const struct {
    std::size_t row;
    const char* type;
    const char* title;
    bool family;
  } kRows[] = {{0, "18", "实时话费", false}, {1, "9", "流量查询", false},   {2, "20", "套餐查询", false},
               {3, "22", "上月账单", false}, {4, "27", "校园宽带", true}, {5, "business1", "业务办理", false}};
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.row);
    const auto service = MobileInfoViewController::serviceAtRow(r.row);
    ASSERT_TRUE(service);
    EXPECT_EQ(JSZTManager::titleWithCode(service->code).value_or("-"), r.title);
    EXPECT_EQ(std::string(service->title), r.title) << "the row and its page agree";
    const auto list = manager->paramsWithCode(service->code);
    // As a map the order of the parameters doesn't count. A key sent twice would keep its first
    // value here and not show up.
    const std::map<std::string, std::string> params(list.begin(), list.end());
    const std::map<std::string, std::string> common{
        {"areaCode", "025"}, {"accNbr", "13800138000"}, {"ztInterSource", "ios"}, {"proId", "58936"}, {"type", r.type}};
    auto expected = common;
    if (r.family) expected["familyId"] = "2";
    // The whole map is compared, so a missing familyId in row 4 fails, and so does an extra one in
    // the other rows.
    EXPECT_EQ(params, expected);
  }
  // Rows run from 0 to 5, so 6 is the first index past the end. Both lookups answer with an empty
  // result for a value they don't know.
  EXPECT_FALSE(MobileInfoViewController::serviceAtRow(6));
  EXPECT_FALSE(JSZTManager::titleWithCode(7));
}

TEST(CarrierHallBase64, DecodingRefusesWhatIsNoBase64) {
  EXPECT_FALSE(JSZTBase64::dataWithJSZTBase64EncodedString(""));
  // Three characters don't make up a full group of four.
  EXPECT_FALSE(JSZTBase64::dataWithJSZTBase64EncodedString("abc"));
  EXPECT_EQ(JSZTBase64::dataWithJSZTBase64EncodedString("YQ=="), (base::Bytes{'a'}));
  EXPECT_EQ(JSZTBase64::dataWithJSZTBase64EncodedString("YWI="), (base::Bytes{'a', 'b'}));
  // The bits 11111011 11111111 split into 62, 63 and, filled up with two zero bits, 60: '+', '/'
  // and '8', then one pad. These bytes bring out both of the characters that have to be escaped in
  // an address.
  EXPECT_EQ(JSZTBase64::JSZTBase64Encoding(base::Bytes{0xfb, 0xff}), "+/8=");
}

class CarrierHallTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  template <class T>
  std::shared_ptr<T> top() const {
    // Dereferences the home page and its navigation controller, so the home page has to be
    // registered before this is called. A page of another type on top gives null, which is what
    // the waits below poll for.
    return std::dynamic_pointer_cast<T>(home()->navigationController()->topViewController());
  }
  std::shared_ptr<MobileInfoViewController> openHall() {
    home()->launcher()->launchAppComponent(35);
    // A failed wait is recorded but doesn't end the test; the result is then null, so callers
    // assert it before use.
    EXPECT_TRUE(waitFor([&] { return top<MobileInfoViewController>() != nullptr; }));
    settle(1.0);
    return top<MobileInfoViewController>();
  }
  void tapRow(MobileInfoViewController& hall, std::size_t row) {
    auto cell = hall.menuList()->cellForRowAtIndexPath(ui::IndexPath(0, row));
    // A fatal assertion needs a void function and leaves only this helper; the calling test runs
    // on.
    ASSERT_TRUE(cell);
    tap(*cell);
  }
};

TEST_F(CarrierHallTest, EncryptionCutsChunksAndEscapesTheBase64) {
  VXCrypto crypto;
  crypto.extractPublicKeyFromCertificateFile(core.server().carrierCertificatePath());
  ASSERT_TRUE(crypto.publicKey());
  EXPECT_EQ(crypto.publicKey()->blockSize, 128u);
  const struct {
    std::size_t length;
    // A block takes up to 116 characters and comes out as 128 bytes, so the count is the length
    // divided by 116, rounded up: 232 gives 2 and 233 gives 3. Lengths 116 and 117 sit on either
    // side of the first cut. Empty text gives a result that is present but holds no bytes.
    std::size_t blocks;
  } kCases[] = {{0, 0}, {1, 1}, {116, 1}, {117, 2}, {200, 2}, {232, 2}, {233, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'k');
    const auto cipher = crypto.encryptTextWithPublicKey(text);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 128u * c.blocks);
    if (c.length > 0) {
      // Decrypting the whole cipher shows that the pieces are joined again in their order, not
      // just that their number is right.
      EXPECT_EQ(core.server().carrierHall().decrypt(base::Crypto::base64Encode(*cipher)), text);
    }
  }
  // A key kept: an unreadable file leaves it as it was.
  crypto.extractPublicKeyFromCertificateFile("/nonexistent/jszt.cer");
  EXPECT_TRUE(crypto.publicKey());

  auto manager = base::make<JSZTManager>();
  bool sawEscapes = false;
  // Each text is under 116 characters and so gives one block. About one Base64 character in 32 is
  // '+' or '/', some five in a block's 171, so eight different texts make it very unlikely that
  // neither turns up.
  for (int i = 0; i < 8; ++i) {
    const auto encoded = manager->jsztEncode("areaCode=025&n=" + std::to_string(i));
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->find_first_of("+/="), std::string::npos) << *encoded;
    if (encoded->find("%2B") != std::string::npos || encoded->find("%2F") != std::string::npos) sawEscapes = true;
    // 128 bytes are 42 groups of three and two bytes left over, hence 43 groups of four
    // characters, the last one ending in a single '=' that is escaped as "%3D".
    EXPECT_EQ(encoded->substr(encoded->size() - 3), "%3D") << "172 Base64 characters end with one pad";
  }
  EXPECT_TRUE(sawEscapes);
}

TEST_F(CarrierHallTest, BroadbandOpensTheHallsPageWithTheAccountEncrypted) {
  logIn("20001");
  auto hall = openHall();
  ASSERT_TRUE(hall);
  // Read from the hall's own manager and compared below with what the server decrypts. An empty
  // number is ruled out first, as two empty values would match and prove nothing.
  const std::string number = hall->jsztManager()->phoneNumber();
  ASSERT_FALSE(number.empty());

  {
    // In force to the end of this block. The list is reloaded after it is set so that the rows are
    // laid out with the widths and heights Pango measures.
    gfx::ScopedTextMeasurer pango(std::make_shared<gfx::PangoTextMeasurer>());
    hall->menuList()->reloadData();
    // The login's notice strip over the bar goes away by itself.
    settle(4.0);
    ui::Application::sharedApplication().keyWindow()->layoutIfNeeded();
    auto shot = controls_test::renderScreen("carrier-hall");
    ASSERT_TRUE(shot);
    for (std::size_t row = 0; row < 5; ++row) {
      SCOPED_TRACE(row);
      auto cell = std::dynamic_pointer_cast<MobileInfoCell>(hall->menuList()->cellForRowAtIndexPath(ui::IndexPath(0, row)));
      ASSERT_TRUE(cell);
      // A null target view gives window coordinates, the ones the rendered screen is probed in.
      const gfx::Rect icon = cell->iconView()->convertRectToView(cell->iconView()->bounds(), nullptr);
      EXPECT_EQ(icon.height(), 30);
      EXPECT_FALSE(probe(*shot, icon.midX(), icon.minY() + 3).clear()) << "the service's tile";
      EXPECT_TRUE(hasInk(*shot, cell->textLabel()->convertRectToView(cell->textLabel()->bounds(), nullptr), 90, 90, 90, 40));
    }
  }

  // Capturing starts after the login and the hall's opening, so the text checked at the end comes
  // from the tap and what follows it.
  secretscan::LogCapture log;
  const int opened = watch->count(kTaskMsgOpenWebPage);
  tapRow(*hall, 4);
  ASSERT_TRUE(waitFor([&] { return top<HelpInfoWebContainer>() != nullptr; }));
  EXPECT_EQ(watch->count(kTaskMsgOpenWebPage), opened + 1);
  auto page = top<HelpInfoWebContainer>();
  EXPECT_EQ(page->titleStr(), "校园宽带");
  const std::string url = page->urlStr();
  const std::string prefix = base::Settings::getString("jszt_base_url") + "/ztWxCz/servlet/ProvidePortServlet?para=";
  // Searching backwards from position 0 can match only there, so this tests that the address
  // starts with the prefix. On failure the message holds the first 60 characters and not the long
  // cipher.
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url.substr(0, 60);
  // Undoes the steps in reverse: the escapes come off here, then the service decodes the Base64
  // and decrypts the blocks.
  const auto plain = core.server().carrierHall().decrypt(unescaped(url.substr(prefix.size())));
  ASSERT_TRUE(plain);
  EXPECT_EQ(demo::CarrierHallService::parseParameters(*plain),
            (std::map<std::string, std::string>{{"areaCode", "025"},
                                                {"accNbr", number},
                                                {"ztInterSource", "ios"},
                                                {"proId", "58936"},
                                                {"type", "27"},
                                                {"familyId", "2"}}));
  // The hall answers that address with the account's broadband page.
  net::HttpClient client;
  auto request = net::HttpRequest::create(url);
  client.startSynchronous(request);
  EXPECT_EQ(request->responseStatusCode(), 200);
  EXPECT_NE(request->responseString().find("<title>校园宽带"), std::string::npos);
  // Gives late log lines time to arrive, since the next check is for something that must not be
  // there.
  settle(2.0);
  EXPECT_EQ(log.text().find("para="), std::string::npos);
  EXPECT_NE(log.text().find("service 27"), std::string::npos) << "only the service is logged";
}

TEST_F(CarrierHallTest, AMissingCertificateOpensNothing) {
  logIn("20001");
  // Set before the hall is opened, so the wrong path is in force whether the key is read on
  // opening or on the tap.
  base::Settings::set("jszt_certificate", base::Value(core.server().carrierCertificatePath() + ".missing"));
  auto hall = openHall();
  ASSERT_TRUE(hall);
  const int opened = watch->count(kTaskMsgOpenWebPage);
  tapRow(*hall, 0);
  // There is no event to wait for when nothing should happen, so a second passes before the count
  // is compared with the one taken ahead of the tap.
  settle(1.0);
  EXPECT_EQ(watch->count(kTaskMsgOpenWebPage), opened);
  EXPECT_TRUE(top<MobileInfoViewController>());
}

}  // namespace
}  // namespace carrier_hall_test
