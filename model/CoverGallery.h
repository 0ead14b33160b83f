// The cover pages the designer ships to start from: the template and the gallery of
// designed pages, four for Letter and four for A4, below the data directory's
// "gallery/<paper>" folders. Each comes with a picture of the page for choosing it.
#pragma once

#include "model/render/CoverPaper.h"

#include <QImage>
#include <QString>
#include <vector>

struct CCoverGalleryPage {
    // What CTarnCoverModel::LoadTemplate takes: "Template", "gallery/A4/Urgent".
    QString name;
    QString title;       // the record's name: "Urgent"
    QString description; // the record's description: "Urgent cover page, A4"
    CoverPageType pageType;
    QImage thumbnail; // the page drawn with sample values, thumbnailHeight pixels high
};

// Pixels: the height of a page's picture in File ▸ New From Template.
constexpr int kCoverGalleryThumbnailHeight = 176;

// The template (where LoadTemplate finds it: the start directory first) and then the
// gallery's pages of the data directory, Letter before A4, each paper's by name. A file
// that does not read as a cover page is left out.
std::vector<CCoverGalleryPage> coverGalleryPages(const QString& startDirectory,
                                                 const QString& dataDirectory, int thumbnailHeight);
