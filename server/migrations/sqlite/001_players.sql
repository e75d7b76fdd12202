-- Accounts, their profiles and the seeded bots; meta remembers the bots' seed.
-- IF NOT EXISTS: databases made before migrations were numbered already hold these tables.
CREATE TABLE IF NOT EXISTS players (
  obj_id TEXT PRIMARY KEY,
  fb_obj_id TEXT NOT NULL DEFAULT '',
  fb_id TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL, own_roles TEXT NOT NULL, role_id INTEGER NOT NULL, skill TEXT NOT NULL,
  lv INTEGER NOT NULL, exp INTEGER NOT NULL, money INTEGER NOT NULL, diamond INTEGER NOT NULL,
  all_games INTEGER NOT NULL, win_games INTEGER NOT NULL, all_qas INTEGER NOT NULL,
  win_qas INTEGER NOT NULL, win_money INTEGER NOT NULL, friends INTEGER NOT NULL,
  buff_score INTEGER NOT NULL, extra TEXT NOT NULL,
  farm_time INTEGER NOT NULL, is_bot INTEGER NOT NULL DEFAULT 0, seq INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS players_fb_obj ON players(fb_obj_id) WHERE fb_obj_id <> '';
CREATE INDEX IF NOT EXISTS players_fb_id ON players(fb_id) WHERE fb_id <> '';
CREATE INDEX IF NOT EXISTS players_lv ON players(lv);
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
