/*
 * Checks the rules that read the program's path at startup: the bundle name its folder gives,
 * whether that name differs from the expected one, the bundle's executable folder, and the folder
 * that holds the bundle. It also checks that the process and its children get a UTF-8 character
 * type whatever the user's locale is. Finally it checks that a start from outside the bundle moves
 * into the folder that holds it, puts the platform folder first on PATH and keeps its arguments.
 * The environment, locale, working folder and PATH belong to the whole process, so each fixture
 * saves what it changes and puts it back.
 */
#include "app/startup_rules.h"
#include "platform/linux_startup.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct BundleCase {
    const char* programPath;
    const char* name;
    bool wrongName;
    // wrongName: the name the folder gives differs from the expected one. Lower case counts as
    // different, as the quirvel3foripad case shows.
    const char* folder;  // where the program then goes, when that folder exists
};

class BundleNameRules : public testing::TestWithParam<BundleCase> {};

TEST_P(BundleNameRules, NameAndFolderComeFromTheProgramPath)
{
    const BundleCase& c = GetParam();
    // ProgramFolder drops the file name before DecideBundleName sees the path, so only folders
    // decide the name.
    const BundleNameDecision decision = DecideBundleName(ProgramFolder(c.programPath));
    EXPECT_EQ(decision.name, c.name);
    EXPECT_EQ(decision.wrongName, c.wrongName);
    // The expected folders place the name between './' and '.app/Contents/MacOS/' even when the
    // name is empty.
    EXPECT_EQ(BundleExecutableFolder(decision.name), c.folder);
}

// A GCCUnicodeRelease folder anywhere on the path gives the name Quirvel3 without the wrong-name
// flag. This holds even when an .app folder with another name encloses the program.
INSTANTIATE_TEST_SUITE_P(StartupRules, BundleNameRules, testing::Values(
    BundleCase{"/home/u/Apps/Quirvel3ForiPad.app/Contents/MacOS/Quirvel3ForiPad", "Quirvel3ForiPad", false,
               "./Quirvel3ForiPad.app/Contents/MacOS/"},
    BundleCase{"Quirvel3ForiPad.app/Contents/MacOS/Quirvel3ForiPad", "Quirvel3ForiPad", false,
               "./Quirvel3ForiPad.app/Contents/MacOS/"},
    BundleCase{"/home/u/Quirvel3ForiPad copy.app/Contents/MacOS/Quirvel3ForiPad", "Quirvel3ForiPad copy", true,
               "./Quirvel3ForiPad copy.app/Contents/MacOS/"},
    BundleCase{"/home/u/quirvel3foripad.app/Contents/MacOS/Quirvel3ForiPad", "quirvel3foripad", true,
               "./quirvel3foripad.app/Contents/MacOS/"},
    // Outside a bundle no name is tested and the bundle folder normally does not exist.
    BundleCase{"./Quirvel3ForiPad", "", false, "./.app/Contents/MacOS/"},
    BundleCase{"Quirvel3ForiPad", "", false, "./.app/Contents/MacOS/"},
    BundleCase{"", "", false, "./.app/Contents/MacOS/"},
    // A development build is never tested, even inside a renamed bundle.
    BundleCase{"/src/build/GCCUnicodeRelease/Quirvel3ForiPad", "Quirvel3", false, "./Quirvel3.app/Contents/MacOS/"},
    BundleCase{"/src/GCCUnicodeRelease/Other.app/Contents/MacOS/Quirvel3ForiPad", "Quirvel3", false,
               "./Quirvel3.app/Contents/MacOS/"},
    // With the marker twice, the first bundle names the program.
    BundleCase{"/a/Quirvel3ForiPad.app/Contents/MacOS/b/Other.app/Contents/MacOS/Quirvel3ForiPad",
               "Quirvel3ForiPad", false, "./Quirvel3ForiPad.app/Contents/MacOS/"},
    BundleCase{"/a/Other.app/Contents/MacOS/b/Quirvel3ForiPad.app/Contents/MacOS/Quirvel3ForiPad", "Other", true,
               "./Other.app/Contents/MacOS/"},
    // Only the folder counts: a bundle-like program file name is no bundle.
    BundleCase{"/a/Quirvel3ForiPad.app/Contents/MacOS/", "Quirvel3ForiPad", false,
               "./Quirvel3ForiPad.app/Contents/MacOS/"}));

TEST(StartupRules, FolderHoldingBundleOnlyForABundlesExecutableFolder)
{
    // Only a path that ends in '<name>.app/Contents/MacOS' gives a folder: the part before
    // '<name>.app'. A bundle at the root gives '/', not the empty text. A subfolder below MacOS, a
    // name without .app, a build folder and the empty path all give the empty text.
    EXPECT_EQ(FolderHoldingBundle("/home/u/Quirvel3ForiPad.app/Contents/MacOS"), "/home/u");
    EXPECT_EQ(FolderHoldingBundle("/home/u/Quirvel3ForiPad copy.app/Contents/MacOS"), "/home/u");
    EXPECT_EQ(FolderHoldingBundle("/Quirvel3ForiPad.app/Contents/MacOS"), "/");
    EXPECT_EQ(FolderHoldingBundle("/home/u/Quirvel3ForiPad/Contents/MacOS"), "");
    EXPECT_EQ(FolderHoldingBundle("/home/u/Quirvel3ForiPad.app/Contents/MacOS/bin"), "");
    EXPECT_EQ(FolderHoldingBundle("/work/build"), "");
    EXPECT_EQ(FolderHoldingBundle(""), "");
}

