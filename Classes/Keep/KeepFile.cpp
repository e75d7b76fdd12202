// KeepFile: packing and unpacking of the save-file image.
#include "Keep/KeepFile.h"

#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"

// Turns a plain payload into a file image and back. Pack masks the body first and writes the
// header last, because the checksum is taken over the masked bytes. Unpack tests the size, the
// header and the length in that order before it copies anything, then sums and unmasks in one
// pass. XOR with the same positional mask undoes itself, so both directions share one mask rule.
int32_t KeepFile::Mask(uint8_t* payload, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i < size; ++i) {
    payload[i] = static_cast<uint8_t>(payload[i] ^ Mask(i));
    // Only the low 8 bits are kept. A payload of two zero bytes is stored as 0x6B and 0xC0, which
    // add up to 0x12B and give the checksum 0x2B.
    sum = (sum + payload[i]) & 0xFFu;
  }
  return static_cast<int32_t>(sum);
}

std::vector<uint8_t> KeepFile::Pack(const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> file(kHeaderSize + payload.size());
  uint8_t* body = file.data() + kHeaderSize;
  if (!payload.empty()) std::copy(payload.begin(), payload.end(), body);
  const int32_t checksum = Mask(body, payload.size());
  KeepWriter header(file.data(), kHeaderSize);
  header.I32(kVersion);
  header.I32(static_cast<int32_t>(payload.size()));
  header.I32(checksum);
  return file;
}

KeepFile::Status KeepFile::Unpack(const uint8_t* data, size_t size, Image& image) {
  image = Image{};
  if (size > kMaxFileSize) return Status::kTooLarge;
  KeepReader header(data, size);
  if (!header.I32(image.version) || !header.I32(image.length) || !header.I32(image.storedChecksum))
    return Status::kTooShort;
  // In a 20-byte file 8 bytes follow the header: a length of 9 is refused, while 6 passes and
  // leaves 2 trailing bytes.
  if (image.length < 0 || static_cast<size_t>(image.length) > header.Remaining())
    return Status::kLengthRunsPast;
  const size_t n = static_cast<size_t>(image.length);
  image.trailingBytes = header.Remaining() - n;
  const uint8_t* stored = data + kHeaderSize;
  image.payload.assign(stored, stored + n);
  uint32_t sum = 0;
  for (size_t i = 0; i < n; ++i) {
    // The sum takes the stored byte, not the unmasked one, to match what Pack counted.
    sum = (sum + stored[i]) & 0xFFu;
    image.payload[i] = static_cast<uint8_t>(stored[i] ^ Mask(i));
  }
  image.computedChecksum = static_cast<int32_t>(sum);
  return image.computedChecksum == image.storedChecksum ? Status::kOk : Status::kChecksum;
}

const char* KeepFile::Describe(Status status) {
  switch (status) {
    case Status::kOk:
      return "ok";
    case Status::kTooShort:
      return "shorter than the 12-byte header";
    case Status::kTooLarge:
      return "larger than any save file";
    case Status::kLengthRunsPast:
      return "payload length runs past the file";
    case Status::kChecksum:
      return "checksum differs";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}
