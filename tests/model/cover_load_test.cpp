/*
 * Runs the cover page model against a test host: pages are loaded, changed, saved and previewed,
 * then checked through their components, the composed page bitmap, the saved text and the messages
 * the host collected. Components are placed at 200 units to the inch and the page file uses half
 * of that, so positions double on loading and halve on saving. The page surface keeps the
 * background and a placement for each cover image, and composes them into one bitmap. It learns of
 * moved or resized images through the model's Images calls, made after the component itself has
 * changed.
 */
#include "CoverCanvas.h"
#include "CoverTestHost.h"
#include "kit/ODImageComponent.h"
#include "kit/ODMetafileComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/emf_writer.h"
#include "model/BackgroundImageCommand.h"
#include "model/CoverMessages.h"
#include "model/ImageBitmapProperty.h"
#include "model/PageComponent.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverImages.h"

#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The host is declared before the model because the model is built from it: members are
// constructed in the order of their declaration and destroyed in reverse, so the host also
// outlives the model. Each test gets a new pair, with the page already set up.
class CoverLoadTest : public ::testing::Test {
protected:
    CoverLoadTest() : model(host) { model.SetUpPage(true); }

    // Copies a fixture page into the cover page directory.
    void installFixture(const QString& name) {
        // A page lives in a directory of its own name, as in Oddities/Oddities.cvr. The directory
        // is made first because QFile::copy does not create one.
        const QString dir = host.coverDirectory + QLatin1Char('/') + name;
        QDir().mkpath(dir);
        QFile::copy(QStringLiteral(QUILLARD_TEST_DATA "/cover/oddities/") + name +
                        QStringLiteral(".cvr"),
                    dir + QLatin1Char('/') + name + QStringLiteral(".cvr"));
    }

    // Saves the loaded fixture page again; its tags are written as the fixture has them.
    void ExpectSavedTagsAsRead(const QString& name) {
        // The save goes over the installed copy, so the comparison below is with the fixture in
        // the source tree, which stays as it was. A failed ASSERT leaves this helper but not the
        // test that called it; both callers use it as their last step.
        ASSERT_TRUE(host.Show(model.Save(name, QString(), host.grid, host.Local())));
        EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join(u'|').toStdString();
        // Cuts the text from the begin marker of the first tag up to the end marker of the last,
        // which keeps the page's other entries out of the comparison. Carriage returns are removed
        // first, so line endings do not count. Without a tag both searches give -1 and mid(-1, 0)
        // is empty.
        const auto tagsOf = [](QByteArray text) {
            text.replace("\r", "");
            const qsizetype begin = text.indexOf("objbeg=obj-cvrtag");
            return text.mid(begin, text.lastIndexOf("objend=obj-cvrtag") - begin);
        };
        const QByteArray saved = tagsOf(
            readAll(host.coverDirectory + u'/' + name + u'/' + name + QStringLiteral(".cvr")));
        // Two empty texts would compare equal, so a save without tags has to fail here.
        EXPECT_FALSE(saved.isEmpty());
        EXPECT_EQ(saved.toStdString(),
                  tagsOf(readAll(QStringLiteral(QUILLARD_TEST_DATA "/cover/oddities/") + name +
                                 QStringLiteral(".cvr")))
                      .toStdString());
    }

    CCoverTestHost host;
    CTarnCoverModel model;
};

