/*
 * Checks the pixels drawn from a cover page record, by the renderer in this process and by the
 * cvrtool program. CoverRendererTest saves a small page with a local model and reads the object
 * file back into record, which its tests render, some after damaging the record or the image
 * files. The justification test builds its record straight from the canvas instead. Results are
 * judged by counting black pixels in areas where text should or should not be, with blackIn, and
 * by single pixels on the frames of the pictures.
 */
#include "CoverCanvas.h"
#include "CoverTestHost.h"
#include "kit/imaging/SECTiff.h"
#include "model/TextJustify.h"
#include "model/render/CoverRecord.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The far edges are exclusive: an area at y 100 with height 60 covers rows 100 to 159. They are
// computed from the height and width because QRect::bottom() and right() already lie one less than
// that sum.
int blackIn(const CMonoBitmap& page, const QRect& area) {
    int black = 0;
    for (int y = area.top(); y < area.y() + area.height(); ++y)
        for (int x = area.left(); x < area.x() + area.width(); ++x)
            black += page.isBlack(x, y) ? 1 : 0;
    return black;
}

// The warnings and criticals Qt reports while it lives: a misused painter, a font asked
// for at no size, say so only there.
class QtWarnings {
public:
    // Only one object may live at a time, since the list is static and a new object empties it.
    // While it lives, messages are kept from the previous handler, which the destructor puts back.
    QtWarnings() : m_previous(qInstallMessageHandler(record)) { s_seen.clear(); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    const QStringList& seen() const { return s_seen; }

private:
    // Static, and so is the list it fills, because Qt takes a plain function pointer with no
    // object to go with it. Debug and info messages are dropped.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            s_seen << text;
    }
    static inline QStringList s_seen;
    QtMessageHandler m_previous;
};

// A saved page: a label, two fields (one with a value, one without), an image, a
// background.
class CoverRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The model is needed only until the page is on disk; the tests work on the file and on
        // the record read back from it.
        CTarnCoverModel model(host);
        model.SetUpPage(true);
        model.append(makeLabel(QStringLiteral("Hello"), QRect(100, 100, 400, 60),
                               {QStringLiteral("Arial"), 24, true, false}));
        model.append(makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(100, 400, 800, 60),
                               {QStringLiteral("Arial"), 24, false, false}));
        model.append(makeField(QStringLiteral("Subject"), kTagTypeReg, QRect(100, 700, 800, 60)));
        placeImage(model, QRect(1000, 1000, 300, 200));
        // A tenth of the page each way, so a line one pixel wide covers ten on the page: row 219
        // becomes rows 2190 to 2199 and column 169 columns 1690 to 1699. The tests look for these
        // lines at (1699, 2199) and (800, 5).
        CMonoBitmap frame(170, 220); // a frame without the diagonal, clear of the texts
        frame.fillRect(QRect(0, 0, 170, 1), true);
        frame.fillRect(QRect(169, 0, 1, 220), true);
        frame.fillRect(QRect(0, 219, 170, 1), true);
        model.ShowBackground(std::make_shared<const CMonoBitmap>(frame));
        ASSERT_TRUE(
            host.Show(model.Save(QStringLiteral("Render"), QString(), host.grid, host.Local())));
        file = host.coverDirectory + QStringLiteral("/Render/Render.cvr");
        record.reset(obj_read_file(nullptr, QFile::encodeName(file).constData()));
        ASSERT_NE(record, nullptr);
    }

    CCoverTestHost host;
    QString file;
    obj_ptr record;
};

TEST_F(CoverRendererTest, DrawsImagesLabelsAndFieldValues) {
    CCoverRenderer renderer;
    QHash<QString, QString> values;
    // Values are found by short keys, not by the field's name: "tnm" fills To Name and "sub" fills
    // Subject.
    values.insert(QStringLiteral("tnm"), QStringLiteral("Ada Lovelace"));
    renderer.SetValues(values);
    const QtWarnings warnings;
    const CMonoBitmap page = renderer.Render(record.get());
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(renderer.Problems().isEmpty());
    ASSERT_EQ(page.size(), QSize(1700, 2200));
    EXPECT_GT(blackIn(page, QRect(100, 100, 400, 60)), 200); // the label
    EXPECT_GT(blackIn(page, QRect(100, 400, 800, 60)), 200); // the value of To Name
    // A field without a value leaves its box blank; its name is not drawn in its stead.
    EXPECT_EQ(blackIn(page, QRect(100, 700, 800, 60)), 0);   // Subject has no value
    EXPECT_EQ(blackIn(page, QRect(600, 100, 300, 200)), 0);  // nothing where nothing is
    EXPECT_TRUE(page.isBlack(1000, 1000));                   // the image's frame
    EXPECT_TRUE(page.isBlack(1699, 2199));                   // the background's frame
    EXPECT_TRUE(page.isBlack(800, 5));
}

