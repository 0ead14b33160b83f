/*
 * Builds covers in a model, turns them into preview records and feeds those to the fax check, the
 * renderer and the command-line tool. One clean page serves as the baseline: it must yield no
 * findings, and each problem case adds a single component to it, so whatever is found comes from
 * that addition. A second fixture renders worst-case values into one box that is too small and one
 * that is large enough. The tool test writes the same records to a file and compares exit codes
 * and output. Boxes are placed in canvas units of 200 per inch, while findings give theirs in
 * hundredths of an inch.
 */
#include "CoverCanvas.h"
#include "CoverTestHost.h"
#include "kit/imaging/SECTiff.h"
#include "model/CoverFaxCheck.h"
#include "model/CoverWorstValues.h"
#include "model/render/CoverRenderer.h"

#include <QFontMetrics>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

const CCoverFont kArial12{QStringLiteral("Arial"), 12, false, false};

// Moves the pixels into a shared, read-only bitmap, the form in which an image component takes
// them.
CBitmapRef shared(CMonoBitmap bitmap) {
    return std::make_shared<const CMonoBitmap>(std::move(bitmap));
}

// Top half black: neither mostly black nor mostly white, and no thin line.
CMonoBitmap halfBlack(int width, int height) {
    // Only the top is filled, so the lower half relies on a new bitmap being white.
    CMonoBitmap bitmap(width, height);
    bitmap.fillRect(QRect(0, 0, width, height / 2), true);
    return bitmap;
}

// The bitmap is taken by value, so a caller can place the same one on several pages. The model is
// told of the new image through ImagesAdded once it has been appended.
void placeBitmap(CTarnCoverModel& model, CMonoBitmap bitmap, const QRect& bounds) {
    CODComponent* image = model.append(coverNewRasterImage(shared(std::move(bitmap)), bounds));
    model.ImagesAdded({image});
}

// A page a fax carries whole: a label, a field with room for a long name, and an image,
// all inside the margin guides.
void buildCleanPage(CTarnCoverModel& model) {
    // The test cases place their additions around these positions. Moving or resizing a component
    // here can make a case overlap it and report a second finding, or spoil the overlap that one
    // case needs.
    model.SetUpPage(true);
    model.append(makeLabel(QStringLiteral("Fax"), QRect(100, 100, 400, 80), kArial12));
    model.append(
        makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(100, 400, 1200, 80), kArial12));
    placeBitmap(model, halfBlack(200, 100), QRect(100, 800, 200, 100));
}

// Goes through a record, as the check reads records and not models. The null test is an EXPECT
// because gtest's fatal assertions work only in functions returning void.
std::vector<CCoverFaxFinding> check(CTarnCoverModel& model) {
    CCoverReport report;
    const obj_ptr record = model.BuildPreviewRecord(report);
    EXPECT_NE(record, nullptr);
    return CCoverFaxCheck().Check(record.get());
}

class FaxCheckTest : public ::testing::Test {
protected:
    CCoverTestHost host;
};

TEST_F(FaxCheckTest, CleanPageHasNoFindings) {
    CTarnCoverModel model(host);
    buildCleanPage(model);
    const std::vector<CCoverFaxFinding> findings = check(model);
    // Reports each finding by its text, so a failure names the component and the problem instead
    // of a mere count.
    for (const CCoverFaxFinding& finding : findings)
        ADD_FAILURE() << finding.text.toStdString();
}

struct FaxCase {
    const char* name;
    // Applied to a fresh clean page; it must cause this one problem and no other.
    std::function<void(CTarnCoverModel&)> add;
    FaxProblem problem;
    const char* component; // an image's caption begins so: its file is numbered by the save
    const char* why;
    // In hundredths of an inch, half the canvas numbers: an image at 600, 800 sized 200 by 100 is
    // expected at 300, 400 sized 100 by 50.
    CCoverRect rect;
};

