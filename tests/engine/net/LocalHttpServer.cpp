/*
 * Answers HTTP requests on the loopback address with canned responses looked up by path. The
 * constructor binds and listens before it starts the accept thread, so url() is usable at once;
 * that thread then starts a worker per connection, which reads the request, picks a route and
 * writes the reply. The route table is shared under mutex_, and workers_ belongs to the accept
 * thread until the destructor has joined it.
 */
#include "tests/engine/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace th::testing {

namespace {
constexpr int kBacklog = 16;
constexpr std::size_t kReadChunk = 1024;
constexpr std::size_t kMaxRequestBytes = 16 * 1024;
}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("test server: no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname then reads back which one, for url().
  addr.sin_port = 0;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, kBacklog) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  // Shutting the listener down makes a blocked accept fail, which ends acceptLoop. The acceptor is
  // joined before the workers because it may still be appending to workers_.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
  acceptor_.join();
  for (auto& w : workers_) w.join();
}

void LocalHttpServer::route(const std::string& path, Route r) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(r);
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::acceptLoop() {
  while (!stopping_) {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) break;
    workers_.emplace_back([this, client] { serve(client); });
  }
}

void LocalHttpServer::serve(int client) {
  std::string request;
  char buffer[kReadChunk];
  // The blank line may arrive split over two reads, so the search runs over all bytes gathered so
  // far.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  ++requests_;
  const auto start = request.find(' ');
  const auto end = request.find(' ', start + 1);
  // For "GET /pic.png HTTP/1.1" start is 3 and end is 12, so 8 characters from index 4 give
  // "/pic.png".
  const std::string path = start == std::string::npos ? "" : request.substr(start + 1, end - start - 1);

  Route r{404, "not found", "", true, 0};
  {
    // The route is copied so that the lock is free again before the delay and the send.
    std::lock_guard lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
  }
  if (r.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
  std::string response = "HTTP/1.0 " + std::to_string(r.status) + " Test\r\n" + r.headers;
  if (r.sendLength) response += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  response += "Connection: close\r\n\r\n" + r.body;
  std::size_t sent = 0;
  while (sent < response.size()) {
    // A client may hang up early, as on a timeout; MSG_NOSIGNAL turns that into an error return
    // instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(client, SHUT_WR);
  ::close(client);
}

}  // namespace th::testing
