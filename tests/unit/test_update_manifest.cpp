// The self-update's check against a key pair made at test time: a good signed update
// passes; a flipped byte, another key, an older or other build, a missing or repeated
// name, a target outside the bundle and two names with one target never do.
#include "core/file_helpers.h"
#include "dialogs/update_manifest.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/update_signing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// The MacOS folder that the component-by-component tests resolve targets against: the bundle sits
// two levels above it, so "../.." names the bundle itself and "../../Contents" stays inside it.
const char* const MACOS = "/b/Quirvel3ForiPad.app/Contents/MacOS";

// What the self-update checks: the manifest first, then each downloaded file.
struct CheckedUpdate : UpdateFiles {
    // Index i holds the downloaded copy of names[i], and Passes pairs the two arrays by position,
    // so every case that adds, removes or repeats a name changes both arrays together.
    wxArrayString localPaths;  // the downloaded files, by position
};

// Each test gets a fresh scratch bundle and a key pair made under its root; build is the list of
// name and content pairs that becomes both the signed manifest's entries and the downloaded files.
class UpdateManifestTest : public testing::Test {
protected:
    ScratchBundle bundle;
    // Members are built in declaration order, so bundle must stay declared above key, whose
    // constructor reads bundle.Root().
    SigningKey key{bundle.Root()};
    // Names use "---" as the folder separator and end in ".new", so "cores_macosx---ffmpeg.new"
    // targets cores_macosx/ffmpeg beside the program; the target test replaces this list before
    // each call to Passes.
    std::vector<std::pair<std::string, std::string>> build = {
        {"Quirvel3ForiPad.new", "new program\n"},
        {"cores_macosx---ffmpeg.new", "#!/bin/sh\nexec ffmpeg \"$@\"\n"},
    };

    // Passes writes every download under the relative folder ./temp, which must exist before the
    // first WriteFile.
    void SetUp() override { EnsureTempDir(); }

    // A good update as the program would check it, with one change made to it.
    bool Passes(const std::function<void(CheckedUpdate&)>& change = nullptr)
    {
        // The baseline update is newer on both counts: the manifest and description say version
        // 1_0_2, build 002, and the running program is 1_0_1, build 001; the signature is made
        // over exactly this manifest text with the fixture's key.
        CheckedUpdate files;
        files.manifest = ManifestText("1_0_2", "002", build);
        files.signature = key.Sign(files.manifest);
        files.publicKeyPem = key.PublicKeyPem();
        files.latestVersion = "1_0_2";
        files.latestBuild = "002";
        files.runningVersion = "1_0_1";
        files.runningBuild = "001";
        // Targets are resolved from this folder, so the "not run from a bundle" case only needs to
        // move it.
        files.workingDirectory = bundle.MacOS();
        for (const auto& [name, content] : build) {
            const std::string local = "./temp/" + name;
            WriteFile(local, content);
            files.names.Add(wxString::FromUTF8(name));
            files.localPaths.Add(wxString::FromUTF8(local));
        }
        // The change runs after signing and after the files are written, so a flipped byte in the
        // manifest or a rewritten file is never covered by a fresh signature.
        if (change)
            change(files);
        UpdateManifest manifest;
        // The manifest is checked first (signature, versions, names); the files are looked at only
        // after it passes.
        if (!ManifestPasses(files, manifest))
            return false;
        // Each name's downloaded file is matched against that name's own manifest entry, and one
        // mismatch refuses the whole update.
        for (size_t i = 0; i < files.names.size(); ++i)
            if (!FileMatchesEntry(*EntryFor(manifest, files.names[i]), files.localPaths[i]))
                return false;
        return true;
    }
};

}  // namespace

TEST_F(UpdateManifestTest, AGoodSignedUpdatePasses)
{
    // The unchanged baseline, with no change applied.
    EXPECT_TRUE(Passes());
    EXPECT_TRUE(Passes([](CheckedUpdate& f) { f.runningBuild = "002"; }));  // same build is not older
}

