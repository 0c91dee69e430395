"""niconico's keyword search, as the search-result page of the site's main host.

  /search/<keyword>?page=<n>&sort=v&order=d   one page of results, most viewed first;
                     needs the login cookie (else a page without results)
  /thumbnails/...    the results' pictures (sites/_thumbs.py)

The keyword (URL-decoded) chooses the scenario:
  n:30,30,12   pages of 30, 30 and 12 results (none after the list)
  layout       20 results, one of them without its play count line: the lists disagree
  badid        3 results, the second with an id that is no video id
  drop         the connection is dropped without an answer
  hold...      the first page waits for FakeSite::Release("nico-search")
  anything else  one page of 3 results
Result i (from 1) of page p has the id sm<p><i, three digits>, so different keywords
find the same videos. Result 2 of every page has a thumbnail that is no picture.
Dates alternate between the two-digit and the four-digit year form. Each page request
logs when it came ("at", seconds of the server's monotonic clock).
"""

import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _clips  # noqa: E402
import _thumbs  # noqa: E402

LOGIN_COOKIE = "user_session"


def page_counts(keyword):
    if keyword.startswith("n:"):
        return [int(n) for n in keyword[2:].split(",") if n.strip()]
    if keyword == "layout":
        return [20]
    return [3]


def result(host, keyword, page, i, with_views=True):
    video_id = "sm%d%03d" % (page, i)
    if keyword == "badid" and i == 2:
        video_id = "sm2;touch x"
    date = ("10/03/%02d 12:00" if i % 2 else "2010/03/%02d 12:00") % (i % 28 + 1)
    views = "{:,}".format((1000 - i) * 1234 + page)
    plays = "\n再生：<strong>%s</strong>" % views if with_views else ""
    return ('<div class="thumb_col_1">\n'
            '<a href="watch/%s" class="watch"><img alt="動画 %s の題" src="%s" class="img_std96"></a>\n'
            '<p class="TXT12"><strong>%s</strong> 投稿<br>\n'
            '<strong>%d:%02d</strong>%s</p>\n</div>\n'
            % (video_id, video_id, _thumbs.address(host, video_id, broken=(i == 2)), date, i % 60, i % 60, plays))


def register(app):
    host = app.host("NICO")

    def search(req):
        keyword = urllib.parse.unquote_plus(req.path[len("/search/"):])
        page = int(req.query.get("page", "1") or "1")
        req.log(keyword=keyword, page=page, logged_in=LOGIN_COOKIE in req.cookies, at=round(time.monotonic(), 3))
        if keyword.startswith("hold") and page == 1:
            req.hold("nico-search")
        if keyword == "drop":
            _clips.drop(req)
            return
        if LOGIN_COOKIE not in req.cookies:
            req.send("<html><body><form action=\"/login\"></form></body></html>\n")
            return
        counts = page_counts(keyword)
        count = counts[page - 1] if page <= len(counts) else 0
        items = "".join(result(host, keyword, page, i, not (keyword == "layout" and i == 7))
                        for i in range(1, count + 1))
        req.send("<html><head><meta charset=\"utf-8\"><title>%s の検索結果</title></head>\n<body>\n%s</body></html>\n"
                 % (keyword, items))

    app.route(host, "/search/", search)
    _thumbs.route(app, host)
