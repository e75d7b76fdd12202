// GzipCodec: the wire's gzip compression and decompression with zlib. The two zlib streams are
// made once and reset for every body, since setting one up costs far more than compressing a
// typical call.
#pragma once

#include <cstddef>
#include <memory>

class GzipCodec {
 public:
  GzipCodec();
  ~GzipCodec();
  GzipCodec(const GzipCodec&) = delete;
  GzipCodec& operator=(const GzipCodec&) = delete;

  // One gzip stream at level 1 (deflate method, zlib window bits 31, memory level 8, default
  // strategy) made in a single call into `out`, which is cleared first. False when the
  // compressor fails or the stream does not fit.
  bool Compress(const char* text, size_t length, unsigned char* out, size_t capacity, size_t& written);

  // Inflates one complete gzip stream into `out`, which is cleared first and keeps at least one
  // zero after the text, so at most capacity - 1 bytes are produced. False on any zlib error,
  // a truncated stream or more text than fits. Bytes after the end of the stream are ignored.
  bool Decompress(const unsigned char* data, size_t size, unsigned char* out, size_t capacity,
                  size_t& written);

  // The length of the text one complete gzip stream inflates to, found without keeping it: for
  // callers that size their buffer to the text. False on the errors Decompress fails on, or
  // when the text is longer than `limit`.
  bool InflatedLength(const unsigned char* data, size_t size, size_t limit, size_t& length);

 private:
  bool ResetInflater();

  struct Streams;
  std::unique_ptr<Streams> streams_;
};
