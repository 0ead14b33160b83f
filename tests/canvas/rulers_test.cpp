// The rulers beside the page: their ticks and numbers at 100 % and 150 %, in inches and in
// centimetres, following the scroll; the pointer's marker and the selection's extent; and
// hiding them gives their room to the page.
#include "CoverViewFixture.h"
#include "canvas/CoverRuler.h"
#include "kit/ODRectComponent.h"
#include "model/render/CoverPaper.h"

#include <QFontMetrics>
#include <QLocale>

namespace {

struct RulersTest : CoverViewFixture {
    RulersTest() {
        view->horizontalRuler()->setUnit(LengthUnit::Inch);
        view->verticalRuler()->setUnit(LengthUnit::Inch);
    }
    // The first marks of a ruler as "position:level[:label]".
    static QStringList firstMarks(const CCoverRuler& ruler, int count) {
        QStringList out;
        for (const CCoverRulerMark& m : ruler.marks()) {
            if (out.size() == count)
                break;
            out << QStringLiteral("%1:%2%3")
                       .arg(m.position)
                       .arg(m.level)
                       .arg(m.label.isEmpty() ? QString() : QLatin1Char(':') + m.label);
        }
        return out;
    }
};

// A page of another size moves the page in the window (a small page sits in its middle):
// the rulers are drawn again at once, not at the next repaint of something else.
TEST_F(RulersTest, APageSizeChangeRedrawsThem) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } horizontal, vertical;
    ASSERT_TRUE(controller().zoom(10));
    QApplication::processEvents();
    view->horizontalRuler()->installEventFilter(&horizontal);
    view->verticalRuler()->installEventFilter(&vertical);
    const QPoint before = viewport().logicalToWindow(QPoint(0, 0));
    host.pageType = CoverPageType::A4; // narrower and taller than Letter
    viewport().changePageSize();
    const QPoint after = viewport().logicalToWindow(QPoint(0, 0));
    ASSERT_NE(after.x(), before.x());
    ASSERT_NE(after.y(), before.y());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return horizontal.paints > 0 && vertical.paints > 0; }, 1000));
}

TEST_F(RulersTest, MarksFollowTheZoomAndTheScroll) {
    // 100 % on a 200-dpi screen: an inch is 200 pixels, an eighth 25.
    const QStringList inch100 = {"0:0:0", "25:2",  "50:2",  "75:2",   "100:1",
                                 "125:2", "150:2", "175:2", "200:0:1"};
    EXPECT_EQ(firstMarks(*view->horizontalRuler(), 9), inch100);
    EXPECT_EQ(firstMarks(*view->verticalRuler(), 9), inch100);

    // 150 %: 300 pixels to the inch, eighths of 37.5 rounded.
    ASSERT_TRUE(controller().zoom(150));
    viewport().setScrollPosition(QPoint(0, 0));
    const QStringList inch150 = {"0:0:0", "38:2",  "75:2",  "113:2",  "150:1",
                                 "188:2", "225:2", "263:2", "300:0:1"};
    EXPECT_EQ(firstMarks(*view->horizontalRuler(), 9), inch150);
    EXPECT_EQ(firstMarks(*view->verticalRuler(), 9), inch150);

    // Centimetres at 100 %: 78.74 pixels each, millimetres of 7.87, the half at 5 mm.
    ASSERT_TRUE(controller().zoom(100));
    viewport().setScrollPosition(QPoint(0, 0));
    view->horizontalRuler()->setUnit(LengthUnit::Centimetre);
    const QStringList cm100 = {"0:0:0", "8:2",  "16:2", "24:2", "31:2",  "39:1",
                               "47:2",  "55:2", "63:2", "71:2", "79:0:1"};
    EXPECT_EQ(firstMarks(*view->horizontalRuler(), 11), cm100);

    // Scrolled half an inch right: the ruler starts at the half-inch tick.
    view->horizontalRuler()->setUnit(LengthUnit::Inch);
    viewport().setScrollPosition(QPoint(100, 0));
    EXPECT_EQ(firstMarks(*view->horizontalRuler(), 5),
              (QStringList{"0:1", "25:2", "50:2", "75:2", "100:0:1"}));

    // Millimetres: the centimetre's ticks, numbered in millimetres.
    viewport().setScrollPosition(QPoint(0, 0));
    view->horizontalRuler()->setUnit(LengthUnit::Millimetre);
    EXPECT_EQ(firstMarks(*view->horizontalRuler(), 11).last(), QStringLiteral("79:0:10"));

    EXPECT_EQ(coverLengthUnitForLocale(QLocale(QLocale::English, QLocale::UnitedStates)),
              LengthUnit::Inch);
    EXPECT_EQ(coverLengthUnitForLocale(QLocale(QLocale::German, QLocale::Germany)),
              LengthUnit::Centimetre);
    EXPECT_EQ(coverLengthUnitForLocale(QLocale::c()), LengthUnit::Inch);
}

