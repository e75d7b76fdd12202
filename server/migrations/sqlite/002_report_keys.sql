-- Idempotency keys of reports with the first reply sent for each.
CREATE TABLE report_keys (
  scope TEXT NOT NULL,
  idem_key TEXT NOT NULL,
  body_digest TEXT NOT NULL,
  reply BLOB NOT NULL,
  created INTEGER NOT NULL,
  PRIMARY KEY (scope, idem_key));
CREATE INDEX report_keys_created ON report_keys(created);
-- The boards sort on these.
CREATE INDEX players_win_games ON players(win_games);
CREATE INDEX players_win_money ON players(win_money);