TEST_F(UpdateManifestTest, EveryTamperingIsRefused)
{
    // A second key pair: its signature over the same manifest must not pass against the fixture
    // key's public PEM.
    SigningKey other(bundle.Root());
    // Each case is one change to an otherwise passing update; any single one must be enough to
    // refuse it.
    const struct {
        const char* name;
        std::function<void(CheckedUpdate&)> change;
    } cases[] = {
        {"a flipped byte in a file", [](CheckedUpdate& f) { WriteFile("./temp/Quirvel3ForiPad.new", "new progran\n"); }},
        {"a file one byte longer", [](CheckedUpdate& f) { WriteFile("./temp/Quirvel3ForiPad.new", "new program\n\n"); }},
        {"a missing file", [](CheckedUpdate& f) { std::filesystem::remove("./temp/Quirvel3ForiPad.new"); }},
        {"a flipped byte in the manifest", [](CheckedUpdate& f) { f.manifest[f.manifest.size() - 2] ^= 1; }},
        {"a flipped byte in the signature", [](CheckedUpdate& f) { f.signature[10] ^= 1; }},
        {"another key", [&](CheckedUpdate& f) { f.signature = other.Sign(f.manifest); }},
        {"no key", [](CheckedUpdate& f) { f.publicKeyPem.clear(); }},
        {"no signature", [](CheckedUpdate& f) { f.signature.clear(); }},
        {"another build than the description's", [](CheckedUpdate& f) { f.latestBuild = "003"; }},
        {"another version than the description's", [](CheckedUpdate& f) { f.latestVersion = "1_0_3"; }},
        {"an older build than the running one", [](CheckedUpdate& f) { f.runningBuild = "003"; }},
        {"an older version than the running one", [](CheckedUpdate& f) { f.runningVersion = "1_1_0"; }},
        {"a name the manifest lacks",
         [](CheckedUpdate& f) {
             // A real file is written for the extra name, so the refusal comes from the manifest
             // lacking the name and not from a missing download.
             WriteFile("./temp/Snap.new", "x");
             f.names.Add("Snap.new");
             f.localPaths.Add("./temp/Snap.new");
         }},
        {"a name the description lacks",
         [](CheckedUpdate& f) {
             // Dropping position 1 from both arrays leaves the manifest's second entry with no
             // download.
             f.names.RemoveAt(1);
             f.localPaths.RemoveAt(1);
         }},
        {"a name twice",
         [](CheckedUpdate& f) {
             // Both positions now name the first file, so one name appears twice and the second
             // manifest entry goes unclaimed.
             f.names[1] = f.names[0];
             f.localPaths[1] = f.localPaths[0];
         }},
        {"not run from a bundle", [](CheckedUpdate& f) { f.workingDirectory = "/usr/local/bin"; }},
    };
    for (const auto& c : cases) {
        // The trace names the case in any failure message, since the loop alone cannot tell which
        // change passed.
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Passes(c.change));
    }
}

TEST_F(UpdateManifestTest, TargetsOutsideTheBundleOrSharedAreRefused)
{
    // Each case is a whole build list and whether it must pass; Passes signs the new list afresh,
    // so only the target checks can refuse it.
    const struct {
        std::vector<std::pair<std::string, std::string>> files;
        bool passes;
    } cases[] = {
        {{{"Resources---x.png", "x"}}, true},
        {{{"..---Info.plist.new", "x"}}, true},             // Contents/Info.plist
        {{{"..---..---..---evil", "x"}}, false},            // beside the bundle
        {{{"..---..---..---Quirvel3ForiPad.app2---x", "x"}}, false},  // a name that only begins alike
        {{{"..---..", "x"}}, false},                        // the bundle itself
        {{{"---etc---passwd", "x"}}, false},                // an absolute path
        {{{"a.new", "x"}, {"a", "y"}}, false},              // two names, one target
        {{{"x---..---a", "x"}, {"a", "y"}}, false},         // the same after "..": one target
        {{{".new", "x"}}, false},                           // an empty target
    };
    // The trace uses the first name, which is the one that differs across cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files[0].first);
        build = c.files;
        EXPECT_EQ(c.passes, Passes());
    }
}

TEST(BuildTargetPath, RemovesNewAndMakesFolders)
{
    // The ".new" ending is dropped from every component, not only the last, as "a.new---b.new"
    // becoming "a/b" shows.
    EXPECT_EQ("cores_macosx/ffmpeg", BuildTargetPath("cores_macosx---ffmpeg.new"));
    EXPECT_EQ("Quirvel3ForiPad", BuildTargetPath("Quirvel3ForiPad.new"));
    EXPECT_EQ("a/b", BuildTargetPath("a.new---b.new"));
    wxString local;
    // LocalBuildPath puts the name under ./temp; an empty name and one holding "../" are refused.
    EXPECT_TRUE(LocalBuildPath("cores_macosx---ffmpeg.new", local));
    EXPECT_EQ("./temp/cores_macosx---ffmpeg.new", local);
    EXPECT_FALSE(LocalBuildPath("", local));
    EXPECT_FALSE(LocalBuildPath("../x", local));
}

