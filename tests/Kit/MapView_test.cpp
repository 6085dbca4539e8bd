// The map area: the local projection at zoom 15 about its centre, the user's position taken
// only while shown (tracking moving the centre, the delegate told), pins removed by identity,
// and the drawing: the user's dot and the pins where the projection puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/MapView.h"
#include "Platform/Kit/MapViewDelegate.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace map_view_test {
namespace {

using ui::MapCoordinate;
using ui::MapView;

// Latitude comes first, then longitude.
const MapCoordinate kCampus{32.06, 118.78};

// Records each callback in order, so tests can check both the values and the number of calls.
class Listener : public ui::MapViewDelegate {
 public:
  void mapViewDidUpdateUserLocation(MapView&, const MapCoordinate& location) override { updates.push_back(location); }
  void mapViewDidFailToLocateUser(MapView&, const std::string& error) override { failures.push_back(error); }
  std::vector<MapCoordinate> updates;
  std::vector<std::string> failures;
};

class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The middle of this frame is (150, 100), the point where the tests below expect the centre
    // coordinate.
    map_ = MapView::create(gfx::Rect(0, 0, 300, 200));
    map_->setCenterCoordinate(kCampus);
    listener_ = std::make_shared<Listener>();
    map_->setDelegate(listener_);
  }
  base::test::TaskEnvironment env_;
  std::shared_ptr<MapView> map_;
  std::shared_ptr<Listener> listener_;
};

TEST_F(MapViewTest, TheProjectionPutsEastRightAndNorthUpAtTheScaleOfZoom15) {
  EXPECT_EQ(map_->zoomLevel(), 15);
  // At zoom 15 the world is 256 * 2^15 points wide: 23301.7 points a degree of longitude.
  const double perDegree = 256 * std::pow(2.0, 15) / 360;
  struct Case {
    const char* what;
    MapCoordinate at;
    double dx;
    double dy;  // negative: up
  };
  // A Mercator map stretches north to south by 1 / cos(latitude), about 1.18 here. So 0.001 degree
  // is about 23.3 points east but 27.5 points north.
  const double stretch = 1 / std::cos(kCampus.latitude * M_PI / 180);
  const std::vector<Case> cases = {
      {"the centre", kCampus, 0, 0},
      {"east", {32.06, 118.781}, perDegree * 0.001, 0},
      {"west", {32.06, 118.779}, -perDegree * 0.001, 0},
      {"north", {32.061, 118.78}, 0, -perDegree * 0.001 * stretch},
      {"south", {32.059, 118.78}, 0, perDegree * 0.001 * stretch},
  };
  for (const auto& c : cases) {
    const gfx::Point p = map_->pointForCoordinate(c.at);
    // The expected offsets use the scale at the centre's latitude for the whole step. The true
    // scale drifts a little with latitude, but over 0.001 degree that is far below the tolerance
    // of 0.1.
    EXPECT_NEAR(p.x, 150 + c.dx, 0.1) << c.what;
    EXPECT_NEAR(p.y, 100 + c.dy, 0.1) << c.what;
  }
}

