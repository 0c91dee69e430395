/*
 * A repeating timer fires first after 1000 ms and then every 4000 ms, starting one SyncSafari poll
 * per tick while the checkbox is ticked.
 */
#include "app/SyncTimer.h"

#include "app/SyncSafari.h"

#include <wx/checkbox.h>

namespace {

constexpr int FIRST_TICK_MS = 1000;
constexpr int PERIOD_MS = 4000;

}  // namespace

SyncTimer::SyncTimer(wxCheckBox* syncCheck, wxTextCtrl* urlText, wxTextCtrl* batchUrlText, wxStaticText* titleLabel,
                     wxStaticText* batchTitleLabel)
    : syncCheck(syncCheck), urlText(urlText), batchUrlText(batchUrlText), titleLabel(titleLabel),
      batchTitleLabel(batchTitleLabel)
{
    Start(FIRST_TICK_MS, wxTIMER_CONTINUOUS);
}

SyncTimer::~SyncTimer()
{
    Stop();
    SyncSafari::EndAll();
}

void SyncTimer::Notify()
{
    // Stopping and restarting makes each period count from the end of this tick, and it replaces
    // the first 1000 ms with 4000 ms.
    Stop();
    if (syncCheck->IsChecked()) {
        auto* poll = new SyncSafari(urlText, batchUrlText, titleLabel, batchTitleLabel);
        if (!poll->HasStarted())
            delete poll;  // no tick would ever end it
    }
    Start(PERIOD_MS, wxTIMER_CONTINUOUS);
}