TEST_F(FaxCheckTest, OneFindingForEachKindOfProblem) {
    CMonoBitmap thinLine = halfBlack(200, 100);
    // At 98 lines per inch a scan line is about 2.04 units high. Row 80 lies in the white lower
    // half, so the line stands alone and does not merge with the black above it.
    thinLine.fillRect(QRect(0, 80, 200, 1), true); // one unit: half a scan line
    CMonoBitmap black(100, 100);
    black.fillRect(black.rect(), true);
    CMonoBitmap white(100, 100);
    // 100 of 10,000 pixels are black, which leaves 99 % white, well over the 90 % limit.
    white.fillRect(QRect(40, 40, 10, 10), true);
    const FaxCase cases[] = {
        {"small text",
         [](CTarnCoverModel& m) {
             m.append(makeLabel(QStringLiteral("Tiny"), QRect(100, 1200, 400, 40),
                                {QStringLiteral("Arial"), 6, false, false}));
         },
         FaxProblem::SmallText,
         "Label \"Tiny\"",
         "text of 6 points is smaller than 7 points",
         {50, 600, 200, 20}},
        {"thin line",
         [&](CTarnCoverModel& m) { placeBitmap(m, thinLine, QRect(600, 800, 200, 100)); },
         FaxProblem::ThinLine,
         "Image ",
         "has lines thinner than one scan line at 98 lines per inch",
         {300, 400, 100, 50}},
        {"in the margin",
         [](CTarnCoverModel& m) {
             // Ten units are 0.05 inch from the page's left edge. The box is as wide as the clean
             // page's field, so a long value fits and no overflow is reported besides.
             m.append(makeField(QStringLiteral("Subject"), kTagTypeReg, QRect(10, 1400, 1200, 80),
                                kArial12));
         },
         FaxProblem::OutsideGuides,
         "Subject",
         "lies in the margin the printer cannot reach",
         {5, 700, 600, 40}},
        {"long value",
         [](CTarnCoverModel& m) {
             // The same height and font as the clean page's field but a quarter of its width, so
             // that only the width makes the value overflow.
             m.append(makeField(QStringLiteral("From Name"), kTagTypeReg, QRect(100, 1400, 300, 80),
                                kArial12));
         },
         FaxProblem::Overflow,
         "From Name",
         "a long value (40 characters) does not fit the box",
         {50, 700, 150, 40}},
        {"mostly black",
         [&](CTarnCoverModel& m) { placeBitmap(m, black, QRect(600, 1200, 100, 100)); },
         FaxProblem::MostlyBlack,
         "Image ",
         "more than 90 % of the image is black",
         {300, 600, 50, 50}},
        {"mostly white",
         [&](CTarnCoverModel& m) { placeBitmap(m, white, QRect(600, 1200, 100, 100)); },
         FaxProblem::MostlyWhite,
         "Image ",
         "more than 90 % of the image is white",
         {300, 600, 50, 50}},
        {"overlapping fields",
         [](CTarnCoverModel& m) {
             // The clean page's "To Name" covers 400 to 480 vertically and this box 440 to 520, so
             // they share 40 units. The pair gives one finding, reported for "To Name" with
             // "Subject" named in its text.
             m.append(makeField(QStringLiteral("Subject"), kTagTypeReg, QRect(100, 440, 1200, 80),
                                kArial12));
         },
         FaxProblem::OverlappingFields,
         "To Name",
         "overlaps Subject",
         {50, 200, 600, 40}},
    };
    for (const FaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTarnCoverModel model(host);
        buildCleanPage(model);
        c.add(model);
        const std::vector<CCoverFaxFinding> findings = check(model);
        // Fatal, because the checks below read the first finding.
        ASSERT_EQ(findings.size(), 1u) << findings.front().text.toStdString();
        EXPECT_EQ(findings[0].problem, c.problem);
        const QString component = findings[0].component;
        EXPECT_TRUE(component.startsWith(QString::fromUtf8(c.component)))
            << component.toStdString();
        EXPECT_EQ(findings[0].text, component + QStringLiteral(": ") + QString::fromUtf8(c.why));
        EXPECT_EQ(findings[0].rect, c.rect);
    }
}

// All three bars are entirely black, so only their thickness decides: at 200 units per inch, 50
// units are exactly a quarter inch and still a rule, while 52 are 0.26 inch and a picture.
TEST_F(FaxCheckTest, SolidRulesAreNoBlackPictures) {
    // The shipped template's rule: 6.5 by 0.05 inches, every pixel black; a bar a quarter
    // inch thick is still a rule, one a little thicker a black picture.
    struct Case {
        QRect bounds;
        bool mostlyBlack;
    } cases[] = {
        {QRect(200, 1200, 1300, 10), false},
        {QRect(200, 1200, 1300, 50), false},
        {QRect(200, 1200, 1300, 52), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds.height());
        CTarnCoverModel model(host);
        buildCleanPage(model);
        // One pixel for each canvas unit, so the bar is placed unscaled.
        CMonoBitmap black(c.bounds.size());
        black.fillRect(black.rect(), true);
        placeBitmap(model, black, c.bounds);
        const std::vector<CCoverFaxFinding> findings = check(model);
        EXPECT_EQ(findings.size(), c.mostlyBlack ? 1u : 0u);
        for (const CCoverFaxFinding& finding : findings)
            EXPECT_EQ(finding.problem, FaxProblem::MostlyBlack) << finding.text.toStdString();
    }
}

// A small box too narrow for a long name, a memo box roomy enough for all its lines.
class WorstValuesTest : public ::testing::Test {
protected:
    // The model is gone when this returns; the tests work on the record alone. The order of the
    // two fields matters, since a test reaches the memo as the second tag in the record's list.
    void SetUp() override {
        CTarnCoverModel model(host);
        model.SetUpPage(true);
        model.append(
            makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(100, 100, 300, 60), kArial12));
        model.append(makeField(QStringLiteral("Memo Area"), kTagTypeReg, QRect(100, 400, 1400, 600),
                               {QStringLiteral("Arial"), 10}));
        record = host.PreviewRecord(model);
        ASSERT_NE(record, nullptr);
    }

    CCoverTestHost host;
    obj_ptr record;
};

