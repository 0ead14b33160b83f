// The designer runs the recovery tests start in a child process, to kill or signal it:
// app_tests started with QUILLARD_TEST_CHILD naming one of them runs it instead of its
// tests (see TestApplication.cpp), in the scratch world and with the settings the
// starting test left in the environment and the current directory.
#pragma once

#include <QString>

class RecoveryChild {
public:
    static constexpr const char* kVariable = "QUILLARD_TEST_CHILD";

    // Puts a label and a picture on a new page, leaves them unsaved and runs the recovery
    // timer at a short interval; says "recovery copy written" on standard output once the
    // copy is there, then runs until it is killed.
    static constexpr const char* kEditsUntilKilled = "edits-until-killed";
    // The designer's whole run as main() makes it; with QUILLARD_TEST_EDIT set, a label is
    // put on the page and left unsaved. Says "window up" once the window is shown and
    // "exit N" with the run's exit code when a signal has ended it.
    static constexpr const char* kRunsUntilASignal = "runs-until-a-signal";

    // Runs the mode on the running QApplication; the process's exit code (2 for a name
    // that is no mode, 1 when the mode could not do its part).
    static int run(const QString& mode);
};
