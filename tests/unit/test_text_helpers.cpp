// Text, time, address and platform helpers; the curl prefix.
#include "core/curl_common.h"
#include "core/hosts.h"
#include "core/platform_info.h"
#include "core/regex_helpers.h"
#include "core/text_helpers.h"
#include "tests/support/proxy_guard.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>

namespace {

// Fixes TZ for one test and puts the old value back.
class FixedZone {
public:
    // Whether TZ was set at all is kept apart from its value, so the destructor can unset it
    // rather than leave an empty zone. tzset makes the C time functions read the new TZ.
    explicit FixedZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        hadOld = old != nullptr;
        if (hadOld)
            saved = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedZone()
    {
        if (hadOld)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        // Without tzset here, later tests would keep converting times in the test's zone.
        tzset();
    }

private:
    bool hadOld = false;
    std::string saved;
};

wxString Nico(const wxString& path)
{
    // The address is built from the configured host, so these tests follow whatever host the build
    // defines.
    return wxS("http://") + wxString(QUIRVEL_HOST_NICO) + path;
}

wxString YouTube(const wxString& path)
{
    return wxS("http://") + wxString(QUIRVEL_HOST_YOUTUBE) + path;
}

}  // namespace

TEST(TextHelpers, URLEncodeBlankAsteriskAndJapanese)
{
    // Blank to "+", the asterisk stays, U+3042 to its three UTF-8 bytes.
    EXPECT_EQ(URLEncode(wxS("a b*\u3042")), wxS("a+b*%E3%81%82"));
    // Letters, digits and - _ . ! ~ * ' ( ) pass through unchanged.
    EXPECT_EQ(URLEncode(wxS("AZaz09-_.!~*'()")), wxS("AZaz09-_.!~*'()"));
    // Reserved characters are escaped, '%' and '+' among them, so an encoded '+' cannot be read
    // back as a blank.
    EXPECT_EQ(URLEncode(wxS("/&=%+\"")), wxS("%2F%26%3D%25%2B%22"));
    // Characters outside the BMP are encoded from their four UTF-8 bytes, not from surrogate
    // halves.
    EXPECT_EQ(URLEncode(wxS("\u00e9\U0001F3B5")), wxS("%C3%A9%F0%9F%8E%B5"));
    EXPECT_EQ(URLEncode(wxString()), wxString());
}

TEST(TextHelpers, BothDateFormsGiveTheSameLocalMidnight)
{
    // In POSIX TZ the sign is inverted, so JST-9 is UTC+9. Local midnight is 1267747200 (UTC
    // midnight) minus 9×3600 = 1267714800.
    FixedZone zone("JST-9");
    // 2010-03-05 00:00:00 at UTC+9.
    EXPECT_EQ(TimeString2UnixTime2(wxS("2010-03-05")), wxS("1267714800"));
    // The two-digit year 10 is read as 2010.
    EXPECT_EQ(TimeString2UnixTime(wxS("10/03/05")), wxS("1267714800"));
    // The separators are not examined.
    EXPECT_EQ(TimeString2UnixTime(wxS("10.03.05")), wxS("1267714800"));
    // Out-of-range days are carried over by the C library: 2010-02-33 is 2010-03-05.
    EXPECT_EQ(TimeString2UnixTime2(wxS("2010-02-33")), wxS("1267714800"));
}

TEST(TextHelpers, DateFollowsTheZone)
{
    FixedZone zone("UTC0");
    // At UTC the same date is 32400 seconds (nine hours) later than in JST-9.
    EXPECT_EQ(TimeString2UnixTime2(wxS("2010-03-05")), wxS("1267747200"));
    EXPECT_EQ(TimeString2UnixTime(wxS("10/03/05")), wxS("1267747200"));
}