TEST_F(CoverLoadTest, APageFromWindowsLoadsWhatItCanAndReportsTheRest) {
    installFixture(QStringLiteral("Oddities"));
    const QString dir = host.coverDirectory + QStringLiteral("/Oddities");
    // Supplies one image that the page names. Another that it names stays absent and causes the
    // ImageLoadFailed message expected below.
    ASSERT_EQ(
        coverWriteImageFile(*makePicture(40, 20), 200, 100, dir + QStringLiteral("/Logo.tif")),
        CoverImageWrite::Written);
    CCoverLoaded loaded;
    ASSERT_TRUE(host.Show(model.Load(QStringLiteral("Oddities"), host.Local(), &loaded)));
    // One unknown type, one vanished image; the field without a tag name goes silently.
    EXPECT_EQ(host.shown,
              QStringList({CoverMessages::UnknownFieldType(), CoverMessages::ImageLoadFailed()}));
    // The page type comes from the file and is passed on to the host. Legal is 8.5 by 14 inches,
    // which at 200 to the inch gives 1700 by 2800.
    EXPECT_EQ(host.pageType, CoverPageType::Legal);
    EXPECT_EQ(model.pageSize(), QSize(1700, 2800));
    EXPECT_EQ(loaded.grid, (CCoverGrid{true, false, 0.5, 0.1}));
    ASSERT_EQ(model.componentCount(), 3);

    const auto* dear = dynamic_cast<const CODTextComponent*>(model.component(0));
    ASSERT_NE(dear, nullptr);
    // The offset comes off before the doubling: (100 - 3) × 2 = 194.
    EXPECT_EQ(dear->bounds(), QRect(200, 194, 400, 40)); // top 100 less the offset of 3
    EXPECT_EQ(dear->font().faceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(dear->font().pointSize(), 12);
    EXPECT_EQ(dear->font().weight(), 700);
    EXPECT_TRUE(dear->font().italic());
    EXPECT_EQ(dear->intValue(kPropTagType), kTagTypeDef);

    // A tag name the catalogue does not know, without a description: named by its tag.
    const auto* unknown = dynamic_cast<const CODSymbolComponent*>(model.component(1));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->name(), QStringLiteral("zzz"));
    EXPECT_EQ(unknown->label()->text(), QStringLiteral("<zzz>"));
    EXPECT_EQ(unknown->font().faceName(), QStringLiteral("Arial Black"));

    const CODComponent* logo = model.component(2);
    EXPECT_EQ(logo->bounds(), QRect(800, 0, 200, 100));
    EXPECT_EQ(logo->stringValue(kPropImageName), QStringLiteral("Logo"));
    // makePicture draws a black frame, so a black corner pixel proves that the image reached the
    // composed page and not just the component list.
    EXPECT_TRUE(model.PageSurface().Page().isBlack(800, 0));
    // Loading adds components to the model but does not count as a change by the user.
    EXPECT_FALSE(model.isModified());
}

TEST_F(CoverLoadTest, AFieldTheTagListDoesNotKnowIsShownAndSavedAsRead) {
    installFixture(QStringLiteral("Mystery"));
    ASSERT_TRUE(host.Show(model.Load(QStringLiteral("Mystery"), host.Local())));
    // An unknown tag name is accepted without a message, unlike the unknown field type in the
    // Oddities page.
    EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join(u'|').toStdString();
    ASSERT_EQ(model.componentCount(), 1);
    const auto* field = dynamic_cast<const CODSymbolComponent*>(model.component(0));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name(), QStringLiteral("Mystery"));
    EXPECT_EQ(field->label()->text(), QStringLiteral("<Mystery>"));
    EXPECT_EQ(field->intValue(kPropTagType), kTagTypePse);

    ExpectSavedTagsAsRead(QStringLiteral("Mystery"));
}

TEST_F(CoverLoadTest, LabelsAndFieldsKeepTheirJustificationThroughASave) {
    installFixture(QStringLiteral("Justified"));
    ASSERT_TRUE(host.Show(model.Load(QStringLiteral("Justified"), host.Local())));
    ASSERT_EQ(model.componentCount(), 4);
    // The canvas draws each text as justified: a field through its caption.
    const int drawn[] = {OD_ALIGN_FAR, OD_ALIGN_CENTER, OD_ALIGN_NEAR, OD_ALIGN_FAR};
    for (int i = 0; i < 4; ++i) {
        const CODComponent* tag = model.component(i);
        // A field keeps its text in its first child, the caption, and the alignment that is drawn
        // is read there. A label has no children and is its own text.
        const CODComponent* text = tag->childCount() > 0 ? tag->child(0) : tag;
        EXPECT_EQ(text->intValue(OD_PROP_HORZ_ALIGNMENT), drawn[i]) << i;
    }
    ExpectSavedTagsAsRead(QStringLiteral("Justified"));
}

