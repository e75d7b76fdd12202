// Fuzz target of the outbox file's reader: any bytes decode to the reports before the first
// damage, never more than the file's bounds allow, and what decodes encodes back to a file that
// decodes to the same reports.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Service/ServiceOutbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ServiceOutbox::Contents contents;
  const ServiceOutbox::Status status = ServiceOutbox::Decode(data, size, contents);
  if (contents.entries.size() > ServiceOutbox::kMaxEntries) __builtin_trap();
  for (const ServiceOutbox::Entry& entry : contents.entries)
    if (entry.body.size() > ServiceOutbox::kMaxBody || entry.number >= contents.nextNumber) __builtin_trap();
  if (status == ServiceOutbox::Status::kOk || !contents.installId.empty()) {
    const std::vector<uint8_t> bytes = ServiceOutbox::Encode(contents);
    ServiceOutbox::Contents again;
    if (ServiceOutbox::Decode(bytes.data(), bytes.size(), again) != ServiceOutbox::Status::kOk)
      __builtin_trap();
    if (again.installId != contents.installId || again.nextNumber != contents.nextNumber ||
        again.entries.size() != contents.entries.size())
      __builtin_trap();
    for (size_t i = 0; i < again.entries.size(); ++i) {
      const ServiceOutbox::Entry& a = again.entries[i];
      const ServiceOutbox::Entry& b = contents.entries[i];
      if (a.number != b.number || a.sid != b.sid || a.uid != b.uid || a.body != b.body) __builtin_trap();
    }
  }
  return 0;
}