TEST(TextHelpers, JaSecond2Second)
{
    // 12 minutes 34 seconds gives 12×60+34 = 754.
    EXPECT_EQ(JaSecond2Second(wxS("12:34")), wxS("754"));
    EXPECT_EQ(JaSecond2Second(wxS("1\u520612\u79d2")), wxS("72"));  // "1分12秒"
    EXPECT_EQ(JaSecond2Second(wxS("7")), wxS("0"));
    // 4 minutes and 5 seconds, so 4×60+5 = 245. A lone digit gives 0.
    EXPECT_EQ(JaSecond2Second(wxS("45")), wxS("245"));  // one run split before its last digit
    EXPECT_EQ(JaSecond2Second(wxS("no digits")), wxS("0"));
    EXPECT_EQ(JaSecond2Second(wxString()), wxS("0"));
    // Past the range: the top of it, never an overflow.
    const wxString top = wxString::Format("%lld", LLONG_MAX);
    // 153722867280912930×60+7 is exactly LLONG_MAX, so one second more must clamp.
    EXPECT_EQ(JaSecond2Second(wxS("153722867280912930:07")), wxS("9223372036854775807"));
    EXPECT_EQ(JaSecond2Second(wxS("153722867280912930:08")), top);
    // Here the minutes times 60 already pass LLONG_MAX before the seconds are added.
    EXPECT_EQ(JaSecond2Second(wxS("888888888888888888:05")), top);
    // Runs of digits too long for any integer also give the top value.
    EXPECT_EQ(JaSecond2Second(wxS("99999999999999999999999:99999999999999999999999")), top);
}

TEST(TextHelpers, TimeStringHasTheFileNameForm)
{
    const wxString now = get_time_string();
    // \A and \z anchor the whole text, so group 0 equals it only when nothing comes before or
    // after the date form.
    EXPECT_EQ(OnigRegGetMatch(wxS("\\A[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}\\z"), now, 0), now);
    EXPECT_NE(now, wxS("0000_00_00_00_00_00"));
}

TEST(TextHelpers, SiteRecognition)
{
    // A page counts only on the right host and with the watch path; a mylist page or the other
    // site's watch page does not.
    EXPECT_TRUE(isNicoVideoSite(Nico(wxS("/watch/sm9"))));
    EXPECT_FALSE(isNicoVideoSite(Nico(wxS("/mylist/1"))));
    EXPECT_FALSE(isNicoVideoSite(YouTube(wxS("/watch?v=abc"))));
    EXPECT_TRUE(isYouTubeSite(YouTube(wxS("/watch?v=abc"))));
    EXPECT_FALSE(isYouTubeSite(YouTube(wxS("/user/abc"))));
    EXPECT_FALSE(isYouTubeSite(Nico(wxS("/watch/sm9"))));
    // Case-sensitive.
    EXPECT_FALSE(isYouTubeSite(YouTube(wxS("/WATCH?v=abc"))));
}

TEST(TextHelpers, VideoIdOfBothSites)
{
    EXPECT_EQ(get_vid(Nico(wxS("/watch/sm9"))), wxS("sm9"));
    EXPECT_EQ(get_vid(Nico(wxS("/watch/1278053154"))), wxS("1278053154"));
    EXPECT_EQ(get_vid(YouTube(wxS("/watch?v=abc_DEF-12"))), wxS("abc_DEF-12"));
    // The last "v=" counts.
    EXPECT_EQ(get_vid(YouTube(wxS("/watch?feature=related&v=XyZ"))), wxS("XyZ"));
}

TEST(TextHelpers, VideoIdOfTheEncodedQueryForm)
{
    const wxString plain = get_vid(YouTube(wxS("/watch?v=Qd5c2uRBnXo")));
    EXPECT_EQ(plain, wxS("Qd5c2uRBnXo"));
    // The escaped query (%3F, %3D, %26) is decoded before the id is looked for, so all three forms
    // give the same id.
    EXPECT_EQ(get_vid(YouTube(wxS("/watch%3Fv%3DQd5c2uRBnXo"))), plain);
    EXPECT_EQ(get_vid(YouTube(wxS("/watch%3Ffeature%3Dx%26v%3DQd5c2uRBnXo"))), plain);
}

TEST(TextHelpers, VideoIdIsCutAtAmpersandQuestionMarkAndHash)
{
    EXPECT_EQ(get_vid(YouTube(wxS("/watch?v=abc123&feature=related"))), wxS("abc123"));
    EXPECT_EQ(get_vid(YouTube(wxS("/watch?v=abc123#t=30"))), wxS("abc123"));
    EXPECT_EQ(get_vid(Nico(wxS("/watch/sm9?ref=top"))), wxS("sm9"));
    EXPECT_EQ(get_vid(Nico(wxS("/watch/sm9&x=1"))), wxS("sm9"));
    EXPECT_EQ(get_vid(Nico(wxS("/watch/sm9#comment"))), wxS("sm9"));
}

