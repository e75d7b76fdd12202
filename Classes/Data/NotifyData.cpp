// Reading a notice template row.
#include "Data/NotifyData.h"

#include "Data/JsonRow.h"

// Fills a notice template from its row, narrowing the two integer columns to 32 bits and keeping
// the texts as read.
NotifyData::NotifyData(const JsonRow<NotifyData>& row)
    : NotifyType(static_cast<int32_t>(row.Int<"NotifyType">())),
      NotifyShowType(static_cast<int32_t>(row.Int<"NotifyShowType">())),
      Title(row.String<"Title">()),
      Description(row.String<"Description">()) {}
