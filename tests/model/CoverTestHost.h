// A cover model host for tests: the built-in tag catalogue, directories in a scratch
// folder, and a log of every text shown, in order.
#pragma once

#include "model/CoverModelHost.h"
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
        for (const QString& dir : {coverDirectory, temporaryDirectory, startDirectory})
            QDir().mkpath(dir);
    }

    void ShowMessage(const QString& text) override { shown << text; }
    void ShowServerMessage(const QString& text, const QString& details) override {
        shown << text + QStringLiteral(" | ") + details;
    }
    void ReportSystemError(const QString& text, int error) override {
        shown << text + QString::number(error);
    }
    void BeginWaitCursor() override {
        ++waitDepth;
        ++waits;
    }
    void EndWaitCursor() override { --waitDepth; }

    const CTagCatalogue& Catalogue() const override { return catalogue; }
    QString CoverDirectory() const override { return coverDirectory; }
    QString TemporaryDirectory() const override { return temporaryDirectory; }
    QString StartDirectory() const override { return startDirectory; }
    QString DataDirectory() const override { return dataDirectory; }
    QString CoverName() const override { return coverName; }
    QString CoverDescription() const override { return coverDescription; }
    void SetCoverIsLocal(bool local) override { coverIsLocal = local; }
    int CurrentPageType() const override { return pageType; }
    void SetCurrentPageType(int type) override { pageType = type; }
    void SetPageTypePreference(int type) override { pageTypePreference = type; }
    void SessionLost() override { ++sessionsLost; }

    QTemporaryDir scratch;
    CTagCatalogue catalogue;
    QString coverDirectory, temporaryDirectory, startDirectory, dataDirectory;
    QString coverName, coverDescription;
    QStringList shown;
    bool coverIsLocal = false;
    int pageType = 1;
    int pageTypePreference = 0;
    int sessionsLost = 0;
    int waitDepth = 0;
    int waits = 0;
};
