"""The account login that YouTube downloads use (QUIRVEL_HOST_GOOGLE_LOGIN).

  /accounts/ServiceLogin      the login page: a hidden GALX value, also set as a cookie
  /accounts/ServiceLoginAuth  POST GALX, Email, Passwd, ...: for a known account with the
                              GALX of the page, a refresh page whose url=&#39;...&#39; leads
                              to the YouTube sign-in; otherwise the form with its error box.
                              An Email beginning with "hold" waits for
                              FakeSite::Release("youtube-login").
"""

GALX = "Gx-41_q"
ACCOUNTS = {"viewer@example.test": "s3cret pw", "hold@example.test": "s3cret pw"}
SIGNIN_AUTH = "ytauth-7"  # what youtube.py's /signin expects

LOGIN_FORM = ("<html><body>%s<form id=\"gaia_loginform\" method=\"post\" action=\"/accounts/ServiceLoginAuth\">\n"
              "<input type=\"hidden\" name=\"GALX\"\n       value=\"%s\">\n"
              "<input type=\"text\" name=\"Email\"><input type=\"password\" name=\"Passwd\">\n"
              "</form></body></html>\n")


def register(app):
    host, youtube = app.host("GOOGLE_LOGIN"), app.host("YOUTUBE")

    def login_page(req):
        req.send(LOGIN_FORM % ("", GALX), cookies={"GALX": GALX})

    def login(req):
        email = req.form.get("Email", "")
        if email.startswith("hold"):
            req.hold("youtube-login")
        galx_ok = req.form.get("GALX") == GALX and req.cookies.get("GALX") == GALX
        if req.method == "POST" and galx_ok and ACCOUNTS.get(email) == req.form.get("Passwd"):
            req.log(login="ok")
            req.send("<html><head><meta http-equiv=\"refresh\" content=\"0; url=&#39;http://%s/signin?auth=%s"
                     "&amp;nomobiletemp=1&#39;\"></head><body></body></html>\n" % (youtube, SIGNIN_AUTH),
                     cookies={"SID": "sid-" + email.split("@")[0]})
        else:
            req.log(login="failed", galx=galx_ok)
            req.send(LOGIN_FORM % ("<div class=\"errorBox\">The username or password you entered is incorrect."
                                   "</div>\n", GALX))

    app.route(host, "/accounts/ServiceLogin", login_page)
    app.route(host, "/accounts/ServiceLoginAuth", login)
