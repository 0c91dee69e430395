// One download entry: video id, title, file name and numbering, the video-info
// file, the existing-file rule, then the site protocol that starts the download.
#include "site/CurlDownloader.h"

#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "core/text_helpers.h"
#include "core/whole_file.h"
#include "site/output_naming.h"
#include "site/site_addresses.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

constexpr size_t MAX_VIDEO_ID_LENGTH = 16;

// A name is taken by a file, and by the download of an earlier entry of the run,
// whose file the chain may have removed by now.
OutputName NameDownload(CurlParam::FileNameType type, const wxString& title, const wxString& id,
                        const wxString& outputFolder, const wxString& extension, const wxString& digestPostfix,
                        const std::set<wxString>& runDownloads)
{
    const size_t reserve = NameReserve(extension, digestPostfix);
    const wxString baseName = OutputBaseName(type, title, id, get_time_string(), reserve);
    return ChooseOutputName(outputFolder, baseName, extension, reserve, type == CurlParam::NAME_TITLE_NUMBERED,
                            [&runDownloads](const wxString& candidate) {
                                return wxFileExists(candidate) || runDownloads.count(candidate) != 0;
                            });
}

}  // namespace

void CurlDownloader::BeginRun()
{
    runDownloads.clear();
}

void CurlDownloader::StartSingle(const wxString& address, CurlParam::FileNameType fileNameType,
                                 const wxString& outputFolder, const wxString& tempFolder,
                                 const wxString& digestPostfix, CurlParam::DownloadMode mode,
                                 const wxString& nicoMail, const wxString& nicoPassword, bool nicoPremium,
                                 const wxString& youTubeMail, const wxString& youTubePassword)
{
    const int outputFormat = mainWindow.GetOutputFormatSelection();
    const int quality = mainWindow.GetYouTubeQualitySelection();

    const wxString id = get_vid(address);
    if (id.empty() || id.length() > MAX_VIDEO_ID_LENGTH || !IsSafeVideoId(id)) {
        postEvent(ID_CURL_DOWNLOAD_ERROR, _("Cannot get Video ID"), 0);
        return;
    }
    const bool nico = isNicoVideoSite(address);
    if (!nico && !isYouTubeSite(address)) {
        postEvent(ID_CURL_DOWNLOAD_ERROR, _("Invalid URL"), 0);
        return;
    }
    const wxString title = nico ? get_nicovideo_video_info(id) : get_youtube_video_info(id);
    videoId = id;
    watchAddress = nico ? NicoWatchAddress(id) : YouTubeWatchAddress(id);

    const wxString fileExtension = OutputExtension(quality, outputFormat);
    const OutputName name =
        NameDownload(fileNameType, title, id, outputFolder, fileExtension, digestPostfix, runDownloads);
    path = name.path;
    videoInfo = {name.baseName, outputFolder, tempFolder, digestPostfix};
    WriteVideoInfoFile();

    if (SkippedAsTakenInRun(mode))
        return;

    if (wxFileExists(path)) {
        if (mode != CurlParam::MODE_SIMPLE) {
            postEvent(ID_CURL_DOWNLOAD_MESSAGE, _("Skip Downloading..."), MESSAGE_STATUS);
            KeepExistingFile(fileExtension);
            return;
        }
        if (!ConfirmOverwrite(path.AfterLast(wxS('/')))) {
            KeepExistingFile(fileExtension);
            return;
        }
    }

    mainWindow.SetCurrentInputFile(path);
    mainWindow.SetCurrentOutputFile(path);
    postEvent(ID_CURL_DOWNLOAD_START, id, 0);

    const wxString media = nico ? get_nicovideo_download_url(id, nicoMail, nicoPassword, nicoPremium)
                                : get_youtube_download_url(id, youTubeMail, youTubePassword);
    if (media.empty()) {
        ReportMissingMediaAddress(mode);
        return;
    }
    runDownloads.insert(name.path);  // by the name chosen here, also when a Flash answer renamed it
}

// Replaced whole for every entry that gets as far as a file name, and again when the
// download's name changes; the import program and the thumbnail-sheet tool read it.
void CurlDownloader::WriteVideoInfoFile() const
{
    const wxString file = TempDir() + wxS("_info.Quirvel.utf8.txt");
    const wxString text = VideoInfoText(videoInfo.baseName, get_time_string(), path, videoInfo.outputFolder,
                                        videoInfo.tempFolder, videoInfo.digestPostfix);
    const wxScopedCharBuffer bytes = text.utf8_str();
    const FileResult written = ReplaceWholeFile(file, bytes.data(), bytes.length());
    if (!written)
        wxLogError(_("Cannot write %s: %s."), file, written.Reason());  // the entry goes on
}

// Another video of this run has this name (two equal titles, say): its file and what
// the chain made of it stay that entry's, and this entry is listed, not converted.
bool CurlDownloader::SkippedAsTakenInRun(CurlParam::DownloadMode mode)
{
    if (mode == CurlParam::MODE_SIMPLE || runDownloads.count(path) == 0)
        return false;
    mainWindow.AddToErrorList(watchAddress);
    mainWindow.GoOnWithoutConverting();
    return true;
}

void CurlDownloader::KeepExistingFile(const wxString& fileExtension)
{
    extension = fileExtension.Mid(1);
    mainWindow.SetCurrentInputFile(path);
    mainWindow.SetCurrentOutputFile(path);
    OnCommandTerminate();
}

void CurlDownloader::ReportMissingMediaAddress(CurlParam::DownloadMode mode)
{
    if (mode == CurlParam::MODE_SIMPLE) {
        postEvent(ID_CURL_DOWNLOAD_ERROR, _("Invalid URL"), 0);
        return;
    }
    // Nothing was downloaded, so there is nothing to convert: the run goes on as after
    // a failed download. The protocol has listed the entry where it is to be listed.
    mainWindow.DownloadFailed();
}
