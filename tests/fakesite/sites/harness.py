"""Plain pages on the maker's web host for tests of the harness and the HTTP client.

  /harness/echo         answers with the request as JSON (method, body, cookies, agent, referer)
  /harness/cookie       sets the cookie "harness=<value of ?value>"
  /harness/redirect     redirects to /harness/echo
  /harness/hold         holds the answer until the test releases ?name (FakeSite::Release)
  /harness/media        ?size bytes (default 1 MiB), served slowly
  /harness/chunked      a page of ?size bytes sent without its length
  /harness/endless      a page without its length that never ends
  /harness/stall        headers and the start of a page, then nothing for ?seconds (default 150)
"""

import json


def echo(req):
    req.send(json.dumps({
        "method": req.method, "host": req.host, "path": req.path, "query": req.query_string,
        "body": req.text, "cookies": req.cookie_header, "agent": req.headers.get("User-Agent", ""),
        "referer": req.headers.get("Referer", ""), "proxy": req.proxied, "https": req.https,
    }), content_type="application/json")


def cookie(req):
    req.send("cookie set\n", content_type="text/plain", cookies={"harness": req.query.get("value", "1")})


def redirect(req):
    req.redirect("/harness/echo")


def hold(req):
    released = req.hold(req.query.get("name", "hold"), float(req.query.get("timeout", "30")))
    req.send("released\n" if released else "timed out\n", content_type="text/plain")


def media(req):
    size = min(int(req.query.get("size", str(1 << 20))), 64 << 20)
    req.send_media((bytes(range(251)) * (size // 251 + 1))[:size], "application/octet-stream")


def chunked(req):
    size = min(int(req.query.get("size", "1024")), 64 << 20)
    req.send_chunked(b"a" * size)


def endless(req):
    req.send_endless()


def stall(req):
    req.stall(float(req.query.get("seconds", "150")))


def register(app):
    host = app.host("MAKER")
    for path, handler in (("/harness/echo", echo), ("/harness/cookie", cookie),
                          ("/harness/redirect", redirect), ("/harness/hold", hold),
                          ("/harness/media", media), ("/harness/chunked", chunked),
                          ("/harness/endless", endless), ("/harness/stall", stall)):
        app.route(host, path, handler)
