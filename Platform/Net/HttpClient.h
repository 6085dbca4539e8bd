// net::HttpClient: runs HttpRequests on libcurl.
//
//   start(request)             asynchronous: the request joins the client's curl multi handle,
//                              driven by one network thread; its callbacks run on that thread.
//                              Different requests progress concurrently.
//   startSynchronous(request)  runs on the calling thread (a serial queue's, usually); every
//                              callback has run when it returns.
//
// Every request in flight holds a base::PendingWork token, so a test's task environment
// knows that real I/O is outstanding.
//
// HTTPS is verified (peer and host name) against the system store plus, when set, an extra
// authority file (the setting "extra_ca_file"); a failed verification fails the request with
// kNetErrorTlsFailure.
//
// Kept-alive connections: a GET or HEAD that fails on a reused connection before any byte of
// its answer arrived (the server closed it just then) is sent once more on a new connection;
// any other method always goes out on a new connection, so a write is never sent twice here.
//
// Session: cookies are shared by all requests of a client; session credentials are applied
// to requests without their own credentials when the credential policy accepts the URL (the
// request engine decides: HTTPS under the API base). clearSession() forgets both (log-out).
//
// Holding the library back: while libcurl is being opened (it and the twenty-odd libraries
// it brings are mapped and relocated, several milliseconds), no thread anywhere in the process
// can be started, for the loader holds a lock that thread creation needs. A program whose
// start-up makes threads of its own can hold the opening back until its start-up is over:
// between holdLibraryLoad() and releaseLibraryLoad() no client's network thread opens the
// library, and the requests started meanwhile wait in the order they were started, to go out
// right after it. A request that ends without the library (an invalid URL, cancelled) still
// ends at once. Not held unless asked; a synchronous request is never held (its caller
// waits for it).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace net {

class HttpRequest;
class Url;

class HttpClient {
 public:
  using CredentialPolicy = std::function<bool(const Url& url)>;

  HttpClient();
  // Cancels what is still running (without callbacks) and joins the network thread.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The process-wide client; its extra authority file is read from the setting
  // "extra_ca_file" when it is created.
  static HttpClient& shared();

  void start(const std::shared_ptr<HttpRequest>& request);
  void startSynchronous(const std::shared_ptr<HttpRequest>& request);

  // An authority file (PEM) trusted in addition to the system store; "" for none.
  void setExtraCaFile(const std::string& path);
  std::string extraCaFile() const;

  void setSessionCredentials(const std::string& user, const std::string& password);
  void setCredentialPolicy(CredentialPolicy policy);
  // Forgets cookies and session credentials.
  void clearSession();

  // Requests started asynchronously and not yet over.
  int activeRequestCount() const;

  // See "Holding the library back". Hold before the first request; any thread.
  static void holdLibraryLoad();
  static void releaseLibraryLoad();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace net
