// Preview and print to a PDF file from the keyboard: the preview's Print (Alt+P) prints the
// page previewed through the print dialog's file printer, and pdftoppm turns the PDF into
// a picture of Letter paper whose heading is inked and whose foot is blank; Alt+C closes
// the preview.
#include "e2e/DesignerJourney.h"

#include <QImage>
#include <sys/wait.h>

namespace {

constexpr int kDpi = 50;

// The share of dark pixels in a rectangle of the page given in inches.
double inked(const QImage& page, double left, double top, double width, double height) {
    int dark = 0, all = 0;
    for (int y = int(top * kDpi); y < int((top + height) * kDpi); ++y)
        for (int x = int(left * kDpi); x < int((left + width) * kDpi); ++x, ++all)
            dark += qGray(page.pixel(x, y)) < 128;
    return all ? double(dark) / all : 0;
}

class Print : public DesignerJourney {
protected:
    // The first page of the PDF as a picture, once the file is whole.
    QImage rendered(const std::string& pdf) {
        const std::string stem = path("page");
        QImage page;
        waitUntil(
            [&] {
                ChildProcess render;
                render.start({"/usr/bin/pdftoppm", "-r", std::to_string(kDpi), "-png",
                              "-singlefile", pdf, stem},
                             {}, path("pdftoppm.log"));
                const auto status = render.waitForExit(kWait);
                return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0 &&
                       page.load(QString::fromStdString(stem + ".png"));
            },
            kWait);
        return page;
    }
};

TEST_F(Print, PreviewPrintsToAPdfFile) {
    seedSettings();
    startDesigner();
    const XWindow main = mainWindow();
    ASSERT_TRUE(main);
    keys(main, {"alt+f", "t"});
    keys(main, {"alt+f", "c"});
    const XWindow preview = window("Cover Page Preview");
    ASSERT_TRUE(preview);

    keys(preview, {"alt+p"});
    const XWindow print = window("Print");
    ASSERT_TRUE(print);
    const std::string pdf = path("cover.pdf");
    keys(print, {"alt+f", "ctrl+a"});
    screen().type(pdf + "\n");
    ASSERT_TRUE(windowGone("Print"));
    const QImage page = rendered(pdf);
    ASSERT_FALSE(page.isNull()) << readTestFile(path("pdftoppm.log"));
    EXPECT_EQ(page.size(), QSize(int(8.5 * kDpi), 11 * kDpi)) << "Letter paper";
    EXPECT_GT(inked(page, 1.0, 1.05, 1.5, 0.6), 0.2) << "the template's FAX heading";
    EXPECT_EQ(inked(page, 0.5, 9.0, 7.5, 1.5), 0) << "the foot of the page";

    // Printing ends the preview; Alt+C closes another.
    EXPECT_TRUE(windowGone("Cover Page Preview"));
    keys(main, {"alt+f", "c"});
    keys(window("Cover Page Preview"), {"alt+c"});
    EXPECT_TRUE(windowGone("Cover Page Preview"));
}

} // namespace
