// The four settings records that the main window keeps and the settings dialogs edit
// in place: fixed arrays of text slots (the network record adds four numbers), their
// slot names, and the encoder defaults. Plain values, no GUI.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

// Encoder settings defaults; the network dialog's reset buttons use them too.
constexpr int FFMPEGDX_DEFAULT_SHARP = 25;
constexpr int FFMPEGDX_DEFAULT_GAMMA = 128;
constexpr int FFMPEGDX_DEFAULT_THREADS = 0;

// niconico login: mail, save-mail flag, password, save-password flag, browser flag, premium flag.
enum NicoLoginSlot { NICO_MAIL, NICO_SAVE_MAIL, NICO_PASSWORD, NICO_SAVE_PASSWORD, NICO_USE_IE, NICO_PREMIUM };
using NicoLoginRecord = std::array<wxString, 6>;

// YouTube login: name, save-name flag, password, save-password flag.
enum YouTubeLoginSlot { YOUTUBE_MAIL, YOUTUBE_SAVE_MAIL, YOUTUBE_PASSWORD, YOUTUBE_SAVE_PASSWORD };
using YouTubeLoginRecord = std::array<wxString, 4>;

// Thumbnail sheet: width, height, rows position, columns position, format ("0" JPEG),
// image-information flag, time flag, comment text.
enum DigestSlot {
    DIGEST_WIDTH, DIGEST_HEIGHT, DIGEST_ROWS, DIGEST_COLS, DIGEST_FORMAT, DIGEST_INFO,
    DIGEST_TIMES, DIGEST_POSTFIX,
};
using DigestRecord = std::array<wxString, 8>;

// Network and encoder: proxy address, port, use-proxy flag, two unused slots, the
// YouTube HD check flag; then the four encoder numbers.
enum NetworkSlot { NET_PROXY_ADDR, NET_PROXY_PORT, NET_USE_PROXY, NET_UNUSED3, NET_UNUSED4, NET_HD_CHECK };
struct NetworkRecord {
    std::array<wxString, 6> slots;
    int32_t rdoUpscale = 0;
    int32_t sldSharp = 0;
    int32_t sldGamma = 0;
    int32_t cmboThreads = 0;

    wxString& operator[](size_t i) { return slots[i]; }
    const wxString& operator[](size_t i) const { return slots[i]; }
};
