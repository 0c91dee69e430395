// An encoder output read by its own structure: the boxes of an MP4 (built here byte by
// byte, so that each way of being cut off or empty shows alone), and the first file of
// a numbered image sequence. Real encoder outputs are judged in the encoder-driver test.
#include "convert/output_file_check.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Size32(uint64_t size)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((size >> shift) & 0xFF);
    return bytes;
}

std::string Box(const std::string& type, const std::string& content)
{
    return Size32(8 + content.size()) + type + content;
}

// A box with a 64-bit size.
std::string LargeBox(const std::string& type, const std::string& content)
{
    return Size32(1) + type + Size32(0) + Size32(16 + content.size()) + content;
}

const std::string FTYP = Box("ftyp", "isom" + Size32(512) + "isomiso2avc1mp41");
const std::string TRAK = Box("trak", Box("tkhd", std::string(84, '\0')) + Box("mdia", std::string(40, 'm')));
const std::string MOOV = Box("moov", Box("mvhd", std::string(100, '\0')) + TRAK + Box("udta", "x"));
const std::string MDAT = Box("mdat", std::string(300, 'v'));

}  // namespace

TEST(OutputFileCheck, BoxesOfAnMp4)
{
    ScratchBundle bundle;
    const std::string cut = FTYP + MDAT + MOOV;
    const struct {
        const char* name;
        std::string bytes;
        IsoMediaCheck check;
    } cases[] = {
        {"index last", FTYP + Box("free", "") + MDAT + MOOV, IsoMediaCheck::COMPLETE},
        {"index first", FTYP + MOOV + MDAT, IsoMediaCheck::COMPLETE},
        {"last box to the end (size 0)", FTYP + MOOV + Size32(0) + "mdat" + std::string(50, 'v'),
         IsoMediaCheck::COMPLETE},
        {"64-bit sizes", FTYP + LargeBox("mdat", std::string(30, 'v')) + MOOV, IsoMediaCheck::COMPLETE},
        // A full disk or a size limit: the file ends inside a box.
        {"cut inside the index", cut.substr(0, cut.size() - 20), IsoMediaCheck::INCOMPLETE},
        {"cut inside the media", (FTYP + MOOV + MDAT).substr(0, FTYP.size() + MOOV.size() + 100),
         IsoMediaCheck::INCOMPLETE},
        {"cut inside a box header", FTYP + MOOV + MDAT + std::string(5, '\0'), IsoMediaCheck::INCOMPLETE},
        {"no index", FTYP + MDAT, IsoMediaCheck::INCOMPLETE},
        // What the encoder leaves when it starts past the input's end.
        {"an index without a stream", FTYP + MDAT + Box("moov", Box("mvhd", std::string(100, '\0'))),
         IsoMediaCheck::INCOMPLETE},
        {"a stream box past the index's end", FTYP + Size32(8 + 108) + "moov" + Box("mvhd", std::string(100, '\0')) +
         TRAK, IsoMediaCheck::INCOMPLETE},
        {"a size smaller than its header", FTYP + Size32(4) + "mdat" + MOOV, IsoMediaCheck::INCOMPLETE},
        {"not an MP4", "\xFF\xD8\xFF\xE0" + std::string(100, 'j'), IsoMediaCheck::NOT_ISO},
        {"shorter than a box header", "ftyp", IsoMediaCheck::NOT_ISO},
    };
    for (const auto& c : cases) {
        WriteFile("out.mp4", c.bytes);
        EXPECT_EQ(c.check, CheckIsoMediaFile("out.mp4")) << c.name;
    }
    EXPECT_EQ(IsoMediaCheck::NOT_ISO, CheckIsoMediaFile("missing.mp4"));
}

TEST(OutputFileCheck, FirstFileOfAnImageSequence)
{
    const struct {
        const char* name;
        const char* first;
    } cases[] = {
        {"/out/Clip_%03d.jpg", "/out/Clip_001.jpg"},
        {"/out/Clip_%d.jpg", "/out/Clip_1.jpg"},
        {"/out/100%%_%02d.png", "/out/100%_01.png"},
        {"/out/Clip.mp4", "/out/Clip.mp4"},
        // Not a pattern the image muxer numbers: the name as it stands.
        {"/out/100%.mp4", "/out/100%.mp4"},
        {"/out/a%d_%d.jpg", "/out/a%d_%d.jpg"},
        {"/out/a%s.jpg", "/out/a%s.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.first, FirstSequenceFile(c.name)) << c.name;
}
