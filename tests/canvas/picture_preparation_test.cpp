// Preparing pictures before they are put down: the Prepare Picture dialog shows the
// conversion chosen and that is what lands on the page; Cancel inserts nothing; a PDF's
// first page and an SVG drawing become the background at the page's size.
#include "CoverViewFixture.h"
#include "canvas/CanvasMessages.h"
#include "canvas/PicturePreparationDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace {

using Outcome = CTarnCoverController::PictureOutcome;

QImage greyPicture(int width, int height) {
    QImage grey(width, height, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    return grey;
}

double blackShare(const CMonoBitmap& bitmap, const QRect& area) {
    int black = 0;
    for (int y = area.top(); y < area.top() + area.height(); ++y)
        for (int x = area.left(); x < area.left() + area.width(); ++x)
            black += bitmap.isBlack(x, y) ? 1 : 0;
    return double(black) / (double(area.width()) * area.height());
}

struct PreparationTest : CoverViewFixture {
    // Answers the next Prepare Picture dialog: picks dithering or not, then OK or Cancel.
    void answerDialog(bool dither, bool accept) {
        QTimer::singleShot(0, [this, dither, accept] {
            auto* dialog = qobject_cast<CPicturePreparationDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seenThreshold = dialog->preparation().conversion == CoverConversion::Threshold;
            if (dither)
                QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("dither")),
                                  Qt::LeftButton);
            shownBlack = blackShare(dialog->shownBitmap(), dialog->shownBitmap().rect());
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
    }
    QTemporaryDir dir;
    bool seenThreshold = false;
    double shownBlack = -1;
};

TEST_F(PreparationTest, TheDialogShowsTheConversionThatIsStamped) {
    view->setPictureReviewer(&CTarnCoverView::reviewPicture);
    const QString path = writePicture(dir, QStringLiteral("photo.bmp"), greyPicture(80, 40));
    view->setFileChooser([&](QWidget*, const QString&) { return path; });

    // The threshold first: mid grey is solid black, as the designer always made it.
    answerDialog(false, true);
    view->insertImage();
    EXPECT_TRUE(seenThreshold);
    EXPECT_EQ(shownBlack, 1.0);
    ASSERT_NE(controller().pendingPicture(), nullptr);
    EXPECT_EQ(blackShare(*controller().pendingPicture(), QRect(0, 0, 80, 40)), 1.0);

    // Dithered: about half the dots, on the page as in the dialog.
    answerDialog(true, true);
    view->insertImage();
    EXPECT_NEAR(shownBlack, 0.5, 0.05);
    qtClick(QPoint(300, 300));
    ASSERT_EQ(model.componentCount(), 1);
    EXPECT_NEAR(blackShare(model.PageSurface().Page(), QRect(300, 300, 80, 40)), shownBlack, 1e-9);

    // Cancel: nothing waits, nothing is put on the page, nothing is said.
    answerDialog(false, false);
    view->insertBackgroundImage();
    EXPECT_FALSE(model.HasBackgroundImage());
    EXPECT_EQ(controller().pendingPicture(), nullptr);
    EXPECT_TRUE(host.shown.isEmpty());
    EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(PreparationTest, TheDialogShowsThePictureAtTheViewsScale) {
    CPicturePreparationDlg dialog(greyPicture(200, 100), QSize(200, 100), 0.5, LengthUnit::Inch);
    const QLabel* picture = dialog.findChild<QLabel*>(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(100, 50));
    EXPECT_EQ(dialog.sizeText(), QStringLiteral("On the page: 1.00 × 0.50 inches"));
    CPicturePreparationDlg metric(greyPicture(200, 100), QSize(400, 200), 1.0,
                                  LengthUnit::Centimetre);
    EXPECT_EQ(metric.sizeText(), QStringLiteral("On the page: 5.08 × 2.54 cm"));
    EXPECT_EQ(metric.shownBitmap().size(), QSize(400, 200));
}

// The threshold slider and Invert change what is shown at once, and that is what the
// dialog gives back.
TEST_F(PreparationTest, TheThresholdAndInvertAreShownAsTheyChange) {
    CPicturePreparationDlg dialog(greyPicture(40, 20), QSize(40, 20), 1.0, LengthUnit::Inch);
    auto* slider = dialog.findChild<QSlider*>(QStringLiteral("thresholdSlider"));
    auto* invert = dialog.findChild<QCheckBox*>(QStringLiteral("invert"));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 254);
    EXPECT_EQ(dialog.preparation(), CoverPreparation());
    EXPECT_EQ(blackShare(dialog.shownBitmap(), QRect(0, 0, 40, 20)), 1.0); // 128 is not > 128
    slider->setValue(127);
    EXPECT_EQ(blackShare(dialog.shownBitmap(), QRect(0, 0, 40, 20)), 0.0);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("thresholdValue"))->text(),
              QStringLiteral("127"));
    invert->setChecked(true); // 255 - 128 = 127, not above 127
    EXPECT_EQ(blackShare(dialog.shownBitmap(), QRect(0, 0, 40, 20)), 1.0);
    EXPECT_EQ(dialog.preparation(), (CoverPreparation{CoverConversion::Threshold, 127, true}));
}