TEST(TextHelpers, HostileIdGivesNoId)
{
    // An id with any character outside letters, digits, '-' and '_' gives no id at all rather than
    // a cut one. Only '?', '&', '#' and the line end cut it.
    EXPECT_EQ(get_vid(Nico(wxS("/watch/../../x"))), wxString());
    EXPECT_EQ(get_vid(Nico(wxS("/watch/sm9;rm -rf ~"))), wxString());
    EXPECT_EQ(get_vid(YouTube(wxS("/watch?v=a'b"))), wxString());
    EXPECT_EQ(get_vid(YouTube(wxS("/watch?v=$(reboot)"))), wxString());
    EXPECT_EQ(get_vid(YouTube(wxS("/watch?v=a%2Fb"))), wxString());
    EXPECT_EQ(get_vid(Nico(wxS("/watch/sm9\u3042"))), wxString());
    // The id ends with its line.
    EXPECT_EQ(get_vid(Nico(wxS("/watch/sm9\nsm10"))), wxS("sm9"));
    // An empty id after '/watch/' gives the empty text.
    EXPECT_EQ(get_vid(Nico(wxS("/watch/"))), wxString());
}

TEST(TextHelpers, NonWatchAddressGivesNoId)
{
    // The host decides before the path: a watch address on another host has no id.
    EXPECT_EQ(get_vid(wxS("http://www.example.com/watch?v=abc")), wxString());
    EXPECT_EQ(get_vid(YouTube(wxS("/user/someone?v=abc"))), wxString());
    EXPECT_EQ(get_vid(Nico(wxS("/mylist/123"))), wxString());
    EXPECT_EQ(get_vid(wxString()), wxString());
}

TEST(TextHelpers, SafeVideoIdAndWebAddress)
{
    EXPECT_TRUE(IsSafeVideoId(wxS("sm9")));
    EXPECT_TRUE(IsSafeVideoId(wxS("a-Z_09")));
    EXPECT_FALSE(IsSafeVideoId(wxString()));
    // Only letters, digits, '-' and '_' are allowed, and at least one character is needed.
    EXPECT_FALSE(IsSafeVideoId(wxS("a.b")));
    EXPECT_FALSE(IsSafeVideoId(wxS("a b")));
    EXPECT_FALSE(IsSafeVideoId(wxS("\u3042")));
    EXPECT_TRUE(IsWebAddress(wxS("http://x/")));
    EXPECT_TRUE(IsWebAddress(wxS("https://x/")));
    EXPECT_FALSE(IsWebAddress(wxS("file:///etc/passwd")));
    EXPECT_FALSE(IsWebAddress(wxS(" http://x/")));
    EXPECT_FALSE(IsWebAddress(wxS("-o/tmp/x http://x/")));
    EXPECT_FALSE(IsWebAddress(wxString()));
}

