// Friends' pictures through the engine's HTTP client from a server that answers as a hostile
// one would: a redirect to a local file, a picture too heavy, a body that never ends, a GIF.
// Only the row whose link gives a small PNG gets a picture.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "Engine/net/HttpClient.h"
#include "Engine/ui/ListView.h"
#include "UI/UIFriend.h"
#include "screens/social/SocialFixture.h"

namespace {

// Answers each connection on 127.0.0.1 by the path it asks for, then closes it.
class CannedServer {
 public:
  // The zeroed address leaves the port at 0, so the system picks a free one and getsockname reads
  // it back for Url. The thread starts last, once png_ is filled. If binding fails, there is no
  // thread to join.
  CannedServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    std::ifstream in(std::string(VX_TEST_FIXTURES) + "/social/f1.png", std::ios::binary);
    png_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    thread_ = std::thread([this] { Serve(); });
  }
  // The flag goes first so that a running endless answer stops. Shutting the socket down then
  // wakes a blocked accept on Linux, and the join keeps the members alive until Serve has
  // returned.
  ~CannedServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  // One connection is served at a time. While the endless body is being sent, later clients wait
  // in the listen queue.
  void Serve() {
    while (!stop_) {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char chunk[1024];
      // A request may arrive in pieces, so reading goes on until the blank line that ends its
      // headers.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, static_cast<size_t>(n));
      }
      // Skips "GET " and stops at the next space: in "GET /ok.png HTTP/1.1" that space is at 11,
      // and 11 - 4 gives the 7 characters of "/ok.png".
      Answer(client, request.substr(4, request.find(' ', 4) - 4));
      close(client);
    }
  }
  // MSG_NOSIGNAL turns a write to a closed connection into a false result; without it the signal
  // would end the test process.
  static bool Send(int client, const std::string& bytes) {
    return send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  void Answer(int client, const std::string& path) {
    if (path == "/ok.png") {
      Send(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(png_.size()) + "\r\n\r\n" + png_);
    } else if (path == "/redirect.png") {
      Send(client, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    } else if (path == "/heavy.png") {
      // Starts with the same valid PNG as /ok.png and is padded to exactly 2 MiB, so only the size
      // sets the two apart.
      std::string body = png_ + std::string((2u << 20) - png_.size(), '\0');
      Send(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    } else if (path == "/endless.png") {
      // Without a Content-Length the body lasts until the connection closes. The loop ends when
      // the client hangs up or the destructor sets stop_.
      Send(client, "HTTP/1.1 200 OK\r\n\r\n" + png_);
      const std::string zeros(64 * 1024, '\0');
      while (!stop_ && Send(client, zeros)) {
      }
    } else {
      Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 13\r\n\r\nGIF89a\x01\x00\x01\x00\x80\x00\x00");
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::string png_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class PictureFetch : public socialtest::SocialFixture {};

TEST_F(PictureFetch, OnlyASmallPngFromAnHttpLinkBecomesARowsPicture) {
  CannedServer canned;
  LinkAs("Robin");
  UIFriend* panel = AddFriend();
  bool show = true;
  panel->RunUI(eUIRunShowFriend, &show, nullptr);
  const char* paths[] = {"/ok.png", "/redirect.png", "/heavy.png", "/endless.png", "/picture.gif"};
  std::string graph = R"({"data":[)";
  std::string rows = "[";
  // Each friend needs an entry in both answers under the same id: the graph carries the picture
  // link, the server row the numbers.
  for (int i = 0; i < 5; ++i) {
    const std::string id = "f" + std::to_string(i);
    const std::string sep = i > 0 ? "," : "";
    graph += sep + R"({"id":")" + id + R"(","name":"N)" + id + R"(","picture":{"data":{"url":")" +
             canned.Url(paths[i]) + R"("}}})";
    rows += sep + "[\"" + id + "\",\"N\",1,1,1,1,0]";
  }
  // And one that is no web link at all.
  graph += R"(,{"id":"f5","name":"Nf5","picture":{"data":{"url":"file:///etc/passwd"}}}]})";
  rows += R"(,["f5","N",1,1,1,1,0]])";
  AnswerFriends(graph, rows);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The deadline keeps a transfer that never finishes from hanging the test.
  while (vx::HttpClient::Get().PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    Deliver();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The count can reach zero after the loop's last delivery, so whatever finished then is
  // delivered here.
  Deliver();
  Step();
  const std::vector<vx::ui::Widget*> items = panel->GetList()->GetItems();
  ASSERT_EQ(items.size(), 6U);
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(Find(items[i], "Friends_Panel_FBIconBox")->GetChildrenCount(), i == 0 ? 1U : 0U) << i;
}

}  // namespace
