-- Accounts, their profiles and the seeded bots; meta remembers the bots' seed.
CREATE SEQUENCE players_seq;
CREATE TABLE players (
  obj_id TEXT PRIMARY KEY,
  fb_obj_id TEXT NOT NULL DEFAULT '',
  fb_id TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL, own_roles TEXT NOT NULL, role_id BIGINT NOT NULL, skill TEXT NOT NULL,
  lv BIGINT NOT NULL, exp BIGINT NOT NULL, money BIGINT NOT NULL, diamond BIGINT NOT NULL,
  all_games BIGINT NOT NULL, win_games BIGINT NOT NULL, all_qas BIGINT NOT NULL,
  win_qas BIGINT NOT NULL, win_money BIGINT NOT NULL, friends BIGINT NOT NULL,
  buff_score BIGINT NOT NULL, extra TEXT NOT NULL,
  farm_time BIGINT NOT NULL, is_bot INTEGER NOT NULL DEFAULT 0, seq BIGINT NOT NULL);
CREATE UNIQUE INDEX players_fb_obj ON players(fb_obj_id) WHERE fb_obj_id <> '';
CREATE INDEX players_fb_id ON players(fb_id) WHERE fb_id <> '';
CREATE INDEX players_lv ON players(lv);
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
