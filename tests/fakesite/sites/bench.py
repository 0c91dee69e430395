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
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _clips  # noqa: E402

BENCH_SIZE = 96 << 20
MEDIA_COOKIE = "nicohistory"
_media = []
_batch_media = []


def media_bytes():
    if not _media:
        clip = _clips.clip("flv")
        _media.append((clip * (BENCH_SIZE // len(clip) + 1))[:BENCH_SIZE])
    return _media[0]


def batch_media_bytes():
    if not _batch_media:
        with tempfile.TemporaryDirectory(prefix="quirvel-batch-") as folder:
            out = os.path.join(folder, "batch.flv")
            subprocess.run(["ffmpeg", "-v", "error", "-y",
                            "-f", "lavfi", "-i", "testsrc2=size=640x480:rate=30,noise=alls=3:allf=t",
                            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "6",
                            "-c:v", "flv", "-q:v", "3", "-c:a", "libmp3lame", "-b:a", "128k", out],
                           check=True, timeout=120)
            with open(out, "rb") as f:
                _batch_media.append(f.read())
    return _batch_media[0]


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
        data = batch_media_bytes() if req.query.get("v", "").startswith("batch") else media_bytes()
        req.send(data, content_type=_clips.CONTENT_TYPES["flv"])
        req.log(sent=len(data))

    app.route(host, "/watch/bench", watch)
    app.route(host, "/thumb_watch/bench", thumb_watch)
    app.route(host, "/watch/batch", watch)
    app.route(host, "/thumb_watch/batch", thumb_watch)
    app.route(host, "/bench/media", media)