TEST_F(CoverLoadTest, ImagesPartlyAboveThePageAreStoredAtTheTop) {
    placeImage(model, QRect(100, -40, 200, 100));
    // The top of -40 is stored as 0, while the height stays 100 / 2 = 50 and is not cut to the 30
    // that the visible part would give. The image is moved down, not cropped.
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Above"), QString(), host.grid, host.Local())));
    const QByteArray text = readAll(host.coverDirectory + QStringLiteral("/Above/Above.cvr"));
    EXPECT_TRUE(text.contains("\t\t\tleft=50\n\t\t\ttop=0\n\t\t\twidth=100\n\t\t\theight=50\n"))
        << text.toStdString();
}

TEST_F(CoverLoadTest, OnlyTagsImagesAndMetafilesAreStored) {
    model.append(std::make_unique<CODRectComponent>(QRect(0, 0, 50, 50))); // a plain rectangle
    model.append(std::make_unique<CODImageComponent>(CMonoBitmap(10, 10)));
    auto group = std::make_unique<CODComponent>();
    group->appendChild(std::make_unique<CODRectComponent>(QRect(0, 0, 5, 5)));
    // The model takes ownership of the group, so the returned pointer is the way to reach it from
    // here on.
    CODComponent* emptyGroup = model.append(std::move(group));
    auto mixed = std::make_unique<CODComponent>();
    mixed->appendChild(makeLabel(QStringLiteral("a"), QRect(0, 0, 10, 10)));
    CODComponent* mixedGroup = model.append(std::move(mixed));
    // Classify looks inside groups: a rectangle alone gives nothing to store, a label does. It
    // also collects what it finds, which is why the tag list then holds exactly one component.
    EXPECT_FALSE(model.Classify(emptyGroup));
    EXPECT_TRUE(model.Classify(mixedGroup));
    EXPECT_EQ(model.TagComponents().size(), 1u);
    // The collected lists last beyond the call, so they are emptied to keep the label found above
    // from being carried into the save.
    model.EmptyWorkingLists();

    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Plain"), QString(), host.grid, host.Local())));
    const QByteArray text = readAll(host.coverDirectory + QStringLiteral("/Plain/Plain.cvr"));
    EXPECT_TRUE(text.contains("cvrtags"));
    // A plain CODImageComponent does not count as a cover image, so no list of bitmaps is written
    // for it.
    EXPECT_FALSE(text.contains("bitmaps"));
}

TEST_F(CoverLoadTest, ImagesAreListedRastersThenBackgroundThenMetafiles) {
    // A one-inch metafile whose left half is black.
    EmfWriter emf(0, 0, 2540, 2540);
    // The frame of 2540 hundredths of a millimetre is one inch. The brush must exist before it is
    // selected, and both selections must come before the rectangle they apply to.
    emf.record(39, {1, 0, 0x000000, 0}).record(37, {1}).record(37, {0x80000008});
    emf.record(43, {0, 0, 50, 100}); // the reference device has 100 pixels to the inch
    // The metafile is added first and the background last, which differs from the order expected
    // in the file, so the check cannot pass merely because the order of adding was kept.
    auto metafile = std::make_unique<CODMetafileComponent>(QRect(1000, 1000, 200, 200));
    ASSERT_TRUE(metafile->loadData(emf.finish()));
    metafile->setStringValue(kPropImageName, QStringLiteral("Chart"));
    model.append(std::move(metafile));
    placeImage(model, QRect(0, 0, 100, 100));
    model.ShowBackground(makePicture(20, 20));

    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Order"), QString(), host.grid, host.Local())));
    EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join(QLatin1Char('\n')).toStdString();
    const QString dir = host.coverDirectory + QStringLiteral("/Order/");
    const QByteArray text = readAll(dir + QStringLiteral("Order.cvr"));
    const qsizetype raster = text.indexOf("Image1.tif");
    const qsizetype background = text.indexOf("Image2.tif");
    const qsizetype chart = text.indexOf("Chart.tif");
    // A name that is not found gives -1, which breaks this chain in whichever of the three places
    // it stands.
    EXPECT_TRUE(raster > 0 && raster < background && background < chart) << text.toStdString();
    const CBitmapRef drawn = coverReadImageFile(dir + QStringLiteral("Chart.tif"));
    ASSERT_NE(drawn, nullptr);
    // The metafile is drawn at the size of its bounds. 200 is a multiple of 8, so the width is not
    // rounded up, and the black half ends at x = 100, between the two pixels checked.
    EXPECT_EQ(drawn->size(), QSize(200, 200));
    EXPECT_TRUE(drawn->isBlack(20, 100));
    EXPECT_FALSE(drawn->isBlack(180, 100));

    // Read back, the metafile is an image like any other.
    ASSERT_TRUE(host.Show(model.Load(QStringLiteral("Order"), host.Local())));
    // Two and not four: the load replaced what was on the canvas, and the background did not come
    // back as a component.
    ASSERT_EQ(model.componentCount(), 2);
    EXPECT_EQ(model.component(1)->stringValue(kPropImageName), QStringLiteral("Chart"));
    // The metafile stood at (1000, 1000), so this is its pixel (20, 100), inside the black half.
    EXPECT_TRUE(model.PageSurface().Page().isBlack(1020, 1100));
}

