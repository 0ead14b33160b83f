// The UI seam of the tests: answers come from queues filled by the test, and every text
// shown is logged in order. A question with no queued answer fails the test.
#pragma once

#include "app/UiSeam.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class CScriptedUiSeam : public CUiSeam {
public:
    // One shown thing: a message box, a server message, the Connect dialog or another
    // dialog.
    struct Shown {
        enum class Kind { Message, ServerMessage, Connect, Dialog } kind;
        QString text;    // message text; for Connect "user@host" as preset; a dialog's caption
        QString details; // server message details; a dialog's preset values
        MsgButtons buttons = MsgButtons::Ok;
        bool mainWindowSet = false; // whether the main window existed when it was shown
        int waitsBegun = 0;         // how many waits had begun when it was shown
    };
    // The Connect dialog's answer as the user types it; nullopt is Cancel.
    struct ConnectTyping {
        QString user;
        QString password;
        QString host;
    };

    void QueueAnswer(MsgAnswer answer) { m_answers.push_back(answer); }
    void QueueConnect(std::optional<ConnectTyping> typing) { m_connects.push_back(typing); }
    // A dialog's answer; nullopt is Cancel.
    void QueuePageSize(std::optional<CoverPageType> pageType) { m_pageSizes.push_back(pageType); }
    // The index of the page New From Template chooses, or nothing for Cancel.
    void QueueTemplate(std::optional<int> index) { m_templates.push_back(index); }
    void QueueCoverOptions(std::optional<CCoverOptions> options) { m_options.push_back(options); }
    void QueueZoom(std::optional<CZoomValues> values) { m_zooms.push_back(values); }
    void QueueGrid(std::optional<CGridValues> values) { m_grids.push_back(values); }
    // The unit the last Grid Properties dialog was to show its spacings in.
    LengthUnit LastGridUnit() const { return m_lastGridUnit; }
    // The print dialog's answer: print to this PDF file; an empty name is Cancel.
    void QueuePrint(const QString& pdfFile) { m_prints.push_back(pdfFile); }
    void QueueSaveCover(std::optional<CCoverNameValues> values) { m_saves.push_back(values); }
    void QueueOpenCover(std::optional<COpenCoverValues> values) { m_opens.push_back(values); }

    const std::vector<Shown>& Log() const { return m_log; }
    // The texts of the log, one per entry; dialogs appear as their caption followed by
    // their presets in angle brackets ("Connect <user@host>", "Page Size <2>").
    QStringList Texts() const;
    void ClearLog() { m_log.clear(); }
    bool AllAnswersUsed() const {
        return m_answers.empty() && m_connects.empty() && m_pageSizes.empty() &&
               m_options.empty() && m_zooms.empty() && m_grids.empty() && m_prints.empty() &&
               m_saves.empty() && m_opens.empty() && m_templates.empty();
    }
    int WaitDepth() const { return m_waits; }
    int WaitsBegun() const { return m_waitsBegun; }

    MsgAnswer MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    void ServerMessage(const QString& message, const QString& details) override;
    std::optional<CConnectValues> ConnectDialog(const QString& user, const QString& host) override;
    std::optional<CoverPageType> PageSizeDialog(CoverPageType pageType) override;
    std::optional<CCoverOptions> CoverOptionsDialog() override;
    std::optional<int> NewFromTemplateDialog(const std::vector<CCoverGalleryPage>& pages) override;
    std::optional<CZoomValues> ZoomDialog(const CZoomRequest& request) override;
    std::optional<CGridValues> GridDialog(const CGridValues& values) override;
    void AboutDialog() override;
    bool PrintDialog(QPrinter& printer) override;
    std::optional<CCoverNameValues> SaveCoverDialog() override;
    std::optional<COpenCoverValues> OpenCoverDialog(CServerSession& session,
                                                    const CDesignerFolders& folders) override;
    void SetMainWindow(QWidget* window) override { m_mainWindow = window; }
    void BeginWait() override;
    void EndWait() override;

private:
    void Record(Shown::Kind kind, const QString& text, const QString& details, MsgButtons buttons);
    // Logs the dialog and takes its next queued answer.
    template <class T>
    std::optional<T> Answer(std::deque<std::optional<T>>& queue, const QString& caption,
                            const QString& presets);

    std::vector<Shown> m_log;
    QWidget* m_mainWindow = nullptr;
    std::deque<MsgAnswer> m_answers;
    std::deque<std::optional<ConnectTyping>> m_connects;
    std::deque<std::optional<CoverPageType>> m_pageSizes;
    std::deque<std::optional<CCoverOptions>> m_options;
    std::deque<std::optional<CZoomValues>> m_zooms;
    std::deque<std::optional<CGridValues>> m_grids;
    LengthUnit m_lastGridUnit = LengthUnit::Inch;
    std::deque<QString> m_prints;
    std::deque<std::optional<CCoverNameValues>> m_saves;
    std::deque<std::optional<COpenCoverValues>> m_opens;
    std::deque<std::optional<int>> m_templates;
    int m_waits = 0;
    int m_waitsBegun = 0;
};