TEST(TextHelpers, ShownTextIsCutOnACharacterBoundary)
{
    // The limits count characters, not UTF-8 bytes: a limit of 4 keeps four three-byte characters.
    const wxString japanese = wxString::FromUTF8("動画の説明文、空白なし");  // 11 characters
    const struct {
        wxString text;
        size_t max;
        wxString shown;
    } cases[] = {
        {wxString('x', 20000), MAX_SHOWN_TEXT, wxString('x', 16000)},
        {wxString('x', 16000), MAX_SHOWN_TEXT, wxString('x', 16000)},
        {wxString('x', 999), MAX_SHOWN_LABEL, wxString('x', 999)},
        {japanese, 4, wxString::FromUTF8("動画の説")},
        {japanese, 11, japanese},
        {wxString(), 5, wxString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownText(c.text, c.max), c.shown) << c.text.length() << "/" << c.max;

    // 1 MB of Japanese without blanks: whole characters that still read as UTF-8.
    wxString long_japanese;
    // At three UTF-8 bytes per character, 350000 characters make about 1 MB. The round trip
    // through UTF-8 shows that no character was split.
    while (long_japanese.length() < 350000)
        long_japanese += japanese;
    const wxString shown = ShownText(long_japanese, MAX_SHOWN_TEXT);
    EXPECT_EQ(shown.length(), MAX_SHOWN_TEXT);
    EXPECT_EQ(wxString::FromUTF8(shown.utf8_string()), shown);
    EXPECT_TRUE(long_japanese.StartsWith(shown));
}

TEST(TextHelpers, ShownTextMarkedEndsWithAnEllipsisWhenCut)
{
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    // A cut keeps max−1 characters and adds the ellipsis, so the result is exactly max long; here
    // MAX_SHOWN_MESSAGE acts as 1000. Text of exactly max is not cut. A max of 0 gives the empty
    // text without an ellipsis.
    EXPECT_EQ(ShownTextMarked(wxString('x', 200000), MAX_SHOWN_MESSAGE), wxString('x', 999) + ellipsis);
    EXPECT_EQ(ShownTextMarked(wxString('x', 1001), 1000), wxString('x', 999) + ellipsis);
    EXPECT_EQ(ShownTextMarked(wxString('x', 1000), 1000), wxString('x', 1000));
    EXPECT_EQ(ShownTextMarked(wxString::FromUTF8("動画の説明"), 3), wxString::FromUTF8("動画") + ellipsis);
    EXPECT_EQ(ShownTextMarked(wxS("abc"), 0), wxString());
}

TEST(PlatformInfo, AppVersionTextForms)
{
    AppVersion version(1, 0, 1);
    version.SetBuildString(wxS("001"));
    EXPECT_EQ(version.GetString(), wxS("1.0.1"));
    EXPECT_EQ(version.GetRegString(), wxS("1_0_1"));
    EXPECT_EQ(version.GetBuildString(), wxS("001"));
    AppVersion noRelease(1, 0, 0);
    // A zero third part is dropped from the dotted form but kept in the underscore form. The build
    // text stays empty until it is set.
    EXPECT_EQ(noRelease.GetString(), wxS("1.0"));
    EXPECT_EQ(noRelease.GetRegString(), wxS("1_0_0"));
    EXPECT_EQ(noRelease.GetBuildString(), wxString());
}

TEST(PlatformInfo, VersionWordDecoding)
{
    long major = 0, minor = 0, patch = 0;
    // As the expectations trace it: 0x10 gives major 10, and the two hex digits of 0x58 give minor
    // 5 and patch 8.
    DecodeVersionWord(0x10, 0x58, major, minor, patch);
    EXPECT_EQ(major, 10);
    EXPECT_EQ(minor, 5);
    EXPECT_EQ(patch, 8);
    DecodeVersionWord(0x10, 0x49, major, minor, patch);
    EXPECT_EQ(major, 10);
    EXPECT_EQ(minor, 4);
    EXPECT_EQ(patch, 9);
    // The expected answer is 10.5.8, the same as the first decoded word.
    OS_INFO::GetVersion(major, minor, patch);
    EXPECT_EQ(major, 10);
    EXPECT_EQ(minor, 5);
    EXPECT_EQ(patch, 8);
}

TEST(PlatformInfo, MacCPUHasNoTrailingWhiteSpaceAndIsAskedOnce)
{
    const wxString cpu = MacCPU();
    ASSERT_FALSE(cpu.empty());
    EXPECT_EQ(wxString(cpu).Trim(true), cpu);
    EXPECT_FALSE(cpu.Contains(wxS("\n")));
    // With no descriptor left for a pipe, asking arch again would answer empty.
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));
    rlimit tight = saved;
    // With the soft limit at 3, only the descriptors 0 to 2 can exist, so no pipe can be opened
    // for arch. An equal answer shows the first result was kept.
    tight.rlim_cur = 3;
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &tight));
    const wxString again = MacCPU();
    // The limit goes back before the check, so a failing expectation cannot leave the process
    // short of descriptors.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(cpu, again);
}

TEST(CurlCommon, WithoutProxy)
{
    ProxyGuard noProxy;
    // The agent carries its own double quotes: 11 characters plus 2 makes 13.
    EXPECT_EQ(UA, wxS("\"Mozilla/5.0\""));
    EXPECT_EQ(UA.length(), 13u);
    // Without a proxy the place of the proxy option stays empty, which leaves two blanks after the
    // curl path.
    EXPECT_EQ(CurlCommon(), wxS("/usr/bin/curl  -A \"Mozilla/5.0\" "));
    EXPECT_FALSE(CurlCommon().Contains(wxS(" -x ")));
}

TEST(CurlCommon, WithProxy)
{
    ProxyGuard proxy(wxS("proxy.example:8080"));
    EXPECT_EQ(CurlCommon(), wxS("/usr/bin/curl  -x 'proxy.example:8080' -A \"Mozilla/5.0\" "));
    // A single quote in the proxy is written as '\'', so the shell still reads p'x:1 as one word.
    PROXY = wxS("p'x:1");
    EXPECT_TRUE(CurlCommon().Contains(wxS(" -x 'p'\\''x:1' ")));
}