TEST_F(PreparationTest, APdfLetterheadIsBlackWhereThePdfDrawsIt) {
    // A Letter page with a black bar one inch from the left and top, 3 × 0.5 inches.
    const QString pdf = dir.filePath(QStringLiteral("letterhead.PDF"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF());
        writer.setResolution(200);
        QPainter painter(&writer);
        painter.fillRect(QRect(200, 200, 600, 100), Qt::black);
    }
    ASSERT_EQ(controller().insertBackgroundImage(pdf), Outcome::Taken);
    ASSERT_TRUE(model.HasBackgroundImage());
    const CMonoBitmap& page = model.PageSurface().Page();
    EXPECT_EQ(blackShare(page, QRect(202, 202, 596, 96)), 1.0);
    for (const QRect& around : {QRect(0, 0, 1700, 195), QRect(0, 305, 1700, 1895),
                                QRect(0, 195, 195, 110), QRect(805, 195, 895, 110)})
        EXPECT_EQ(blackShare(page, around), 0.0) << around.x() << "," << around.y();
    ASSERT_TRUE(controller().undo());
    EXPECT_FALSE(model.HasBackgroundImage());
}

// An SVG letterhead shows the pictures it carries (data: addresses) and leaves out those
// it names elsewhere, absolute or relative, naming them: a drawing must not put the
// user's own files on the page.
TEST_F(PreparationTest, AnSvgLetterheadDrawsOnlyThePicturesItCarries) {
    QImage black(20, 20, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString png = dir.filePath(QStringLiteral("black.png"));
    ASSERT_TRUE(black.save(png));
    ASSERT_TRUE(black.save(dir.filePath(QStringLiteral("near.png"))));
    QFile pngFile(png);
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    const QByteArray carried = "data:image/png;base64," + pngFile.readAll().toBase64();
    const QString svg = dir.filePath(QStringLiteral("pictures.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
               " viewBox='0 0 850 1100'>"
               "<image x='0' y='0' width='100' height='100' xlink:href='" +
               png.toUtf8() +
               "'/>"
               "<image x='200' y='0' width='100' height='100' xlink:href='near.png'/>"
               "<g><image x='400' y='0' width='100' height='100' xlink:href='" +
               carried + "'/></g></svg>");
    file.close();
    ASSERT_EQ(controller().insertBackgroundImage(svg), Outcome::Taken);
    const CMonoBitmap& page = model.PageSurface().Page();
    EXPECT_EQ(blackShare(page, QRect(0, 0, 200, 200)), 0.0);
    EXPECT_EQ(blackShare(page, QRect(400, 0, 200, 200)), 0.0);
    EXPECT_EQ(blackShare(page, QRect(804, 4, 192, 192)), 1.0);
    EXPECT_EQ(host.shown, QStringList{QStringLiteral("The letterhead \"pictures.svg\" shows no "
                                                     "pictures from elsewhere; left out: %1, "
                                                     "near.png.")
                                          .arg(png)});
}

// A Letter page that fills a small square a million times: a few kilobytes that keep a
// renderer busy for seconds.
QString heavyPdf(const QTemporaryDir& dir) {
    QByteArray content;
    for (int i = 0; i < 1000000; ++i)
        content += "0 0 10 10 re f\n";
    const QByteArray stream = qCompress(content).mid(4); // the zlib stream alone
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray& body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>");
    object("<< /Length " + QByteArray::number(stream.size()) +
           " /Filter /FlateDecode >>\nstream\n" + stream + "\nendstream");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    const QString path = dir.filePath(QStringLiteral("heavy.pdf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pdf);
    return path;
}

// A letterhead is drawn off the window's thread, which goes on answering; a PDF that
// costs too much stops at its time or memory budget with the reason, or at the progress
// dialog's Cancel without a word, and the page stays as it was.
TEST_F(PreparationTest, AHeavyPdfLetterheadStopsAtItsBudgetOrAtCancel) {
    using namespace std::chrono_literals;
    const QString pdf = heavyPdf(dir);
    const QString refused = QStringLiteral("The picture \"heavy.pdf\" cannot be inserted: ");
    const struct {
        const char* name;
        CoverLetterheadBudget budget;
        bool cancel;
        QStringList said;
    } cases[] = {
        // First, while the page's picture is memory the process has yet to gain.
        {"too much memory",
         {60s, std::size_t(1) << 20},
         false,
         {refused + QStringLiteral("drawing it needs more than 1 MiB of memory.")}},
        {"too long",
         {100ms, std::size_t(512) << 20},
         false,
         {refused + QStringLiteral("drawing it takes longer than 0.1 seconds.")}},
        {"cancelled", {60s, std::size_t(512) << 20}, true, {}},
        // The drawings before have left freed memory with the process, which this one
        // reuses without the process growing.
        {"too much memory again",
         {60s, std::size_t(1) << 20},
         false,
         {refused + QStringLiteral("drawing it needs more than 1 MiB of memory.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller().setLetterheadBudget(c.budget);
        host.shown.clear();
        // Set at the first event the window's thread answers: while the PDF is drawn when
        // it draws off that thread, after the insertion when it does not.
        bool answered = false;
        QTimer::singleShot(0, view.get(), [&] {
            answered = true;
            if (c.cancel)
                view->findChild<QProgressDialog*>()->findChild<QPushButton*>()->click();
        });
        EXPECT_EQ(controller().insertBackgroundImage(pdf),
                  c.cancel ? Outcome::Cancelled : Outcome::Refused);
        if (c.budget.memoryBytes > (std::size_t(1) << 20)) {
            EXPECT_TRUE(answered);
        }
        EXPECT_EQ(host.shown, c.said);
        EXPECT_FALSE(model.HasBackgroundImage());
        QApplication::processEvents();
    }
    EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(PreparationTest, AnSvgLetterheadIsDrawnToThePageAndBadFilesAreNamed) {
    // A drawing half as wide as a Letter page in its own units: scaled to fill the width.
    const QString svg = dir.filePath(QStringLiteral("head.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 850 1100'>"
               "<rect x='425' y='0' width='425' height='50' fill='black'/></svg>");
    file.close();
    ASSERT_EQ(controller().insertBackgroundImage(svg), Outcome::Taken);
    const CMonoBitmap& page = model.PageSurface().Page();
    EXPECT_EQ(blackShare(page, QRect(852, 2, 846, 96)), 1.0);
    EXPECT_EQ(blackShare(page, QRect(0, 0, 848, 2200)), 0.0);
    EXPECT_EQ(blackShare(page, QRect(850, 102, 850, 2098)), 0.0);

    // A drawing whose width and height differ in proportion from its viewBox: the viewBox
    // is centred in them and scaled to fit (the default preserveAspectRatio), or placed
    // and clipped as the attribute says.
    const struct {
        const char* preserve;
        QRect black; // where the viewBox's square lands, in a 1700 × 850 viewport
    } placements[] = {
        {"", QRect(425, 0, 850, 850)},
        {"xMinYMin", QRect(0, 0, 850, 850)},
        {"xMaxYMid meet", QRect(850, 0, 850, 850)},
        {"none", QRect(0, 0, 1700, 850)},
        {"xMidYMin slice", QRect(0, 0, 1700, 850)},
    };
    for (const auto& p : placements) {
        SCOPED_TRACE(p.preserve);
        QFile wide(dir.filePath(QStringLiteral("wide.svg")));
        ASSERT_TRUE(wide.open(QIODevice::WriteOnly | QIODevice::Truncate));
        wide.write(
            QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8in' height='4in' "
                       "viewBox='0 0 100 100'") +
            (*p.preserve ? QByteArray(" preserveAspectRatio='") + p.preserve + "'" : QByteArray()) +
            "><rect width='100' height='100' fill='black'/></svg>");
        wide.close();
        ASSERT_EQ(controller().insertBackgroundImage(wide.fileName()), Outcome::Taken);
        const CMonoBitmap& drawn = model.PageSurface().Page();
        const QRect inside = p.black.adjusted(3, 3, -3, -3);
        EXPECT_EQ(blackShare(drawn, inside), 1.0);
        EXPECT_EQ(blackShare(drawn, QRect(0, 860, 1700, 1340)), 0.0);
        const QRect left(0, 0, p.black.left() - 3, 850);
        const QRect right(p.black.right() + 4, 0, 1696 - p.black.right(), 850);
        for (const QRect& beside : {left, right}) {
            if (beside.width() > 0) {
                EXPECT_EQ(blackShare(drawn, beside), 0.0) << beside.x();
            }
        }
    }

    // Damaged letterheads are named with the reason; Insert Image does not take them.
    for (const char* name : {"broken.pdf", "broken.svg"}) {
        SCOPED_TRACE(name);
        QFile broken(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a drawing");
        broken.close();
        host.shown.clear();
        EXPECT_EQ(controller().insertBackgroundImage(broken.fileName()), Outcome::Refused);
        ASSERT_EQ(host.shown.size(), 1);
        EXPECT_TRUE(
            host.shown[0].startsWith(QStringLiteral("The picture \"") + QString::fromLatin1(name)))
            << qPrintable(host.shown[0]);
        host.shown.clear();
        EXPECT_EQ(controller().insertImage(broken.fileName()), Outcome::Refused);
        ASSERT_EQ(host.shown.size(), 1);
        EXPECT_EQ(host.shown[0],
                  CanvasMessages::PictureRefused(QString::fromLatin1(name),
                                                 QStringLiteral("a text file"), false));
    }
    EXPECT_EQ(host.waitDepth, 0);
}

} // namespace
