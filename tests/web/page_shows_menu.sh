#!/usr/bin/env bash
# The page runs the real game in headless Chromium: served from 127.0.0.1, it starts (the game's
# own log line reaches the console) and draws the menu's welcome panel, seen on a phone-sized
# screenshot (390 x 844 CSS pixels at a pixel ratio of 3).
#   page_shows_menu.sh CHROMIUM SITE_DIR SHOTS_DIR   (the screenshot stays in SHOTS_DIR)
set -uo pipefail
chromium=$1 site=$2 shots=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$shots"
work=$(mktemp -d)
python3 "$here/../../tools/web/serve.py" "$site" 0 >"$work/serve.log" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do grep -q "^Serving" "$work/serve.log" && break; sleep 0.1; done
url=$(sed -n 's/^Serving .* at //p' "$work/serve.log")
[ -n "$url" ] || { echo "the site's server did not start"; exit 1; }

# Virtual time: the page runs its 8 s whatever the machine's load.
timeout 180 "$chromium" --headless=new --no-sandbox --use-angle=swiftshader \
    --enable-unsafe-swiftshader --window-size=390,844 --force-device-scale-factor=3 \
    --virtual-time-budget=8000 --enable-logging=stderr --v=0 \
    --user-data-dir="$work/profile" --screenshot="$shots/menu-390x844.png" "$url" \
    >"$work/chromium.log" 2>&1
grep -o '"[^"]*", source: [^ ]*' "$work/chromium.log" | grep -v "^\"\\s*\"" >"$shots/console.txt"
failed=0
if ! grep -q "The App is launched" "$shots/console.txt"; then
    echo "the game did not start; the page's console said:"
    cat "$shots/console.txt"
    failed=1
fi
if grep -qi "uncaught\|aborted" "$shots/console.txt"; then
    echo "the page stopped with an error:"
    grep -i "uncaught\|aborted" "$shots/console.txt"
    failed=1
fi
# Debian's Python, which has python3-pil.
/usr/bin/python3 - "$shots/menu-390x844.png" <<'PY' || failed=1
import sys
from PIL import Image

shot = Image.open(sys.argv[1]).convert("RGB")
if shot.size != (1170, 2532):
    sys.exit("the screenshot is %dx%d, not 1170x2532 (the pixel ratio did not apply)" % shot.size)
# The welcome panel's title is the game's gold (#FFC233); an empty or failed page has none.
gold = sum(1 for r, g, b in shot.getdata() if r > 230 and 170 < g < 215 and b < 90)
if gold < 2000:
    sys.exit("the menu's welcome title is not on the page (%d gold pixels)" % gold)
print("the menu shows: %d gold pixels of its welcome title" % gold)
PY
if [ "$failed" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit "$failed"