TEST_F(WorstValuesTest, OverflowingFieldIsOutlinedAndTheMemoTakesSeveralLines) {
    CCoverRenderer renderer;
    // Values and outlining must be set before Render, which draws with them and collects the
    // overflows.
    renderer.SetValues(coverWorstCaseValues());
    renderer.SetOutlineOverflows(true);
    const CMonoBitmap page = renderer.Render(record.get());
    ASSERT_FALSE(page.isNull());
    // The overflow list holds the field's tag code, not its shown name. The memo's absence from it
    // shows that its box is large enough.
    EXPECT_EQ(renderer.Overflows(), QStringList{QStringLiteral("tnm")});
    // The outline runs just outside the small box, on every side.
    for (const QPoint at : {QPoint(97, 130), QPoint(403, 130), QPoint(250, 97), QPoint(250, 163)})
        EXPECT_TRUE(page.isBlack(at.x(), at.y())) << at.x() << "," << at.y();
    // Two units left of the memo box, at half its height, where an outline would run.
    EXPECT_FALSE(page.isBlack(98, 700)); // the memo fits: no outline
    // Six lines of memo: the last of them lies well below the first line's height.
    const QFontMetrics metrics(
        coverTagFont(coverReadTag(lst_element(lst_next(obj_get_ref(record.get(), "cvrtags"))))));
    int inkRows = 0;
    for (int y = 400; y < 1000; ++y)
        for (int x = 100; x < 1500; ++x)
            if (page.isBlack(x, y)) {
                // The break leaves only the inner loop, so later rows overwrite the value and it
                // ends as the offset of the lowest inked row from the top of the box.
                inkRows = y - 400;
                break;
            }
    // Five lines of text end within five line spacings, so ink below that mark proves a sixth
    // line.
    EXPECT_GT(inkRows, 5 * metrics.lineSpacing());

    CCoverRenderer sample; // the ordinary preview outlines nothing
    sample.Render(record.get());
    EXPECT_TRUE(sample.Overflows().isEmpty());
}

TEST_F(WorstValuesTest, CvrtoolRendersWorstValuesAndChecksForFax) {
    // The build directory macro must expand to a string literal, as it is joined with the path at
    // compile time. The tool has to be built before this test runs.
    const QString tool = QStringLiteral(QUILLARD_BINARY_DIR "/tools/cvrtool");
    const QString file = host.scratch.path() + QStringLiteral("/page.cvr");
    ASSERT_EQ(obj_write_file(record.get(), QFile::encodeName(file).constData()), 0);

    // One process object serves all three runs, so each run must have finished before the next
    // start. The wait is limited to 30 seconds.
    QProcess run;
    const QString tif = host.scratch.path() + QStringLiteral("/page.tif");
    run.start(tool, {QStringLiteral("render"), file, QStringLiteral("--out"), tif,
                     QStringLiteral("--values"), QStringLiteral("worst")});
    ASSERT_TRUE(run.waitForFinished(30000));
    // When rendering, an overflow is only a warning on the error stream and the exit code stays 0;
    // the fax check further down exits with 1 and writes its finding to standard output.
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(
        QString::fromUtf8(run.readAllStandardError())
            .contains(
                QStringLiteral("cvrtool: %1: the value of tnm does not fit its box\n").arg(file)));
    SECTiff tiff;
    ASSERT_TRUE(tiff.load(tif));
    // Just left of the "To Name" box, which starts at 100, at half its height: the outline has to
    // reach the written file as well.
    EXPECT_TRUE(CMonoBitmap::fromImage(tiff.image()).isBlack(98, 130));

    run.start(tool, {QStringLiteral("check"), QStringLiteral("--fax"), file});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 1);
    // The whole output is compared, so a finding about the memo or any further line would fail
    // here.
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()),
              file +
                  QStringLiteral(": To Name: a long value (40 characters) does not fit the box\n"));

    // The clean page replaces the overflowing one under the same file name; the check must now
    // exit with 0 and print nothing.
    CTarnCoverModel clean(host);
    buildCleanPage(clean);
    const obj_ptr cleanRecord = host.PreviewRecord(clean);
    ASSERT_EQ(obj_write_file(cleanRecord.get(), QFile::encodeName(file).constData()), 0);
    run.start(tool, {QStringLiteral("check"), QStringLiteral("--fax"), file});
    ASSERT_TRUE(run.waitForFinished(30000));
    // Reading the output empties it, but gtest evaluates the streamed message only on failure, so
    // after a pass the next check still sees whatever was printed.
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty());
}

} // namespace