// What the canvas's alignment of a label and a field makes of the rendered page (the
// server's preview and the designer's own draw through the same renderer): the text sits
// in the third of its box the alignment names.
TEST(CoverRendererJustification, TextsSitWhereTheCanvasAlignsThem) {
    const struct {
        TextAlignment alignment;
        int inkThird; // 0 left, 1 middle, 2 right
    } cases[] = {{TextAlignment::Left, 0}, {TextAlignment::Center, 1}, {TextAlignment::Right, 2}};
    for (const auto& c : cases) {
        // A new host and model for each case, so no alignment is carried over from the one before.
        CCoverTestHost host;
        CTarnCoverModel model(host);
        model.SetUpPage(true);
        const CCoverFont font{QStringLiteral("Arial"), 12, false, false};
        CODComponent* label =
            model.append(makeLabel(QStringLiteral("Hi"), QRect(100, 100, 900, 60), font));
        CODComponent* field = model.append(
            makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(100, 400, 900, 60), font));
        // The command may be null, and the page is then rendered as it stands. The check below
        // holds for that case too.
        if (std::unique_ptr<CODCommand> command =
                coverTextAlignmentCommand(model, {label, field}, host.Catalogue(), c.alignment)) {
            ASSERT_TRUE(model.commandProcessor().submit(std::move(command)));
        }
        CCoverReport report;
        const obj_ptr record = model.BuildPreviewRecord(report);
        ASSERT_NE(record, nullptr);
        CCoverRenderer renderer;
        renderer.SetValues({{QStringLiteral("tnm"), QStringLiteral("Ada")}});
        const CMonoBitmap page = renderer.Render(record.get());
        // The tops of the label and the field. Each box is 900 wide from x 100, so its thirds
        // start at 100, 400 and 700; the texts are short enough to fit in one of them.
        for (int top : {100, 400}) {
            for (int third = 0; third < 3; ++third) {
                const int ink = blackIn(page, QRect(100 + third * 300, top, 300, 60));
                if (third == c.inkThird)
                    EXPECT_GT(ink, 0) << int(c.alignment) << " at " << top;
                else
                    EXPECT_EQ(ink, 0) << int(c.alignment) << " at " << top << " third " << third;
            }
        }
    }
}

TEST_F(CoverRendererTest, MissingImagesAreNamedAndLeftOut) {
    // The record was read in SetUp and still names the file, so only the renderer can notice that
    // it is gone.
    QFile::remove(host.coverDirectory + QStringLiteral("/Render/Image1.tif"));
    CCoverRenderer renderer;
    const CMonoBitmap page = renderer.Render(record.get());
    ASSERT_EQ(renderer.Problems().size(), 1);
    EXPECT_TRUE(renderer.Problems()[0].contains(QStringLiteral("Image1.tif")));
    // On the top edge of the missing image, which would be black had it been drawn. The background
    // check after it shows that rendering went on.
    EXPECT_FALSE(page.isBlack(1150, 1000));
    EXPECT_TRUE(page.isBlack(1699, 2199));
}

