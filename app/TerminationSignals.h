// SIGTERM, SIGINT and SIGHUP end the designer through its event loops (a modal dialog's
// too), so that the exit handling still logs out and writes the settings.
#pragma once

#include <functional>

// Installs the handlers; call once, after the application object exists. beforeQuit runs
// on the event loop when a signal arrived, before the loops are left.
void QuitOnTerminationSignals(std::function<void()> beforeQuit);

// True once a signal arrived. A signal during start-up ends the dialogs' loops but not
// the main one still to come, so the caller checks this before entering it.
bool TerminationRequested();
