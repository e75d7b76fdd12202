// The loopback listener on POSIX sockets.
#include "Engine/platform/desktop/OAuthLoopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

#include "Engine/base/Log.h"

namespace vx {
namespace {

// Waits on a thread of its own for the one HTTP request that carries the expected state, and hands
// over its query. Start opens the socket and launches Run, which polls the listener and its
// connections together and gives each gathered request head to Serve; a true answer from Serve
// ends the loop. The state, callback and socket are set before the thread starts, and Stop joins
// the thread before it closes the socket, so they need no lock. Only stopping_ changes while the
// thread runs, and it is atomic.
constexpr int kPollMs = 100;
// Limits both the age of a connection and how long a send to it may block.
constexpr int kClientSeconds = 5;

// One send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a connection closed
// by the browser into an error return instead of a signal that would end the program; on an error
// the rest is dropped.
void SendAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

// The words go into the page unescaped, so they have to be plain fixed text, as in the calls
// below. Content-Length counts the bytes of the body, not its characters.
void Answer(int fd, int status, const char* reason, const std::string& words) {
  const std::string body =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Vantorix</title></head><body><p>" + words +
      "</p></body></html>";
  SendAll(fd,
          "HTTP/1.1 " + std::to_string(status) + " " + reason +
              "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
              "Content-Length: " +
              std::to_string(body.size()) + "\r\n\r\n" + body);
}

// A blank line ends the head; bare line feeds are accepted too.
bool HeadComplete(const std::string& head) {
  return head.find("\r\n\r\n") != std::string::npos || head.find("\n\n") != std::string::npos;
}

}  // namespace

OAuthLoopback::~OAuthLoopback() {
  Stop();
}

std::string OAuthLoopback::RedirectUri() const {
  return "http://127.0.0.1:" + std::to_string(port_) + kPath;
}

bool OAuthLoopback::Start(std::string expectedState, int timeoutMs, Done done) {
  // Ends an earlier wait first: assigning to thread_ while it is still joinable would terminate
  // the program.
  Stop();
  stopping_ = false;
  state_ = std::move(expectedState);
  done_ = std::move(done);
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then writes the chosen port back into address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    EngineLog(LogPriority::kError, "OAuthLoopback::Start cannot listen on 127.0.0.1: %s",
              std::strerror(errno));
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    return false;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this, timeoutMs] { Run(timeoutMs); });
  return true;
}

// The join can last until the thread's current poll or send returns. Must not be called from the
// Done callback, which runs on the very thread that is joined here.
void OAuthLoopback::Stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

void OAuthLoopback::Run(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  // Connections are read side by side, so one that sends nothing (a browser's speculative
  // connection) cannot hold up the redirect behind it.
  struct Client {
    int fd;
    std::string head;
    Clock::time_point since;
  };
  std::vector<Client> clients;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool finished = false;
  while (!stopping_ && !finished) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      done_(Result{true, {}});
      break;
    }
    // Entry 0 is the listener and entry i + 1 belongs to clients[i]; the reading loop below relies
    // on this.
    std::vector<pollfd> waiting{{listener_, POLLIN, 0}};
    for (const Client& client : clients) waiting.push_back({client.fd, POLLIN, 0});
    if (poll(waiting.data(), waiting.size(), kPollMs) <= 0) continue;
    // Taken before accepting, as a new connection has no entry in waiting yet. With two clients
    // there are three entries, and reading for a third client would look at waiting[3], past the
    // end.
    const size_t polled = clients.size();
    if ((waiting[0].revents & POLLIN) != 0 && clients.size() < kMaxClients) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        timeval limit{kClientSeconds, 0};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        clients.push_back({fd, {}, now});
      }
    }
    // Runs backwards so that erasing a client moves only those already handled, and the lower
    // indices still match waiting.
    for (size_t i = polled; i-- > 0;) {
      Client& client = clients[i];
      bool done = now - client.since > std::chrono::seconds(kClientSeconds);
      if (!done && (waiting[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char buffer[1024];
        const ssize_t n = recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        done = n <= 0;
        if (n > 0) client.head.append(buffer, static_cast<size_t>(n));
        // A head may come in several pieces. One that reaches the size limit without its blank
        // line also goes to Serve, which answers it with 400.
        if (n > 0 && (HeadComplete(client.head) || client.head.size() >= kMaxRequestBytes)) {
          finished = Serve(client.fd, client.head);
          done = true;
        }
      }
      if (done) {
        close(client.fd);
        clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
      }
      if (finished) break;
    }
  }
  for (const Client& client : clients) close(client.fd);
}

// For "GET /callback?code=a&state=b HTTP/1.1" the spaces are at 3 and 28, so uri is the 24
// characters between them, and its question mark at 9 leaves "/callback" as the path.
bool OAuthLoopback::Serve(int client, const std::string& head) {
  // "GET /callback?query HTTP/1.1"
  const size_t target = head.find(' ');
  const size_t targetEnd = target == std::string::npos ? target : head.find(' ', target + 1);
  const size_t lineEnd = head.find_first_of("\r\n");
  if (!HeadComplete(head) || head.compare(0, 4, "GET ") != 0 || targetEnd == std::string::npos ||
      targetEnd > lineEnd) {
    Answer(client, 400, "Bad Request", "This is not a request the game understands.");
    return false;
  }
  const std::string uri = head.substr(target + 1, targetEnd - target - 1);
  const size_t question = uri.find('?');
  if (uri.substr(0, question) != kPath) {
    Answer(client, 404, "Not Found", "Nothing here.");
    return false;
  }
  Result result;
  // An empty expected state is refused outright, or a redirect with an empty state would match it.
  if (question == std::string::npos || !UrlForm::Decode(uri.substr(question + 1), result.query) ||
      UrlForm::Find(result.query, "state") != state_ || state_.empty()) {
    EngineLog(LogPriority::kWarn,
              "OAuthLoopback: refused a redirect that does not carry this sign-in's state");
    Answer(client, 400, "Bad Request", "This sign-in link is not the one the game is waiting for.");
    return false;
  }
  // The right state without a code still ends the wait: it is the provider's refusal, which the
  // receiver of the result reports.
  const bool refused = UrlForm::Find(result.query, "code").empty();
  done_(result);
  Answer(client, 200, "OK",
         refused ? "Sign-in cancelled. You can close this window and return to the game."
                 : "Signed in. You can close this window and return to the game.");
  return true;
}

}  // namespace vx