// Hostile positions: the descent offset taken off the least top, and the conversion to
// canvas units of the greatest left, would overflow without the bound.
TEST_F(CoverRendererTest, PositionsBeyondTheBoundAreClampedAndNamed) {
    // The first tag is the label Hello and the first bitmap the placed image. Both pointers lead
    // into record, which keeps owning them, so the values set here are what Render reads.
    obj_t* label = lst_element(obj_get_ref(record.get(), "cvrtags"));
    obj_t* image = lst_element(obj_get_ref(record.get(), "bitmaps"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(obj_set_word(label, "top", std::numeric_limits<int32_t>::min()), 0);
    ASSERT_EQ(obj_set_word(image, "left", std::numeric_limits<int32_t>::max()), 0);
    ASSERT_EQ(obj_set_word(image, "width", std::numeric_limits<int32_t>::max()), 0);

    // The bound is applied before the offset is taken off, so the result lies just beyond the
    // bound by that offset and the subtraction cannot overflow.
    EXPECT_EQ(coverReadTag(label).rect.top, -kCoverCoordinateMax - kCoverDescentOffset);
    EXPECT_EQ(coverReadImage(image).rect.left, kCoverCoordinateMax);
    EXPECT_FALSE(coverReadTag(lst_element(lst_next(obj_get_ref(record.get(), "cvrtags")))).clamped);

    CCoverRenderer renderer;
    const CMonoBitmap page = renderer.Render(record.get());
    ASSERT_EQ(page.size(), QSize(1700, 2200));
    // One problem for each object, not for each value: the image has both left and width out of
    // range and is named once. Images come before tags.
    ASSERT_EQ(renderer.Problems().size(), 2);
    EXPECT_EQ(renderer.Problems()[0].section(QLatin1Char(':'), 1),
              QStringLiteral(" position out of range, clamped"));
    EXPECT_TRUE(renderer.Problems()[0].contains(QStringLiteral("Image1.tif")));
    EXPECT_EQ(renderer.Problems()[1], QStringLiteral("tag Hello: position out of range, clamped"));
    EXPECT_EQ(blackIn(page, QRect(100, 100, 400, 60)), 0); // the label is far off the page
}

TEST(CoverSampleValues, PreviewTableAndValueFiles) {
    const QHash<QString, QString> values = coverPreviewSampleValues();
    EXPECT_EQ(values.value(QStringLiteral("fnm")), QStringLiteral("Preview From Name"));
    EXPECT_EQ(values.value(QStringLiteral("tfn")), QStringLiteral("555-4321"));
    EXPECT_EQ(values.value(QStringLiteral("stt")), QStringLiteral("12:01:01"));
    EXPECT_FALSE(values.value(QStringLiteral("std")).isEmpty());

    QHash<QString, QString> parsed;
    EXPECT_TRUE(
        coverParseSampleValues(QStringLiteral("# comment\r\nTNM=A = B\r\n\nsub=\n"), parsed));
    EXPECT_EQ(parsed.value(QStringLiteral("tnm")), QStringLiteral("A = B"));
    EXPECT_TRUE(parsed.contains(QStringLiteral("sub")));
    int bad = 0;
    EXPECT_FALSE(coverParseSampleValues(QStringLiteral("a=1\nno equals\n"), parsed, &bad));
    // Lines are counted from 1, so the one without an equals sign is number 2.
    EXPECT_EQ(bad, 2);
}

TEST_F(CoverRendererTest, CvrtoolRendersTiffPngAndPdf) {
    const QString tool = QStringLiteral(QUILLARD_BINARY_DIR "/tools/cvrtool");
    const QString values = host.scratch.path() + QStringLiteral("/values.txt");
    QFile valueFile(values);
    ASSERT_TRUE(valueFile.open(QIODevice::WriteOnly));
    valueFile.write("sub=Quarterly figures\n");
    // Closed before the tool starts, so that the buffered text is on disk when the other process
    // reads it.
    valueFile.close();

    const QString tif = host.scratch.path() + QStringLiteral("/page.tif");
    QProcess run;
    run.start(tool, {QStringLiteral("render"), file, QStringLiteral("--out"), tif,
                     QStringLiteral("--values"), values});
    // Waits at most 30 seconds. False also when the program could not be started, so a tool that
    // was not built fails here.
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    SECTiff tiff;
    ASSERT_TRUE(tiff.load(tif));
    const CMonoBitmap page = CMonoBitmap::fromImage(tiff.image());
    EXPECT_EQ(page.size(), QSize(1700, 2200));
    EXPECT_GT(blackIn(page, QRect(100, 700, 800, 60)), 100); // sub from the file
    // With a value file given, the tool does not fill the gap with a sample value of its own.
    EXPECT_EQ(blackIn(page, QRect(100, 400, 800, 60)), 0);   // the file gives no tnm

    for (const char* out : {"/page.png", "/page.pdf"}) {
        run.start(tool, {QStringLiteral("render"), file, QStringLiteral("--out"),
                         host.scratch.path() + QLatin1String(out)});
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << out << run.readAllStandardError().toStdString();
    }
    const QImage png(host.scratch.path() + QStringLiteral("/page.png"));
    EXPECT_EQ(png.size(), QSize(1700, 2200));
    EXPECT_EQ(png.depth(), 1);
    EXPECT_TRUE(readAll(host.scratch.path() + QStringLiteral("/page.pdf")).startsWith("%PDF"));

    // The value file is no cover page, so the tool must end with code 1 and name the file it could
    // not use.
    run.start(tool, {QStringLiteral("render"), values, QStringLiteral("--out"), tif});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(run.readAllStandardError().startsWith("cvrtool: " + values.toUtf8()));
}

} // namespace
