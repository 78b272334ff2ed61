#!/usr/bin/python3
"""The page runs the real game in headless Chromium: served from 127.0.0.1, it starts (the game's
own log line reaches the console) and draws the menu's welcome panel, seen on a phone-sized
screenshot (390 x 844 CSS pixels at a pixel ratio of 3). It waits for both, with deadlines: a
fixed budget of the browser's virtual time showed the menu half drawn on a busy machine.

    page_shows_menu.py CHROMIUM SITE_DIR SHOTS_DIR   (the screenshot stays in SHOTS_DIR)
"""
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
from PIL import Image  # noqa: E402


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    chromium, site, shots = sys.argv[1:]
    os.makedirs(shots, exist_ok=True)
    shot = os.path.join(shots, "menu-390x844.png")
    failed = 0
    server = road.SiteServer(site)
    try:
        with tempfile.TemporaryDirectory(prefix="quillmere-page-") as profile, \
                road.Chromium(chromium, profile) as browser:
            phone = road.RUNS["phone"]
            page = browser.open(server.url, phone["width"], phone["height"], phone["scale"],
                                phone["touch"])
            player = road.Road(page, phone, shots)
            try:
                player.log("The App is launched", 0)
                player.welcome_panel()
                page.screenshot(shot)
                width, height = Image.open(shot).size
                if (width, height) != (1170, 2532):
                    raise road.Failed("the screenshot is %dx%d, not 1170x2532 (the pixel ratio "
                                      "did not apply)" % (width, height))
                print("the menu shows its welcome panel: %s" % shot)
            finally:
                page.pump(0)
                with open(os.path.join(shots, "console.txt"), "w") as out:
                    out.write("\n".join(page.console) + "\n")
    except road.Failed as e:
        print(e)
        failed = 1
    finally:
        server.stop()
    print("%d passed, %d failed" % (1 - failed, failed))
    sys.exit(failed)


if __name__ == "__main__":
    main()
