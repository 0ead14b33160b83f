// The program's own message boxes, answered as a user would: by a click or by the
// underlined letter of a button.
#include "app/Strings.h"
#include "app/frame/WidgetUiSeam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the user could see of one box, copied out because the box is gone by the time the test
// compares it.
struct ShownBox {
    QString text;
    QStringList buttons; // in the order the box lays them out
    QString defaultButton;
};

// Asks through the seam; once the box is up, notes what it shows and lets answer act on it.
MsgAnswer Ask(MsgButtons buttons, ShownBox& shown,
              const std::function<void(QMessageBox&)>& answer) {
    // Capturing by reference works because MessageBox returns only after the box is closed, so
    // shown and answer are still alive when the timer fires. The answer has to close the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        shown.text = box->text();
        QList<QPushButton*> laidOut = box->findChildren<QPushButton*>();
        // The children are not necessarily found in the order shown, so they are sorted by their
        // horizontal position.
        std::sort(laidOut.begin(), laidOut.end(),
                  [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
        for (const QPushButton* button : laidOut)
            shown.buttons << button->text();
        if (box->defaultButton() != nullptr)
            shown.defaultButton = box->defaultButton()->text();
        answer(*box);
    });
    CWidgetUiSeam seam;
    return seam.MessageBox(Str(Ids::SavePrompt), buttons, MsgIcon::Question);
}

// Sends the key to the box itself, not to a button, so the box has to find the button for it as it
// would for a user.
std::function<void(QMessageBox&)> PressKey(Qt::Key key) {
    return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

// Matches the full button text, including the ampersand that marks the underlined letter.
std::function<void(QMessageBox&)> ClickButton(const QString& text) {
    return [text](QMessageBox& box) {
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text() == text)
                return QTest::mouseClick(button, Qt::LeftButton);
        ADD_FAILURE() << "no button " << text.toStdString();
        // Closes the box after a failed search; otherwise its modal loop would never end and the
        // test would hang.
        box.reject();
    };
}

// Opens a new box for each way of answering and checks the answer together with the text, buttons
// and default shown.
TEST(WidgetSeamSavePrompt, ButtonsNameTheirActionsAndAnswerByLetterOrClick) {
    const struct {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        MsgAnswer expected;
    } cases[] = {
        {"S saves", PressKey(Qt::Key_S), MsgAnswer::Yes},
        {"D discards", PressKey(Qt::Key_D), MsgAnswer::No},
        {"Escape cancels", PressKey(Qt::Key_Escape), MsgAnswer::Cancel},
        {"Return takes the default, Save", PressKey(Qt::Key_Return), MsgAnswer::Yes},
        {"a click on Don't Save discards", ClickButton(QStringLiteral("&Don't Save")),
         MsgAnswer::No},
        {"a click on Cancel cancels", ClickButton(QStringLiteral("Cancel")), MsgAnswer::Cancel},
    };
    for (const auto& c : cases) {
        ShownBox shown;
        EXPECT_EQ(Ask(MsgButtons::SaveDontSaveCancel, shown, c.answer), c.expected) << c.name;
        EXPECT_EQ(shown.text, QStringLiteral("Do you wish to save the current cover page?"));
        // Sorted by text because the order of the buttons depends on the platform's style; only
        // the set of them is fixed here.
        QStringList sorted = shown.buttons;
        sorted.sort();
        EXPECT_EQ(sorted, (QStringList{QStringLiteral("&Don't Save"), QStringLiteral("&Save"),
                                       QStringLiteral("Cancel")}))
            << c.name << ": " << shown.buttons.join(u'|').toStdString();
        EXPECT_EQ(shown.defaultButton, QStringLiteral("&Save")) << c.name;
    }
}

} // namespace