// Every number fits its box within the ruler: on the vertical ruler three digits of
// millimetres are turned to run along it, fewer stay upright.
TEST_F(RulersTest, NumbersFitTheVerticalRuler) {
    view->resize(600, 1400);
    for (const LengthUnit unit :
         {LengthUnit::Inch, LengthUnit::Centimetre, LengthUnit::Millimetre}) {
        CCoverRuler& ruler = *view->verticalRuler();
        ruler.setUnit(unit);
        const QFontMetrics metrics(ruler.labelFont());
        int turned = 0;
        for (const CCoverRulerMark& mark : ruler.marks()) {
            if (mark.label.isEmpty())
                continue;
            SCOPED_TRACE(mark.label.toStdString());
            const QRect box = ruler.labelBox(mark);
            EXPECT_LE(box.right(), CCoverRuler::kThickness);
            EXPECT_GE(qMax(box.width(), box.height()), metrics.horizontalAdvance(mark.label));
            turned += box.height() > box.width() ? 1 : 0;
            EXPECT_EQ(box.height() > box.width(), mark.label.size() > 2);
        }
        EXPECT_EQ(turned > 0, unit == LengthUnit::Millimetre) << int(unit);
    }
}

TEST_F(RulersTest, ThePointerAndTheSelectionAreMarked) {
    QTest::mouseMove(area(), QPoint(123, 45));
    EXPECT_EQ(view->horizontalRuler()->pointer(), 123);
    EXPECT_EQ(view->verticalRuler()->pointer(), 45);
    const QColor marker = view->palette().highlight().color();
    EXPECT_EQ(view->horizontalRuler()->grab().toImage().pixelColor(123, 2), marker);
    EXPECT_EQ(view->verticalRuler()->grab().toImage().pixelColor(2, 45), marker);

    EXPECT_FALSE(view->horizontalRuler()->selectionExtent());
    CODComponent* box =
        model.append(std::make_unique<CODRectComponent>(odRect(100, 150, 300, 250)));
    controller().selection().select(box);
    EXPECT_EQ(view->horizontalRuler()->selectionExtent(), std::pair(100, 300));
    EXPECT_EQ(view->verticalRuler()->selectionExtent(), std::pair(150, 250));
    // A nudge moves the extent with the component.
    ASSERT_TRUE(controller().nudge(1, 0));
    EXPECT_EQ(view->horizontalRuler()->selectionExtent(), std::pair(101, 301));
}

TEST_F(RulersTest, HiddenRulersGiveTheirRoomToThePage) {
    ASSERT_TRUE(view->rulersShown());
    const QRect withRulers = area()->geometry();
    EXPECT_EQ(view->horizontalRuler()->geometry(),
              QRect(withRulers.x(), withRulers.y() - CCoverRuler::kThickness, withRulers.width(),
                    CCoverRuler::kThickness));
    view->setRulersShown(false);
    QApplication::processEvents();
    EXPECT_FALSE(view->horizontalRuler()->isVisible());
    EXPECT_FALSE(view->verticalRuler()->isVisible());
    EXPECT_EQ(area()->width(), withRulers.width() + CCoverRuler::kThickness);
    EXPECT_EQ(viewport().windowSize(), area()->size());
    view->setRulersShown(true);
    QApplication::processEvents(); // the scroll bars settle
    EXPECT_EQ(area()->geometry().topLeft(), withRulers.topLeft());
    EXPECT_EQ(area()->width(), withRulers.width());
    EXPECT_EQ(viewport().windowSize(), area()->size());
}

} // namespace
