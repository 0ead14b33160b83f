// Cover Page Preview and Print against a tarn-faxd of the test's own: the server's image
// with the sample values in the preview, every fallback to the local drawing, the clean-up
// after the preview, and printing to PDF files without any server contact.
#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "app/QuillardApp.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CommandRouter.h"
#include "app/commands/CoverPrintJob.h"
#include "app/commands/PrintCommands.h"
#include "app/frame/MainFrame.h"
#include "app/frame/MyPreviewView.h"
#include "app/session/PasswordHash.h"
#include "client/cmd.h"
#include "client/conn.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "kit/imaging/SECTiff.h"
#include "model/CoverCanvas.h"
#include "model/CoverTestHost.h"
#include "model/PageComponent.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"
#include "support/FaxdProcess.h"

#include <QApplication>
#include <QDate>
#include <QDirIterator>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <memory>

namespace {

const std::string kTarn = "Software\\Tarn\\Quillard";
const QString kNoServer =
    QStringLiteral("Unable to connect to server. Using local imaging method.");
const QString kNoImage =
    QStringLiteral("Unable to retrieve image from server.  Using Local Method.");

// A tool's standard output; empty when it could not run.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The designer logged in to a server of the test's own, a Letter page with a label, a
// field, an image and a background, and the print commands on a router of their own.
class PrintPreview : public AppTestEnvironment {
protected:
    void SetUp() override {
        AppTestEnvironment::SetUp();
        StartDesigner({});
    }
    void TearDown() override {
        m_commands.reset();
        m_model.reset();
        m_app.reset();
        m_server.reset();
        AppTestEnvironment::TearDown();
    }

    void StartDesigner(const std::vector<std::string>& serverOptions) {
        m_commands.reset();
        m_model.reset();
        m_app.reset();
        m_server = std::make_unique<FaxdProcess>();
        ASSERT_TRUE(m_server->start(serverOptions));
        const platform::RegistryKey key = UserKey(kTarn);
        key.setString("HostName", "127.0.0.1");
        key.setString("Port", std::to_string(m_server->port()));
        key.setString("User", "demo");
        key.setString("Pwd", HashPassword(QStringLiteral("demo")));
        const platform::RegistryKey settings = UserKey(kTarn + "\\Settings");
        settings.setString("FontFace", "Arial");
        for (const char* name : {"Italic", "Bold", "Size", "PageType", "TagPlacement", "TextWidth",
                                 "VertGrid", "HorizGrid", "Visible", "SnapOn"})
            settings.setDword(name, 1);
        settings.setDword("Wizard", 0); // no Cover Page Options at start-up
        m_app = std::make_unique<CQuillardApp>(m_ui);
        ASSERT_TRUE(m_app->InitInstance({}));
        WaitForStartupLogin(*m_app);
        m_app->PageInHand().pageType = CoverPageType::Letter;
        m_ui.ClearLog();

        m_model = std::make_unique<CTarnCoverModel>(m_host);
        m_model->SetUpPage(true);
        m_model->append(makeLabel(QStringLiteral("Quarterly figures"), kLabelBox,
                                  {QStringLiteral("Arial"), 20, false, false}));
        m_model->append(makeField(QStringLiteral("To Name"), kTagTypeReg, kFieldBox,
                                  {QStringLiteral("Arial"), 20, false, false}));
        placeImage(*m_model, kImageBox);
        CMonoBitmap frame(170, 220);
        frame.fillRect(QRect(0, 219, 170, 1), true); // a line along the page's foot
        m_model->ShowBackground(std::make_shared<const CMonoBitmap>(frame));
        m_commands = std::make_unique<CPrintCommands>(
            m_app->PageInHand(), m_app->Session(), m_app->Folders(), m_ui, m_app->PreviewPages(),
            m_app->MainFrame()->Router(), [this] { return m_model.get(); }, m_app->MainFrame());
    }

