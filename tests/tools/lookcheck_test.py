#!/usr/bin/python3
"""The look check's measurements on known colours and a drawn patch."""
import os
import sys
import unittest

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "lookcheck"))
import colour  # noqa: E402
import lookcheck  # noqa: E402


class ColourTest(unittest.TestCase):
    def test_ciede2000_matches_sharmas_published_pairs(self):
        # Sharma, Wu and Dalal (2005), pairs 1, 17 and 25 of their test data.
        for lab1, lab2, expected in (
                ((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
                ((50.0, 2.5, 0.0), (73.0, 25.0, -18.0), 27.1492),
                ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644)):
            with self.subTest(lab1=lab1):
                self.assertAlmostEqual(colour.delta_e2000(lab1, lab2), expected, places=4)

    def test_wcag_contrast_of_black_white_and_a_middle_grey(self):
        self.assertAlmostEqual(colour.contrast((0, 0, 0), (255, 255, 255)), 21.0, places=6)
        self.assertAlmostEqual(colour.contrast((119, 119, 119), (255, 255, 255)), 4.48, places=2)

    def test_simulations_keep_greys_and_merge_red_with_green(self):
        for vision in ("deuteranopia", "protanopia"):
            with self.subTest(vision=vision):
                grey = colour.simulate((128, 128, 128), vision)
                self.assertTrue(np.allclose(grey, 128, atol=1.5))
                # Red and green, far apart in normal vision, come close.
                normal = colour.distance((200, 60, 40), (90, 140, 40), "normal")
                seen = colour.distance((200, 60, 40), (90, 140, 40), vision)
                self.assertLess(seen, normal / 2)


class MeasureTest(unittest.TestCase):
    def patch(self, ink, behind, size=40):
        image = Image.new("RGB", (120, 80), behind)
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", size)
        ImageDraw.Draw(image).text((10, 10), "B7", fill=ink, font=font)
        return np.asarray(image, dtype=float)

    def test_text_and_background_are_told_apart_either_way_round(self):
        for ink, behind in (((255, 255, 255), (203, 49, 105)), ((27, 30, 43), (246, 171, 0))):
            with self.subTest(ink=ink):
                text, bg, ratio, height = lookcheck.measure_text(self.patch(ink, behind))
                self.assertTrue(np.allclose(text, ink, atol=6), text)
                self.assertTrue(np.allclose(bg, behind, atol=1), bg)
                self.assertAlmostEqual(ratio, colour.contrast(ink, behind), delta=0.15)
                self.assertTrue(27 <= height <= 31, height)  # the cap height of a 40 px font

    def test_an_empty_patch_has_no_text(self):
        _, _, ratio, height = lookcheck.measure_text(np.full((20, 20, 3), 90.0))
        self.assertEqual((ratio, height), (1.0, 0))


if __name__ == "__main__":
    unittest.main()
