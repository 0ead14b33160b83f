// The shipped pages to start from, read from the source tree's resources/ as the designer
// reads them from its data directory.
#include "model/CoverGallery.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kResources = QDir::cleanPath(QStringLiteral(QUILLARD_TEST_DATA "/../../resources"));

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

TEST(CoverGallery, TheTemplateThenFourPagesForEachPaper) {
    const ScratchFolder start("gallery-start");
    const std::vector<CCoverGalleryPage> pages =
        coverGalleryPages(QString::fromStdString(start.path()), kResources, 136);
    QStringList names;
    for (const CCoverGalleryPage& page : pages)
        names << page.name;
    EXPECT_EQ(names,
              (QStringList{"Template", "gallery/Letter/Classic", "gallery/Letter/Confidential",
                           "gallery/Letter/Modern", "gallery/Letter/Urgent", "gallery/A4/Classic",
                           "gallery/A4/Confidential", "gallery/A4/Modern", "gallery/A4/Urgent"}));
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_EQ(pages[0].pageType, CoverPageType::Letter);
    EXPECT_EQ(pages[8].title, QStringLiteral("Urgent"));
    EXPECT_EQ(pages[8].description, QStringLiteral("Urgent cover page, A4"));
    EXPECT_EQ(pages[8].pageType, CoverPageType::A4);
    for (const CCoverGalleryPage& page : pages) {
        SCOPED_TRACE(page.name.toStdString());
        EXPECT_EQ(page.thumbnail.height(), 136);
        // The paper's proportions, and its labels and rules drawn.
        const double ratio = page.pageType == CoverPageType::A4 ? 8.27 / 11.69 : 8.5 / 11.0;
        EXPECT_NEAR(double(page.thumbnail.width()) / page.thumbnail.height(), ratio, 0.02);
        EXPECT_GT(darkPixels(page.thumbnail), 20);
    }
}

// A template in the start directory comes before the shipped one, as when it is opened;
// a gallery file that is no cover page is left out.
TEST(CoverGallery, TheStartDirectorysTemplateAndNoBrokenPage) {
    const ScratchFolder start("gallery-own-start");
    const ScratchFolder data("gallery-data");
    const QString startPath = QString::fromStdString(start.path());
    const QString dataPath = QString::fromStdString(data.path());
    ASSERT_TRUE(QFile::copy(kResources + QStringLiteral("/gallery/A4/Urgent.cvt"),
                            startPath + QStringLiteral("/Template.cvt")));
    ASSERT_TRUE(QDir(dataPath).mkpath(QStringLiteral("gallery/Letter")));
    QFile broken(dataPath + QStringLiteral("/gallery/Letter/Broken.cvt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a cover page\n");
    broken.close();
    const std::vector<CCoverGalleryPage> pages = coverGalleryPages(startPath, dataPath, 50);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].name, QStringLiteral("Template"));
    EXPECT_EQ(pages[0].title, QStringLiteral("Urgent"));
}

} // namespace