TEST(TargetInsideBundle, ComparesComponentByComponent)
{
    // Text only: these paths need not exist; a name counts as inside only if its whole components
    // match, so ".app.old" is outside.
    EXPECT_TRUE(TargetInsideBundle("Quirvel3ForiPad", MACOS));
    EXPECT_TRUE(TargetInsideBundle("../../Contents", MACOS));
    EXPECT_FALSE(TargetInsideBundle("../..", MACOS));
    EXPECT_FALSE(TargetInsideBundle("../../../Quirvel3ForiPad.app.old/x", MACOS));
    EXPECT_FALSE(TargetInsideBundle("/etc/passwd", MACOS));
    EXPECT_TRUE(TargetInsideBundle("/b/Quirvel3ForiPad.app/Contents/x", MACOS));
}

TEST(TargetInsideBundle, FollowsEveryLinkThatExists)
{
    // A fresh bundle of its own, since links must really exist on disk to be followed.
    ScratchBundle bundle;
    const std::string macos = bundle.MacOS();
    // The test treats this folder under the root as outside the bundle, giving the links below a
    // place to point out to.
    std::filesystem::create_directories(bundle.Root() + "/outside");
    std::filesystem::create_directory_symlink(bundle.Root() + "/outside", macos + "/out");
    std::filesystem::create_directory_symlink(macos + "/cores_macosx", macos + "/in");
    std::filesystem::create_symlink(bundle.Root() + "/outside/file", macos + "/file-out");
    // The link's target is never created, so it leads nowhere.
    std::filesystem::create_symlink(macos + "/nowhere/at/all", macos + "/dangling");
    const struct {
        const char* target;
        bool inside;
    } cases[] = {
        {"out/x", false},           // a folder link out of the bundle
        {"out/../x", false},        // ".." taken after the link, as the system does
        {"file-out", false},        // the target itself a link out
        {"dangling/x", false},      // a link that leads nowhere
        {"in/x", true},             // a link that stays inside
        {"new-folder/../x", true},  // nothing there yet: by its text
    };
    // Each target is resolved from the real MacOS folder; links that exist are followed before the
    // comparison.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(c.inside, TargetInsideBundle(c.target, wxString::FromUTF8(macos)));
    }
}

TEST(VersionNotOlder, NumbersPartByPart)
{
    // Parts split at "_" are compared as numbers, so 10 beats 9 and "1_1" beats "1_0_9" on the
    // second part; equal counts as not older, and a part that is not digits, or an empty text,
    // never passes.
    EXPECT_TRUE(VersionNotOlder("1_0_2", "1_0_1"));
    EXPECT_TRUE(VersionNotOlder("1_0_10", "1_0_9"));
    EXPECT_TRUE(VersionNotOlder("1_1", "1_0_9"));
    EXPECT_TRUE(VersionNotOlder("002", "001"));
    EXPECT_TRUE(VersionNotOlder("1_0_1", "1_0_1"));
    EXPECT_FALSE(VersionNotOlder("1_0_0", "1_0_1"));
    EXPECT_FALSE(VersionNotOlder("B20", "001"));
    EXPECT_FALSE(VersionNotOlder("", "001"));
}

TEST(ParseManifest, OnlyTheExactFormat)
{
    // A well-formed digest: 64 lower-case hex characters.
    const std::string digest(64, 'a');
    UpdateManifest manifest;
    // Lines: product, version, build, then one "digest size name" line per file; the name is the
    // rest of the line, blanks included.
    EXPECT_TRUE(ParseManifest("Quirvel3ForiPad\n1_0_2\n002\n" + digest + " 5 a name with blanks\n", manifest));
    // ASSERT stops the test before entries[0] is read from an empty list.
    ASSERT_EQ(1u, manifest.entries.size());
    EXPECT_EQ("a name with blanks", manifest.entries[0].name);
    EXPECT_EQ(5u, manifest.entries[0].size);
    // Each text breaks the format in one place only, so its refusal can come from that place
    // alone.
    const std::string bad[] = {
        "Quirvel3ForiPad\n1_0_2\n002\n" + digest + " 5 a",            // no final line end
        "Quirvel3ForiPad\r\n1_0_2\n002\n" + digest + " 5 a\n",        // CR
        "Other\n1_0_2\n002\n" + digest + " 5 a\n",                    // product
        "Quirvel3ForiPad\n1_0_2\n002\n" + std::string(64, 'A') + " 5 a\n",  // upper-case digest
        "Quirvel3ForiPad\n1_0_2\n002\n" + digest + " -5 a\n",         // size
        "Quirvel3ForiPad\n1_0_2\n002\n" + digest + " 5 \n",           // no name
        "Quirvel3ForiPad\n1_0_2\n002\n",                              // no file
        "Quirvel3ForiPad\n\n002\n" + digest + " 5 a\n",               // no version
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseManifest(text, manifest));
    }
}
