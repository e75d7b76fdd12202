// ResultType: the one numeric code of every error and outcome of the game.
#pragma once

enum ResultType : int {
  eResultServerReplyFail = 104,  // handling a server reply failed
  eResultSuccess = 1001,         // server: success
  eResultNetworkLose = 1004,     // no network
  eResultNotLinked = 1005,       // profile not linked (or no network where the call says so)
  eResultServerCode1009 = 1009,
  eResultMaxLevel = 1010,  // nothing left to buy
  eResultNotEnoughMoney = 1011,
  eResultBusy = 1012,  // the same call is still waiting
  eResultNotEnoughDiamond = 1013,
  eResultServerCode1014 = 1014,
  eResultServerCode1015 = 1015,
  eResultMissing = 1021,      // a needed scene or object is missing
  eResultParseTable = 1025,   // parsing a data table or JSON text failed
  eResultKeep = 1026,         // saving, reading or checking a record failed
  eResultParseReply = 1029,   // parsing a server reply failed
  eResultUnsupported = 1031,  // an unsupported value or command
};
