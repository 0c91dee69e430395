"""A large niconico download for the download benchmark, served at full speed.

Main host (QUIRVEL_HOST_NICO), for video ids beginning with "bench":
  /watch/bench<n>              the watch page with its title
  /thumb_watch/bench<n>        the embeddable player page with a play key
  /thumb_watch/bench<n>/<key>  the player's answer: the media address, the media cookie
  /bench/media?v=bench<n>.1    BENCH_SIZE bytes of FLV (the FLV clip repeated), in one
                               go; the same bytes with or without the media cookie, so
                               that plain curl can fetch them too
"""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _clips  # noqa: E402

BENCH_SIZE = 96 << 20
MEDIA_COOKIE = "nicohistory"
_media = []


def media_bytes():
    if not _media:
        clip = _clips.clip("flv")
        _media.append((clip * (BENCH_SIZE // len(clip) + 1))[:BENCH_SIZE])
    return _media[0]


def register(app):
    host = app.host("NICO")

    def watch(req):
        video_id = req.path[len("/watch/"):]
        req.send("<html><head><meta charset=\"utf-8\"><title>Bench media %s</title></head>\n"
                 "<body></body></html>\n" % video_id)

    def thumb_watch(req):
        parts = req.path[len("/thumb_watch/"):].split("/")
        video_id = parts[0]
        if len(parts) == 1:
            req.send("<html><body><script>\nvar Embed = {\n\tthumbPlayKey: 'pk-%s',\n};\n</script></body></html>\n"
                     % video_id)
            return
        url = "http://%s/bench/media?v=%s.1" % (host, video_id)
        req.send("thread_id=1&url=%s&done=true" % urllib.parse.quote(url, safe=""), content_type="text/plain",
                 cookies={MEDIA_COOKIE: video_id + "%3A1"})

    def media(req):
        data = media_bytes()
        req.send(data, content_type=_clips.CONTENT_TYPES["flv"])
        req.log(sent=len(data))

    app.route(host, "/watch/bench", watch)
    app.route(host, "/thumb_watch/bench", thumb_watch)
    app.route(host, "/bench/media", media)
