// Gzip bodies for the wire on two reused zlib streams.
#include "Service/GzipCodec.h"

#include <zlib.h>

#include <climits>
#include <cstring>

namespace {

// Gzip wrapper around a raw deflate stream with the largest window.
constexpr int kGzipWindowBits = 31;
constexpr int kFastestLevel = 1;
constexpr int kMemoryLevel = 8;

}  // namespace

struct GzipCodec::Streams {
  z_stream deflater{};
  z_stream inflater{};
  bool deflaterReady = false;
  bool inflaterReady = false;

  ~Streams() {
    if (deflaterReady) deflateEnd(&deflater);
    if (inflaterReady) inflateEnd(&inflater);
  }
};

GzipCodec::GzipCodec() : streams_(std::make_unique<Streams>()) {}

GzipCodec::~GzipCodec() = default;

bool GzipCodec::Compress(const char* text, size_t length, unsigned char* out, size_t capacity,
                         size_t& written) {
  written = 0;
  if (length > UINT_MAX || capacity > UINT_MAX) return false;
  std::memset(out, 0, capacity);
  z_stream& stream = streams_->deflater;
  if (!streams_->deflaterReady) {
    stream = z_stream{};
    if (deflateInit2(&stream, kFastestLevel, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      return false;  // tried again with the next body
    }
    streams_->deflaterReady = true;
  } else if (deflateReset(&stream) != Z_OK) {
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text));
  stream.avail_in = static_cast<uInt>(length);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(capacity);
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
    std::memset(out, 0, capacity);
    return false;
  }
  written = capacity - stream.avail_out;
  return true;
}

bool GzipCodec::ResetInflater() {
  z_stream& stream = streams_->inflater;
  if (streams_->inflaterReady) return inflateReset(&stream) == Z_OK;
  stream = z_stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return false;
  streams_->inflaterReady = true;
  return true;
}

bool GzipCodec::Decompress(const unsigned char* data, size_t size, unsigned char* out, size_t capacity,
                           size_t& written) {
  written = 0;
  if (capacity == 0) return false;
  std::memset(out, 0, capacity);
  if (size > UINT_MAX || capacity > UINT_MAX || !ResetInflater()) return false;
  z_stream& stream = streams_->inflater;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(capacity - 1);
  const int status = inflate(&stream, Z_FINISH);
  const size_t produced = capacity - 1 - stream.avail_out;
  // Anything short of the stream's end is a failure: a data, memory or dictionary error, a
  // truncated body, or text that would not leave room for the terminating zero.
  if (status != Z_STREAM_END) {
    std::memset(out, 0, produced);
    return false;
  }
  written = produced;
  return true;
}

bool GzipCodec::InflatedLength(const unsigned char* data, size_t size, size_t limit, size_t& length) {
  length = 0;
  if (size > UINT_MAX || !ResetInflater()) return false;
  z_stream& stream = streams_->inflater;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  unsigned char window[1 << 16];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = window;
    stream.avail_out = sizeof window;
    status = inflate(&stream, Z_NO_FLUSH);
    length += sizeof window - stream.avail_out;
    if (length > limit) return false;
    // No progress with input left means a truncated stream.
    if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
      return false;
  }
  return status == Z_STREAM_END;
}
