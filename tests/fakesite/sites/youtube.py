"""YouTube as a download sees it; each scenario is chosen by the video id.

Main host (QUIRVEL_HOST_YOUTUBE):
  /watch?v=<id>&fmt=<n>    the watch page: token "&t=...%3D&" and "&fmt_map=" with the
                           video's formats, best first (the requested format changes nothing)
  /verify_age?next_url=... POST action_confirm=Confirm: with the login cookie, sets the
                           adult cookie (for the whole domain) and answers the watch page
  /signin?auth=...         the account login's redirect target: sets the login cookie
Bare domain (QUIRVEL_DOMAIN_YOUTUBE):
  /get_video.php?video_id=&t=&fmt=   the media: FLV without fmt, MP4 with 18, 22 or 37;
                           a wrong token or a missing format gives a small error page
Data feed host (QUIRVEL_HOST_YOUTUBE_FEED):
  /feeds/api/videos/<id>   the entry with its title and description

Scenarios:
  ytclip01   token, formats 18          ythd0001   token, formats 22, 18
  ytfull001  token, formats 37, 22, 18
  ytage0001  age confirmation (so is every id beginning with "ytage"): without login no
             token and the confirmation form; with the login and adult cookies the page
             of formats 22, 18
  ytnotok01  no token and nothing that asks for a login
  ytfeed01   the feed entry's connection is dropped
  ytcut001   the media transfer is cut short (curl ends with 18)
Any other id behaves as ytclip01.
"""

import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _clips  # noqa: E402

LOGIN_COOKIE = "LOGIN_INFO"
ADULT_COOKIE = "is_adult"
SIGNIN_AUTH = "ytauth-7"

FORMATS = {"ythd0001": ["22", "18"], "ytfull001": ["37", "22", "18"]}


def age_restricted(video_id):
    return video_id.startswith("ytage")


def token(video_id):
    return "tok" + video_id + "="


def formats(video_id):
    return ["22", "18"] if age_restricted(video_id) else FORMATS.get(video_id, ["18"])


def watch_page(video_id):
    fmt_map = "%2C".join("%s%%2F512000%%2F9%%2F0%%2F115" % f for f in formats(video_id))
    return ("<html><head><title>YouTube - clip %s</title></head><body>\n<script>\n"
            "var swfArgs = \"video_id=%s&fmt_map=%s&t=%s&sk=x\";\n</script></body></html>\n"
            % (video_id, video_id, fmt_map, token(video_id).replace("=", "%3D")))


def confirm_page(video_id):
    return ("<html><body><p>This video may be inappropriate for some users.</p>\n"
            "<form method=\"post\" action=\"/verify_age?next_url=/watch%%3Fv%%3D%s\">\n"
            "<input type=\"hidden\" name=\"action_confirm\" value=\"Confirm\"></form></body></html>\n" % video_id)


def register(app):
    host, domain, feed = app.host("YOUTUBE"), app.hosts["QUIRVEL_DOMAIN_YOUTUBE"], app.host("YOUTUBE_FEED")

    def adult(req):
        return LOGIN_COOKIE in req.cookies and ADULT_COOKIE in req.cookies

    def watch(req):
        video_id = req.query.get("v", "")
        req.log(video=video_id, fmt=req.query.get("fmt", ""))
        if video_id == "ytnotok01":
            req.send("<html><body><p>This video is not available.</p></body></html>\n")
        elif age_restricted(video_id) and not adult(req):
            req.send(confirm_page(video_id))
        else:
            req.send(watch_page(video_id))

    def verify_age(req):
        video_id = req.form.get("next_url", "").rpartition("v=")[2]
        if req.method != "POST" or req.form.get("action_confirm") != "Confirm" or LOGIN_COOKIE not in req.cookies:
            req.send(confirm_page(video_id))
            return
        req.log(confirmed=video_id)
        req.send(watch_page(video_id), cookies={ADULT_COOKIE: "1; Domain=." + domain})

    def signin(req):
        if req.query.get("auth") != SIGNIN_AUTH:
            req.send("<html><body>Sign in failed.</body></html>\n", 403)
            return
        req.send("<html><body>Signed in.</body></html>\n", cookies={LOGIN_COOKIE: "yt-session; Domain=." + domain})

    def get_video(req):
        video_id, fmt = req.query.get("video_id", ""), req.query.get("fmt", "")
        ok = req.query.get("t") == token(video_id) and (not fmt or fmt in formats(video_id))
        if age_restricted(video_id) and not adult(req):
            ok = False
        if not ok:
            req.send(_clips.NOT_FOUND_PAGE, 404)
            return
        _clips.serve(req, "mp4" if fmt else "flv", "cut" if video_id == "ytcut001" else "fast")

    def feed_entry(req):
        video_id = req.path.rpartition("/")[2]
        if video_id == "ytfeed01":
            _clips.drop(req)
            return
        req.send("<?xml version='1.0' encoding='UTF-8'?>\n"
                 "<entry xmlns='http://www.w3.org/2005/Atom' xmlns:media='http://search.yahoo.com/mrss/'>\n"
                 "<id>http://%s/feeds/api/videos/%s</id>\n<title type='text'>YouTube clip %s</title>\n"
                 "<media:group><media:description type='plain'>%s</media:description></media:group>\n"
                 "</entry>\n" % (feed, video_id, video_id, escape("About %s:\nline two" % video_id)),
                 content_type="application/atom+xml; charset=UTF-8")

    app.route(host, "/watch", watch)
    app.route(host, "/verify_age", verify_age)
    app.route(host, "/signin", signin)
    app.route(domain, "/get_video.php", get_video)
    app.route(feed, "/feeds/api/videos/", feed_entry)
