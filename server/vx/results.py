"""The "Result" values this server puts in a reply envelope."""

SUCCESS = 1
TRY_LATER = 2          # the client drops such a reply without an outcome; sent only as a fault
BAD_CHECK = 3          # the request's check value is not that of (SID, UID)
UNKNOWN_SID = 4
BAD_PARAMETER = 5      # "Parameter" is not a JSON object, or a member is missing or mistyped
UNKNOWN_ACCOUNT = 6    # no stored profile for the identity the call names
KEY_REUSED = 7         # the idempotency key came back with another report; nothing applied
NO_FB_PROFILE = 112    # look-up: this Facebook user has no server profile
