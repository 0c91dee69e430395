"""niconico as a download sees it; each scenario is chosen by the video id.

Main host (QUIRVEL_HOST_NICO):
  /watch/<id>              the watch page with its title (and the site's title suffix)
  /thumb_watch/<id>        the embeddable player page, with a play key unless the scenario has none
  /thumb_watch/<id>/<key>  the player's answer (getflv form); sets the media cookie
  /api/getflv?v=<id>       the getflv answer; needs the login cookie; sets the media cookie
  /smile?v=|m=|s=<id>.1    the media (FLV, MP4, Flash); needs the media cookie, else an error page
Secure host (QUIRVEL_HOST_NICO_SECURE):
  /secure/login            POST mail=...&password=...; the login cookie for a known account.
                           A mail beginning with "hold" waits for FakeSite::Release("nico-login").

Scenarios:
  sm100 play key, FLV            sm101 no play key (login route), FLV
  sm102 play key, MP4 (?m=)      sm103 play key, Flash (?s=)
  sm104 answer without url       sm105 url that is no web address (file:)
  sm106 media is an error page   sm107 FLV served slowly (progress, cancel)
  sm108 transfer cut short       sm109 watch page: connection dropped
  sm110 title with characters a file name cannot hold
  sm111 empty title              sm112 title "."
  sm113 media is a 9999-byte page that says "Found"   sm114 the same page at 10000 bytes
  sm115 FLV served in about two seconds
  sm116, sm117 two videos with the same title
Any other id behaves as sm100.
"""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _clips  # noqa: E402

ACCOUNTS = {"viewer@example.test": "s3cret pw", "hold@example.test": "s3cret pw"}
LOGIN_COOKIE = "user_session"
MEDIA_COOKIE = "nicohistory"
TITLE_SUFFIX = "\u2010ニコニコ動画(9)"

DEFAULT = {"key": True, "media": "v", "speed": "fast", "title": None}
SCENARIOS = {
    "sm101": {"key": False},
    "sm102": {"media": "m"},
    "sm103": {"media": "s"},
    "sm104": {"media": None},
    "sm105": {"media": "file"},
    "sm106": {"speed": "error"},
    "sm107": {"speed": "slow"},
    "sm108": {"speed": "cut"},
    "sm109": {"watch": "drop"},
    "sm110": {"title": "a/b: c?"},
    "sm111": {"title": ""},
    "sm112": {"title": "."},
    "sm113": {"page": 9999},
    "sm114": {"page": 10000},
    "sm115": {"speed": "steady"},
    "sm116": {"title": "Twin clip"},
    "sm117": {"title": "Twin clip"},
}
KINDS = {"v": "flv", "m": "mp4", "s": "swf"}


def scenario(video_id):
    s = dict(DEFAULT)
    s.update(SCENARIOS.get(video_id, {}))
    return s


def register(app):
    host, secure = app.host("NICO"), app.host("NICO_SECURE")

    def flv_answer(video_id):
        s = scenario(video_id)
        if s["media"] is None:
            return "thread_id=1&l=150&closed=1&done=true"
        if s["media"] == "file":
            url = "file:///etc/passwd"
        else:
            url = "http://%s/smile?%s=%s.1" % (host, s["media"], video_id)
        return "thread_id=1&l=150&url=%s&link=http%%3A%%2F%%2F%s%%2F&done=true" % (
            urllib.parse.quote(url, safe=""), host)

    def media_cookie(video_id):
        return {MEDIA_COOKIE: video_id + "%3A1"}

    def watch(req):
        video_id = req.path[len("/watch/"):]
        s = scenario(video_id)
        if s.get("watch") == "drop":
            _clips.drop(req)
            return
        title = "Nico clip " + video_id if s["title"] is None else s["title"]
        cookies = media_cookie(video_id) if LOGIN_COOKIE in req.cookies else None
        req.log(video=video_id, dmm=req.cookies.get("DMM_R18", ""))
        req.send("<html><head><meta charset=\"utf-8\"><title>%s%s</title></head>\n"
                 "<body><h1>%s</h1></body></html>\n" % (title, TITLE_SUFFIX, title), cookies=cookies)

    def thumb_watch(req):
        parts = req.path[len("/thumb_watch/"):].split("/")
        video_id = parts[0]
        key = "pk-" + video_id
        if len(parts) == 1:
            line = "\tthumbPlayKey: '%s',\n" % key if scenario(video_id)["key"] else ""
            req.send("<html><body><script>\nvar Embed = {\n\tthumbWatchId: '%s',\n%s\tthumbWidth: 312\n};\n"
                     "</script></body></html>\n" % (video_id, line))
        elif parts[1] == key and scenario(video_id)["key"]:
            req.send(flv_answer(video_id), content_type="text/plain", cookies=media_cookie(video_id))
        else:
            req.send("closed=1&done=true", content_type="text/plain")

    def getflv(req):
        video_id = req.query.get("v", "")
        if LOGIN_COOKIE not in req.cookies:
            req.send("closed=1&done=true", content_type="text/plain")
            return
        req.send(flv_answer(video_id), content_type="text/plain", cookies=media_cookie(video_id))

    def smile(req):
        kind_key, value = next(iter(req.query.items()), ("", ""))
        video_id = value.rsplit(".", 1)[0]
        s = scenario(video_id)
        if req.cookies.get(MEDIA_COOKIE) != video_id + "%3A1" or s["speed"] == "error":
            req.send(_clips.ERROR_PAGE, 403)
            return
        if "page" in s:
            req.send(_clips.page_of_size("<p>Moved: the video was Found elsewhere.</p>", s["page"]))
            return
        _clips.serve(req, KINDS.get(kind_key, "flv"), s["speed"])

    def login(req):
        mail, password = req.form.get("mail", ""), req.form.get("password", "")
        if mail.startswith("hold"):
            req.hold("nico-login")
        if ACCOUNTS.get(mail) == password:
            req.log(login="ok")
            # for the whole site, as the watch page and getflv are on another host
            domain = host.split(".", 1)[-1]
            req.redirect("http://%s/" % host,
                         cookies={LOGIN_COOKIE: "session-%s; Domain=.%s" % (mail.split("@")[0], domain)})
        else:
            req.log(login="failed")
            req.redirect("https://%s/secure/login_form?message=cant_login" % secure)

    app.route(host, "/watch/", watch)
    app.route(host, "/thumb_watch/", thumb_watch)
    app.route(host, "/api/getflv", getflv)
    app.route(host, "/smile", smile)
    app.route(secure, "/secure/login", login)