TEST_F(CoverLoadTest, TemplateAddsToTheCanvasAndKeepsItsImagesInPlace) {
    CODComponent* image = placeImage(model, QRect(0, 0, 100, 100));
    (void)image;
    model.append(makeLabel(QStringLiteral("Mine"), QRect(0, 300, 100, 40)));

    // The shipped template is found in the data directory when the start directory has none.
    QDir().mkpath(host.dataDirectory);
    {
        // A second host and model write the template, so the page under test keeps its own state.
        // A template has the same format as a saved page, so a copy under the other suffix is
        // enough.
        CCoverTestHost writer;
        CTarnCoverModel page(writer);
        page.SetUpPage(true);
        page.append(makeLabel(QStringLiteral("From template"), QRect(400, 400, 300, 40)));
        ASSERT_TRUE(writer.Show(
            page.Save(QStringLiteral("Template"), QString(), writer.grid, writer.Local())));
        QFile::copy(writer.coverDirectory + QStringLiteral("/Template/Template.cvr"),
                    host.dataDirectory + QStringLiteral("/Template.cvt"));
    }
    // Set on purpose, so that the check further down shows the template load clearing it.
    model.setModified(true);
    ASSERT_TRUE(host.Show(model.LoadTemplate(host.TemplateFile(QStringLiteral("Template")))));
    EXPECT_TRUE(host.shown.isEmpty());
    // The image and the label from before, with the template's label added after them. Unlike
    // Load, LoadTemplate does not clear the canvas.
    ASSERT_EQ(model.componentCount(), 3);
    EXPECT_EQ(static_cast<const CODTextComponent*>(model.component(2))->text(),
              QStringLiteral("From template"));
    EXPECT_EQ(model.PageSurface().Placements().size(), 1u);
    EXPECT_TRUE(model.PageSurface().Page().isBlack(0, 0));
    EXPECT_FALSE(model.isModified());

    EXPECT_FALSE(host.Show(model.LoadTemplate(host.TemplateFile(QStringLiteral("Missing")))));
    EXPECT_EQ(host.shown, QStringList{CoverMessages::LoadFailed()});
    EXPECT_EQ(model.componentCount(), 3); // a failed template load changes nothing
}

TEST_F(CoverLoadTest, TheShippedTemplateIsAClassicFaxCoverPage) {
    // The build tree's data directory, found as an installed one is; the start directory
    // holds no template of its own.
    host.dataDirectory = coverInstalledDataDirectory();
    ASSERT_TRUE(host.Show(model.LoadTemplate(host.TemplateFile(QStringLiteral("Template")))));
    EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join(u'|').toStdString();
    EXPECT_EQ(host.pageType, CoverPageType::Letter);
    QStringList labels, fields;
    // Each list keeps the order of the canvas, and the comparisons below depend on it. Components
    // that are neither text nor field fall through both casts, so the rule under the title is
    // checked separately.
    for (int i = 0; i < model.componentCount(); ++i) {
        const CODComponent* component = model.component(i);
        if (const auto* text = dynamic_cast<const CODTextComponent*>(component))
            labels << text->text();
        else if (dynamic_cast<const CODSymbolComponent*>(component))
            fields << component->name();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("FAX"), QStringLiteral("To:"),
                                   QStringLiteral("Company:"), QStringLiteral("Fax:"),
                                   QStringLiteral("Phone:"), QStringLiteral("From:"),
                                   QStringLiteral("Date Sent:"), QStringLiteral("Total Pages:"),
                                   QStringLiteral("Subject:"), QStringLiteral("Memo:")}));
    EXPECT_EQ(fields, (QStringList{QStringLiteral("To Name"), QStringLiteral("To Company"),
                                   QStringLiteral("To Fax #"), QStringLiteral("To Voice #"),
                                   QStringLiteral("From Name"), QStringLiteral("Date Sent"),
                                   QStringLiteral("Total Pages"), QStringLiteral("Subject"),
                                   QStringLiteral("Memo Area")}));
    EXPECT_EQ(static_cast<const CODTextComponent*>(model.component(0))->font().weight(), 700);
    // The one rule below the title, 6.5 in by 0.05 in, in black.
    ASSERT_EQ(model.PageSurface().Placements().size(), 1u);
    EXPECT_EQ(model.PageSurface().Placements().front().rect, QRect(200, 380, 1300, 10));
    // The rule covers rows 380 to 389, so 385 lies inside it and 400 below it.
    EXPECT_TRUE(model.PageSurface().Page().isBlack(850, 385));
    EXPECT_FALSE(model.PageSurface().Page().isBlack(850, 400));
}

