// Starting, controlling and stopping the reference server for tests.
#include "support/ReferenceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "Engine/net/curl/CurlHttpBackend.h"

namespace {

// Runs the server as a forked child and learns its address from the first line it prints on a
// pipe. The constructor leaves url_ empty when that fails, and Control then returns code 0 without
// sending anything. The other helpers turn Control's answers into a bool or a JSON document. Stop
// ends and reaps the child, both after a failed start and from the destructor.
constexpr int kStartTimeoutMs = 20000;
constexpr const char* kPrefix = "listening on ";

// Reads the child's first line; empty when it closed its output or took too long.
std::string ReadFirstLine(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd watch{fd, POLLIN, 0};
    // Waits in slices of 100 ms so the deadline is checked even while the child is silent; a
    // timeout or a failed poll just goes round again.
    if (poll(&watch, 1, 100) <= 0) continue;
    char c = 0;
    const ssize_t got = read(fd, &c, 1);
    // End of file or a read error discards a partial line: only text closed by a newline counts.
    if (got <= 0) return {};
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

}  // namespace

ReferenceServer::ReferenceServer(const Options& options) {
  dataDir_ = temp_.File("data/");
  logFile_ = temp_.File("server.log");
  // Port 0 lets the system choose a free port, which is why the address has to be read back from
  // the output.
  std::vector<std::string> args = {"python3", std::string(VX_SOURCE_DIR) + "/server/vxserver.py",
                                   "--host",  "127.0.0.1",
                                   "--port",  "0",
                                   "--data",  dataDir_};
  if (options.tls) args.push_back("--tls");
  if (!options.settingsFile.empty()) {
    args.push_back("--settings");
    args.push_back(options.settingsFile);
  }
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

  // Everything the child needs is prepared before fork: only exec-safe calls happen after it.
  std::vector<char*> argv;
  // These pointers refer to the strings in args, so args must not change from here until exec; the
  // closing null ends the list for execvp.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a crashed test
    dup2(out[1], STDOUT_FILENO);
    const int log = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) dup2(log, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execvp(argv[0], argv.data());
    // Reached only if exec failed. _exit skips the exit handlers and stream buffers copied from
    // the test process, and the closed pipe then ends the parent's read.
    _exit(127);
  }
  // The parent must drop its write end, or a child that dies early would never produce end of file
  // on the pipe.
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    return;
  }
  const std::string line = ReadFirstLine(out[0]);
  close(out[0]);
  // The prefix has to stand at the very start; its 13 characters are cut off and the rest is the
  // address. Any other first line leaves url_ empty, so the child is stopped.
  if (line.rfind(kPrefix, 0) == 0) url_ = line.substr(std::string(kPrefix).size());
  if (url_.empty()) Stop();
}

ReferenceServer::~ReferenceServer() {
  Stop();
}

void ReferenceServer::Stop() {
  // Covers a child never started, a failed fork and a repeated call. The guard matters because
  // kill with -1 would signal every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Polls 100 times at 20 ms, about two seconds, for a normal exit before SIGKILL. The waitpid
  // that succeeds also reaps the child, so no zombie remains.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string ReferenceServer::Log() const {
  std::ifstream in(logFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ReferenceServer::Answer ReferenceServer::Control(const std::string& path, const std::string& body) const {
  if (url_.empty()) return {};
  vx::HttpRequest request;
  request.url = url_ + "_control/" + path;
  // The body alone selects the method, so a command without arguments must still pass "{}" to be
  // sent as POST.
  request.method = body.empty() ? vx::HttpRequest::Method::kGet : vx::HttpRequest::Method::kPost;
  request.body.assign(body.begin(), body.end());
  vx::HttpOptions options;
  options.caFile = CaFile();  // only read for an https address
  vx::CurlHttpBackend backend;
  const vx::HttpResponse response = backend.Perform(request, options);
  return {response.responseCode, std::string(response.body.begin(), response.body.end())};
}

bool ReferenceServer::ArmFault(const std::string& rules) const {
  return Control("faults", rules).code == 200;
}

bool ReferenceServer::ClearFaults() const {
  return Control("faults/clear", "{}").code == 200;
}

bool ReferenceServer::Reset() const {
  return Control("reset", "{}").code == 200;
}

rapidjson::Document ReferenceServer::Profile(const std::string& query) const {
  rapidjson::Document document;
  const Answer answer = Control("profile?" + query);
  // Parsed only on 200; otherwise the document keeps its initial null value, which callers can
  // test with IsObject.
  if (answer.code == 200) document.Parse(answer.body.c_str());
  return document;
}

bool ReferenceServer::PutProfile(const std::string& members) const {
  return Control("profile", members).code == 200;
}

rapidjson::Document ReferenceServer::Requests(int sid) const {
  rapidjson::Document document;
  // Service id 0 means no filter, while 10262 asks for "requests?sid=10262".
  const Answer answer = Control(sid == 0 ? "requests" : "requests?sid=" + std::to_string(sid));
  if (answer.code == 200) document.Parse(answer.body.c_str());
  return document;
}
