"""Result thumbnails for the fake search pages: small real PNG pictures, and a
"thumbnail" that is an HTML page, as a broken image server gives.

  /thumbnails/<id>.png     a 32 x 24 picture whose colour follows the id
  /thumbnails/broken.png   an HTML page (not an image)
"""

import struct
import zlib


def png(width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    row = b"\x00" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def address(host, video_id, broken=False):
    return "http://%s/thumbnails/%s.png" % (host, "broken" if broken else video_id)


def route(app, host):
    def thumbnail(req):
        name = req.path[len("/thumbnails/"):].rsplit(".", 1)[0]
        if name == "broken":
            req.send("<html><body>no picture here</body></html>\n")
            return
        shade = zlib.crc32(name.encode()) & 0xFFFFFF
        req.send(png(32, 24, ((shade >> 16) & 255, (shade >> 8) & 255, shade & 255)), content_type="image/png")

    app.route(host, "/thumbnails/", thumbnail)
