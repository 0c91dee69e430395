// The modal runs that are open, as the interrupt handling ends them: the program's
// dialogs and the toolkit's native message boxes alike. GUI thread only.
#pragma once

// Asks the innermost modal window to end its run as a cancel would (its ShowModal
// returns wxID_CANCEL); a menu or drop-down list open over it is closed first, by
// itself. True while a modal run or such a popup is still open, also one that was
// asked before and has not returned yet; false when none is.
bool EndInnermostModalRun();
