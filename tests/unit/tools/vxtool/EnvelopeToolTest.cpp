// vxtool envelope: a body it encodes is accepted by the reference server, and it tells the
// direction of a check value when it decodes the request, the server's reply or a forgery.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/net/curl/CurlHttpBackend.h"
#include "Service/GzipCodec.h"
#include "support/ReferenceServer.h"
#include "support/TempDir.h"

namespace {

// The status is -1 when the pipe could not be opened or the command was ended by a signal; no exit
// code has that value.
struct ToolRun {
  int status = -1;
  std::string out;  // standard output and standard error together
};

ToolRun Tool(const std::string& arguments) {
  ToolRun run;
  const std::string command = std::string(VX_BIN_DIR) + "/vxtool envelope " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  // The pipe is read to its end before pclose, because closing it early could cut off a tool that
  // is still writing. Appending by count keeps zero bytes and short reads intact.
  char chunk[512];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EnvelopeTool, EncodesWhatTheServerAcceptsAndTellsTheDirectionOfCheckValues) {
  ReferenceServer server;
  ASSERT_TRUE(server.IsRunning()) << server.Log();
  TempDir dir;
  // The call leaves out PlayerID and CheckValue; the encoder adds them, as the decoded text below
  // shows. The unnamed stream closes at the end of the statement, so the file is complete before
  // the tool reads it.
  std::ofstream(dir.File("call.json"))
      << R"({"SID":10262,"UID":5,"Parameter":{"FBObjID":"","MinLV":0,"MaxLV":3,"Num":1}})";
  // The redirection comes before the 2>&1 that Tool appends, so both streams go into call.gz and
  // the run's out stays empty.
  ASSERT_EQ(Tool("encode " + dir.File("call.json") + " > " + dir.File("call.gz")).status, 0);
  const std::string body = Slurp(dir.File("call.gz"));

  const ToolRun request = Tool("decode " + dir.File("call.gz"));
  EXPECT_EQ(request.status, 0);
  EXPECT_NE(request.out.find(R"("SID":10262,"UID":5,"PlayerID":0,"CheckValue":)"), std::string::npos);
  EXPECT_NE(request.out.find("right for a request"), std::string::npos) << request.out;

  vx::HttpRequest post;
  post.method = vx::HttpRequest::Method::kPost;
  post.url = server.Url();
  post.body.assign(body.begin(), body.end());
  vx::CurlHttpBackend backend;
  const vx::HttpResponse response = backend.Perform(post, vx::HttpOptions{});
  ASSERT_TRUE(response.succeeded) << response.error;
  std::ofstream(dir.File("reply.gz"), std::ios::binary)
      .write(reinterpret_cast<const char*>(response.body.data()),
             static_cast<std::streamsize>(response.body.size()));
  const ToolRun reply = Tool("decode " + dir.File("reply.gz"));
  EXPECT_EQ(reply.status, 0);
  EXPECT_NE(reply.out.find(R"("Result":1)"), std::string::npos) << reply.out;
  EXPECT_NE(reply.out.find("right for a reply"), std::string::npos) << reply.out;

  struct Case {
    const char* name;
    std::string body;
    const char* says;
  };
  const std::string wrong = R"({"SID":10262,"UID":5,"PlayerID":0,"CheckValue":1,"Parameter":""})";
  // The buffer is larger than the 64 characters to compress, and the codec reports the length it
  // used in size. The resize then drops the unused zero bytes, which would otherwise follow the
  // stream in the file.
  std::string forged(256, '\0');
  size_t size = 0;
  GzipCodec codec;
  ASSERT_TRUE(codec.Compress(wrong.data(), wrong.size(), reinterpret_cast<unsigned char*>(forged.data()),
                             forged.size(), size));
  forged.resize(size);
  // A gzip stream ends with 8 bytes of checksum and length, so dropping 9 also cuts into the
  // compressed data.
  const Case failures[] = {
      {"forged", forged, "wrong for a request and for a reply"},
      {"not gzip", "plain text", "not one complete gzip stream"},
      {"truncated", forged.substr(0, forged.size() - 9), "not one complete gzip stream"}};
  for (const Case& c : failures) {
    // Opening for output empties the file, so a shorter body leaves no tail of the one before.
    std::ofstream(dir.File("bad.gz"), std::ios::binary) << c.body;
    const ToolRun run = Tool("decode " + dir.File("bad.gz"));
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.name << ": " << run.out;
  }
  // A missing argument gives status 2; a path that cannot be read gives 1, like a body that fails
  // to decode.
  EXPECT_EQ(Tool("decode").status, 2);
  const ToolRun folder = Tool("decode " + dir.Path());
  EXPECT_EQ(folder.status, 1) << "a folder is no body to decode";
  EXPECT_NE(folder.out.find("cannot read"), std::string::npos) << folder.out;

  // A reply longer than the game reads is still shown whole, with a note.
  const std::string longReply =
      R"({"SID":10262,"UID":5,"CheckValue":1,"Parameter":")" + std::string(200000, 'x') + "\"}";
  std::string big(longReply.size(), '\0');
  ASSERT_TRUE(codec.Compress(longReply.data(), longReply.size(), reinterpret_cast<unsigned char*>(big.data()),
                             big.size(), size));
  big.resize(size);
  std::ofstream(dir.File("long.gz"), std::ios::binary) << big;
  const ToolRun shown = Tool("decode " + dir.File("long.gz"));
  // The 200051 bytes are 49 before the filler, 200000 of filler and 2 that close the JSON. A
  // failure prints only the first 200 characters.
  EXPECT_NE(shown.out.find("note: 200051 bytes of text"), std::string::npos) << shown.out.substr(0, 200);
  EXPECT_NE(shown.out.find(std::string(200000, 'x') + "\"}"), std::string::npos);
}

}  // namespace
