#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace th::testing {

/// A tiny HTTP/1.0 server on 127.0.0.1 (a free port) for download tests; one thread per connection.
class LocalHttpServer {
public:
  struct Route {
    int status = 200;
    std::string body;
    /// Extra header lines, each ending in "\r\n".
    std::string headers;
    /// Sends Content-Length; without it the body ends when the connection closes.
    bool sendLength = true;
    /// Waits this long before answering.
    int delayMs = 0;
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void route(const std::string& path, Route r);
  /// "http://127.0.0.1:<port>" + path.
  std::string url(const std::string& path) const;
  int requests() const { return requests_; }

private:
  void acceptLoop();
  void serve(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::thread acceptor_;
  std::vector<std::thread> workers_;
};

}  // namespace th::testing
