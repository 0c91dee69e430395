"""The maker's update server, serving what the running test put in a folder.

The test names the folder with FakeSite::Set("update_root", path); without one every
request is answered 404. Update host (QUIRVEL_HOST_UPDATE):
  /quirvel/dl/quirvel3-update/?app=...&ver=...&cpu=...   the file "description.xml"
  /quirvel/dl/quirvel3-update/<name>                    the file <name> (rules.txt, the
                                                        manifest, its signature, build files)
A file that is missing is answered 404 with a small error page. Beside <name>, the
folder may hold markers that change how it is served:
  <name>.drop      the connection is closed without an answer
  <name>.hold      the answer waits until the test releases "update/<name>"
  <name>.chunked   sent without its length
  <name>.endless   a body without its length that never ends (no file needed)
  <name>.slow      sent at about 20 KB/s
  <name>.trickle   sent at about 160 B/s
  <name>.stall     the headers and a few bytes, then nothing for 150 s (no file needed)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _clips  # noqa: E402

PREFIX = "/quirvel/dl/quirvel3-update/"
ERROR_PAGE = "<html><body><h1>404 Not Found</h1></body></html>\n"


def register(app):
    def serve(req):
        root = app.settings.get("update_root")
        name = req.path[len(PREFIX):] or "description.xml"
        req.log(update_file=name)
        if not root or "/" in name or name in (".", ".."):
            req.send(ERROR_PAGE, 404)
            return
        path = os.path.join(root, name)
        marked = lambda marker: os.path.isfile(path + "." + marker)
        if marked("drop"):
            _clips.drop(req)
            return
        if marked("hold"):
            req.hold("update/" + name, 60.0)
        if marked("stall"):
            req.stall(150)
            return
        if marked("endless"):
            req.send_endless("application/octet-stream")
            return
        if not os.path.isfile(path):
            req.send(ERROR_PAGE, 404)
            return
        with open(path, "rb") as f:
            data = f.read()
        if marked("chunked"):
            req.send_chunked(data, "application/octet-stream")
        elif marked("slow"):
            req.send_media(data, "application/octet-stream", chunk=2048, delay=0.1)
        elif marked("trickle"):
            req.send_media(data, "application/octet-stream", chunk=16, delay=0.1)
        else:
            req.send(data, content_type="application/octet-stream")

    app.route(app.host("UPDATE"), PREFIX, serve)