TEST_F(CoverLoadTest, PreviewRecordIsBuiltWithImagesInTheTemporaryDirectory) {
    host.coverName = QStringLiteral("Preview me");
    host.coverDescription = QStringLiteral("Described");
    placeImage(model, QRect(0, 0, 100, 100));
    // Building a preview writes image files as a save does, but into the temporary directory. The
    // cover page directory must still be empty afterwards.
    const obj_ptr record = host.PreviewRecord(model);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(obj_get_str(record.get(), "cvrname"), "Preview me");
    EXPECT_STREQ(obj_get_str(record.get(), "cvrdesc"), "Described");
    const obj_t* bitmap = lst_element(obj_get_ref(record.get(), "bitmaps"));
    ASSERT_NE(bitmap, nullptr);
    const QString path = QString::fromUtf8(obj_get_str(bitmap, "pathname"));
    EXPECT_EQ(path, host.temporaryDirectory + QStringLiteral("/Image1.tif"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(
        QDir(host.coverDirectory).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The image list filled while building the record is empty again, so a later save does not
    // start with leftovers.
    EXPECT_TRUE(model.RasterComponents().empty());
}

TEST_F(CoverLoadTest, ImagesThatCannotBeWrittenAreReportedAndStillListed) {
    // Temp would have to be created below a plain file, which fails with ENOTDIR.
    const QString blocker = host.scratch.path() + QStringLiteral("/plain-file");
    QFile(blocker).open(QIODevice::WriteOnly);
    host.temporaryDirectory = blocker + QStringLiteral("/Temp");
    placeImage(model, QRect(0, 0, 100, 100));
    model.append(std::make_unique<CODMetafileComponent>(QRect(500, 500, 0, 0))); // no size
    const obj_ptr record = host.PreviewRecord(model);
    ASSERT_NE(record, nullptr);
    // Each image fails for a reason of its own: the raster image because its directory cannot be
    // made, the metafile because its bounds are empty. The raster image is handled first, which
    // fixes the order of the messages.
    EXPECT_EQ(
        host.shown,
        QStringList({CoverMessages::DirectoryFailed().arg(host.temporaryDirectory).arg(ENOTDIR) +
                         QString::number(ENOTDIR),
                     CoverMessages::ImageSaveFailed()}));
    int listed = 0;
    for (const obj_t* node = obj_get_ref(record.get(), "bitmaps"); node != nullptr;
         node = lst_next(node))
        ++listed;
    // A failed write does not drop the image from the record, so both are counted.
    EXPECT_EQ(listed, 2);
}

TEST_F(CoverLoadTest, AFileNamesThePageByItsTitle) {
    model.append(makeLabel(QStringLiteral("x"), QRect(0, 0, 10, 10)));
    // Only the last suffix is removed, so Fax.page.cvr gives Fax.page. The directory of the given
    // path has no influence on where the page is saved.
    ASSERT_TRUE(host.Show(model.Save(coverNameOfFile(QStringLiteral("/some/where/Fax.page.cvr")),
                                     QString(), host.grid, host.Local())));
    EXPECT_TRUE(QFileInfo::exists(host.coverDirectory + QStringLiteral("/Fax.page/Fax.page.cvr")));
}

// Adds nothing to the fixture; the new name puts the page set-up tests into a suite of their own.
class PageSetUpTest : public CoverLoadTest {};

TEST_F(PageSetUpTest, ThreePagesAndTheLetterDefault) {
    // The last field is the type the host holds afterwards. The number 0 stands for no type: it is
    // replaced by Letter, so its row expects the size and paper code of the first row and 1 as the
    // result.
    struct Case {
        int pageType;
        QSize size;
        int paperCode;
        int after;
    } cases[] = {{1, {1700, 2200}, 1, 1},
                 {2, {1700, 2800}, 5, 2},
                 {3, {1652, 2337}, 9, 3},
                 {0, {1700, 2200}, 1, 1}};
    CoverPageType defaulted = CoverPageType::None;
    QObject::connect(&model, &CTarnCoverModel::PageTypeDefaulted,
                     [&](CoverPageType pageType) { defaulted = pageType; });
    for (const Case& c : cases) {
        host.pageType = coverPageTypeFromNumber(c.pageType);
        // Reset in each round so that a signal from an earlier case is not taken for one of this
        // case. The modified flag is set so that SetUpPage has something to clear.
        defaulted = CoverPageType::None;
        model.setModified(true);
        model.SetUpPage(true);
        EXPECT_EQ(model.pageSize(), c.size) << c.pageType;
        EXPECT_EQ(model.paperCode(), c.paperCode) << c.pageType;
        EXPECT_EQ(model.PageComponent()->bounds().size(), c.size) << c.pageType;
        EXPECT_EQ(model.PageSurface().Page().size(), c.size) << c.pageType;
        EXPECT_EQ(host.pageType, coverPageTypeFromNumber(c.after)) << c.pageType;
        // The signal is expected only when the type had to be replaced, not when the host already
        // names Letter.
        EXPECT_EQ(defaulted, c.pageType == 0 ? CoverPageType::Letter : CoverPageType::None)
            << c.pageType;
        EXPECT_FALSE(model.isModified()) << c.pageType;
    }
}

TEST_F(PageSetUpTest, WithoutRecreatingBackgroundAndPicturesSurvive) {
    placeImage(model, QRect(100, 100, 100, 100));
    model.ShowBackground(makePicture(50, 50));
    // Changing the host's type does nothing to the page until SetUpPage reads it. With false the
    // background and the placements are kept and composed again at the new size.
    host.pageType = CoverPageType::Legal;
    model.SetUpPage(false);
    EXPECT_NE(model.PageSurface().Background(), nullptr);
    EXPECT_EQ(model.PageSurface().Placements().size(), 1u);
    // Row 2799 is the last one of a Legal page and lies outside the 2200 rows of the Letter page
    // before it.
    EXPECT_TRUE(model.PageSurface().Page().isBlack(0, 2799)); // the background stretched down
    EXPECT_TRUE(model.PageSurface().Page().isBlack(101, 101));

    // With true both are dropped, which leaves a blank page in the size of the current type.
    model.SetUpPage(true);
    EXPECT_EQ(model.PageSurface().Background(), nullptr);
    EXPECT_TRUE(model.PageSurface().Placements().empty());
    EXPECT_EQ(model.PageSurface().Page(), CMonoBitmap(1700, 2800));

    model.ShowBackground(makePicture(50, 50));
    // Removes the background without a new set-up. The page component must receive the blank
    // bitmap too, as that is what it draws.
    model.ResetPage();
    EXPECT_EQ(model.PageSurface().Background(), nullptr);
    EXPECT_EQ(*model.PageComponent()->Bitmap(), CMonoBitmap(1700, 2800));
}

TEST_F(PageSetUpTest, PageComponentDrawsTheComposedPageOnePixelPerUnit) {
    placeImage(model, QRect(300, 200, 60, 40));
    QImage canvas(400, 300, QImage::Format_RGB32);
    // Red occurs neither on the page nor in the picture, so a pixel that is still red was not
    // drawn. The clip begins at (250, 150) and takes in the whole image, which spans 300 to 359
    // across and 200 to 239 down.
    canvas.fill(Qt::red);
    {
        QPainter painter(&canvas);
        painter.setClipRect(QRect(250, 150, 150, 150));
        model.PageComponent()->draw(painter);
    }
    EXPECT_EQ(canvas.pixel(300, 200), qRgb(0, 0, 0));       // the image's corner
    EXPECT_EQ(canvas.pixel(340, 225), qRgb(255, 255, 255)); // inside it, white
    EXPECT_EQ(canvas.pixel(100, 100), qRgb(255, 0, 0));     // outside the area drawn

    model.PageComponent()->SetBitmap(nullptr); // without a bitmap: a white page
    // Filled again to remove the first drawing; otherwise the white found below could be left over
    // from it.
    canvas.fill(Qt::red);
    {
        QPainter painter(&canvas);
        model.PageComponent()->draw(painter);
    }
    EXPECT_EQ(canvas.pixel(300, 200), qRgb(255, 255, 255));
}

TEST_F(PageSetUpTest, BackgroundCommandUndoesToThePreviousBackground) {
    const CBitmapRef first = makePicture(20, 20);
    const CBitmapRef second = makePicture(30, 30);
    // The background goes from none to first, second and none again, and each undo takes one step
    // back. A null bitmap is submitted like any other, so removing the background can be undone as
    // well.
    auto submit = [&](CBitmapRef next) {
        auto command = newBackgroundCommand(model, std::move(next));
        EXPECT_EQ(command->kind(), 31);
        EXPECT_EQ(command->description(),
                  QStringLiteral("Background component Command: 1 components"));
        return model.commandProcessor().submit(std::move(command));
    };
    ASSERT_TRUE(submit(first));
    ASSERT_TRUE(submit(second));
    ASSERT_TRUE(submit(nullptr)); // "Remove Background Image"
    EXPECT_EQ(model.PageSurface().Background(), nullptr);
    EXPECT_FALSE(model.HasBackgroundImage());
    ASSERT_TRUE(model.commandProcessor().undo());
    // This compares the pointers, so undo must bring back the same bitmap object and not an equal
    // copy.
    EXPECT_EQ(model.PageSurface().Background(), second);
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(model.PageSurface().Background(), first);
    EXPECT_TRUE(model.PageSurface().Page().isBlack(0, 0)); // the first picture's frame
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(model.PageSurface().Background(), nullptr);
    EXPECT_EQ(model.PageSurface().Page(), CMonoBitmap(1700, 2200));
}

TEST_F(PageSetUpTest, SurfaceFollowsDeleteInsertMoveAndSize) {
    CODComponent* image = placeImage(model, QRect(100, 100, 60, 40));
    auto group = std::make_unique<CODComponent>();
    group->appendChild(coverNewRasterImage(makePicture(60, 40), QRect(500, 500, 60, 40)));
    CODComponent* grouped = model.append(std::move(group));
    // The model is told of the group only and finds the image inside it, which gives the second
    // placement.
    model.ImagesAdded({grouped});
    ASSERT_EQ(model.PageSurface().Placements().size(), 2u);

    // The component moves first and the model is told afterwards, because the call passes no
    // position: the surface has to take it from the component. The old place must turn white
    // again.
    image->moveTo(QPoint(300, 100));
    model.ImagesMoved({image});
    EXPECT_TRUE(model.PageSurface().Page().isBlack(300, 100));
    EXPECT_FALSE(model.PageSurface().Page().isBlack(100, 100));

    image->setBounds(QRect(300, 100, 120, 80));
    model.ImagesResized({image});
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(300, 100, 120, 80));

    // Naming the group is enough to take the image inside it off the page.
    model.ImagesDeleted({grouped});
    EXPECT_EQ(model.PageSurface().Placements().size(), 1u);
    EXPECT_FALSE(model.PageSurface().Page().isBlack(500, 500));

    // A pasted copy shares its original's bitmap; it gets a placement of its own.
    CODComponent* copy = model.append(image->clone());
    copy->moveTo(QPoint(800, 800));
    model.ImagesAdded({copy});
    // With a bitmap of its own the copy can be told from its original, so deleting it leaves the
    // original's placement and its black corner at (300, 100).
    EXPECT_NE(coverComponentBitmap(*copy), coverComponentBitmap(*image));
    model.ImagesDeleted({copy});
    EXPECT_EQ(model.PageSurface().Placements().size(), 1u);
    EXPECT_TRUE(model.PageSurface().Page().isBlack(300, 100));
}

} // namespace
