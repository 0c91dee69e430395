// The site client's readings of saved pages and answers, and its small rules:
// titles, play keys, getflv addresses, tokens and formats, the login pages and the
// cookie files curl writes.
#include "site/ServerDefinedParam.h"
#include "site/cookie_file.h"
#include "site/nico_rules.h"
#include "site/youtube_rules.h"

#include "core/regex_helpers.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

namespace {

// Reads a saved page from the fixtures folder of the source tree as UTF-8. EXPECT_TRUE does not
// stop the test, so a missing or unreadable file records a failure that names it and gives back
// the empty text; the caller's own expectations then fail as well.
wxString Fixture(const char* name)
{
    wxFFile file(wxString(QUIRVEL_SOURCE_DIR "/tests/fixtures/site/") + name);
    wxString text;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8)) << name;
    return text;
}

}  // namespace

TEST(NicoAnswers, WatchPageTitleLosesTheSiteSuffix)
{
    // A default-built ServerDefinedParam carries the built-in patterns and prefix that these tests
    // read from.
    const ServerDefinedParam params;
    EXPECT_EQ(NicoPageTitle(Fixture("nico_watch.html"), params.nicoPrefix), wxString(L"テスト動画 a/b: c?"));
    // With an empty prefix nothing is cut, and the title element's text comes back whole.
    EXPECT_EQ(NicoPageTitle(wxS("<title>x</title>"), wxString()), wxS("x"));
    // A page without a title element gives the empty text, not the page.
    EXPECT_EQ(NicoPageTitle(wxS("no title"), params.nicoPrefix), wxString());
}

TEST(NicoAnswers, PlayKeyAndMediaAddressWithTheBuiltInPatterns)
{
    const ServerDefinedParam params;
    // Group 1 of the play-key pattern is the key. The expected key keeps its dot, underscore and
    // hyphen, so the pattern has to let them through.
    EXPECT_EQ(OnigRegGetMatch(params.nicoPlayKeyPattern, Fixture("nico_thumb_watch.html"), 1),
              wxS("MTI5NDk5NjY5OQ.aBcD_eF-3"));

    const wxString media = NicoMediaAddress(Fixture("nico_getflv.txt"), params.nicoPattern);
    EXPECT_EQ(media, wxS("http://media.nicovideo.jp/smile?m=12345678.54321low"));
    EXPECT_EQ(NicoMediaExtension(media), wxS("tmp.mp4"));
    // A getflv answer with no media address gives the empty text, which callers can test for.
    EXPECT_EQ(NicoMediaAddress(wxS("closed=1&done=true"), params.nicoPattern), wxString());
}

TEST(NicoAnswers, UnescapeAndExtensionRules)
{
    // The percent escapes are undone: %3A, %2F, %3F, %3D and %26 become ':', '/', '?', '=' and
    // '&'.
    EXPECT_EQ(UnescapeGetflvAddress(wxS("http%3A%2F%2Fh%2Fs%3Fa%3D1%26b%3D2")), wxS("http://h/s?a=1&b=2"));

    // The query letter before '=' picks the kind. v gives flv, s gives swf, and m gives the
    // temporary name tmp.mp4.
    EXPECT_EQ(NicoMediaExtension(wxS("http://h/smile?v=1.2")), wxS("flv"));
    EXPECT_EQ(NicoMediaExtension(wxS("http://h/smile?s=1.2")), wxS("swf"));
    EXPECT_EQ(NicoMediaExtension(wxS("http://h/smile?m=1.2")), wxS("tmp.mp4"));
}

