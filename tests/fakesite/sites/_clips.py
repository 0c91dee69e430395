"""Real small media for the fake video sites, and the ways a site serves it.

The clips (2.5 s of ffmpeg's test picture with a 440 Hz tone: FLV with Sorenson
video and MP3, MP4 with H.264 and AAC) are made once per server run with ffmpeg and
kept in memory, so the conversion tests can work on the same downloads.
"""

import os
import socket
import subprocess
import tempfile
import threading

_lock = threading.Lock()
_clips = {}

_CODECS = {
    "flv": ["-c:v", "flv", "-q:v", "5", "-c:a", "libmp3lame", "-ar", "22050", "-b:a", "64k"],
    "swf": ["-c:v", "flv", "-q:v", "5", "-c:a", "libmp3lame", "-ar", "22050", "-b:a", "64k"],
    "mp4": ["-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "64k",
            "-movflags", "+faststart"],
}

CONTENT_TYPES = {"flv": "video/x-flv", "mp4": "video/mp4", "swf": "application/x-shockwave-flash"}


def clip(kind):
    """The bytes of a clip: "flv", "mp4", or "swf" (Flash with the FLV clip's streams)."""
    with _lock:
        if kind not in _clips:
            _clips[kind] = _make(kind)
        return _clips[kind]


def _make(kind):
    with tempfile.TemporaryDirectory(prefix="quirvel-clip-") as folder:
        out = os.path.join(folder, "clip." + kind)
        subprocess.run(["ffmpeg", "-v", "error", "-y",
                        "-f", "lavfi", "-i", "testsrc=duration=2.5:size=320x240:rate=15",
                        "-f", "lavfi", "-i", "sine=frequency=440:duration=2.5"]
                       + _CODECS[kind] + ["-shortest", out], check=True, timeout=60)
        with open(out, "rb") as f:
            return f.read()


def serve(req, kind, speed="fast"):
    """Answers with a clip: "fast", "slow" (several seconds, so progress and cancel
    can be watched), "steady" (about two seconds) or "cut" (the full length is
    announced and the connection closes after 40 % of it)."""
    data = clip(kind)
    content_type = CONTENT_TYPES[kind]
    if speed == "slow":
        req.send_media(data, content_type, chunk=4096, delay=0.25)
    elif speed == "steady":
        req.send_media(data, content_type, chunk=4096, delay=0.1)
    elif speed == "cut":
        cut_short(req, data, content_type)
    else:
        req.send_media(data, content_type)


def cut_short(req, data, content_type):
    sent = len(data) * 2 // 5
    req._start(200, content_type, len(data), None, None)
    req._write(data[:sent])
    req._h.close_connection = True
    req.log(cut=sent)


def drop(req):
    """Closes the connection without an answer: curl reports an empty reply."""
    req.log(dropped=True)
    req._h.close_connection = True
    req._h.connection.shutdown(socket.SHUT_RDWR)


def page_of_size(text, size):
    """The text padded with blanks to exactly size bytes."""
    body = text.encode("utf-8")
    return body + b" " * (size - len(body))


ERROR_PAGE = "<html><body><h1>403 Forbidden</h1></body></html>\n"
NOT_FOUND_PAGE = "<html><body><h1>Not Found</h1></body></html>\n"
