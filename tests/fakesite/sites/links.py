"""Pages that link to videos, for the links picker (tests/fixtures/links/rules.txt).

  www.links.example/list       YouTube links with titles (rule "Y", mode 0): ytlink01
                               three times, ytlink02 with "&feature=..." after its id,
                               and one link whose id fails the video-id rule
  www.links.example/mixed      YouTube and niconico watch links and one other site's
                               (the id-only rules "Y", "N" and "Q")
  www.links.example/huge       a page past the 32 MB page limit, all links to sm8001
  www.links.example/many       300 niconico watch links, sm7001 to sm7300 (id-only rule "N")
  <youtube>/login              the YouTube login page the picker visits first
  <youtube>/my_favorites       title-then-id list (rule "YL", mode 1), only with the
                               YouTube sign-in cookie; else an empty list
  <nico>/my/mylist             id-then-title list (rule "NL", mode 0), only with the
                               niconico login cookie
"""

LINKS_HOST = "www.links.example"
YOUTUBE_LOGIN_COOKIE = "LOGIN_INFO"   # youtube.py
NICO_LOGIN_COOKIE = "user_session"    # nico.py


def page(body):
    return "<html><head><title>links</title></head><body>\n%s</body></html>\n" % body


def register(app):
    youtube, nico = app.host("YOUTUBE"), app.host("NICO")

    def youtube_link(video_id, title):
        return '<a href="http://%s/watch?v=%s" title="%s">%s</a>\n' % (youtube, video_id, title, title)

    def link_list(req):
        req.send(page(youtube_link("ytlink01", "First clip") + youtube_link("ytlink02&feature=related", "Second clip")
                      + youtube_link("ytlink01", "First again") + youtube_link("bad id'x", "Broken")
                      + youtube_link("ytlink01", "Third time")))

    def mixed(req):
        req.send(page('<a href="http://%s/watch?v=ytmix01">a</a>\n<a href="http://%s/watch/sm9001">b</a>\n'
                      '<a href="http://%s/watch/sm9002?ref=top">c</a>\n<a href="http://other.example/v/qq1">d</a>\n'
                      % (youtube, nico, nico)))

    def huge(req):
        link = '<a href="http://%s/watch/sm8001">x</a>\n' % nico
        req.send(page(link * (33 * 1024 * 1024 // len(link) + 1)))

    def many(req):
        req.send(page("".join('<a href="http://%s/watch/sm%d">v</a>\n' % (nico, 7000 + i) for i in range(1, 301))))

    def youtube_login(req):
        req.send(page("<p>Sign in</p>\n"))

    def favorites(req):
        if YOUTUBE_LOGIN_COOKIE not in req.cookies:
            req.send(page("<ul></ul>\n"))
            return
        req.send(page('<ul><li title="Fav one">ytfav:ytfav01</li>\n<li title="Fav two">ytfav:ytfav02</li></ul>\n'))

    def mylist(req):
        if NICO_LOGIN_COOKIE not in req.cookies:
            req.send(page("<p>Please log in.</p>\n"))
            return
        req.send(page('<a href="/watch/sm501">My first</a>\n<a href="/watch/sm502">My second</a>\n'))

    app.route(LINKS_HOST, "/list", link_list)
    app.route(LINKS_HOST, "/mixed", mixed)
    app.route(LINKS_HOST, "/huge", huge)
    app.route(LINKS_HOST, "/many", many)
    app.route(youtube, "/login", youtube_login)
    app.route(youtube, "/my_favorites", favorites)
    app.route(nico, "/my/mylist", mylist)
