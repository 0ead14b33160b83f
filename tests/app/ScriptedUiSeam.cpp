/*
 * Stands in for the designer's dialogs and message boxes in tests: a call is logged, and a
 * question is answered from a queue filled beforehand, with nothing shown. Each kind of question
 * has its own queue, taken from the front, so the script must follow the order of questions within
 * a kind but not between kinds. A question that finds its queue empty fails the test and is
 * declined, so that the run can go on.
 */
#include "ScriptedUiSeam.h"

#include "app/session/PasswordHash.h"
#include "model/CoverGallery.h"

#include <QPrinter>
#include <gtest/gtest.h>

QStringList CScriptedUiSeam::Texts() const {
    QStringList texts;
    for (const Shown& shown : m_log) {
        if (shown.kind == Shown::Kind::Connect)
            texts << QStringLiteral("Connect <%1>").arg(shown.text);
        else if (shown.kind == Shown::Kind::Dialog && !shown.details.isEmpty())
            texts << QStringLiteral("%1 <%2>").arg(shown.text, shown.details);
        else
            texts << shown.text;
    }
    return texts;
}

void CScriptedUiSeam::Record(Shown::Kind kind, const QString& text, const QString& details,
                             MsgButtons buttons) {
    // Besides the text, an entry keeps whether m_mainWindow was set and how many waits had begun
    // at that moment, which places it in the course of the run.
    m_log.push_back({kind, text, details, buttons, m_mainWindow != nullptr, m_waitsBegun});
}

MsgAnswer CScriptedUiSeam::MessageBox(const QString& text, MsgButtons buttons, MsgIcon) {
    Record(Shown::Kind::Message, text, QString(), buttons);
    // A box with only an OK button uses up no scripted answer, so the queue holds answers to real
    // questions alone.
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    const MsgAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void CScriptedUiSeam::ServerMessage(const QString& message, const QString& details) {
    Record(Shown::Kind::ServerMessage, message, details, MsgButtons::Ok);
}

std::optional<CConnectValues> CScriptedUiSeam::ConnectDialog(const QString& user,
                                                             const QString& host) {
    Record(Shown::Kind::Connect, user + u'@' + host, QString(), MsgButtons::Ok);
    if (m_connects.empty()) {
        ADD_FAILURE() << "unexpected Connect dialog";
        return std::nullopt;
    }
    // An entry without a value is a scripted cancel. It returns the same nullopt as an empty
    // queue, but without a test failure.
    const std::optional<ConnectTyping> typing = m_connects.front();
    m_connects.pop_front();
    if (!typing)
        return std::nullopt;
    // The script holds the password as typed; the caller gets it through HashPassword, as
    // DesignerFixture stores it for the connection.
    return CConnectValues{typing->user, typing->host, HashPassword(typing->password)};
}

// Logs first, so that even an unexpected dialog appears in Texts. The queue's entries are
// themselves optional: one without a value means that the user cancels.
template <class T>
std::optional<T> CScriptedUiSeam::Answer(std::deque<std::optional<T>>& queue,
                                         const QString& caption, const QString& presets) {
    Record(Shown::Kind::Dialog, caption, presets, MsgButtons::Ok);
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected dialog " << caption.toStdString();
        return std::nullopt;
    }
    std::optional<T> answer;
    // The swap takes the value out of the queue before pop_front destroys its slot, without
    // needing a copy of T.
    answer.swap(queue.front());
    queue.pop_front();
    return answer;
}

std::optional<CoverPageType> CScriptedUiSeam::PageSizeDialog(CoverPageType pageType) {
    return Answer(m_pageSizes, QStringLiteral("Page Size"),
                  QString::number(coverPageTypeNumber(pageType)));
}

std::optional<int>
CScriptedUiSeam::NewFromTemplateDialog(const std::vector<CCoverGalleryPage>& pages) {
    QStringList names;
    for (const CCoverGalleryPage& page : pages)
        names << page.name;
    return Answer(m_templates, QStringLiteral("New From Template"), names.join(u' '));
}

std::optional<CCoverOptions> CScriptedUiSeam::CoverOptionsDialog() {
    return Answer(m_options, QStringLiteral("Cover Page Options"), QString());
}

std::optional<CZoomValues> CScriptedUiSeam::ZoomDialog(const CZoomRequest& request) {
    // Filled in two steps: these calls replace %1 and %2, the two below %3 and %4. Choice 1, range
    // 25 to 400 and current 100 give "1 25-400 100".
    const QString presets = QStringLiteral("%1 %2-%3 %4").arg(request.choice).arg(request.lowest);
    return Answer(m_zooms, QStringLiteral("Zoom"),
                  presets.arg(request.highest).arg(request.currentPercent));
}

std::optional<CGridValues> CScriptedUiSeam::GridDialog(const CGridValues& values) {
    // Kept separately because the logged presets leave the unit out.
    m_lastGridUnit = values.unit;
    return Answer(m_grids, QStringLiteral("Grid Properties"),
                  QStringLiteral("%1 %2 %3 %4")
                      .arg(values.visible)
                      .arg(values.snap)
                      .arg(values.horizontal)
                      .arg(values.vertical));
}

void CScriptedUiSeam::AboutDialog() {
    Record(Shown::Kind::Dialog, QStringLiteral("About Quillard"), QString(), MsgButtons::Ok);
}

bool CScriptedUiSeam::PrintDialog(QPrinter& printer) {
    Record(Shown::Kind::Dialog, QStringLiteral("Print"), QString(), MsgButtons::Ok);
    if (m_prints.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    const QString file = m_prints.front();
    m_prints.pop_front();
    // An empty file name is a scripted cancel and leaves the printer untouched; any other name
    // turns the print into a PDF file of that name.
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

std::optional<CCoverNameValues> CScriptedUiSeam::SaveCoverDialog() {
    return Answer(m_saves, QStringLiteral("Save Cover Page"), QString());
}

std::optional<COpenCoverValues> CScriptedUiSeam::OpenCoverDialog(CServerSession&,
                                                                 const CDesignerFolders&) {
    return Answer(m_opens, QStringLiteral("Open Cover Page"), QString());
}

void CScriptedUiSeam::BeginWait() {
    // m_waits is the nesting depth, back at zero once every wait has ended; m_waitsBegun is not
    // lowered by EndWait and is the count that Record puts into the log.
    ++m_waits;
    ++m_waitsBegun;
}

void CScriptedUiSeam::EndWait() {
    EXPECT_GT(m_waits, 0) << "wait cursor restored more often than shown";
    --m_waits;
}
