// The receiver of a VXDownloader download. Every operation is optional (the defaults do
// nothing); the downloader calls them on the main thread.
#pragma once

namespace net {
class HttpRequest;
struct NetError;
}  // namespace net

class VXDownloaderDelegate {
 public:
  virtual ~VXDownloaderDelegate();

  // Bytes read so far divided by the content length, from 0 to 1.
  virtual void downloadingWithRequest(net::HttpRequest& request, float rate);
  // The file is at its destination.
  virtual void downloadDidFinishWithRequest(net::HttpRequest& request);
  // The download failed or was cancelled. An answer of 400 or more fails with the status
  // as its code and leaves no file at the destination.
  virtual void downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error);
};
