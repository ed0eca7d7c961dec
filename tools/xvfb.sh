# Starts and stops a private Xvfb server. Source it, then call xvfb_start (exports DISPLAY) and
# xvfb_stop (safe to call twice, or when nothing was started). Used by tools/test.

xvfb_pid=""
xvfb_log=""

# Takes the first free display from :99 up. Another run may claim the same number at the same moment:
# when the lock file names another live server, ours has lost (Xvfb would wait, then give up), so we
# stop it and try the next number. Ours is ready when its socket exists and the lock names it.
xvfb_start() {
  local n i lock_pid lost
  command -v Xvfb >/dev/null 2>&1 || { echo "xvfb: Xvfb not found (package xvfb)" >&2; return 1; }
  xvfb_log="$(mktemp "${TMPDIR:-/tmp}/soulgate-xvfb.XXXXXX")"
  for ((n = 99; n < 200; n++)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$xvfb_log" 2>&1 &
    xvfb_pid=$!
    lost=""
    for ((i = 0; i < 100; i++)); do  # up to about 10 s
      kill -0 "$xvfb_pid" 2>/dev/null || { lost=died; break; }
      lock_pid="$(tr -dc 0-9 2>/dev/null </tmp/.X$n-lock || true)"
      if [[ "$lock_pid" == "$xvfb_pid" && -S /tmp/.X11-unix/X$n ]]; then
        export DISPLAY=":$n"
        return 0
      fi
      if [[ -n "$lock_pid" && "$lock_pid" != "$xvfb_pid" ]] && kill -0 "$lock_pid" 2>/dev/null; then
        lost=taken
        break
      fi
      sleep 0.1
    done
    if [[ -z "$lost" ]]; then
      echo "xvfb: Xvfb on :$n did not answer within 10 s:" >&2
      cat "$xvfb_log" >&2
      xvfb_stop
      return 1
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  echo "xvfb: no free display between :99 and :199. Last Xvfb output:" >&2
  cat "$xvfb_log" >&2
  xvfb_stop
  return 1
}

xvfb_stop() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
  if [[ -n "$xvfb_log" ]]; then
    rm -f "$xvfb_log"
    xvfb_log=""
  fi
}
