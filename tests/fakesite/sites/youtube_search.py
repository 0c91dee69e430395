"""YouTube's keyword search, as the data feed of the feed host answers it.

  /feeds/api/videos?orderby=viewCount&racy=include&vq=<keyword>&start-index=<n>&max-results=<m>
                     one page of the feed: the entries from the start index on
  /thumbnails/...    the results' pictures (sites/_thumbs.py)

The keyword chooses the scenario:
  y:120      120 results in all (y:<n>: n results; the search bench asks for 10000)
  badid      3 results, the second with an id that is no video id
  hostile    3 results, the second with a thumbnail address that is no web address
  hold...    the first page waits for FakeSite::Release("yt-search")
  hold:120   both: 120 results, and the first page waits
  wait:<name>  the first page waits for FakeSite::Release("yt-search/<name>"), up to
             60 s: a name of its own for each test, which no other test releases
  anything else  3 results
Result n (from 1) has the id ytr<n, five digits>, so different keywords find the same
videos. Result 2 has a thumbnail that is no picture.
"""

import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _thumbs  # noqa: E402


def total(keyword):
    for prefix in ("y:", "hold:"):
        if keyword.startswith(prefix):
            return int(keyword[len(prefix):])
    return 3


def entry(feed, keyword, n):
    video_id = "ytr%05d" % n
    if keyword == "badid" and n == 2:
        video_id = "ytr'x y"
    thumbnail = _thumbs.address(feed, video_id, broken=(n == 2))
    if keyword == "hostile" and n == 2:
        thumbnail = "file:///etc/passwd"
    return ("<entry><id>http://%s/feeds/api/videos/%s</id><published>2010-03-%02dT12:00:00.000Z</published>"
            "<title type='text'>%s</title><media:group>"
            "<media:description type='plain'>%s</media:description>"
            "<media:thumbnail url='%s' height='90' width='120'/><yt:duration seconds='%d'/></media:group>"
            "<yt:statistics favoriteCount='1' viewCount='%d'/></entry>\n"
            % (feed, video_id, n % 28 + 1, escape("クリップ %d %s" % (n, keyword)),
               escape("About clip %d" % n), thumbnail, 60 + n, 100000 - n * 7))


def register(app):
    feed = app.host("YOUTUBE_FEED")

    def search(req):
        keyword = req.query.get("vq", "")
        start = int(req.query.get("start-index", "1") or "1")
        size = int(req.query.get("max-results", "25") or "25")
        req.log(keyword=keyword, start=start, size=size)
        if keyword.startswith("hold") and start == 1:
            req.hold("yt-search")
        if keyword.startswith("wait:") and start == 1:
            req.hold("yt-search/" + keyword[len("wait:"):], 60.0)
        entries = "".join(entry(feed, keyword, n) for n in range(start, min(total(keyword), start + size - 1) + 1))
        req.send("<?xml version='1.0' encoding='UTF-8'?>\n<feed xmlns='http://www.w3.org/2005/Atom' "
                 "xmlns:media='http://search.yahoo.com/mrss/' xmlns:yt='http://gdata.youtube.com/schemas/2007'>\n"
                 "<title type='text'>Videos matching: %s</title>\n%s</feed>\n" % (escape(keyword), entries),
                 content_type="application/atom+xml; charset=UTF-8")

    app.route(feed, "/feeds/api/videos", search)
    _thumbs.route(app, feed)