// The children (curl, the Java wrapper) must inherit a UTF-8 codeset even when the
// user's locale has none, and LC_ALL must not hide it from them.
class Utf8Codeset : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* value = getenv(name);
            // An unset variable is saved as nullopt, so TearDown can unset it again rather than
            // set it to the empty text.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // A null name only asks for the current locale. The result is copied into a std::string
        // because later setlocale calls may overwrite the returned buffer.
        oldLocale = setlocale(LC_ALL, nullptr);
    }
    void TearDown() override
    {
        for (auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        setlocale(LC_ALL, oldLocale.c_str());
    }
    // Gives '(unset)' so that expectations can tell a missing variable from an empty one.
    static std::string Env(const char* name)
    {
        const char* value = getenv(name);
        return value ? value : "(unset)";
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::string oldLocale;
};

TEST_F(Utf8Codeset, PlainLocaleGetsUtf8CtypeForItselfAndChildren)
{
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", "C", 1);
    // setlocale with "" applies the environment just set, so KeepUtf8Codeset starts from the C
    // locale and its ASCII codeset.
    setlocale(LC_ALL, "");
    KeepUtf8Codeset();
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    // Children get the UTF-8 character type through LC_CTYPE, while LANG and with it the other
    // categories stay 'C'.
    EXPECT_EQ(Env("LC_CTYPE"), "C.UTF-8");
    EXPECT_EQ(Env("LANG"), "C");
}

TEST_F(Utf8Codeset, LcAllBecomesTheDefaultSoCtypeReachesChildren)
{
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C.UTF-8", 1);
    setlocale(LC_ALL, "");
    // LC_ALL would override LC_CTYPE in every child. Its value 'C' therefore moves to LANG
    // (replacing C.UTF-8), LC_ALL is removed, and LC_CTYPE carries C.UTF-8.
    KeepUtf8Codeset();
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    EXPECT_EQ(Env("LC_ALL"), "(unset)");
    EXPECT_EQ(Env("LANG"), "C");
    EXPECT_EQ(Env("LC_CTYPE"), "C.UTF-8");
}

TEST_F(Utf8Codeset, Utf8LocaleIsLeftAlone)
{
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", "C.UTF-8", 1);
    setlocale(LC_ALL, "");
    KeepUtf8Codeset();
    // The locale's codeset is already UTF-8, so no LC_CTYPE is added.
    EXPECT_EQ(Env("LC_CTYPE"), "(unset)");
}

}  // namespace

namespace {

// A start from outside the bundle: into the folder holding it, with the absolute path
// as first argument, the stand-ins first on PATH and the arguments kept from GTK.
class LinuxStart : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place and returns null on failure. The ASSERT then ends
        // SetUp before any folder is built.
        char pattern[] = "/tmp/quirvel-start-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        root = pattern;
        macos = root + "/Quirvel3ForiPad.app/Contents/MacOS";
        // Builds the bundle's executable folder with its platform folder, and a sibling folder to
        // start from.
        std::filesystem::create_directories(macos + "/platform");
        std::filesystem::create_directories(root + "/elsewhere");
        char buffer[PATH_MAX];
        savedCwd = getcwd(buffer, sizeof buffer);
        savedPath = getenv("PATH");
    }
    void TearDown() override
    {
        // The working folder goes back first, so that removing root does not remove the folder the
        // process stands in.
        ASSERT_EQ(chdir(savedCwd.c_str()), 0);
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(root);
    }
    static std::string Cwd()
    {
        char buffer[PATH_MAX];
        return getcwd(buffer, sizeof buffer);
    }
    // Builds a null-terminated argv as main receives it; argc leaves the terminator out. rest is
    // taken by value so that data() gives writable char pointers. The program path is passed in
    // rather than read from the running test.
    std::string Start(const char* argv0, std::vector<std::string> rest = {})
    {
        std::vector<char*> argv{const_cast<char*>(argv0)};
        for (std::string& a : rest)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        return PrepareLinuxStartFor(macos + "/Quirvel3ForiPad", int(argv.size()) - 1, argv.data());
    }
    std::string root, macos, savedCwd, savedPath;
};

TEST_F(LinuxStart, FromAnotherFolderMovesToTheFolderHoldingTheBundle)
{
    ASSERT_EQ(chdir((root + "/elsewhere").c_str()), 0);
    // A bare program name started from elsewhere gives back the absolute path of the program in
    // the bundle.
    EXPECT_EQ(Start("Quirvel3ForiPad", {"--gtk-module=x", "title two"}), macos + "/Quirvel3ForiPad");
    EXPECT_EQ(Cwd(), root);
    EXPECT_EQ(std::string(getenv("PATH")).rfind(macos + "/platform:", 0), 0u);
    ASSERT_EQ(StartArguments().size(), 2u);
    EXPECT_EQ(StartArguments()[0], "--gtk-module=x");
    EXPECT_EQ(StartArguments()[1], "title two");
}

TEST_F(LinuxStart, InsideTheExecutableFolderNothingMoves)
{
    ASSERT_EQ(chdir(macos.c_str()), 0);
    // Inside the executable folder the relative argv0 comes back as given, the working folder
    // stays, and no arguments are kept.
    EXPECT_EQ(Start("./Quirvel3ForiPad"), "./Quirvel3ForiPad");
    EXPECT_EQ(Cwd(), macos);
    EXPECT_TRUE(StartArguments().empty());
}

}  // namespace