    CMyPreviewView* OpenPreview() {
        EXPECT_TRUE(m_app->MainFrame()->Router().Execute(Cmd::FilePrintPreview));
        CMyPreviewView* preview = m_commands->Preview();
        if (preview) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        }
        return preview;
    }
    static void ClickButton(CMyPreviewView* preview, int id) {
        auto* button = preview->findChild<QPushButton*>(QStringLiteral("id%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The commands the server has answered so far, the test's own marks left out. The
    // server logs a command as it sends the answer, so the designer may have its answer
    // before the line is written; a mark of the test's own (a user request for a client id
    // no account has), sent now and logged, says every earlier line is there.
    int ServedCommands() {
        const std::string mark = "log-mark-" + std::to_string(++m_marks);
        obj_ptr conn(conn_create(nullptr, nullptr, nullptr, "127.0.0.1", 0));
        conn_set_port(conn.get(), m_server->port(), CMD_DEFAULT_TIMEOUT);
        EXPECT_EQ(conn_open(conn.get()), 0);
        EXPECT_EQ(obj_ptr(req_getuser(conn.get(), mark.c_str())), nullptr);
        conn_close(conn.get());
        EXPECT_TRUE(m_server->waitForLog(" " + mark + " cmd-getuser ")) << m_server->log();
        return int(QString::fromStdString(m_server->log()).count(QLatin1String(" cmd-"))) - m_marks;
    }

    // The page as the preview widget shows it: the widget's picture cut to the white page.
    static QImage ShownPage(QPrintPreviewWidget* widget) {
        const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect page;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(255, 255, 255))
                    page |= QRect(x, y, 1, 1);
        return shot.copy(page);
    }
    // Dark pixels of the shown page within a rectangle of page units.
    static int InkAt(const QImage& page, const QRect& units, QSize pageUnits) {
        const double sx = double(page.width()) / pageUnits.width();
        const double sy = double(page.height()) / pageUnits.height();
        const QRect area(int(units.x() * sx), int(units.y() * sy), int(units.width() * sx),
                         int(units.height() * sy));
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += qGray(page.pixel(x, y)) < 128;
        return ink;
    }

    // Where the page's parts lie, in page units.
    static constexpr QRect kLabelBox{200, 200, 700, 80};
    static constexpr QRect kFieldBox{200, 600, 1000, 80};
    static constexpr QRect kImageBox{1200, 1200, 300, 200};
    // Right of the field's label "<To Name>", still inside its value "Preview To Name".
    static constexpr QRect kValueTail{560, 610, 200, 50};

    CScriptedUiSeam m_ui;
    CCoverTestHost m_host;
    std::unique_ptr<FaxdProcess> m_server;
    int m_marks = 0; // of ServedCommands
    std::unique_ptr<CQuillardApp> m_app;
    std::unique_ptr<CTarnCoverModel> m_model;
    std::unique_ptr<CPrintCommands> m_commands;
};

TEST_F(PrintPreview, ShowsTheServersPageWithTheSampleValues) {
    ASSERT_TRUE(m_app->Session().IsOpen());
    CMyPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_TRUE(m_commands->PreviewPrinting());
    CCoverPrintJob& job = preview->Job();
    ASSERT_TRUE(job.HasServerImage());
    EXPECT_NE(m_server->log().find(" cmd-image 0"), std::string::npos) << m_server->log();

    // The image arrived in a folder of the job's own below the private temporary folder.
    const QFileInfo image(job.ImageFile());
    EXPECT_TRUE(image.isFile());
    EXPECT_EQ(QFileInfo(image.path()).path(), m_app->Folders().Temporary());
    EXPECT_TRUE(QFileInfo(image.path()).fileName().startsWith(QLatin1String("preview-")));

    // Printable bounds 1700 units wide give a bitmap of whole bytes, 1704 pixels.
    const CBitmapRef page = job.Viewport().serverPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(1704, 2200));

    // The server drew the values the designer sent, each in its field: its page is the
    // preview record rendered with the sample values.
    const obj_ptr record = m_host.PreviewRecord(*m_model);
    const obj_ptr envelope(coverNewPreviewEnvelope(QStringLiteral("Untitled")));
    QHash<QString, QString> values = coverPreviewSampleValues();
    values.insert(coverValuesFromEnvelope(envelope.get()));
    CCoverRenderer renderer;
    renderer.SetValues(values);
    EXPECT_EQ(page->copy(QRect(0, 0, 1700, 2200)), renderer.Render(record.get()));

    // The preview shows that page: the value reaches beyond where the label would end.
    const QImage shown = ShownPage(preview->PreviewWidget());
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(InkAt(shown, kValueTail, QSize(1700, 2200)), 0);
    EXPECT_GT(InkAt(shown, kImageBox, QSize(1700, 2200)), 0);
    // The toolbar, and no page number anywhere in the window.
    for (int id : {58116, 58117, 58118, 58112})
        EXPECT_NE(preview->findChild<QPushButton*>(QStringLiteral("id%1").arg(id)), nullptr);
    for (const QWidget* child : preview->findChildren<QWidget*>()) {
        const QVariant text = child->property("text");
        EXPECT_FALSE(text.toString().contains(QLatin1String("Page")))
            << text.toString().toStdString();
    }
    EXPECT_TRUE(m_app->MainFrame()->statusBar()->currentMessage().isEmpty());
}

// The toolbar's underlined letters press their buttons, and the standard keys too.
TEST_F(PrintPreview, TheToolbarAnswersItsKeys) {
    CMyPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    QApplication::setActiveWindow(preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    QPrintPreviewWidget* widget = preview->PreviewWidget();
    bool printed = false;
    QObject::connect(preview, &CMyPreviewView::PrintRequested, preview,
                     [&printed] { printed = true; });
    const struct {
        const char* name;
        QKeyCombination key;
        int zoomStep; // +1 in, -1 out, 0 unchanged
        bool prints;
    } cases[] = {
        {"Alt+I", Qt::AltModifier | Qt::Key_I, +1, false},
        {"Alt+O", Qt::AltModifier | Qt::Key_O, -1, false},
        {"Ctrl++", Qt::ControlModifier | Qt::Key_Plus, +1, false},
        {"Ctrl+-", Qt::ControlModifier | Qt::Key_Minus, -1, false},
        {"Alt+P", Qt::AltModifier | Qt::Key_P, 0, true},
        {"Ctrl+P", Qt::ControlModifier | Qt::Key_P, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printed = false;
        const qreal before = widget->zoomFactor();
        if (c.prints)
            m_ui.QueuePrint(QString()); // the print dialog, cancelled
        QTest::keyClick(preview, c.key.key(), c.key.keyboardModifiers());
        // A button pressed by its key clicks a moment later, as a press that shows.
        const bool acted =
            QTest::qWaitFor([&] { return printed || widget->zoomFactor() != before; }, 500);
        EXPECT_TRUE(acted);
        EXPECT_EQ(printed, c.prints);
        if (c.zoomStep > 0) {
            EXPECT_GT(widget->zoomFactor(), before);
        } else if (c.zoomStep < 0) {
            EXPECT_LT(widget->zoomFactor(), before);
        }
        m_ui.ClearLog();
    }
    EXPECT_TRUE(m_ui.AllAnswersUsed());
    QPointer<CMyPreviewView> alive(preview);
    QTest::keyClick(preview, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&alive] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return alive.isNull();
    }));
    EXPECT_EQ(m_commands->Preview(), nullptr) << "Alt+C closes";
}

