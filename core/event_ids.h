// Every command-event id that workers post to a window (wxEVT_COMMAND_MENU_SELECTED).
// Numeric values are fixed: do not change them.
#pragma once

enum CommandEventId {
    ID_FFMPEG_CONVERT_START = 30001,     // string: the step's program name
    ID_FFMPEG_CONVERT_COMPLETE = 30003,  // integer: index of the finished preset command, -1 to start
    ID_FFMPEG_CONVERT_EXIT = 30006,      // after each 30003 of the encoder driver
    ID_CURL_DOWNLOAD_START = 40001,      // string: the video id
    ID_CURL_DOWNLOAD_COMPLETE = 40003,   // string: video id "." extension
    ID_CURL_DOWNLOAD_ERROR = 40004,      // string: error text
    ID_CURL_DOWNLOAD_MESSAGE = 40005,    // string: text, integer: ProcLauncherBase::MessageType
    ID_CURL_DOWNLOAD_EXIT = 40006,       // after 40003
    ID_CURL_DOWNLOAD_TIMER = 50001,      // download progress tick
    ID_FFMPEG_CONVERT_TIMER = 60001,     // conversion progress tick
    ID_KEYWORD_SEARCH_CANCEL = 70001,    // search progress box asks to cancel
    ID_YOUTUBE_CHECK_HD = 80001,         // string: address to check for HD
};

// The main window's id, by which workers find it.
constexpr int ID_FRMMAIN = 10019;
