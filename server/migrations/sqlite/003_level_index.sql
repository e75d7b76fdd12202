-- Opponents are drawn level by level from a random place in the order of arrival, and the
-- nearest levels found from either side, each by a short walk of this index.
CREATE INDEX players_lv_seq ON players(lv, seq);
DROP INDEX players_lv;
-- The newest player's number, where a random place is drawn from.
CREATE INDEX players_by_seq ON players(seq);
