#!/usr/bin/python3
# Writes the image fixtures of the kit's reader tests with encoders that have nothing to
# do with ours: Pillow (python3-pil) and ImageMagick 6 (`convert`). Run it from this
# folder; neither tool is needed to build or test. See README.md for what each file is.
import subprocess
from PIL import Image

CONVERT = "/usr/bin/convert"

# colour.png: 13 x 7 (an odd width, so rows need padding), 16 distinct colours, with pure
# white, near-whites and the whitening thresholds (200,129,129) and (200,128,255).
COLOURS = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 128, 0), (0, 0, 255), (200, 129, 129),
           (200, 128, 255), (129, 129, 129), (128, 200, 200), (255, 255, 0), (17, 34, 51),
           (250, 250, 250), (254, 255, 255), (0, 255, 255), (100, 100, 100), (255, 0, 255)]
colour = Image.new("RGB", (13, 7))
for y in range(7):
    for x in range(13):
        colour.putpixel((x, y), COLOURS[(x * 3 + y * 5) % 16])
colour.save("colour.png")
palette = Image.new("P", (13, 7))
palette.putpalette([c for rgb in COLOURS for c in rgb])
for y in range(7):
    for x in range(13):
        palette.putpixel((x, y), (x * 3 + y * 5) % 16)
grey = colour.convert("L")
grey.save("grey.png")

# mono.png: 21 x 5 black and white.
mono = Image.new("1", (21, 5), 1)
for y in range(5):
    for x in range(21):
        if (x + 2 * y) % 3 == 0 or x == 20:
            mono.putpixel((x, y), 0)
mono.save("mono.png")

# blocks.png: 16 x 16 in flat 8 x 8 blocks, which JPEG keeps almost exactly.
blocks = Image.new("RGB", (16, 16))
for i, rgb in enumerate([(255, 255, 255), (200, 40, 40), (30, 90, 200), (0, 0, 0)]):
    blocks.paste(rgb, ((i % 2) * 8, (i // 2) * 8, (i % 2) * 8 + 8, (i // 2) * 8 + 8))
blocks.save("blocks.png")
blocks.convert("L").save("blocks_grey.png")


def im(*args):
    subprocess.run([CONVERT, *args], check=True)


# TIFF
colour.save("rgb_lzw.tif", compression="tiff_lzw")
palette.save("palette_packbits.tif", compression="packbits")
grey.save("grey_deflate.tif", compression="tiff_adobe_deflate")
mono.save("mono_g4.tif", compression="group4")
# rgba_transparent.tif: colour with its first four columns fully transparent.
rgba = colour.convert("RGBA")
for y in range(7):
    for x in range(4):
        rgba.putpixel((x, y), (0, 0, 0, 0))
rgba.save("rgba_transparent.tif", compression="tiff_lzw")
im("colour.png", "-define", "tiff:tile-geometry=16x16", "-interlace", "plane", "-compress",
   "zip", "rgb_tiled_planar.tif")
im("colour.png", "-depth", "16", "rgb16.tif")
im("mono.png", "-type", "bilevel", "-define", "quantum:polarity=min-is-black", "-compress",
   "fax", "mono_minisblack_g3.tif")
# JPEG
blocks.save("blocks.jpg", quality=100, subsampling=0)
blocks.convert("L").save("blocks_grey.jpg", quality=100)
im("blocks.png", "-quality", "100", "-sampling-factor", "1x1", "-interlace", "plane",
   "blocks_progressive.jpg")
im("blocks.png", "-colorspace", "CMYK", "-quality", "100", "-sampling-factor", "1x1",
   "blocks_cmyk.jpg")
# BMP
mono.save("mono.bmp")
palette.save("palette8.bmp")
colour.save("rgb24.bmp")
colour.convert("RGBA").save("rgba32.bmp")
# ImageMagick's palette reduction stores pure white as (254,255,255); the tests
# allow a difference of 1 for these two.
im("colour.png", "-type", "Palette", "BMP3:palette4.bmp")
im("colour.png", "-type", "Palette", "-compress", "RLE", "BMP3:palette8_rle.bmp")
im("colour.png", "-define", "bmp:format=bmp4", "-alpha", "on", "bitfields32.bmp")
# PCX
mono.save("mono.pcx")
palette.save("palette8.pcx")
colour.save("rgb24.pcx")
# Targa
palette.save("palette8.tga")
grey.save("grey8_rle.tga", compression="tga_rle")
colour.save("rgb24.tga")
colour.save("rgb24_topleft.tga", orientation=1)
colour.convert("RGBA").save("rgba32_rle.tga", compression="tga_rle")
# ImageMagick 6 stores the rows of a 16-bit Targa in the opposite order to the origin it
# declares (Pillow reads this file the same way as we do), so the source goes in flipped.
im("colour.png", "-flip", "-depth", "5", "rgb16.tga")

# Pictures through Qt's readers, each read by its content.
colour.save("colour.gif")
colour.save("colour.webp", lossless=True)
colour.save("colour.ppm")
grey.save("grey.pgm")
mono.save("mono.pbm")
colour.save("png_named.tif", format="PNG")
# Transparency: the first four columns wholly transparent, the next two half.
def transparent(base):
    picture = base.convert("RGBA")
    for y in range(7):
        for x in range(6):
            r, g, b, _ = picture.getpixel((x, y))
            picture.putpixel((x, y), (r, g, b, 0 if x < 4 else 128))
    return picture
rgba_half = transparent(colour)
rgba_half.save("rgba_transparent.png")
rgba_half.save("rgba_transparent.bmp")
rgba_half.save("rgba_transparent.tga")
gif_clear = palette.copy()
gif_clear.info["transparency"] = 0  # index 0 (black) is transparent
gif_clear.save("transparent.gif", transparency=0)
# 16-bit BMP: 5-6-5 bit fields, and 5-5-5 without them.
im("colour.png", "-define", "bmp:subtype=RGB565", "rgb565.bmp")
im("colour.png", "-define", "bmp:subtype=RGB555", "rgb555.bmp")
# EXIF orientation: upright.png as a viewer shows it, stored turned the other way with
# the tag that turns it back (flat 8 x 8 blocks, which JPEG keeps almost exactly).
upright = Image.new("RGB", (24, 16), (255, 255, 255))
for (x, y), rgb in {(0, 0): (200, 40, 40), (16, 0): (30, 90, 200), (0, 8): (0, 0, 0),
                    (8, 8): (40, 160, 40)}.items():
    upright.paste(rgb, (x, y, x + 8, y + 8))
upright.save("upright.png")
for orientation, stored in ((3, Image.ROTATE_180), (6, Image.ROTATE_90), (8, Image.ROTATE_270)):
    exif = Image.Exif()
    exif[0x0112] = orientation
    upright.transpose(stored).save("orientation%d.jpg" % orientation, quality=100,
                                   subsampling=0, exif=exif)
# Resolution: a fax page's 204 x 98 dpi and a 300 dpi scan.
fax = Image.new("1", (204, 98), 1)
for x in range(0, 204, 4):
    fax.putpixel((x, 49), 0)
fax.save("fax_204x98.tif", compression="group3", dpi=(204, 98))
scan = Image.new("L", (300, 150), 255)
scan.paste(0, (0, 0, 150, 75))
scan.save("scan_300dpi.png", dpi=(300, 300))
