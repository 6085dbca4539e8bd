#include "Platform/Base/AddressBook.h"

#include <simdjson.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"

namespace base {

namespace {

std::mutex& testingMutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::optional<std::vector<AddressBookPerson>>& testingPeople() {
  static auto* people = new std::optional<std::vector<AddressBookPerson>>();
  return *people;
}
std::function<void(std::function<void(bool)>)>& testingPrompt() {
  static auto* prompt = new std::function<void(std::function<void(bool)>)>();
  return *prompt;
}

std::string digitsOf(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

// ---- change notices ----

// Observers, and a watch on the book's folder that runs while there is at least one.
class ChangeHub {
 public:
  static ChangeHub& shared() {
    static auto* hub = new ChangeHub();
    return *hub;
  }

  int add(std::function<void()> callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int id = ++lastId_;
    observers_[id] = std::move(callback);
    if (!watcher_.joinable()) startWatchLocked();
    return id;
  }

  void remove(int id) {
    std::thread finished;
    {
      std::lock_guard<std::mutex> calling(callMutex_);  // no call of this observer is running
      std::lock_guard<std::mutex> lock(mutex_);
      observers_.erase(id);
      if (observers_.empty() && watcher_.joinable()) {
        stop_ = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
        finished = std::move(watcher_);
      }
    }
    if (finished.joinable()) {
      finished.join();
      ::close(wakeFd_);
      wakeFd_ = -1;
    }
  }

  void notify() {
    std::lock_guard<std::mutex> calling(callMutex_);
    std::vector<std::function<void()>> callbacks;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& [id, cb] : observers_) callbacks.push_back(cb);
    }
    for (const auto& cb : callbacks) cb();
  }

 private:
  void startWatchLocked() {
    stop_ = false;
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) return;
    watcher_ = std::thread([this] { watch(); });
  }

  // Watches the folder of the file the setting names; the setting is read again at every wake,
  // so a book moved to another file is followed.
  void watch() {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return;
    std::string watchedPath;
    int wd = -1;
    while (!stop_) {
      const std::string path = Settings::getString(AddressBook::kSettingName);
      if (path != watchedPath) {
        if (wd >= 0) ::inotify_rm_watch(fd, wd);
        wd = -1;
        watchedPath = path;
        if (!path.empty()) {
          const std::string folder = std::filesystem::path(path).parent_path().string();
          wd = ::inotify_add_watch(fd, folder.empty() ? "." : folder.c_str(),
                                   IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM);
        }
        // The book may have changed while nobody watched it.
        if (!stop_) notify();
      }
      pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      // The timeout only lets a changed setting be picked up.
      if (::poll(fds, 2, 500) <= 0) continue;
      if (fds[1].revents & POLLIN) break;
      alignas(inotify_event) char buffer[4096];
      bool changed = false;
      const std::string name = std::filesystem::path(watchedPath).filename().string();
      for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
          if (event->len > 0 && name == event->name) changed = true;
          at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
      }
      if (changed && !stop_) notify();
    }
    ::close(fd);
  }

  std::mutex mutex_;
  std::mutex callMutex_;
  std::map<int, std::function<void()>> observers_;
  int lastId_ = 0;
  std::thread watcher_;
  std::atomic<bool> stop_{false};
  int wakeFd_ = -1;
};

class HubToken : public AddressBook::ChangeToken {
 public:
  explicit HubToken(int id) : id_(id) {}
  ~HubToken() override { ChangeHub::shared().remove(id_); }

 private:
  int id_;
};

}  // namespace

