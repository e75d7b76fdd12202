// Reading a preload row.
#include "PreMgr/PreloadData.h"

#include "Data/JsonRow.h"

// Builds a preload row from its named JSON columns, converting the numbers to the 32-bit and 8-bit
// widths of the members.
PreloadData::PreloadData(const JsonRow<PreloadData>& row)
    : Type(static_cast<int32_t>(row.Int<"Type">())),
      Format(static_cast<int32_t>(row.Int<"Format">())),
      Load(static_cast<uint8_t>(row.Int<"Load">())),
      Unload(static_cast<uint8_t>(row.Int<"Unload">())),
      Param1(row.String<"Param1">()),
      Param2(row.String<"Param2">()) {}
