#include "app/CoverRecovery.h"

#include "app/ShowCoverReport.h"
#include "app/Strings.h"
#include "app/TarnCoverDoc.h"
#include "app/UiSeam.h"
#include "client/obj_ptr.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The copy is a cover page of this name inside the run's folder.
const QString kCopyName = QStringLiteral("Recovered");

// Whether the run that made a folder may still be going. A process id in use by another
// program only keeps a copy back until that program ends; a folder of our own id is from
// an earlier run (ids are reused, in containers often at once).
bool runMayBeAlive(qint64 pid) {
    if (pid == qint64(getpid()))
        return false;
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

CCoverRecovery::CCoverRecovery(CTarnCoverDoc& document, CUiSeam& ui,
                               const QString& temporaryDirectory, QObject* parent)
    : QObject(parent), m_document(document), m_ui(ui) {
    if (!temporaryDirectory.isEmpty()) {
        m_root = RecoveryRoot(temporaryDirectory);
        m_folder = QDir(m_root).filePath(QString::number(getpid()));
    }
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &CCoverRecovery::WriteNow);
    connect(&m_document, &CTarnCoverDoc::ModifiedChanged, this, &CCoverRecovery::OnModifiedChanged);
}

CCoverRecovery::~CCoverRecovery() = default;

QString CCoverRecovery::RecoveryRoot(const QString& temporaryDirectory) {
    return QDir(temporaryDirectory).filePath(QStringLiteral("recovery"));
}

QString CCoverRecovery::ObjectFile() const {
    return m_folder.isEmpty() ? QString() : coverObjectFile(m_folder, kCopyName);
}

void CCoverRecovery::OnModifiedChanged(bool modified) {
    if (m_folder.isEmpty())
        return;
    if (modified) {
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    Discard();
}

bool CCoverRecovery::WriteNow() {
    if (m_folder.isEmpty() || !m_document.IsModified())
        return true;
    QString error;
    bool written = QDir().mkpath(m_folder);
    if (written) {
        const CCoverReport report =
            m_document.Model().SaveCopy(m_folder, kCopyName, m_document.Grid(), &error);
        ShowCoverReport(m_ui, report);
        written = report.Succeeded();
    }
    if (!written) {
        // Not worth interrupting the user's work for; the next round tries again.
        std::fprintf(stderr, "quillard: recovery copy not written to %s: %s\n",
                     qPrintable(m_folder), qPrintable(error));
        return false;
    }
    return true;
}

void CCoverRecovery::Discard() {
    m_timer.stop();
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

QString CCoverRecovery::NewestOrphan() const {
    QString newest;
    QDateTime newestTime;
    const QDir root(m_root);
    for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.fileName().toLongLong(&isNumber);
        if (!isNumber || runMayBeAlive(pid))
            continue;
        const QFileInfo copy(coverObjectFile(entry.filePath(), kCopyName));
        if (!copy.isFile()) {
            QDir(entry.filePath()).removeRecursively();
            continue;
        }
        if (newest.isEmpty() || copy.lastModified() > newestTime) {
            newest = copy.filePath();
            newestTime = copy.lastModified();
        }
    }
    return newest;
}

bool CCoverRecovery::OfferRestore() {
    if (m_root.isEmpty())
        return false;
    const QString copy = NewestOrphan();
    if (copy.isEmpty())
        return false;
    const QString folder = QFileInfo(QFileInfo(copy).path()).path();
    const obj_ptr record(obj_read_file(nullptr, QFile::encodeName(copy).constData()));
    QString name = record ? coverText(record.get(), "cvrname") : QString();
    if (name.isEmpty())
        name = Str(Ids::Untitled);
    const QString written =
        QLocale().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat);
    if (m_ui.MessageBox(StrF(Ids::RecoveryOffer, {QStringLiteral("\"%1\"").arg(name), written}),
                        MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
        QDir(folder).removeRecursively();
        return false;
    }
    if (!m_document.OpenRecovered(copy)) {
        m_ui.MessageBox(StrF(Ids::RecoveryRestoreFailed, {QDir::toNativeSeparators(folder)}),
                        MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // The page is this run's now: its copy is written at once, then the old one goes.
    WriteNow();
    QDir(folder).removeRecursively();
    return true;
}
