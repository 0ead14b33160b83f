// CCoverRecovery: the open cover page kept safe against a crash. While the page has
// unsaved changes it is written every two minutes, as a local save, into a folder of this
// run's own below the private temporary directory ("recovery/<process id>"). Saving the
// page, starting another or a clean exit removes that copy, so a copy outlives its run
// only when the run ended without cleaning up: a crash or a kill. The next start finds
// it (its process no longer runs) and offers to restore it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class CTarnCoverDoc;
class CUiSeam;

class CCoverRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 2 * 60 * 1000;

    // temporaryDirectory is the application's private one; empty disables recovery.
    CCoverRecovery(CTarnCoverDoc& document, CUiSeam& ui, const QString& temporaryDirectory,
                   QObject* parent = nullptr);
    ~CCoverRecovery() override;

    void SetInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

    // At start-up: the newest copy left by a run that no longer exists is offered; Yes
    // makes it the page in hand (still unsaved) and true is returned. A declined copy,
    // and the folder of a restored one, are removed; a copy that cannot be read is kept
    // and named.
    bool OfferRestore();
    // Writes the page now if it has unsaved changes; false when writing failed.
    bool WriteNow();
    // This run's copy goes (a clean exit).
    void Discard();

    // The object file of this run's copy.
    QString ObjectFile() const;
    // Where every run keeps its copy, below a temporary directory.
    static QString RecoveryRoot(const QString& temporaryDirectory);

private:
    void OnModifiedChanged(bool modified);
    // The object file of the newest copy whose run has ended, or empty; folders of ended
    // runs without a copy are removed on the way.
    QString NewestOrphan() const;

    CTarnCoverDoc& m_document;
    CUiSeam& m_ui;
    QString m_root;
    QString m_folder; // this run's
    QTimer m_timer;
};
