#!/usr/bin/python3
"""Takes the look check's screenshots in the game's window, by real key presses (xdotool):

    xvfb-run -a -s "-screen 0 2200x2200x24" tools/lookcheck/shoot.py build/quillmere OUT_PREFIX \\
        [--seed 6] [--width 540 --height 960]

OUT_PREFIX-states.png: the first ball marked, a wrong mark still flashing beside it with the
focus ring on it, the daubed centre, the first calls on the board; OUT_PREFIX-states.json names
those cells. OUT_PREFIX-badclaim.png: a moment after a claim without a line."""
import argparse
import json
import subprocess
import sys
import tempfile
import time

COUNTDOWN_S = 3.7  # the card-count pick to Go: 3 x 0.9 s, the go sound and its delay


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("out")
    parser.add_argument("--seed", default="6")
    parser.add_argument("--width", default="540")
    parser.add_argument("--height", default="960")
    args = parser.parse_args()

    draws = json.loads(subprocess.run([args.game, "draws", "--seed", args.seed], check=True,
                                      capture_output=True, text=True).stdout)
    card = draws["card"]
    where = {card[r][c]: (r, c) for r in range(5) for c in range(5) if (r, c) != (2, 2)}
    first = draws["balls"][0][1]
    if first not in where:
        sys.exit("the first ball of seed %s is not on its card: pick another seed" % args.seed)
    early = {number for _, number in draws["balls"][:4]}
    good = where[first]
    # A neighbour of the good cell that the first calls do not reach: the wrong mark.
    wrong = next((r, c) for r, c in ((good[0], good[1] + 1), (good[0], good[1] - 1),
                                     (good[0] + 1, good[1]), (good[0] - 1, good[1]))
                 if 0 <= r < 5 and 0 <= c < 5 and (r, c) != (2, 2) and card[r][c] not in early)
    unmarked = next((r, c) for r in range(5) for c in range(5)
                    if (r, c) not in (good, wrong, (2, 2)) and card[r][c] not in early)

    log = tempfile.NamedTemporaryFile("w+", suffix=".log")
    game = subprocess.Popen([args.game, "--memory-prefs", "--seed", args.seed, "--width",
                             args.width, "--height", args.height, "--scene", "PlumoraScene"],
                            stdout=log, stderr=subprocess.STDOUT)
    try:
        win = None
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--name", "^Quillmere$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                win = found[0]
                break
            time.sleep(0.1)
        if win is None:
            sys.exit("no game window")
        subprocess.run(["xdotool", "windowfocus", "--sync", win])

        def key(*names):
            for n in names:
                subprocess.run(["xdotool", "key", n], check=True)
                time.sleep(0.05)

        def log_text():
            log.flush()
            with open(log.name) as f:
                return f.read()

        def shot(name):
            subprocess.run(["import", "-window", win, "%s-%s.png" % (args.out, name)], check=True)

        time.sleep(1.5)
        key("Tab", "Return")  # a fresh store: the first match's tutorial
        while "One Card Selected" not in log_text():
            time.sleep(0.05)
        time.sleep(COUNTDOWN_S + 6.8)  # Go, and three balls at rest in the tube

        at = [2, 2]
        key("Left")  # shows the ring on the centre

        def move_to(r, c):
            while at[0] < r:
                key("Down")
                at[0] += 1
            while at[0] > r:
                key("Up")
                at[0] -= 1
            while at[1] < c:
                key("Right")
                at[1] += 1
            while at[1] > c:
                key("Left")
                at[1] -= 1

        move_to(*good)
        key("space")
        time.sleep(0.5)  # the mark's pop settles
        move_to(*wrong)
        key("space")
        time.sleep(0.15)  # past the tap's pressed colour, inside the 0.4 s wrong look
        shot("states")
        time.sleep(1.5)
        key("b")
        time.sleep(0.12)
        shot("badclaim")
        with open(args.out + "-states.json", "w") as f:
            json.dump({"marked": good, "wrong": wrong, "unmarked": unmarked, "seed": args.seed},
                      f)
    finally:
        game.terminate()
        game.wait(timeout=10)
    with open(log.name) as f:
        text = f.read()
    print("wrong marks: %d, bad claims: %d" % (text.count("OOOOPS"), text.count("Bad Bingo")))


if __name__ == "__main__":
    main()
