// Reading a UI text row.
#include "Data/MsgData.h"

#include "Data/JsonRow.h"

MsgData::MsgData(const JsonRow<MsgData>& row)
    : MsgID(static_cast<uint16_t>(row.Int<"MsgID">())), MsgContent(row.String<"MsgContent">()) {}
