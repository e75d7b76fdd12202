# Sourced by the whole-game benchmarks: start_server DIR starts the reference game server on
# 127.0.0.1 with its data in DIR and sets SERVER_URL; it is stopped when the script exits.
start_server() {
  local dir=$1
  mkdir -p "$dir"
  python3 server/vxserver.py --host 127.0.0.1 --port 0 --data "$dir" >"$dir/listening.txt" 2>"$dir/server.log" &
  SERVER_PID=$!
  trap 'kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true' EXIT
  SERVER_URL=""
  for _ in $(seq 1 200); do
    local line
    line=$(head -n 1 "$dir/listening.txt" 2>/dev/null || true)
    case "$line" in
      "listening on "*) SERVER_URL="${line#listening on }"; return 0 ;;
    esac
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the reference server did not start (see $dir/server.log)" >&2
  return 1
}