TEST(NicoAnswers, SwfRenameTouchesOnlyTheFileName)
{
    // Only the file name's extension is replaced. Folders named with .flv or .mp4 stay as they
    // are, a bare '.flv' name still becomes '.swf', and a path already ending in .swf comes back
    // unchanged.
    const struct {
        const char* path;
        const char* swf;
    } cases[] = {
        {"/out/T.flv", "/out/T.swf"},
        {"/out/T.tmp.mp4", "/out/T.tmp.swf"},
        {"/my.flv.files/a.mp4.clip.flv", "/my.flv.files/a.mp4.clip.swf"},
        {"/videos.mp4/.flv", "/videos.mp4/.swf"},
        {"/out/T.swf", "/out/T.swf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwfTargetPath(c.path), c.swf) << c.path;
}

TEST(NicoAnswers, RefererFromTheHeaderLine)
{
    // The 'Referer: ' header name is dropped, and a bare address is returned as it is.
    EXPECT_EQ(RefererValue(wxS("Referer: http://www.portal.example/")), wxS("http://www.portal.example/"));
    EXPECT_EQ(RefererValue(wxS("http://x/")), wxS("http://x/"));
}

TEST(YouTubeAnswers, WatchPageTokenAndFormatWithTheBuiltInPatterns)
{
    const ServerDefinedParam params;
    const wxString page = Fixture("youtube_watch.html");
    // The token comes back still percent-encoded, because the trailing %3D is not decoded.
    EXPECT_EQ(OnigRegGetMatch(params.dlPattern, page, 1), wxS("vjVQa1PpcFNHo2JsGkb2Z0ePzt9Lk3s0cWg%3D"));
    EXPECT_EQ(OnigRegGetMatch(params.youtubeHDPattern, page, 1), wxS("22"));
    EXPECT_FALSE(YouTubeLoginNeeded(page, params.confirmPattern));

    const wxString age = Fixture("youtube_watch_age.html");
    EXPECT_EQ(OnigRegGetMatch(params.dlPattern, age, 1), wxString());
    EXPECT_TRUE(YouTubeLoginNeeded(age, params.confirmPattern));
    EXPECT_TRUE(YouTubeLoginNeeded(wxS("<form name=\"loginForm\">"), params.confirmPattern));
    // With an empty confirm pattern, a verify_age link still counts as needing a login, so that
    // check does not depend on the pattern.
    EXPECT_TRUE(YouTubeLoginNeeded(wxS("<a href=\"/verify_age?next\">"), wxString()));
}

TEST(YouTubeAnswers, FeedEntry)
{
    const FeedEntry entry = ParseFeedEntry(Fixture("youtube_feed_entry.xml"));
    EXPECT_EQ(entry.title, wxS("Test Clip: \"one\"/two"));
    EXPECT_EQ(entry.description, wxS("first line\nsecond line"));
    // An entry with neither title nor description gives two empty fields.
    const FeedEntry none = ParseFeedEntry(wxS("<entry></entry>"));
    EXPECT_TRUE(none.title.empty() && none.description.empty());
}

TEST(YouTubeAnswers, LoginPages)
{
    EXPECT_EQ(LoginFormGalx(Fixture("google_login.html")), wxS("Xy3_kq-9Z"));
    const wxString answer = Fixture("google_login_answer.html");
    // The redirect address keeps its '&amp;' as written in the page, so no entities are decoded.
    EXPECT_EQ(LoginRedirectAddress(answer), wxS("http://www.youtube.com/signin?action_handle_signin=true&amp;nomobiletemp=1"));
    EXPECT_FALSE(IsLoginErrorPage(answer));
    EXPECT_TRUE(IsLoginErrorPage(Fixture("google_login_error.html")));
    EXPECT_EQ(LoginRedirectAddress(Fixture("google_login_error.html")), wxString());
}

TEST(YouTubeAnswers, MediaSuffixByQuality)
{
    // Example: with QUALITY_HD and 37 offered, 22 is missing, so the request drops to &fmt=18 and
    // fallback is set. QUALITY_FULL_HD with 22 offered takes 22 without fallback. -1 and
    // QUALITY_FLV add no suffix.
    const struct {
        int quality;
        const char* offered;
        const char* suffix;
        bool fallback;
    } cases[] = {
        {-1, "22", "", false},       {QUALITY_FLV, "37", "", false},
        {QUALITY_MP4, "", "&fmt=18", false},
        {QUALITY_HD, "22", "&fmt=22", false},      {QUALITY_HD, "37", "&fmt=18", true},
        {QUALITY_HD, "18", "&fmt=18", true},       {QUALITY_FULL_HD, "37", "&fmt=37", false},
        {QUALITY_FULL_HD, "22", "&fmt=22", false}, {QUALITY_FULL_HD, "", "&fmt=18", true},
    };
    for (const auto& c : cases) {
        // fallback starts as the opposite of the expected value, so the check after the call
        // proves the function wrote it.
        bool fallback = !c.fallback;
        EXPECT_EQ(YouTubeMediaSuffix(c.quality, c.offered, fallback), c.suffix) << c.quality << " " << c.offered;
        EXPECT_EQ(fallback, c.fallback) << c.quality << " " << c.offered;
    }
    // Only the HD levels ask for a format; QUALITY_MP4 asks for none.
    EXPECT_EQ(YouTubeFormatRequest(QUALITY_HD), wxS("22"));
    EXPECT_EQ(YouTubeFormatRequest(QUALITY_FULL_HD), wxS("37"));
    EXPECT_EQ(YouTubeFormatRequest(QUALITY_MP4), wxString());
}

TEST(YouTubeAnswers, LoginBodyTakesValuesAsTheyAre)
{
    // The values are put in without URL-encoding: the '&' in the address and the blank in the
    // password stay as they are.
    EXPECT_EQ(YouTubeLoginBody(wxS("G1"), wxS("a&b@example.test"), wxS("p w")),
              wxS("GALX=G1&ltmpl=sso&uilel=3&signIn=Sign+in&service=youtube&hl=en_US&Email=a&b@example.test"
                  "&Passwd=p w"));
}

TEST(CookieFile, OnlyCookieLinesCount)
{
    const wxString header = wxS("# Netscape HTTP Cookie File\n# https://curl.se/docs/http-cookies.html\n"
                                "# This file was generated by libcurl! Edit at your own risk.\n\n");
    // A '#HttpOnly_' line counts as a cookie although it starts with '#'. CRLF endings count like
    // LF, and blank lines, comments and empty text have no cookie.
    const struct {
        wxString text;
        bool cookie;
    } cases[] = {
        {wxString(), false},
        {header, false},
        {header + wxS("secure.nicovideo.jp\tFALSE\t/\tFALSE\t0\tuser_session\tabc\n"), true},
        {header + wxS("#HttpOnly_.nicovideo.jp\tTRUE\t/\tFALSE\t0\tuser_session\tabc\r\n"), true},
        {wxS("\r\n\r\n# only comments\r\n"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CookieTextHasCookie(c.text), c.cookie) << c.text;
    // A file that cannot be opened counts as having no cookie.
    EXPECT_FALSE(CookieFileHasCookie(wxS("/nonexistent/cookies.txt")));
}