TEST_F(MapViewTest, ThePositionIsTakenOnlyWhileShownAndTrackingKeepsItInTheCentre) {
  const MapCoordinate first{32.0605, 118.7805}, second{32.07, 118.79};
  // Both calls come while the position is hidden, and neither may be stored or passed on to the
  // delegate.
  map_->updateUserLocation(first);
  map_->failToLocateUser("denied");
  EXPECT_FALSE(map_->userLocation()) << "not shown yet";
  EXPECT_TRUE(listener_->updates.empty());
  EXPECT_TRUE(listener_->failures.empty());

  map_->setShowsUserLocation(true);
  map_->updateUserLocation(first);
  ASSERT_TRUE(map_->userLocation());
  EXPECT_EQ(map_->centerCoordinate().latitude, kCampus.latitude) << "no tracking: the centre stays";
  // Switching tracking on moves the centre to the position already known, without waiting for
  // another update.
  map_->setUserTrackingMode(MapView::kTrackingFollow);
  EXPECT_EQ(map_->centerCoordinate().latitude, first.latitude);
  map_->updateUserLocation(second);
  EXPECT_EQ(map_->centerCoordinate().longitude, second.longitude);
  const gfx::Point u = map_->pointForCoordinate(*map_->userLocation());
  EXPECT_NEAR(u.x, 150, 1e-6);
  EXPECT_NEAR(u.y, 100, 1e-6);
  // Two updates, not three: the one sent while hidden does not count, and switching tracking on
  // reports nothing.
  ASSERT_EQ(listener_->updates.size(), 2u);
  EXPECT_EQ(listener_->updates[1].latitude, second.latitude);

  map_->setShowsUserLocation(false);
  EXPECT_FALSE(map_->userLocation()) << "switched off, the position is forgotten";
}

TEST_F(MapViewTest, PinsComeAndGoByIdentity) {
  auto a = std::make_shared<ui::MapAnnotation>(ui::MapAnnotation{kCampus, "图书馆"});
  // A copy with the same place and title but its own address, so a removal that compared contents
  // would take both.
  auto twin = std::make_shared<ui::MapAnnotation>(*a);
  auto b = std::make_shared<ui::MapAnnotation>(ui::MapAnnotation{{32.061, 118.781}, "琴房"});
  map_->addAnnotation(a);
  map_->addAnnotation(twin);
  map_->addAnnotation(b);
  map_->removeAnnotations({a});
  ASSERT_EQ(map_->annotations().size(), 2u);
  // Comparing shared pointers compares addresses, so this shows that the twin itself is left, and
  // that the remaining pins keep their order.
  EXPECT_EQ(map_->annotations()[0], twin) << "an equal pin is another pin";
  // Hands the view its own list of pins, so removal has to cope with being given everything it
  // holds.
  map_->removeAnnotations(map_->annotations());
  EXPECT_TRUE(map_->annotations().empty());
}

TEST_F(MapViewTest, TheDotAndThePinsAreDrawnWhereTheProjectionPutsThem) {
  map_->setShowsUserLocation(true);
  map_->setUserTrackingMode(MapView::kTrackingFollow);
  map_->updateUserLocation(kCampus);
  // 0.002 degree east and 0.0005 north puts the pin about 47 points right of the dot and 14 above
  // it, far enough that the two samples below do not overlap.
  const MapCoordinate east{32.0605, 118.782};
  map_->addAnnotation(std::make_shared<ui::MapAnnotation>(ui::MapAnnotation{east, "南苑食堂"}));
  // Drawn at scale 2, so the 300 x 200 view becomes 600 x 400 pixels.
  auto image = ui::renderToImage(*map_, 2);
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->writePng(std::string(::testing::TempDir()) + "map-view.png"));
  // Takes a point in the view's coordinates and doubles it to reach the pixel, so (150, 100) reads
  // pixel (300, 200). The mask drops the top byte and leaves the three colour bytes to compare.
  auto pixel = [&](const gfx::Point& p) {
    return image->pixelAt(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2)) & 0xffffff;
  };
  EXPECT_EQ(pixel({150, 100}), 0x2676ebu) << "the user's dot in the centre";
  const gfx::Point pin = map_->pointForCoordinate(east);
  // y grows downwards, so subtracting 12 looks above the coordinate: the pin stands with its foot
  // on the place and its head over it.
  EXPECT_EQ(pixel({pin.x, pin.y - 12}), 0xde3e32u) << "the pin's head above its place";
  // A point near the bottom left corner, away from both the dot and the pin, shows the background
  // alone.
  EXPECT_EQ(pixel({10, 190}), 0xf0ede5u) << "the plain panel";
}

}  // namespace
}  // namespace map_view_test
