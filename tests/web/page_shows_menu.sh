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

# Real time, up to the page's "started" line and a few seconds of the menu's opening: virtual
# time runs on through the page's waits for the browser's storage, so it cannot time them.
timeout 300 python3 - "$here/../../tools/web" "$chromium" "$url" "$shots" "$work/profile" \
    >"$shots/console.txt" 2>"$work/chromium.log" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from cdp import Chromium
chromium, url, shots, profile = sys.argv[2:]
with Chromium(chromium, profile) as browser:
    page = browser.open(url, width=390, height=844, scale=3, touch=True)
    try:
        page.wait_for_console(r"\[page\] started", 150)
        page.pump(5)
    except TimeoutError:
        pass
    page.screenshot(shots + "/menu-390x844.png")
    print("\n".join(page.console))
PY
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
