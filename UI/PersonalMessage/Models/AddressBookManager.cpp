#include "UI/PersonalMessage/Models/AddressBookManager.h"

#include <limits>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/ThreadCheck.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/PersonalMessage/Models/AddressBookPerson.h"

BASE_REGISTER_CLASS(AddressBookManager, ContactBook)

namespace {

constexpr std::size_t kAddressBookMobileDigits = 11;

}  // namespace

AddressBookManager::AddressBookManager() : queue_(base::DispatchQueue::create(kQueueLabel)) {}

AddressBookManager::~AddressBookManager() {
  changeToken_.reset();  // no change notice reaches a manager that is going
  std::lock_guard<std::mutex> lock(tableMutex_);
  personDict_.reset();
  personDictModificationDate_.reset();
}

void AddressBookManager::didInit() {
  std::weak_ptr<AddressBookManager> weak = base::cast<AddressBookManager>(shared_from_this());
  // The notice comes on the book's own thread; the manager is only locked on its queue, so the
  // last reference to it is never dropped inside the notice.
  changeToken_ = base::AddressBook::addChangeObserver([weak, queue = queue_] {
    queue->async([weak] {
      if (auto self = weak.lock()) self->reloadFromSystemAddressBook();
    });
  });
  authorizeStatus_ = static_cast<int>(base::AddressBook::accessState());
  if (authorized()) addressBookChanged();
}

void AddressBookManager::addressBookChanged() {
  std::weak_ptr<AddressBookManager> weak = base::cast<AddressBookManager>(shared_from_this());
  queue_->async([weak] {
    if (auto self = weak.lock()) self->reloadFromSystemAddressBook();
  });
}

std::string AddressBookManager::mobileFromPhone(std::string_view value) {
  char buffer[kAddressBookMobileDigits];
  std::size_t placed = 0;
  // From the last character to the first: the number is the last 11 digits, whatever stands
  // before them (a country prefix) or between them (blanks, dashes).
  for (auto it = value.rbegin(); it != value.rend() && placed < kAddressBookMobileDigits; ++it) {
    if (*it >= '0' && *it <= '9') buffer[kAddressBookMobileDigits - 1 - placed++] = *it;
  }
  return placed == kAddressBookMobileDigits ? std::string(buffer, kAddressBookMobileDigits) : std::string();
}

void AddressBookManager::enumerateAddressBookWithBlock(const PersonBlock& block, bool) const {
  // The book is read afresh at every walk, so there is no stale copy to revert.
  for (const auto& person : base::AddressBook::people()) {
    for (const auto& phone : person.phones) {
      const std::string mobile = mobileFromPhone(phone);
      if (mobile.empty()) continue;
      // Middle, last and first name, without separators; a book entry that keeps no parts
      // is known by the name it shows.
      std::string name = person.middleName + person.lastName + person.firstName;
      if (name.empty()) name = person.name;
      block(name, mobile, person.modificationDate);
    }
  }
}

void AddressBookManager::reloadFromSystemAddressBook() {
  // A refused book is not read: the table stays as it is (empty before the first grant).
  if (base::AddressBook::accessState() != base::AddressBook::AccessState::Authorized) return;
  const double readAt = base::Clock::now();
  auto table = std::make_shared<PersonDict>();
  enumerateAddressBookWithBlock(
      [&](const std::string& name, const std::string& mobile, std::optional<double> date) {
        (*table)[mobile] = base::make<AddressBookPerson>(name, mobile, date);  // the later one wins
      },
      personDictModificationDate().has_value());
  std::lock_guard<std::mutex> lock(tableMutex_);
  personDict_ = std::move(table);
  personDictModificationDate_ = base::Clock::now();
  personDictReadDate_ = readAt;
}

std::shared_ptr<const AddressBookManager::PersonDict> AddressBookManager::personDict() const {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return personDict_;
}

std::optional<double> AddressBookManager::personDictModificationDate() const {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return personDictModificationDate_;
}

std::shared_ptr<AddressBookPerson> AddressBookManager::findPersonWithMobile(const std::string& mobile) const {
  const auto table = personDict();
  if (!table) return nullptr;
  const auto it = table->find(mobile);
  return it == table->end() ? nullptr : it->second;
}

std::optional<std::string> AddressBookManager::contactNameWithMobile(const std::string& mobile) const {
  const auto person = findPersonWithMobile(mobile);
  if (!person) return std::nullopt;
  return person->name();
}

void AddressBookManager::requestAddressBookAccess(std::function<void(bool granted)> completion) {
  base::AddressBook::requestAccess(std::move(completion));
}

void AddressBookManager::tryUploadAddressBook(bool replace) {
  BASE_CHECK_MAIN_THREAD();
  std::optional<double> date;
  if (auto session = CampusSingleton::sharedInstance()) {
    const base::Value stored = session->currentUserDataForKey(kLastUploadDateKey);
    if (stored.isDate()) date = stored.dateValue();
  }
  std::weak_ptr<AddressBookManager> weak = base::cast<AddressBookManager>(shared_from_this());
  auto upload = [weak, date, replace] {
    if (auto self = weak.lock()) self->uploadFromDate(date, replace);
  };
  if (authorizeStatus() == static_cast<int>(base::AddressBook::AccessState::NotDetermined)) {
    // The answer may take as long as the user likes: the upload goes on from it, on the queue.
    requestAddressBookAccess([weak, upload](bool) {
      auto self = weak.lock();
      if (!self) return;
      self->queue_->async([weak, upload] {
        auto manager = weak.lock();
        if (!manager) return;
        manager->authorizeStatus_ = static_cast<int>(base::AddressBook::accessState());
        if (manager->authorized()) upload();
      });
    });
    return;
  }
  if (!authorized()) return;
  queue_->async(upload);
}

void AddressBookManager::uploadFromDate(std::optional<double> date, bool shouldReplace) {
  if (!personDictModificationDate()) reloadFromSystemAddressBook();
  const auto table = personDict();
  double readAt = 0;
  std::optional<double> builtAt;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    readAt = personDictReadDate_;
    builtAt = personDictModificationDate_;
  }
  base::Value persons = base::Value::array();
  // A replace sends the whole table: the server drops what it held for the user. Adding
  // uploads send what changed since the last accepted one.
  const double since = date.value_or(-std::numeric_limits<double>::infinity());
  if (table && builtAt && (shouldReplace || *builtAt >= since)) {
    for (const auto& [mobile, person] : *table) {
      const auto& changed = person->modificationDate();
      if (shouldReplace || !changed || *changed >= since) persons.append(person->serverDictionary());
    }
  }
  uploadPersons(persons, shouldReplace, readAt > 0 ? readAt : base::Clock::now());
}

void AddressBookManager::uploadPersons(const base::Value& persons, bool change, double collected) {
  if (persons.count() == 0 && !change) return;
  Global::sendMessage(kTaskMsgUploadAddressBook,
                      base::Value::dictionary({{"persons", persons},
                                               {"change", base::Value(change)},
                                               {"collected", base::Value::date(collected)}}));
}

void AddressBookManager::markUploadSuccess(double collected) {
  if (auto session = CampusSingleton::sharedInstance()) {
    session->saveCurrentUserData(base::Value::date(collected), kLastUploadDateKey);
  }
}
