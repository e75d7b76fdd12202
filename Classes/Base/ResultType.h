// ResultType: the one numeric code of every error and outcome of the game.
#pragma once

enum ResultType : int {
  eResultServerReplyFail = 104,      // handling a server reply failed
  eResultSuccess = 1001,             // server: success
  eResultNetworkLose = 1004,         // no network
  eResultNotLinked = 1005,           // profile not linked (or no network where the call says so)
  eResultNoticeNotAvailable = 1006,  // notice-only
  eResultServerFail = 1009,          // the server refused the call, or its reply could not be read
  eResultRefused = 1010,             // the profile refused the change (nothing to change)
  eResultNotEnoughMoney = 1011,      // not enough coins or diamonds
  eResultGuardFail = 1012,           // the profile's in-memory guard check failed
  eResultLevelTooLow = 1013,         // the player's level is too low
  eResultLoggedIn = 1014,            // already logged in
  eResultBoardNoNetwork = 1015,      // notice-only: a board asked for without network
  eResultMissing = 1021,             // a needed scene or object is missing
  eResultParseTable = 1025,          // parsing a data table or JSON text failed
  eResultKeep = 1026,                // saving, reading or checking a record failed
  eResultParseReply = 1029,          // parsing a server reply failed
  eResultUnsupported = 1031,         // an unsupported value or command
};
