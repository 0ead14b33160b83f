// SIGTERM and SIGINT end the designer through its event loop, so that the exit handling
// still logs out and writes the settings.
#pragma once

// Installs the handlers; call once, after the application object exists.
void QuitOnTerminationSignals();
