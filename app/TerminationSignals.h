// SIGTERM and SIGINT end the designer through its event loops (a modal dialog's too), so
// that the exit handling still logs out and writes the settings.
#pragma once

// Installs the handlers; call once, after the application object exists.
void QuitOnTerminationSignals();

// True once a signal arrived. A signal during start-up ends the dialogs' loops but not
// the main one still to come, so the caller checks this before entering it.
bool TerminationRequested();