std::vector<AddressBookPerson> AddressBook::parse(std::string_view json) {
  // Read straight from the parser's document: a book of thousands of people is read at every
  // change of the file, and a Value tree of it would only be walked once and thrown away.
  std::vector<AddressBookPerson> out;
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(simdjson::padded_string(json)).get(root) != simdjson::SUCCESS) return out;
  simdjson::dom::array list;
  if (root.get_array().get(list) != simdjson::SUCCESS) return out;
  const auto text = [](simdjson::dom::object entry, std::string_view key) {
    std::string_view value;
    return entry[key].get_string().get(value) == simdjson::SUCCESS ? std::string(value) : std::string();
  };
  out.reserve(list.size());
  for (simdjson::dom::element item : list) {
    simdjson::dom::object entry;
    if (item.get_object().get(entry) != simdjson::SUCCESS) continue;
    AddressBookPerson person;
    person.name = text(entry, "name");
    person.firstName = text(entry, "first");
    person.middleName = text(entry, "middle");
    person.lastName = text(entry, "last");
    double modified = 0;
    if (entry["modified"].get_double().get(modified) == simdjson::SUCCESS) person.modificationDate = modified;
    simdjson::dom::array phones;
    if (entry["phones"].get_array().get(phones) == simdjson::SUCCESS) {
      for (simdjson::dom::element phone : phones) {
        std::string_view value;
        if (phone.get_string().get(value) == simdjson::SUCCESS) person.phones.emplace_back(value);
      }
    }
    out.push_back(std::move(person));
  }
  return out;
}

std::vector<AddressBookPerson> AddressBook::people() {
  {
    std::lock_guard<std::mutex> lock(testingMutex());
    if (testingPeople()) return *testingPeople();
  }
  const std::string path = Settings::getString(kSettingName);
  if (path.empty()) return {};
  // The parser checks the text's encoding itself.
  const auto text = FileUtil::readFile(path);
  return text ? parse(*text) : std::vector<AddressBookPerson>();
}

std::optional<AddressBookPerson> AddressBook::findPersonWithMobile(std::string_view mobile) {
  const std::string wanted = digitsOf(mobile);
  if (wanted.empty()) return std::nullopt;
  for (auto& person : people()) {
    for (const auto& phone : person.phones) {
      if (digitsOf(phone) == wanted) return std::move(person);
    }
  }
  return std::nullopt;
}

void AddressBook::setPeopleForTesting(std::optional<std::vector<AddressBookPerson>> people) {
  {
    std::lock_guard<std::mutex> lock(testingMutex());
    testingPeople() = std::move(people);
  }
  ChangeHub::shared().notify();
}

AddressBook::AccessState AddressBook::accessState() {
  const Value setting = Settings::get(kAccessSettingName);
  if (!setting.isString()) return AccessState::Authorized;
  const std::string state = setting.stringValue();
  if (state == "granted") return AccessState::Authorized;
  if (state == "denied") return AccessState::Denied;
  if (state == "not_asked") return AccessState::NotDetermined;
  return AccessState::Restricted;  // a value nobody set on purpose: no contacts
}

void AddressBook::requestAccess(std::function<void(bool granted)> completion) {
  std::function<void(std::function<void(bool)>)> prompt;
  {
    std::lock_guard<std::mutex> lock(testingMutex());
    prompt = testingPrompt();
  }
  auto answer = [completion = std::move(completion)](bool granted) {
    if (accessState() == AccessState::NotDetermined) {
      Settings::set(kAccessSettingName, Value(granted ? "granted" : "denied"));
    }
    if (completion) completion(accessState() == AccessState::Authorized);
  };
  if (prompt) {
    prompt(std::move(answer));
    return;
  }
  DispatchQueue::global()->async([answer = std::move(answer)] {
    const std::string path = Settings::getString(kSettingName);
    answer(!path.empty() && FileUtil::readText(path).has_value());
  });
}

void AddressBook::setAccessPromptForTesting(std::function<void(std::function<void(bool)>)> prompt) {
  std::lock_guard<std::mutex> lock(testingMutex());
  testingPrompt() = std::move(prompt);
}

std::unique_ptr<AddressBook::ChangeToken> AddressBook::addChangeObserver(std::function<void()> callback) {
  return std::make_unique<HubToken>(ChangeHub::shared().add(std::move(callback)));
}

}  // namespace base
