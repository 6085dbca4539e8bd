// The program's one view of the phone's contacts: a table from 11-digit mobile number to
// contact, rebuilt whole on a serial queue of its own whenever the book changes, and the
// upload that lets the server match the contacts with its users.
//
// Threads: lookups run on any thread and see either the whole old table or the whole new one
// (the table is swapped under a lock and kept alive by the lookups that hold it). Uploads are
// started on the main thread and prepared on the manager's queue; asking for access never
// blocks the caller: the upload goes on from the answer, on the queue.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Session/ContactBook.h"

class AddressBookPerson;
namespace base {
class DispatchQueue;
}

class AddressBookManager : public ContactBook {
  BASE_DECLARE_CLASS(AddressBookManager)

 public:
  using PersonDict = std::map<std::string, std::shared_ptr<AddressBookPerson>>;
  using PersonBlock =
      std::function<void(const std::string& name, const std::string& mobile, std::optional<double> modificationDate)>;
  static constexpr const char* kLastUploadDateKey = "addressbook_last_upload_date";
  static constexpr const char* kQueueLabel = "addressBookQueue";

  AddressBookManager();
  ~AddressBookManager() override;
  // Watches the book, reads the access state and, when access is granted, starts the first
  // rebuild.
  void didInit() override;

  bool authorized() const { return authorizeStatus() == 3; }
  // Schedules a rebuild (any thread).
  void addressBookChanged();
  // Rebuilds the table; runs on the queue.
  void reloadFromSystemAddressBook();
  // Calls `block` once per number of every person whose phone value holds 11 digits.
  void enumerateAddressBookWithBlock(const PersonBlock& block, bool changed) const;
  // The contact filed under exactly this 11-digit text, or null.
  std::shared_ptr<AddressBookPerson> findPersonWithMobile(const std::string& mobile) const;
  // Asks for access; `completion` hears the answer on another thread.
  void requestAddressBookAccess(std::function<void(bool granted)> completion);
  // Main thread: starts an upload if access allows; `replace`: the contacts replace the
  // server's list for the user.
  void tryUploadAddressBook(bool replace) override;
  // On the queue: which contacts go (all of them for a replace, else those changed at or after
  // `date`; nullopt means never uploaded).
  void uploadFromDate(std::optional<double> date, bool shouldReplace);
  // On the queue: sends 700474 when there is a person to send or the list is replaced.
  // `collected`: when the table that was read was taken from the book.
  void uploadPersons(const base::Value& persons, bool change, double collected);
  // The server accepted the upload of contacts collected at `collected` (seconds since 1970).
  static void markUploadSuccess(double collected);

  // The last 11 decimal digits of a phone value; "" when it holds fewer.
  static std::string mobileFromPhone(std::string_view value);

  std::shared_ptr<const PersonDict> personDict() const;
  std::optional<double> personDictModificationDate() const;
  int authorizeStatus() const { return authorizeStatus_.load(); }
  const std::shared_ptr<base::DispatchQueue>& queue() const { return queue_; }

  std::optional<std::string> contactNameWithMobile(const std::string& mobile) const override;

 private:
  std::shared_ptr<base::DispatchQueue> queue_;
  std::unique_ptr<base::AddressBook::ChangeToken> changeToken_;
  std::atomic<int> authorizeStatus_{0};
  mutable std::mutex tableMutex_;
  std::shared_ptr<const PersonDict> personDict_;
  std::optional<double> personDictModificationDate_;
  // When the walk that built the current table began: contacts changed after it are not in it.
  double personDictReadDate_ = 0;
};
