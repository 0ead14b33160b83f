// A cover model host for tests: the built-in tag catalogue, directories in a scratch
// folder, and a log of every text the model's reports would show, in order.
#pragma once

#include "model/CoverModelHost.h"
#include "model/CoverReport.h"
#include "model/LocalCoverStore.h"
#include "model/ServerCoverStore.h"
#include "model/TarnCoverModel.h"
#include "model/render/CoverFiles.h"
#include "model/render/TagCatalogue.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

class CCoverTestHost : public CCoverModelHost {
public:
    CCoverTestHost() {
        catalogue.AddBuiltInTable();
        coverDirectory = scratch.path() + QStringLiteral("/Covers");
        temporaryDirectory = scratch.path() + QStringLiteral("/Temp");
        startDirectory = scratch.path() + QStringLiteral("/Start");
        dataDirectory = scratch.path() + QStringLiteral("/Data");
        // The data directory is only named, not created: a test that puts a file there has to make
        // it first.
        for (const QString& dir : {coverDirectory, temporaryDirectory, startDirectory})
            QDir().mkpath(dir);
    }

    // The pages of the cover directory, and those of a server's session.
    CLocalCoverStore Local() const { return CLocalCoverStore(coverDirectory); }
    CServerCoverStore Server(obj_t* session) const {
        return CServerCoverStore(session, temporaryDirectory);
    }
    // The template NAME.cvt of the start directory, else of the data directory.
    QString TemplateFile(const QString& name) const {
        return coverTemplateFile(startDirectory, dataDirectory, name);
    }
    // Logs what the report has for the user (a server message as "text | details", a
    // system error as the text and its code) and a lost session; whether it succeeded.
    bool Show(const CCoverReport& report) {
        for (const CCoverMessage& message : report.Messages()) {
            switch (message.kind) {
            case CCoverMessage::Kind::Plain:
                shown << message.text;
                break;
            case CCoverMessage::Kind::Server:
                shown << message.text + QStringLiteral(" | ") + message.details;
                break;
            case CCoverMessage::Kind::System:
                shown << message.text + QString::number(message.error);
                break;
            }
        }
        if (report.SessionLost())
            ++sessionsLost;
        return report.Succeeded();
    }
    // The model's preview record, what building it reported logged.
    obj_ptr PreviewRecord(CTarnCoverModel& model) {
        CCoverReport report;
        obj_ptr record = model.BuildPreviewRecord(report);
        Show(report);
        return record;
    }

    const CTagCatalogue& Catalogue() const override { return catalogue; }
    QString TemporaryDirectory() const override { return temporaryDirectory; }
    QString CoverName() const override { return coverName; }
    QString CoverDescription() const override { return coverDescription; }
    CoverPageType CurrentPageType() const override { return pageType; }
    void SetCurrentPageType(CoverPageType type) override { pageType = type; }

    QTemporaryDir scratch;
    CTagCatalogue catalogue;
    QString coverDirectory, temporaryDirectory, startDirectory, dataDirectory;
    QString coverName, coverDescription;
    // The grid a view would show the page with, for the saves of a test.
    CCoverGrid grid;
    QStringList shown;
    CoverPageType pageType = CoverPageType::Letter;
    int sessionsLost = 0;
    int waitDepth = 0;
    int waits = 0;
};
