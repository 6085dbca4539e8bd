// What the upload form's, the my-videos list's and the scheduling screen's tests share: the
// first sample account logged in as the owner of channel "9001", and the theater's write
// routes of the demo server as this test serves them (the video upload, the video list, the
// programme request and its cancellation), recording what the client sent. Include from test
// files only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"

namespace theater_uploads_support {

inline constexpr const char* kOwner = "20001";
inline constexpr const char* kChannel = "9001";

// A 160x100 picture of one colour in the caches folder, as the picker hands one over; its path.
inline std::string pictureFile(const std::string& name, const gfx::Color& color) {
  const std::string path = base::AppFolders::caches() + "/" + name;
  gfx::ImageContext context(gfx::Size(160, 100), false, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 160, 100));
  EXPECT_TRUE(context.image()->writePng(path));
  return path;
}

// A video as the server lists it.
inline base::Value serverVideo(const std::string& id, const std::string& name, long long durationMs, long long timeMs) {
  return base::Value::dictionary({{"id", id},
                                  {"user_id", kOwner},
                                  {"name", name},
                                  {"duration", base::format("%lld", durationMs)},
                                  {"time", base::format("%lld", timeMs)},
                                  {"cover", ""}});
}

// A programme as the server sends it, with its video.
inline base::Value serverProgramme(const std::string& id, const base::Value& video, long long startMs, long long endMs) {
  return base::Value::dictionary({{"id", id},
                                  {"start_time", base::format("%lld", startMs)},
                                  {"end_time", base::format("%lld", endMs)},
                                  {"video", video}});
}

class TheaterUploadsTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    reachabilityAtLaunch = net::Reachability::Status::Reachable;
    ASSERT_NO_FATAL_FAILURE(DemoAppTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(logIn(kOwner));
    setChannel(kChannel);
    serveTheater();
  }

  // The session's student names its own channel (what the theater menu does once it read it).
  static void setChannel(const std::string& channelId) {
    base::Value student = CampusSingleton::sharedInstance()->student();
    if (auto record = student.objectAs<DMStudent>()) {
      record->channelId = channelId;
    } else if (auto inner = student["record"].objectAs<DMStudent>()) {
      inner->channelId = channelId;
    } else {
      student.set("channelId", channelId);
    }
  }

  void serveTheater() {
    using demo::DemoReply;
    using demo::DemoServer;
    using demo::RecordedRequest;
    auto& server = core.server();
    server.addRoute(DemoServer::Host::Api, "POST", "/{uid}/movie/video",
                    [this](const RecordedRequest& r, const DemoServer::Params&) {
                      const base::Value json = base::Json::parse(r.part("json") ? r.part("json")->content : "");
                      base::Value video = serverVideo(uploadedId, json["name"].stringValue(), 90000, 1500000000000);
                      listed.push_back(video);
                      return DemoReply::ok(base::Value::dictionary({{"video", video}}));
                    });
    server.addRoute(DemoServer::Host::Api, "GET", "/{uid}/movie/video/list",
                    [this](const RecordedRequest&, const DemoServer::Params&) {
                      base::Value list = base::Value::array();
                      for (const auto& v : listed) list.append(v);
                      return DemoReply::ok(
                          base::Value::dictionary({{"videoList", base::Value::dictionary({{"list", list}, {"before", ""}})}}));
                    });
    server.addRoute(DemoServer::Host::Api, "POST", "/{uid}/movie/schedule/{channel}",
                    [this](const RecordedRequest& r, const DemoServer::Params&) {
                      if (scheduleStatus != "0") return DemoReply::statusOnly(scheduleStatus);
                      const long long start = r.queryNumber("start_time", 0);
                      base::Value video = serverVideo(r.queryValue("video_id"), "节目", 90000, start);
                      return DemoReply::ok(base::Value::dictionary(
                          {{"schedule", serverProgramme("s-new", video, start, start + 90000)}}));
                    });
    server.addRoute(DemoServer::Host::Api, "DELETE", "/{uid}/movie/schedule/{channel}/{programme}",
                    [this](const RecordedRequest&, const DemoServer::Params&) {
                      return DemoReply::statusOnly(deleteStatus);
                    });
  }

  // Stores programmes of the channel as a programme-list fetch stores them.
  void storeProgrammes(const std::vector<base::Value>& programmes) {
    base::Value list = base::Value::array();
    for (const auto& p : programmes) list.append(p);
    const int before = watch->count(kTaskMsgSaveSchedule);
    std::make_shared<TheaterDAO>()->saveScheduleList(list, kTaskMsgSaveSchedule, kChannel, true);
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveSchedule) > before; }));
  }

  // The home page's navigation, where the theater's screens are pushed (the home opens the
  // my-videos list there when the upload form makes way for it).
  std::shared_ptr<ui::NavigationController> homeNavigation() {
    auto home = Global::getController(HomePageViewController::staticClass());
    auto nav = home ? home->navigationController() : nullptr;
    return nav ? nav : app.navigation();
  }
  std::string homeTopClass() {
    auto top = homeNavigation()->topViewController();
    return top ? top->className() : std::string();
  }

  std::vector<demo::RecordedRequest> requests(const std::string& method, const std::string& path) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : requestsTo(path))
      if (r.method == method) out.push_back(r);
    return out;
  }
  static std::string userPath(const std::string& rest) { return std::string("/") + kOwner + rest; }

  std::vector<base::Value> listed;      // what the video list answers
  std::string uploadedId = "v900";      // the server's id of the next upload
  std::string scheduleStatus = "0";     // the programme request's answer
  std::string deleteStatus = "0";       // the cancellation's answer
};

}  // namespace theater_uploads_support