TEST_F(PrintPreview, ThePreviewPagesSettingOfStartUpIsItsViewMode) {
    const struct {
        std::optional<std::uint32_t> setting;
        QPrintPreviewWidget::ViewMode mode;
    } cases[] = {
        {std::nullopt, QPrintPreviewWidget::SinglePageView},
        {2, QPrintPreviewWidget::FacingPagesView},
        {1, QPrintPreviewWidget::SinglePageView},
        {7, QPrintPreviewWidget::SinglePageView},
    };
    for (const auto& c : cases) {
        const platform::RegistryKey settings = UserKey(kTarn + "\\Settings");
        if (c.setting)
            settings.setDword("PreviewPages", *c.setting);
        StartDesigner({});
        CMyPreviewView* preview = OpenPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->PreviewWidget()->viewMode(), c.mode) << c.setting.value_or(0);
        ClickButton(preview, CMyPreviewView::ID_PREVIEW_CLOSE);
    }
}

TEST_F(PrintPreview, ClosingPutsTheCanvasBackAndRemovesTheImage) {
    const CODComponent* background = m_model->background();
    const CMonoBitmap canvasPage = m_model->PageSurface().Page();
    CMyPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Job().HasServerImage());
    const QString image = preview->Job().ImageFile();
    const QString folder = QFileInfo(image).path();
    ASSERT_TRUE(QFileInfo::exists(image));
    // The editing canvas never showed the server's page.
    EXPECT_EQ(m_model->background(), background);

    ClickButton(preview, CMyPreviewView::ID_PREVIEW_CLOSE);
    EXPECT_EQ(m_commands->Preview(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(image));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(m_model->background(), background);
    EXPECT_EQ(
        static_cast<const CPageComponent*>(background)->Bitmap()->copy(QRect(0, 0, 1700, 2200)),
        canvasPage);
    // Nothing of the job is left in the temporary folder.
    EXPECT_TRUE(QDir(m_app->Folders().Temporary())
                    .entryList({QStringLiteral("preview-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());
}

TEST_F(PrintPreview, PrintInThePreviewPrintsTheServersPageAndCloses) {
    CMyPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Job().HasServerImage());
    const QString image = preview->Job().ImageFile();
    const int served = ServedCommands();
    const QString pdf = Path(QStringLiteral("previewed.pdf"));
    m_ui.QueuePrint(pdf);
    ClickButton(preview, CMyPreviewView::ID_PREVIEW_PRINT);
    EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Print")});
    EXPECT_EQ(ServedCommands(), served); // the page previewed is the page printed
    EXPECT_EQ(m_commands->Preview(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(image));
    // One page, the server's 1-bit picture of it (cut to the page) and no text of the
    // designer's.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).trimmed().isEmpty());
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(images.size(), 3) << images.join(u'|').toStdString();
    EXPECT_TRUE(
        images[2].contains(QRegularExpression(QStringLiteral("1700\\s+2200\\s+\\S+\\s+1\\s+1"))))
        << images[2].toStdString();

    // Cancel in the print dialog keeps the preview open; Escape closes it as Close does.
    preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    const QString second = preview->Job().ImageFile();
    m_ui.QueuePrint(QString());
    ClickButton(preview, CMyPreviewView::ID_PREVIEW_PRINT);
    EXPECT_EQ(m_commands->Preview(), preview);
    QTest::keyClick(preview, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_commands->Preview(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(PrintPreview, WithoutASessionTheSilentLoginIsTriedThenTheCanvasShown) {
    // With the server there, the silent login opens the session and the server images.
    m_app->Session().LogOut();
    m_ui.ClearLog();
    CMyPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_TRUE(preview->Job().HasServerImage());
    ClickButton(preview, CMyPreviewView::ID_PREVIEW_CLOSE);

    // Without it the login fails silently and the page is drawn as on the canvas.
    m_app->Session().LogOut();
    m_server->stop();
    m_ui.ClearLog();
    preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(m_ui.Texts(), QStringList{kNoServer}); // the login itself said nothing
    EXPECT_FALSE(preview->Job().HasServerImage());
    EXPECT_EQ(m_ui.WaitDepth(), 0);
    const QImage shown = ShownPage(preview->PreviewWidget());
    EXPECT_GT(InkAt(shown, kLabelBox, QSize(1700, 2200)), 0);  // the label as on the canvas
    EXPECT_GT(InkAt(shown, kImageBox, QSize(1700, 2200)), 0);  // the image
    EXPECT_EQ(InkAt(shown, kValueTail, QSize(1700, 2200)), 0); // "<To Name>", no value
    ClickButton(preview, CMyPreviewView::ID_PREVIEW_CLOSE);
}

TEST_F(PrintPreview, AServerWithoutAnImageLeavesTheLocalDrawing) {
    const struct {
        const char* name;
        std::vector<std::string> serverOptions;
        bool stopAfterLogin;
        QString details;
    } cases[] = {
        // The page and its images make the request larger than the server takes.
        {"refused", {"--size-cap", "3000"}, false, QString()},
        {"gone after the login", {}, true, QStringLiteral("not running")},
    };
    for (const auto& c : cases) {
        StartDesigner(c.serverOptions);
        ASSERT_TRUE(m_app->Session().IsOpen()) << c.name;
        if (c.stopAfterLogin)
            m_server->stop();
        CMyPreviewView* preview = OpenPreview();
        ASSERT_NE(preview, nullptr) << c.name;
        ASSERT_EQ(m_ui.Log().size(), 1u) << c.name << m_ui.Texts().join(u'|').toStdString();
        EXPECT_EQ(m_ui.Log()[0].kind, CScriptedUiSeam::Shown::Kind::ServerMessage);
        EXPECT_EQ(m_ui.Log()[0].text, kNoImage) << c.name;
        EXPECT_FALSE(m_ui.Log()[0].details.isEmpty()) << c.name;
        EXPECT_TRUE(m_ui.Log()[0].details.contains(c.details))
            << c.name << m_ui.Log()[0].details.toStdString();
        EXPECT_FALSE(preview->Job().HasServerImage()) << c.name;
        EXPECT_TRUE(QDir(m_app->Folders().Temporary())
                        .entryList({QStringLiteral("preview-*")}, QDir::Dirs)
                        .isEmpty())
            << c.name;
        const QImage shown = ShownPage(preview->PreviewWidget());
        EXPECT_GT(InkAt(shown, kLabelBox, QSize(1700, 2200)), 0) << c.name;
        ClickButton(preview, CMyPreviewView::ID_PREVIEW_CLOSE);
    }
}

TEST_F(PrintPreview, AnyOtherFailureOnTheWayIsToldAndTheCanvasShown) {
    // No folder can be made for the image: the temporary folder has gone.
    ASSERT_TRUE(QDir(m_app->Folders().Temporary()).removeRecursively());
    const int served = ServedCommands();
    CMyPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral(
                                "Unable to retrieve image from server during print preview.  "
                                "Using local imaging method.")});
    EXPECT_EQ(ServedCommands(), served);
    EXPECT_FALSE(preview->Job().HasServerImage());
    EXPECT_EQ(m_ui.WaitDepth(), 0);
    EXPECT_GT(InkAt(ShownPage(preview->PreviewWidget()), kLabelBox, QSize(1700, 2200)), 0);
    ClickButton(preview, CMyPreviewView::ID_PREVIEW_CLOSE);
}

TEST(ServerPreviewImage, OnlyAPlausibleTiffReceivedIntoTheJobsFolderIsTaken) {
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/preview-job");
    const QString elsewhere = scratch.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(folder);
    QDir().mkpath(elsewhere);
    const QSize page(1700, 2200);
    auto tiff = [](const QString& path, QSize size) {
        EXPECT_TRUE(SECTiff().saveBilevel(CMonoBitmap(size), path));
        return path;
    };
    QFile garbage(folder + QStringLiteral("/garbage.tif"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("II*\0not really a TIFF");
    garbage.close();
    const struct {
        const char* name;
        QString file;
        bool taken;
    } cases[] = {
        {"the page at 200 dpi", tiff(folder + QStringLiteral("/page.tif"), page), true},
        {"the page at 400 dpi", tiff(folder + QStringLiteral("/fine.tif"), page * 2), true},
        {"unreadable", garbage.fileName(), false},
        {"a speck", tiff(folder + QStringLiteral("/speck.tif"), QSize(8, 8)), false},
        {"a strip", tiff(folder + QStringLiteral("/strip.tif"), QSize(1700, 100)), false},
        {"absurdly large", tiff(folder + QStringLiteral("/huge.tif"), QSize(8000, 9000)), false},
        {"outside the folder", tiff(elsewhere + QStringLiteral("/page.tif"), page), false},
        {"missing", folder + QStringLiteral("/none.tif"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!CCoverPrintJob::ReadServerImage(c.file, folder, page).isNull(), c.taken)
            << c.name;
}

TEST_F(PrintPreview, PrintNeverContactsTheServerAndWritesOnePdfPage) {
    const QString pdf = Path(QStringLiteral("printed.pdf"));
    // Ctrl+P reaches the window's shortcut once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    for (bool loggedIn : {true, false}) {
        if (!loggedIn)
            m_app->Session().LogOut();
        const int served = ServedCommands();
        m_ui.QueuePrint(pdf);
        QTest::keyClick(m_app->MainFrame(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Print")}) << loggedIn;
        m_ui.ClearLog();
        EXPECT_EQ(ServedCommands(), served) << loggedIn;
        EXPECT_FALSE(m_commands->PreviewPrinting());
    }
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QLatin1String("612 x 792 pts (letter)"))) << info.toStdString();
    // Labels and fields are text; the image is a picture where it sits.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QLatin1String("Quarterly figures"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("<To Name>"))) << text.toStdString();
    // The page's black and white is a 1-bit picture of the whole page, not a screen copy.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(
        images.contains(QRegularExpression(QStringLiteral("1700\\s+2200\\s+\\S+\\s+1\\s+1\\s"))))
        << images.toStdString();
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                           QStringLiteral("-singlefile"), pdf, Path(QStringLiteral("printed"))}),
        0);
    const QImage raster(Path(QStringLiteral("printed.pgm")));
    ASSERT_EQ(raster.size(), QSize(425, 550));
    EXPECT_GT(InkAt(raster, kImageBox, QSize(1700, 2200)), 0);
    EXPECT_EQ(InkAt(raster, QRect(1000, 200, 400, 300), QSize(1700, 2200)), 0);

    // Cancel prints nothing.
    QFile::remove(pdf);
    m_ui.QueuePrint(QString());
    EXPECT_TRUE(m_app->MainFrame()->Router().Execute(Cmd::FilePrint));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// The words of a PDF page with their boxes, as pdftotext lays them out.
QStringList wordBoxes(const QString& pdf) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QStringList words;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        // Whole points: the two writers may place a glyph a fraction of a point apart.
        words << QStringLiteral("%1@%2,%3")
                     .arg(m.captured(3))
                     .arg(qRound(m.captured(1).toDouble()))
                     .arg(qRound(m.captured(2).toDouble()));
    }
    return words;
}

TEST_F(PrintPreview, ThePrintedPdfIsThePageCvrtoolRenders) {
    const QString printed = Path(QStringLiteral("printed.pdf"));
    m_ui.QueuePrint(printed);
    ASSERT_TRUE(m_app->MainFrame()->Router().Execute(Cmd::FilePrint));
    // The same page saved and rendered by cvrtool, its field filled with what the
    // designer prints in it: the field's name.
    ASSERT_TRUE(
        m_host.Show(m_model->Save(QStringLiteral("Same"), QString(), m_host.grid, m_host.Local())));
    const QString values = WriteFile(Path(QStringLiteral("values.txt")), "tnm=<To Name>\n");
    const QString rendered = Path(QStringLiteral("rendered.pdf"));
    ASSERT_EQ(
        QProcess::execute(QStringLiteral(QUILLARD_BINARY_DIR "/tools/cvrtool"),
                          {QStringLiteral("render"),
                           m_host.coverDirectory + QStringLiteral("/Same/Same.cvr"),
                           QStringLiteral("--out"), rendered, QStringLiteral("--values"), values}),
        0);
    auto pageSize = [](const QString& pdf) {
        static const QRegularExpression size(QStringLiteral("Page size:[^\n]*"));
        return size.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(0);
    };
    EXPECT_FALSE(pageSize(printed).isEmpty());
    EXPECT_EQ(pageSize(printed), pageSize(rendered));
    const QStringList words = wordBoxes(printed);
    EXPECT_EQ(words.size(), 4) << words.join(u' ').toStdString();
    EXPECT_EQ(words, wordBoxes(rendered));
    // The pictures: the same at 50 dpi where no text lies, but for the smoothing of an
    // edge that the two writers place a fraction of a pixel apart.
    for (const QString& pdf : {printed, rendered})
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                               QStringLiteral("-singlefile"), pdf, pdf.chopped(4)}),
            0);
    const QImage a(printed.chopped(4) + QStringLiteral(".pgm"));
    const QImage b(rendered.chopped(4) + QStringLiteral(".pgm"));
    ASSERT_EQ(a.size(), b.size());
    const QRect texts = kLabelBox.united(kFieldBox);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!texts.contains(x * 4, y * 4))
                differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(InkAt(b, kImageBox, QSize(1700, 2200)), 0);
}

} // namespace
